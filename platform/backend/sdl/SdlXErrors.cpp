#include "backend/sdl/SdlXErrors.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace kel {
namespace {

std::atomic<unsigned> g_errors{0};

using SetErrorHandlerFn = XErrorHandler (*)(XErrorHandler);
using GetErrorTextFn = int (*)(Display*, int, char*, int);

int ReportXError(Display* display, XErrorEvent* event) {
  // Resolved at install time; SDL already has libX11 loaded.
  static auto getErrorText = reinterpret_cast<GetErrorTextFn>(dlsym(RTLD_DEFAULT, "XGetErrorText"));
  char text[128] = "unknown error";
  if (getErrorText) getErrorText(display, event->error_code, text, sizeof text);
  const unsigned n = ++g_errors;
  // Errors come in bursts (every queued request on a dead window); the first
  // few say enough.
  if (n <= 5)
    std::fprintf(stderr, "kelgrid: X error ignored: %s (request %d.%d, resource 0x%lx)\n", text, event->request_code,
                 event->minor_code, event->resourceid);
  return 0;
}

}  // namespace

void InstallXErrorHandler() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  // dlsym rather than a link to libX11: only the x11 driver needs it, and
  // it is loaded then.
  auto setErrorHandler = reinterpret_cast<SetErrorHandlerFn>(dlsym(RTLD_DEFAULT, "XSetErrorHandler"));
  if (setErrorHandler) setErrorHandler(ReportXError);
}

unsigned XErrorCount() { return g_errors.load(); }

}  // namespace kel
