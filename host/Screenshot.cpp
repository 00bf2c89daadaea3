#include "Screenshot.h"

#include <platform/HeadlessBackend.h>
#include <platform/User.h>

namespace kel::host {

HWND ScreenshotWindow(HWND form) {
  HWND active = GetActiveWindow();
  if (active && IsWindowVisible(active) && GetAncestor(active, GA_ROOT) == active) return active;
  return form;
}

bool SaveScreenshot(HWND topLevel, const std::string& path, std::string* error) {
  if (!IsWindow(topLevel)) {
    *error = "there is no window to take a picture of";
    return false;
  }
  // Writing a PNG reads the window system's own surface of the window, so
  // the headless backend's writer serves every backend alike.
  return HeadlessBackend().SavePng(topLevel, path, error);
}

}  // namespace kel::host
