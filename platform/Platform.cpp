// The shared library's start-up. The parts of the platform that meet at run
// time are connected here, in order, once, when the library loads: drawing
// takes its system colours from the window layer, the standard control
// classes exist before the first window, the framework's message boxes are
// the dialog manager's and property frames are the dialog part's.
#include <platform/Afx.h>
#include <platform/Controls.h>
#include <platform/Dialog.h>
#include <platform/OleObject.h>
#include <platform/PropertyFrame.h>
#include <platform/User.h>

#include "gdi/SysColor.h"

namespace kel {

void WirePlatform() {
  SetSysColorSource([](int index) -> COLORREF { return ::GetSysColor(index); });
  RegisterControlClasses();
  SetMessageBoxHandler(&::MessageBox);
  SetPropertyFrameHandler(&ShowPropertyFrame);
}

}  // namespace kel

namespace {
const bool g_platformWired = (kel::WirePlatform(), true);
}  // namespace

extern "C" const char* KelPlatformVersion() { return "1.0"; }
