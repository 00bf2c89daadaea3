// Screenshots of the host's windows as PNG files.
#pragma once

#include <platform/Types.h>

#include <string>

namespace kel::host {

// The window a screenshot shows now: the active top-level window (a dialog
// over the form, say), or the form when none of ours is active.
HWND ScreenshotWindow(HWND form);
// Presents what is pending and writes the window's pixels, frame included.
bool SaveScreenshot(HWND topLevel, const std::string& path, std::string* error);

}  // namespace kel::host
