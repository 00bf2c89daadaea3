/*
 * Picks the window to capture: the active one if visible and top-level, otherwise the form.
 */
#include "Screenshot.h"

#include <platform/User.h>

namespace kel::host {

HWND ScreenshotWindow(HWND form) {
  HWND active = GetActiveWindow();
  if (active && IsWindowVisible(active) && GetAncestor(active, GA_ROOT) == active) return active;
  return form;
}

}  // namespace kel::host
