// Implemented in platform/window/.
// Screenshots: what the screen shows of a top-level window, as pixels or as
// a PNG file. Both present what is pending first.
#pragma once

#include <platform/Surface.h>
#include <platform/Types.h>

#include <string>

namespace kel {

// The window's surface, frame included, with the visible top-level windows
// it owns (a dropped list, a dialog over it, and theirs in turn) drawn over
// it where they stand on the screen; the picture grows to take them in and
// shows COLOR_APPWORKSPACE where none of them lies. Empty (0 by 0) for a
// child window or a stale handle.
Surface ComposeScreenshot(HWND topLevel);
// Writes ComposeScreenshot(topLevel) as PNG; false with the reason in *error.
bool SaveScreenshot(HWND topLevel, const std::string& path, std::string* error = nullptr);

}  // namespace kel
