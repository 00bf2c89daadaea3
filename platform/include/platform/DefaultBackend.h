// Implemented in platform/backend/sdl/.
// The backend a program runs on: the real screen when there is a display,
// headless otherwise or when asked.
#pragma once

#include <platform/Backend.h>

#include <memory>
#include <string>

namespace kel {

struct BackendChoice {
  std::unique_ptr<Backend> backend;
  // Why the choice is headless ("--headless was asked for", "no DISPLAY or
  // WAYLAND_DISPLAY is set", what SDL said); empty for the real screen.
  std::string headlessReason;
};

// Does not install the backend (see InstallBackend).
BackendChoice CreateDefaultBackend(bool forceHeadless);

}  // namespace kel
