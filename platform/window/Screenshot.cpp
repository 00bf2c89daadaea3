// Screenshots of a top-level window with the pop-ups it owns.
#include <platform/Screenshot.h>

#include <platform/Backend.h>
#include <platform/User.h>

#include <algorithm>
#include <vector>

#include <platform/Png.h>
#include <platform/Surface.h>

namespace kel {
namespace {

// Owners are top-level windows; an owner's owner counts too.
bool OwnedBy(HWND hWnd, HWND hWndTop) {
  // Each turn of the loop tests the owner itself and then the root of that owner, so an owner that
  // is a child window still leads to its top-level window. The next step asks that root for its
  // own owner, and a chain that ends without meeting hWndTop gives false.
  for (HWND owner = ::GetWindow(hWnd, GW_OWNER); owner != nullptr; owner = ::GetWindow(owner, GW_OWNER)) {
    if (owner == hWndTop) return true;
    owner = ::GetAncestor(owner, GA_ROOT);
    if (owner == hWndTop) return true;
  }
  return false;
}

// Copies in so that its top-left pixel lands at (dx, dy) of out; pixels that would fall outside
// out are dropped.
void Blit(Surface& out, const Surface& in, int dx, int dy) {
  for (int y = 0; y < in.Height(); ++y)
    for (int x = 0; x < in.Width(); ++x)
      if (out.Contains(x + dx, y + dy)) out.Set(x + dx, y + dy, in.At(x, y));
}

}  // namespace

Surface ComposeScreenshot(HWND hWndTop) {
  PresentDirtyWindows();
  const Surface* topSurface = TopLevelSurface(hWndTop);
  if (topSurface == nullptr) return Surface();
  RECT area{};
  ::GetWindowRect(hWndTop, &area);
  // area grows below to take in the pop-ups, so the window's own rectangle is kept for its offset.
  // With the window at x = 100 and a pop-up at x = 80, area.left becomes 80 and the window is
  // drawn at x = 20.
  const RECT top = area;
  // Top-level windows from the top of the Z order down; drawn bottom up.
  std::vector<HWND> popups;
  for (HWND h = ::GetTopWindow(nullptr); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
    if (h == hWndTop || !::IsWindowVisible(h) || !OwnedBy(h, hWndTop) || TopLevelSurface(h) == nullptr) continue;
    // Inserting at the front reverses the top-down walk, so the highest pop-up is blitted last and
    // covers the lower ones.
    popups.insert(popups.begin(), h);
    RECT r{};
    ::GetWindowRect(h, &r);
    area = RECT{std::min(area.left, r.left), std::min(area.top, r.top), std::max(area.right, r.right),
                std::max(area.bottom, r.bottom)};
  }
  // The bounding rectangle can have corners that no window covers; they keep this fill colour.
  Surface out(area.right - area.left, area.bottom - area.top, PixelFromColor(::GetSysColor(COLOR_APPWORKSPACE)));
  Blit(out, *topSurface, top.left - area.left, top.top - area.top);
  for (HWND h : popups) {
    RECT r{};
    ::GetWindowRect(h, &r);
    Blit(out, *TopLevelSurface(h), r.left - area.left, r.top - area.top);
  }
  return out;
}

bool SaveScreenshot(HWND hWndTop, const std::string& path, std::string* error) {
  if (TopLevelSurface(hWndTop) == nullptr) {
    if (error) *error = "there is no top-level window to take a picture of for " + path;
    return false;
  }
  return WritePng(ComposeScreenshot(hWndTop), path, error);
}

}  // namespace kel
