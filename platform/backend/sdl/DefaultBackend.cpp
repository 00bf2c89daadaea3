/*
 * Chooses the SDL backend when a display variable is set and SDL can open the display; otherwise
 * falls back to the headless one and keeps the reason in headlessReason.
 */
#include <platform/DefaultBackend.h>
#include <platform/HeadlessBackend.h>

#include <cstdlib>

#include "backend/sdl/SdlBackend.h"

namespace kel {
namespace {

// A variable set to an empty string counts as unset.
bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

}  // namespace

BackendChoice CreateDefaultBackend(bool forceHeadless) {
  BackendChoice choice;
  if (forceHeadless) {
    choice.headlessReason = "headless was asked for";
  } else if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
    choice.headlessReason = "no DISPLAY or WAYLAND_DISPLAY is set";
  } else {
    std::string error;
    choice.backend = SdlBackend::Create(&error);
    if (choice.backend) return choice;
    choice.headlessReason = error;
  }
  choice.backend = std::make_unique<HeadlessBackend>();
  return choice;
}

}  // namespace kel
