// The seam between the window layer and the accessibility service: the
// window layer reports events to one observer, which the service (a module
// of its own, loaded only when an accessibility bus is there) installs.
#pragma once

#include <platform/Accessibility.h>

namespace kel {

class AccessibilityObserver {
 public:
  virtual ~AccessibilityObserver() = default;
  virtual void OnWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild) = 0;
  // Answers pending requests, waiting up to maxWaitMs for one. True when it
  // handled any.
  virtual bool Serve(DWORD maxWaitMs) = 0;
};

// Loads the service once, when a screen reader could be listening (a session
// bus is there and NO_AT_BRIDGE is not 1). Cheap to call again.
void StartAccessibility();
// Installs the observer directly (tests listen this way) and returns the
// previous one; the service is then not loaded.
AccessibilityObserver* SetAccessibilityObserver(AccessibilityObserver* observer);

}  // namespace kel

// The module's entry point: starts the service and returns its observer, or
// NULL when the bus cannot be reached.
extern "C" {
using KelAccessibilityStartFn = kel::AccessibilityObserver* (*)();
}
