// Window events turned into the ATK signals that the bridge sends to
// assistive technology.
#pragma once

#include <platform/Accessibility.h>

namespace kel::a11y {

void DispatchWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild);

}  // namespace kel::a11y
