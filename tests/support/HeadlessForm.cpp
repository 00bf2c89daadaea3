/*
 * Builds the headless session on demand, each step calling the one it rests on: window, backend,
 * registry folder. Function-local statics keep the folder, the backend and the shared form to one
 * per process.
 */
#include "support/HeadlessForm.h"

#include <platform/Registry.h>
#include <platform/User.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kel::test {

void UsePrivateRegistry(const char* purpose) {
  static std::filesystem::path dir;
  // The first call decides the folder; a later `purpose` is ignored.
  if (!dir.empty()) return;
  dir = (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path()) /
        ("kelgrid-" + std::string(purpose) + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  });
  setenv("KELGRID_REGISTRY", dir.c_str(), 1);
  kel::ResetRegistryForTests();
}

kel::HeadlessBackend& PrivateHeadless() {
  static kel::HeadlessBackend* backend = [] {
    // The registry is redirected before the backend is installed.
    UsePrivateRegistry("headless");
    return kel::HeadlessBackend::Install();
  }();
  return *backend;
}

HWND MakeHeadlessTopLevel(int width, int height) {
  // Called for its effect: the backend must be in place before a window is created.
  PrivateHeadless();
  return CreateWindowEx(0, "STATIC", "form", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr, nullptr,
                        nullptr);
}

HWND HeadlessFormWindow() {
  static HWND form = MakeHeadlessTopLevel(800, 600);
  return form;
}

}  // namespace kel::test
