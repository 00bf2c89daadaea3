// Scrolling a client area: pixels move, child windows stay, and what is
// uncovered (or was hidden at the source) is invalidated. The pending update
// region moves with the pixels.
#include <platform/Gdi.h>

#include "gdi/SurfaceDC.h"
#include "window/Caret.h"
#include "window/Painting.h"
#include "window/WindowRecord.h"

#include <cstring>
#include <vector>

using kel::Region;
using kel::Window;

namespace {

Region Shifted(Region r, int dx, int dy) {
  r.Offset(dx, dy);
  return r;
}

void MovePixels(kel::Surface& s, const Region& dst, int dx, int dy) {
  if (dst.IsEmpty()) return;
  // A single rectangle can be moved by the surface itself. If that is refused, or the region has
  // several rectangles, the copy below is used.
  if (dst.Rects().size() == 1 && s.MoveRect(dst.Rects().front(), dx, dy)) return;
  RECT b = dst.Bounds();
  int w = b.right - b.left, h = b.bottom - b.top;
  // The source is read in full before anything is written, because source and destination usually
  // overlap and a direct copy could read pixels already replaced.
  std::vector<kel::Pixel> copy(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The pixel that ends up at (x, y) comes from (x - dx, y - dy).
      int sx = b.left + x - dx, sy = b.top + y - dy;
      copy[static_cast<std::size_t>(y) * w + x] = s.Contains(sx, sy) ? s.At(sx, sy) : 0;
    }
  for (const RECT& r : dst.Rects())
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (s.Contains(x, y)) s.Set(x, y, copy[static_cast<std::size_t>(y - b.top) * w + (x - b.left)]);
}

}  // namespace

int ScrollWindowEx(HWND hwnd, int dx, int dy, LPCRECT scrollRect, LPCRECT clipRect, HRGN updateRegion,
                   LPRECT updateRect, UINT flags) {
  Window* w = kel::CheckWindow(hwnd);
  if (!w) return ERROR;
  RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  Region area(client);
  if (scrollRect) area.Intersect(*scrollRect);
  Region clip(client);
  if (clipRect) clip.Intersect(*clipRect);

  kel::HideCaretFor(hwnd);
  RECT origin = kel::ClientInTopLevel(w);
  Region visible = kel::VisibleClientRegion(w);
  // From surface to client coordinates; the regions below stay in client coordinates until
  // onSurface shifts dst back.
  visible.Offset(-origin.left, -origin.top);

  // Only pixels visible at the source and still inside the visible, clip and scroll areas after
  // the move are copied. In a client 100 high scrolled by dy = -10, rows 0..100 shift to -10..90
  // and are cut to 0..90, which leaves 90..100 uncovered.
  Region src = visible;
  src.Intersect(area);
  Region dst = Shifted(src, dx, dy);
  dst.Intersect(visible);
  dst.Intersect(clip);
  dst.Intersect(area);

  Window* top = kel::TopLevelOf(w);
  if (top && top->surface && !dst.IsEmpty()) {
    Region onSurface = Shifted(dst, origin.left, origin.top);
    MovePixels(*top->surface, onSurface, dx, dy);
    kel::MarkMoved(top, onSurface, dx, dy);
  }

  // The pending update region inside the scrolled area moves along.
  Region moving = w->update;
  // Only the part inside the scrolled area travels; pending updates outside it stay where they
  // are. Without this, pixels still waiting to be painted would be moved while their update region
  // stayed behind.
  moving.Intersect(area);
  w->update.Subtract(area);
  w->update.Union(Shifted(moving, dx, dy));
  w->update.Intersect(client);

  Region uncovered = visible;
  uncovered.Intersect(area);
  uncovered.Intersect(clip);
  // What received no pixels is left over: the strip scrolled into view, and also places whose
  // source was hidden by a child or another window.
  uncovered.Subtract(dst);
  if (flags & SW_INVALIDATE) kel::InvalidateClientArea(w, uncovered, (flags & SW_ERASE) != 0, false);
  if (flags & SW_SCROLLCHILDREN) {
    // Iterates over a copy and looks each child up again, since moving a child can run handlers
    // that change the list or destroy windows.
    for (HWND h : std::vector<HWND>(w->children))
      if (Window* c = kel::FindWindowRecord(h))
        SetWindowPos(h, nullptr, c->rect.left + dx, c->rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (updateRegion) {
    if (Region* r = kel::GetRegion(updateRegion)) *r = uncovered;
  }
  // The uncovered area is reported to the caller even when SW_INVALIDATE is absent and nothing was
  // invalidated.
  if (updateRect) *updateRect = uncovered.IsEmpty() ? RECT{0, 0, 0, 0} : uncovered.Bounds();
  kel::ShowCaretFor(hwnd);
  if (uncovered.IsEmpty()) return NULLREGION;
  return uncovered.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, LPCRECT scrollRect, LPCRECT clipRect) {
  return ScrollWindowEx(hwnd, dx, dy, scrollRect, clipRect, nullptr, nullptr, SW_INVALIDATE | SW_ERASE) != ERROR;
}
