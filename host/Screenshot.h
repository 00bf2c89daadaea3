// Which of the host's windows a screenshot shows.
#pragma once

#include <platform/Types.h>

namespace kel::host {

// The active top-level window (a dialog over the form, say), or the form
// when none of ours is active. kel::SaveScreenshot writes it with the
// pop-ups it owns.
HWND ScreenshotWindow(HWND form);

}  // namespace kel::host
