// Implemented in platform/framework/.
// The framework classes in one include: windows with typed message maps,
// device contexts and GDI objects, command updates, the application.
#pragma once

#include <platform/Afx.h>
#include <platform/CmdTarget.h>
#include <platform/CmdUI.h>
#include <platform/DC.h>
#include <platform/GdiObject.h>
#include <platform/MessageMap.h>
#include <platform/WinApp.h>
#include <platform/Wnd.h>
