// The installed backend and the presentation of dirty areas.
#include <platform/Backend.h>

#include "window/WindowRecord.h"

namespace kel {
namespace {

std::unique_ptr<Backend>& Installed() {
  static auto& backend = *new std::unique_ptr<Backend>;  // never destroyed (see WindowRecord.cpp)
  return backend;
}

}  // namespace

std::unique_ptr<Backend> InstallBackend(std::unique_ptr<Backend> backend) {
  std::unique_ptr<Backend> old = std::move(Installed());
  Installed() = std::move(backend);
  Desktop();  // picks up the new screen size
  return old;
}

Backend* CurrentBackend() { return Installed().get(); }

// Runs from the loops, outside any handler: without memory now, what is
// dirty stays dirty for the next present.
void PresentDirtyWindows() noexcept {
  try {
    Backend* b = CurrentBackend();
    for (HWND h : std::vector<HWND>(Desktop()->children)) {
      Window* w = FindWindowRecord(h);
      if (!w || !w->surface || w->dirty.IsEmpty()) continue;
      if (b && (w->style & WS_VISIBLE)) b->Present(h, *w->surface, w->dirty.Rects());
      w->dirty.Clear();
    }
  } catch (const std::bad_alloc&) {
  }
}

const Surface* TopLevelSurface(HWND topLevel) {
  Window* w = FindWindowRecord(topLevel);
  if (!w || w->IsChild() || w == Desktop()) return nullptr;
  return w->surface.get();
}

}  // namespace kel
