// Focus, activation and capture bookkeeping that creation, destruction and
// hiding must keep right.
#pragma once

#include "window/WindowRecord.h"

namespace kel {

// w (or an ancestor) is about to be hidden or destroyed: the focus, the
// active window and the capture leave its subtree.
enum class Leave { kHidden, kDestroyed, kDisabled };
void LeaveSubtree(Window* w, Leave why);
// Called when a top-level window becomes visible with activation.
void ActivateOnShow(Window* topLevel);
HWND FocusWindow();

}  // namespace kel
