// Window and client rectangles, coordinate mapping, moving, sizing, Z-order
// and showing.
#include <platform/Accessibility.h>
#include <platform/Backend.h>

#include "window/Focus.h"
#include "window/NonClient.h"
#include "window/Painting.h"
#include "window/WindowClass.h"
#include "window/WindowRecord.h"

#include <algorithm>

using kel::CheckWindow;
using kel::Desktop;
using kel::FindWindowRecord;
using kel::Window;

namespace {

// Half-open test: the left and top edges belong to the rectangle, the right and bottom edges do
// not. A point on the line where two neighbours meet therefore falls in one of them, not both.
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// What changed in a window's area that must be repainted: for a child, what
// it uncovered in its parent; for both, whatever of its own area a move, a
// new size or a new frame (scroll bars shown or hidden) left unpainted.
void InvalidateAfterChange(Window* w, const RECT& oldRect, const RECT& oldClient, bool wasVisible, bool sizeChanged,
                           bool moved, bool zChanged) {
  bool visible = (w->style & WS_VISIBLE) != 0;
  Window* p = FindWindowRecord(w->parent);
  const bool clientChanged = !SameRect(oldClient, w->client);
  // Must come before the visibility check below: a child that was just hidden has nothing of its
  // own to paint, but it still leaves a hole in its parent at the old rectangle.
  if (w->IsChild() && wasVisible && (!visible || moved || sizeChanged) && p) kel::InvalidateExposed(p, oldRect);
  if (!visible) return;
  if (!wasVisible || (w->IsChild() && (moved || zChanged))) {
    kel::InvalidateWholeWindow(w);
  } else if (sizeChanged || clientChanged) {
    kel::InvalidateFrame(w);
    const RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    // Compares sizes, not positions, so a client area that merely shifted within the frame does
    // not trigger the full repaint of CS_HREDRAW and CS_VREDRAW classes.
    const bool clientSized =
        client.right != oldClient.right - oldClient.left || client.bottom != oldClient.bottom - oldClient.top;
    if (!w->IsChild() && sizeChanged) {
      kel::InvalidateWholeWindow(w);
    } else if (clientSized && (w->cls->info.style & (CS_HREDRAW | CS_VREDRAW))) {
      kel::InvalidateClientArea(w, kel::Region(client), true, true);
    } else {
      // Only what the change uncovers (in window coordinates, then the
      // client's); the rest keeps its pixels.
      kel::Region fresh(w->client);
      // For example, a client area at (4,4) that widens from 100x50 to 120x50 is (4,4,124,54) less
      // (4,4,104,54), which leaves (104,4,124,54). The offset by (-4,-4) turns that into
      // (100,0,120,50), the new strip in client coordinates.
      fresh.Subtract(oldClient);
      fresh.Offset(-w->client.left, -w->client.top);
      kel::InvalidateClientArea(w, fresh, true, true);
    }
  }
}

}  // namespace

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  Window* w = CheckWindow(hwnd);
  if (!w || rect == nullptr) return FALSE;
  // The client rectangle is kept relative to the window's own corner, so stepping back by its
  // offset from the client origin gives the window's corner on screen, for top-level windows and
  // children alike.
  POINT origin = kel::ClientOriginOnScreen(w);
  origin.x -= w->client.left;
  origin.y -= w->client.top;
  *rect = RECT{origin.x, origin.y, origin.x + w->Width(), origin.y + w->Height()};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  Window* w = CheckWindow(hwnd);
  if (!w || rect == nullptr) return FALSE;
  *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  Window* w = CheckWindow(hwnd);
  if (!w || point == nullptr) return FALSE;
  POINT o = kel::ClientOriginOnScreen(w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  Window* w = CheckWindow(hwnd);
  if (!w || point == nullptr) return FALSE;
  POINT o = kel::ClientOriginOnScreen(w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  // A null window stands for the screen, whose origin stays (0,0). The point sent through
  // ClientToScreen is the client origin, so a and b end up as the two origins on screen.
  if (from && !ClientToScreen(from, &a)) return 0;
  if (to && !ClientToScreen(to, &b)) return 0;
  // With origins (100,50) and (30,20) the shift is (70,30), and the point (5,5) becomes (75,35).
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // Success can also return 0, when the two origins coincide, so the last error is cleared to mark
  // that case.
  SetLastError(0);
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

HWND ChildWindowFromPointEx(HWND parent, POINT pt, UINT flags) {
  Window* w = CheckWindow(parent);
  if (!w) return nullptr;
  RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  if (!Contains(client, pt)) return nullptr;
  // Walks zorder from its end, so where siblings overlap the one nearer the end wins. Only direct
  // children are tested; unlike WindowFromPoint, this does not descend further.
  for (auto it = w->zorder.rbegin(); it != w->zorder.rend(); ++it) {
    const HWND h = *it;
    Window* c = FindWindowRecord(h);
    if (!c) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
    if (Contains(c->rect, pt)) return h;
  }
  // A point inside the client area that no child takes belongs to the parent itself; a point
  // outside it has already returned null.
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) { return ChildWindowFromPointEx(parent, pt, CWP_ALL); }

HWND WindowFromPoint(POINT screen) {
  // The deepest visible window under the point, front to back; a window that
  // answers HTTRANSPARENT lets the point through to what lies below it.
  HWND found = nullptr;
  for (HWND h : Desktop()->children) {
    Window* t = FindWindowRecord(h);
    if (t && (t->style & WS_VISIBLE) && Contains(t->rect, screen)) {
      found = h;
      break;
    }
  }
  const LPARAM at = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
  // Every level starts from the handle again, because the WM_NCHITTEST handlers called below may
  // destroy windows and leave a kept record pointer dangling.
  for (Window* cur = FindWindowRecord(found); cur; cur = FindWindowRecord(found)) {
    POINT o = kel::ClientOriginOnScreen(cur);
    POINT local{screen.x - o.x, screen.y - o.y};
    RECT client{0, 0, cur->client.right - cur->client.left, cur->client.bottom - cur->client.top};
    // A point on the frame of cur cannot lie in a child, so the descent ends with cur as the
    // answer.
    if (!Contains(client, local)) break;
    HWND next = nullptr;
    for (HWND h : kel::FrontToBack(cur)) {
      Window* c = FindWindowRecord(h);
      if (!c || !(c->style & WS_VISIBLE) || !Contains(c->rect, local)) continue;
      if (SendMessage(h, WM_NCHITTEST, 0, at) == HTTRANSPARENT || !IsWindow(h)) continue;
      next = h;
      break;
    }
    if (!next) break;
    found = next;
  }
  return IsWindow(found) ? found : nullptr;
}

// Settles the request, lets WM_WINDOWPOSCHANGING edit it, moves the focus out before hiding,
// restacks, stores the new rectangle, informs the backend, invalidates and finally reports with
// WM_WINDOWPOSCHANGED. Handlers may destroy the window on the way, so w is looked up again after
// both messages, after LeaveSubtree and after RecalcClient; keep that when adding calls.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = CheckWindow(hwnd);
  if (!w || w == Desktop()) return FALSE;
  if (insertAfter == hwnd) flags |= SWP_NOZORDER;
  WINDOWPOS pos{hwnd, insertAfter, x, y, std::max(cx, 0), std::max(cy, 0), flags};
  // Filling in the present position and size lets the handler see real numbers, and newRect can
  // later be built without testing these flags.
  if (flags & SWP_NOMOVE) {
    pos.x = w->rect.left;
    pos.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    pos.cx = w->Width();
    pos.cy = w->Height();
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = FindWindowRecord(hwnd))) return FALSE;
  }
  // From here on the handler's edited copy counts, flags included. The old rectangles are taken
  // after the message too, since the handler may itself have moved the window.
  flags = pos.flags;
  RECT oldRect = w->rect;
  RECT oldClient = w->client;
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  const int left = kel::ClampWindowPosition(pos.x), top = kel::ClampWindowPosition(pos.y);
  RECT newRect{left, top, left + kel::ClampWindowExtent(pos.cx), top + kel::ClampWindowExtent(pos.cy)};
  // Judged by the clamped result and not by the flags, so a call that asks for the present place
  // and size counts as neither a move nor a resize.
  bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
  bool sized = (newRect.right - newRect.left) != w->Width() || (newRect.bottom - newRect.top) != w->Height();

  if (flags & SWP_HIDEWINDOW && wasVisible) {
    kel::LeaveSubtree(w, kel::Leave::kHidden);
    if (!(w = FindWindowRecord(hwnd))) return FALSE;
  }
  bool zChanged = false;
  if (!(flags & SWP_NOZORDER)) {
    zChanged = kel::RestackChild(w, pos.hwndInsertAfter);
  }
  w->rect = newRect;
  // SWP_FRAMECHANGED recomputes the client area even at an unchanged size, as is needed when the
  // frame's parts take more or less room.
  if (sized || (flags & SWP_FRAMECHANGED)) {
    kel::RecalcClient(w);
    if (!(w = FindWindowRecord(hwnd))) return FALSE;
  }
  if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  bool visible = (w->style & WS_VISIBLE) != 0;
  if (visible != wasVisible)
    NotifyWinEvent(visible ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, hwnd, OBJID_WINDOW, CHILDID_SELF);

  if (!w->IsChild()) {
    if (sized) kel::SyncSurface(w);
    if (kel::Backend* b = kel::CurrentBackend()) {
      if (moved || sized) b->MoveTopLevel(hwnd, w->rect);
      if (visible != wasVisible) b->ShowTopLevel(hwnd, visible, visible && !(flags & SWP_NOACTIVATE));
    }
  }
  if (flags & SWP_FRAMECHANGED) kel::InvalidateFrame(w);
  if (!(flags & SWP_NOREDRAW)) InvalidateAfterChange(w, oldRect, oldClient, wasVisible, sized, moved, zChanged);

  // Client rectangles are relative to the window, so a plain move does not count as a change here.
  bool clientChanged = oldClient.left != w->client.left || oldClient.top != w->client.top ||
                       oldClient.right != w->client.right || oldClient.bottom != w->client.bottom;
  WINDOWPOS done{hwnd, pos.hwndInsertAfter, w->rect.left, w->rect.top, w->Width(), w->Height(), flags};
  // The caller's two flags give way to what really happened. A client area that changed inside a
  // window of the same size also leaves SWP_NOSIZE off, so the handler learns that it must lay out
  // again.
  done.flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
  if (!moved) done.flags |= SWP_NOMOVE;
  if (!sized && !clientChanged) done.flags |= SWP_NOSIZE;
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
  // The change was already made when the handler destroyed the window, so this is still a success.
  if (!(w = FindWindowRecord(hwnd))) return TRUE;
  if (visible && !wasVisible && !w->IsChild() && !(flags & SWP_NOACTIVATE)) kel::ActivateOnShow(w);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Does not activate a window that is already visible: SetWindowPos calls ActivateOnShow only on
// the step from hidden to visible.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// Returns whether the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int cmdShow) {
  Window* w = CheckWindow(hwnd);
  if (!w || w == Desktop()) return FALSE;
  BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  if (cmdShow == SW_HIDE) {
    if (!wasVisible) return FALSE;
    SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
  }
  bool activate =
      cmdShow != SW_SHOWNA && cmdShow != SW_SHOWNOACTIVATE && cmdShow != SW_SHOWMINNOACTIVE && cmdShow != SW_MINIMIZE;
  UINT flags = SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE;
  // A child, or a window shown without activation, keeps its place in the Z-order; without
  // SWP_NOZORDER the HWND_TOP passed below brings the window to the front.
  if (!activate || w->IsChild()) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
  if (!wasVisible) {
    SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
    if (!FindWindowRecord(hwnd)) return FALSE;
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, flags);
  } else if (activate && !w->IsChild()) {
    SetActiveWindow(hwnd);
  }
  return wasVisible;
}
