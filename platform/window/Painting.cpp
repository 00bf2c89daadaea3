// Update regions, the paint stage of the loop, paint and window DCs.
#include "window/Painting.h"

#include <platform/Backend.h>
#include <platform/Gdi.h>
#include <platform/Rect.h>

#include "gdi/SurfaceDC.h"
#include "window/Caret.h"
#include "window/MessageQueue.h"
#include "window/NonClient.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace kel {
namespace {

struct OpenDC {
  HWND hwnd;
  HWND topLevel;
};

std::map<HDC, OpenDC>& OpenDCs() {
  static auto& dcs = *new std::map<HDC, OpenDC>;
  return dcs;
}

// Windows that may want WM_NCPAINT or WM_PAINT.
std::unordered_set<HWND>& PaintPending() {
  static auto& pending = *new std::unordered_set<HWND>;
  return pending;
}

RECT ClientBox(const Window* w) {
  return RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

bool IsTransparent(const Window* w) { return (w->exStyle & WS_EX_TRANSPARENT) != 0; }

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

RECT Offset(RECT r, LONG dx, LONG dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// What a visible window hides of the windows beneath it (surface
// coordinates, within `clip`: where its parent lets it show): all of it, or
// for a transparent window only what its own opaque descendants cover.
Region CoveredBy(const Window* c, const RECT& clip) {
  if (!(c->style & WS_VISIBLE)) return Region();
  const RECT rect = RectInTopLevel(c);
  if (!Overlap(rect, clip)) return Region();
  Region covered;
  if (!IsTransparent(c)) {
    covered = Region(rect);
  } else {
    const RECT client = ClientInTopLevel(c);
    RECT inner{};
    ::IntersectRect(&inner, &client, &clip);
    for (HWND h : c->zorder)
      if (const Window* g = FindWindowRecord(h)) covered.Union(CoveredBy(g, inner));
  }
  covered.Intersect(clip);
  return covered;
}

// Subtracts from r what the children of parent in [first, last) cover,
// skipping by their rectangles alone those that lie outside r.
template <typename Iterator>
void SubtractChildren(Region& r, const Window* parent, Iterator first, Iterator last) {
  const RECT client = ClientInTopLevel(parent);
  for (; first != last; ++first) {
    const HWND h = *first;
    if (r.IsEmpty()) return;
    const Window* c = FindWindowRecord(h);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    if (!Overlap(Offset(c->rect, client.left, client.top), r.Bounds())) continue;
    r.Subtract(CoveredBy(c, client));
  }
}

Region VisibleRegion(const Window* w, const RECT& start) {
  if (!IsReallyVisible(w)) return Region();
  Region r(start);
  r.Intersect(AncestorClip(w));
  const Window* cur = w;
  while (cur->IsChild() && !r.IsEmpty()) {
    Window* p = FindWindowRecord(cur->parent);
    if (!p) return Region();
    // The siblings above cur, from the top down to it.
    SubtractChildren(r, p, p->zorder.rbegin(), std::find(p->zorder.rbegin(), p->zorder.rend(), cur->handle));
    cur = p;
  }
  // The children cover only what lies inside w's client area: over its
  // frame and scroll bars w itself shows.
  SubtractChildren(r, w, w->zorder.begin(), w->zorder.end());
  return r;
}

HDC OpenDCFor(Window* w, bool wholeWindow, const Region* limit) {
  Window* top = TopLevelOf(w);
  if (!top) return nullptr;
  SyncSurface(top);
  RECT area = wholeWindow ? RectInTopLevel(w) : ClientInTopLevel(w);
  Region clip = wholeWindow ? VisibleWindowRegion(w) : VisibleClientRegion(w);
  if (limit) clip.Intersect(*limit);
  HDC dc = CreateSurfaceDC(top->surface.get(), POINT{area.left, area.top}, clip);
  if (dc) OpenDCs()[dc] = OpenDC{w->handle, top->handle};
  return dc;
}

Region InSurface(const Window* w, Region clientArea) {
  RECT c = ClientInTopLevel(w);
  clientArea.Offset(c.left, c.top);
  return clientArea;
}

// Parents before children; among siblings, transparent windows after the
// others, since those beneath them draw through them. Windows that lie
// wholly outside their ancestors' client areas show nowhere and are left
// out, with their descendants.
void CollectPaintOrder(HWND h, std::vector<HWND>& out) {
  Window* w = FindWindowRecord(h);
  if (!w || !(w->style & WS_VISIBLE)) return;
  out.push_back(h);
  if (w->children.empty()) return;
  const RECT client = ClientInTopLevel(w);
  const RECT clip = AncestorClip(w);
  RECT shown{};
  ::IntersectRect(&shown, &clip, &client);
  for (bool transparent : {false, true})
    for (HWND c : w->zorder) {
      Window* cw = FindWindowRecord(c);
      if (!cw || IsTransparent(cw) != transparent || !(cw->style & WS_VISIBLE)) continue;
      if (!Overlap(Offset(cw->rect, client.left, client.top), shown)) continue;
      CollectPaintOrder(c, out);
    }
}

// Whatever is drawn anew in `area` (surface coordinates) of a window shows
// through the transparent windows above it there, so they paint again after
// it: its transparent children and the transparent siblings above it.
void InvalidateTransparentAbove(Window* w, const Region& area) {
  auto invalidate = [&area](Window* t) {
    RECT client = ClientInTopLevel(t);
    if (!IsReallyVisible(t) || !area.Intersects(client)) return;
    Region sub = area;
    sub.Intersect(client);
    sub.Offset(-client.left, -client.top);
    InvalidateClientArea(t, sub, false, false);
  };
  for (HWND h : w->children)
    if (Window* c = FindWindowRecord(h); c && IsTransparent(c)) invalidate(c);
  if (!w->IsChild()) return;
  Window* p = FindWindowRecord(w->parent);
  if (!p) return;
  for (HWND h : p->children) {
    if (h == w->handle) break;
    if (Window* s = FindWindowRecord(h); s && IsTransparent(s)) invalidate(s);
  }
}

}  // namespace

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right || a[i].bottom != b[i].bottom)
      return false;
  return true;
}

Region VisibleClientRegion(const Window* w) { return VisibleRegion(w, ClientInTopLevel(w)); }
Region VisibleWindowRegion(const Window* w) { return VisibleRegion(w, RectInTopLevel(w)); }

void InvalidateClientArea(Window* w, const Region& area, bool erase, bool children) {
  // Only what can show is worth repainting: what lies outside the
  // ancestors' client areas is painted when a move or resize uncovers it.
  const RECT client = ClientInTopLevel(w);
  const RECT shown = Offset(AncestorClip(w), -client.left, -client.top);
  Region a = area;
  a.Intersect(ClientBox(w));
  a.Intersect(shown);
  if (a.IsEmpty()) return;
  w->update.Union(a);
  if (erase) w->eraseNeeded = true;
  NotePaintPending(w);
  InvalidateTransparentAbove(w, InSurface(w, a));
  if (!children) return;
  const RECT bounds = a.Bounds();
  for (HWND h : w->zorder) {
    Window* c = FindWindowRecord(h);
    if (!c || !(c->style & WS_VISIBLE) || !Overlap(c->rect, bounds) || !a.Intersects(c->rect)) continue;
    c->framePending = true;
    NotePaintPending(c);
    Region sub = a;
    sub.Intersect(c->rect);
    sub.Offset(-(c->rect.left + c->client.left), -(c->rect.top + c->client.top));
    InvalidateClientArea(c, sub, erase, true);
  }
}

void InvalidateFrame(Window* w) {
  if (FrameThickness(w) > 0 || (w->style & (WS_VSCROLL | WS_HSCROLL))) {
    w->framePending = true;
    NotePaintPending(w);
  }
}

void InvalidateExposed(Window* parent, const RECT& rectInParentClient) {
  if (!parent || parent == Desktop()) return;
  InvalidateClientArea(parent, Region(rectInParentClient), true, true);
}

void InvalidateWholeWindow(Window* w) {
  InvalidateFrame(w);
  InvalidateClientArea(w, Region(ClientBox(w)), true, true);
}

// Called from ReleaseDC and EndPaint, which cannot fail: without memory to
// note the area, it reaches the screen with the next present that covers it.
void MarkDirty(Window* top, const RECT& r) noexcept {
  if (!top) return;
  try {
    Region d(r);
    d.Intersect(RECT{0, 0, top->Width(), top->Height()});
    top->dirty.Union(d);
  } catch (const std::bad_alloc&) {
  }
}

void MarkMoved(Window* top, const Region& moved, int dx, int dy) noexcept {
  if (!top || moved.IsEmpty()) return;
  Backend* backend = CurrentBackend();
  const bool shown = (top->style & WS_VISIBLE) != 0;
  try {
    const RECT destination = moved.Rects().front();
    if (moved.Rects().size() == 1 && shown && backend && backend->MovePresented(top->handle, destination, dx, dy)) {
      Region carried = top->dirty;
      carried.Intersect(
          RECT{destination.left - dx, destination.top - dy, destination.right - dx, destination.bottom - dy});
      carried.Offset(dx, dy);
      top->dirty.Subtract(destination);
      top->dirty.Union(carried);
      return;
    }
  } catch (const std::bad_alloc&) {
  }
  MarkDirty(top, moved.Bounds());
}

void SyncSurface(Window* top) {
  if (!top->surface) top->surface = std::make_unique<Surface>();
  if (top->surface->Width() != top->Width() || top->surface->Height() != top->Height()) {
    top->surface->Resize(top->Width(), top->Height(), PixelFromColor(GetSysColor(COLOR_WINDOW)));
    top->dirty = Region(RECT{0, 0, top->Width(), top->Height()});
  }
}

void DropSurfaceDCs(HWND topLevel) {
  auto& dcs = OpenDCs();
  for (auto it = dcs.begin(); it != dcs.end();) {
    if (it->second.topLevel == topLevel) {
      DestroySurfaceDC(it->first);
      it = dcs.erase(it);
    } else {
      ++it;
    }
  }
}

void DeliverFramePaint(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || !w->framePending) return;
  w->framePending = false;
  SendMessage(hwnd, WM_NCPAINT, 1, 0);
}

LRESULT DeliverPaint(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  w->beganPaint = false;
  std::vector<RECT> before = w->update.Rects();
  LRESULT r = CallWindowProc(w->proc, hwnd, WM_PAINT, 0, 0);
  if ((w = FindWindowRecord(hwnd)) && !w->beganPaint && SameRects(before, w->update.Rects())) {
    w->update.Clear();
    w->eraseNeeded = false;
    w->internalPaint = false;
  }
  return r;
}

void NotePaintPending(Window* w) { PaintPending().insert(w->handle); }

bool RetrievePaint(MSG* msg, HWND filter) {
  // Most turns of the loop find nothing to paint: that costs what is
  // pending, not what exists. Windows that show nowhere leave the set; a
  // move, resize or show that brings them into view invalidates them anew.
  auto& pending = PaintPending();
  for (auto it = pending.begin(); it != pending.end();) {
    const Window* w = FindWindowRecord(*it);
    const bool wanted = w && (w->framePending || !w->update.IsEmpty() || w->internalPaint) &&
                        (!w->IsChild() || Overlap(RectInTopLevel(w), AncestorClip(w)));
    it = wanted ? std::next(it) : pending.erase(it);
  }
  if (pending.empty()) return false;
  std::vector<HWND> order;
  for (HWND h : Desktop()->children) CollectPaintOrder(h, order);
  for (HWND h : order) {
    DeliverFramePaint(h);
    Window* w = FindWindowRecord(h);
    if (!w || !IsReallyVisible(w)) continue;
    if (filter != nullptr && filter != h) continue;
    if (w->update.IsEmpty() && !w->internalPaint) continue;
    *msg = MSG{};
    msg->hwnd = h;
    msg->message = WM_PAINT;
    return true;
  }
  return false;
}

}  // namespace kel

using kel::CheckWindow;
using kel::FindWindowRecord;
using kel::Region;
using kel::Window;

namespace {

Region AreaOf(Window* w, LPCRECT rect) { return rect ? Region(*rect) : Region(kel::ClientBox(w)); }

}  // namespace

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
  if (hwnd == nullptr) {
    for (HWND h : kel::Desktop()->children)
      if (Window* t = FindWindowRecord(h)) kel::InvalidateWholeWindow(t);
    return TRUE;
  }
  Window* w = CheckWindow(hwnd);
  if (!w) return FALSE;
  const Region area = AreaOf(w, rect);
  Window* parent = FindWindowRecord(w->parent);
  if (erase && (w->exStyle & WS_EX_TRANSPARENT) && w->IsChild() && parent) {
    // A transparent window's background is what lies beneath it: erasing it
    // repaints that, and the window itself after it.
    Region beneath = kel::InSurface(w, area);
    beneath.Intersect(kel::ClientInTopLevel(w));
    const RECT p = kel::ClientInTopLevel(parent);
    beneath.Offset(-p.left, -p.top);
    kel::InvalidateClientArea(parent, beneath, true, true);
  }
  kel::InvalidateClientArea(w, area, erase != FALSE, false);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, LPCRECT rect) {
  Window* w = CheckWindow(hwnd);
  if (!w) return FALSE;
  if (rect == nullptr) {
    w->update.Clear();
    w->internalPaint = false;
  } else {
    w->update.Subtract(*rect);
  }
  if (w->update.IsEmpty()) w->eraseNeeded = false;
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  Window* w = CheckWindow(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->update.IsEmpty() ? RECT{0, 0, 0, 0} : w->update.Bounds();
  if (w->update.IsEmpty()) return FALSE;
  if (erase && w->eraseNeeded) {
    w->eraseNeeded = false;
    Region limit = kel::InSurface(w, w->update);
    HDC dc = kel::OpenDCFor(w, false, &limit);
    SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(hwnd, dc);
  }
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  Window* w = CheckWindow(hwnd);
  if (!w) return FALSE;
  if (!kel::IsReallyVisible(w)) return TRUE;
  kel::DeliverFramePaint(hwnd);
  if ((w = FindWindowRecord(hwnd)) && (!w->update.IsEmpty() || w->internalPaint)) kel::DeliverPaint(hwnd);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN region, UINT flags) {
  if (hwnd == nullptr) {
    BOOL ok = TRUE;
    for (HWND h : std::vector<HWND>(kel::Desktop()->children)) ok &= RedrawWindow(h, rect, region, flags);
    return ok;
  }
  Window* w = CheckWindow(hwnd);
  if (!w) return FALSE;
  Region area = AreaOf(w, rect);
  if (region) {
    Region* r = kel::GetRegion(region);
    if (!r) return FALSE;
    area = *r;
  }
  bool children = (flags & RDW_ALLCHILDREN) != 0;
  if (flags & RDW_INVALIDATE) {
    kel::InvalidateClientArea(w, area, (flags & RDW_ERASE) != 0, children);
    if (flags & RDW_FRAME) kel::InvalidateFrame(w);
    if (flags & RDW_INTERNALPAINT) {
      w->internalPaint = true;
      kel::NotePaintPending(w);
    }
  } else if (flags & RDW_VALIDATE) {
    std::vector<Window*> stack{w};
    while (!stack.empty()) {
      Window* cur = stack.back();
      stack.pop_back();
      Region a = area;
      if (cur != w) {
        // The descendants' own full areas; exact overlap is not needed to
        // validate.
        a = Region(kel::ClientBox(cur));
      }
      cur->update.Subtract(a);
      if (flags & RDW_NOERASE) cur->eraseNeeded = false;
      if (flags & RDW_NOFRAME) cur->framePending = false;
      if (flags & RDW_NOINTERNALPAINT) cur->internalPaint = false;
      if (children)
        for (HWND h : cur->children)
          if (Window* c = FindWindowRecord(h)) stack.push_back(c);
    }
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    std::vector<HWND> order;
    if (children)
      kel::CollectPaintOrder(hwnd, order);
    else
      order.push_back(hwnd);
    for (HWND h : order) UpdateWindow(h);
  }
  return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  Window* w = CheckWindow(hwnd);
  if (!w || paint == nullptr) return nullptr;
  kel::HideCaretFor(hwnd);
  kel::DeliverFramePaint(hwnd);
  if (!(w = FindWindowRecord(hwnd))) return nullptr;
  Region update = w->update;
  bool erase = w->eraseNeeded;
  w->update.Clear();
  w->eraseNeeded = false;
  w->internalPaint = false;
  w->beganPaint = true;
  Region limit = kel::InSurface(w, update);
  HDC dc = kel::OpenDCFor(w, false, &limit);
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  paint->rcPaint = update.IsEmpty() ? RECT{0, 0, 0, 0} : update.Bounds();
  if (erase && dc) paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (paint == nullptr) return FALSE;
  ReleaseDC(hwnd, paint->hdc);
  kel::ShowCaretFor(hwnd);
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  if (hwnd == nullptr) {
    // The screen DC: for measuring; drawing on it shows nowhere.
    static auto& screen = *new kel::Surface(1, 1);
    HDC dc = kel::CreateSurfaceDC(&screen, POINT{0, 0}, Region());
    if (dc) kel::OpenDCs()[dc] = kel::OpenDC{nullptr, nullptr};
    return dc;
  }
  Window* w = CheckWindow(hwnd);
  return w ? kel::OpenDCFor(w, false, nullptr) : nullptr;
}

HDC GetWindowDC(HWND hwnd) {
  if (hwnd == nullptr) return GetDC(nullptr);
  Window* w = CheckWindow(hwnd);
  return w ? kel::OpenDCFor(w, true, nullptr) : nullptr;
}

int ReleaseDC(HWND, HDC dc) {
  auto& dcs = kel::OpenDCs();
  auto it = dcs.find(dc);
  if (it == dcs.end()) return 0;
  // What the DC drew reaches the screen with the next present.
  if (Window* top = FindWindowRecord(it->second.topLevel))
    for (const RECT& drawn : kel::GetDrawnArea(dc)) kel::MarkDirty(top, drawn);
  kel::DestroySurfaceDC(dc);
  dcs.erase(it);
  return 1;
}

HWND WindowFromDC(HDC dc) {
  auto& dcs = kel::OpenDCs();
  auto it = dcs.find(dc);
  return it == dcs.end() ? nullptr : it->second.hwnd;
}
