// Creating and destroying windows.
#include <platform/Backend.h>

#include "window/AccessibilityObserver.h"
#include "window/Caret.h"
#include "window/Focus.h"
#include "window/Hooks.h"
#include "window/MessageQueue.h"
#include "window/NonClient.h"
#include "window/Painting.h"
#include "window/ScrollBar.h"
#include "window/WindowClass.h"
#include "window/WindowRecord.h"

#include <algorithm>

namespace kel {
namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

void Unlink(Window* w) {
  if (Window* p = FindWindowRecord(w->parent)) UnlinkChild(p, w->handle);
}

void SendParentNotify(Window* w, UINT event) {
  // Every ancestor hears of it, nearest first, until a window that opted out.
  HWND child = w->handle;
  // Handle and id are taken once at the start, so each ancestor gets the same values even if a
  // handler destroys the window meanwhile.
  WPARAM wp = MAKEWPARAM(static_cast<WORD>(event), static_cast<WORD>(w->id));
  Window* cur = w;
  while (cur && cur->IsChild() && !(cur->exStyle & WS_EX_NOPARENTNOTIFY)) {
    Window* p = FindWindowRecord(cur->parent);
    if (!p || p == Desktop()) break;
    HWND ph = p->handle;
    SendMessage(ph, WM_PARENTNOTIFY, wp, reinterpret_cast<LPARAM>(child));
    // Found again by handle: if the handler destroyed this ancestor, the walk ends here.
    cur = FindWindowRecord(ph);
  }
}

void DestroyTree(HWND hwnd);

// Sends WM_NCDESTROY, cuts the window's ties and frees the record last, because the steps before
// still use it. CreateWindowEx also calls this directly when creation is refused before WM_CREATE,
// so such a window gets no WM_DESTROY.
void FinishDestroy(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return;
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  w = FindWindowRecord(hwnd);
  if (!w) return;
  // Timers and messages go after WM_NCDESTROY, so those its handler added are removed too.
  RemoveWindowTimers(hwnd);
  RemoveWindowMessages(hwnd);
  CaretOwnerDestroyed(hwnd);
  CancelScrollTracking(hwnd);
  Unlink(w);
  if (Window* o = FindWindowRecord(w->owner)) --o->ownedCount;
  if (!w->IsChild()) {
    // DCs still open on the surface must not outlive it.
    DropSurfaceDCs(hwnd);
    if (Backend* b = CurrentBackend()) b->DestroyTopLevel(hwnd);
  }
  FreeWindowRecord(hwnd);
}

// A parent hears WM_DESTROY before its children and WM_NCDESTROY after them. For P with child C
// the order is P WM_DESTROY, C WM_DESTROY, C WM_NCDESTROY, P WM_NCDESTROY.
void DestroyTree(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return;
  NotifyWinEvent(EVENT_OBJECT_DESTROY, hwnd, OBJID_WINDOW, CHILDID_SELF);
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  // Each pass searches afresh, since handlers may add, remove or destroy children and an iterator
  // kept across the call would dangle.
  for (;;) {
    w = FindWindowRecord(hwnd);
    if (!w) return;
    // Children that are already on their way out are finished by their own
    // call. The top of the Z-order goes first: the newest window, at the end
    // of both lists, so that taking each out costs nothing.
    auto it = std::find_if(w->children.rbegin(), w->children.rend(), [](HWND c) {
      Window* cw = FindWindowRecord(c);
      return cw && !cw->destroying;
    });
    if (it == w->children.rend()) break;
    Window* child = FindWindowRecord(*it);
    // Marked before the recursion, so a DestroyWindow on this child from one of its handlers
    // returns at once.
    child->destroying = true;
    DestroyTree(child->handle);
  }
  FinishDestroy(hwnd);
}

}  // namespace
}  // namespace kel

// Handlers run at many points here and may destroy the window, so the record is looked up by
// handle after the messages before it is used again.
HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, HINSTANCE instance, LPVOID param) {
  using namespace kel;
  auto cls = FindWindowClass(className);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  Window* desktop = Desktop();
  Window* parentRec = nullptr;
  HWND owner = nullptr;
  // With WS_CHILD the parent argument must be a live window. Without it the argument names an
  // owner, which is raised to its top-level window, and the desktop becomes the parent.
  if (style & WS_CHILD) {
    parentRec = CheckWindow(parent);
    if (!parentRec) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
  } else {
    if (parent != nullptr) {
      Window* ownerRec = CheckWindow(parent);
      if (!ownerRec) return nullptr;
      Window* root = TopLevelOf(ownerRec);
      owner = root ? root->handle : nullptr;
    }
    parentRec = desktop;
  }
  // A default x also discards y, and a default width discards height: CW_USEDEFAULT with height
  // 100 gives 640 by 480. This must come before the clamping, which would treat the marker as a
  // real number.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) {
    width = kDefaultWidth;
    height = kDefaultHeight;
  }
  width = ClampWindowExtent(width);
  height = ClampWindowExtent(height);
  x = ClampWindowPosition(x);
  y = ClampWindowPosition(y);

  Window* w = NewWindowRecord();
  HWND hwnd = w->handle;
  w->cls = cls;
  // The window starts hidden whatever the caller asked for; ShowWindow at the end makes it visible
  // once creation has succeeded.
  w->style = style & ~WS_VISIBLE;
  w->exStyle = exStyle;
  w->parent = parentRec->handle;
  w->owner = owner;
  if (Window* o = FindWindowRecord(owner)) ++o->ownedCount;
  w->rect = RECT{x, y, x + width, y + height};
  w->id = reinterpret_cast<UINT_PTR>(idOrMenu);
  w->proc = cls->info.lpfnWndProc;
  w->instance = instance;
  w->extra.assign(static_cast<std::size_t>(cls->info.cbWndExtra), 0);
  w->client = DefaultClientRect(w, RECT{0, 0, width, height});
  ++kel::detail::g_viewGeneration;
  LinkChild(parentRec, hwnd);
  if (!w->IsChild()) {
    try {
      SyncSurface(w);
    } catch (const std::bad_alloc&) {
      // No memory for its pixels: there is no window.
      Unlink(w);
      FreeWindowRecord(hwnd);
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    if (Backend* b = CurrentBackend()) b->CreateTopLevel(hwnd, w->rect, style, exStyle, owner);
  }

  // Filled by position, with height before width and y before x. The sizes are the resolved and
  // clamped ones, while style still has the caller's WS_VISIBLE.
  CREATESTRUCT cs{param,      instance,  idOrMenu, parent, height, width, y, x, static_cast<LONG>(style),
                  windowName, className, exStyle};
  CBT_CREATEWND cbt{&cs, HWND_TOP};
  if (RunCbtHooks(HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt)) != 0) {
    FinishDestroy(hwnd);
    return nullptr;
  }
  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    FinishDestroy(hwnd);
    return nullptr;
  }
  if (!(w = FindWindowRecord(hwnd))) return nullptr;
  // The first client area was a default, set before the window had received any message; now it is
  // worked out again.
  RecalcClient(w);
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    // From WM_CREATE on, a failure takes the full path through DestroyWindow, so the procedure
    // gets WM_DESTROY and can release what it had set up.
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!(w = FindWindowRecord(hwnd))) return nullptr;
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(static_cast<WORD>(w->client.right - w->client.left),
                         static_cast<WORD>(w->client.bottom - w->client.top)));
  if (!(w = FindWindowRecord(hwnd))) return nullptr;
  // Reports the client corner, not the window corner: a rect at (10, 20) with a client offset of
  // (4, 24) sends (14, 44).
  SendMessage(
      hwnd, WM_MOVE, 0,
      MAKELPARAM(static_cast<WORD>(w->rect.left + w->client.left), static_cast<WORD>(w->rect.top + w->client.top)));
  if (!(w = FindWindowRecord(hwnd))) return nullptr;
  SendParentNotify(w, WM_CREATE);
  if (!(w = FindWindowRecord(hwnd))) return nullptr;
  w->framePending = true;
  NotePaintPending(w);
  if (!(style & WS_CHILD)) StartAccessibility();
  NotifyWinEvent(EVENT_OBJECT_CREATE, hwnd, OBJID_WINDOW, CHILDID_SELF);
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  // Showing the window runs handlers too, so the handle is checked once more before it is
  // returned.
  return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
  using namespace kel;
  Window* w = CheckWindow(hwnd);
  if (!w || w == Desktop()) return FALSE;
  // A nested call from a handler reports success and leaves the work to the call already running.
  if (w->destroying) return TRUE;
  // A hook can veto here, before anything about the window has changed.
  if (RunCbtHooks(HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hwnd), 0) != 0) return FALSE;
  w->destroying = true;
  // Owned top-level windows go first.
  if (!w->IsChild() && w->ownedCount > 0) {
    // Walks a copy, because each DestroyWindow takes entries out of the desktop's list. Handles
    // already gone from it are skipped by the lookup.
    for (HWND h : std::vector<HWND>(Desktop()->children)) {
      Window* o = FindWindowRecord(h);
      if (o && o->owner == hwnd && !o->destroying) DestroyWindow(h);
    }
  }
  if (!(w = FindWindowRecord(hwnd))) return TRUE;
  LeaveSubtree(w, Leave::kDestroyed);
  if (!(w = FindWindowRecord(hwnd))) return TRUE;
  if (w->style & WS_VISIBLE) {
    // Cleared first so the window no longer counts as shown when the parent's uncovered area is
    // invalidated.
    w->style &= ~WS_VISIBLE;
    if (w->IsChild()) {
      if (Window* p = FindWindowRecord(w->parent)) InvalidateExposed(p, w->rect);
    } else if (Backend* b = CurrentBackend()) {
      b->ShowTopLevel(hwnd, false, false);
    }
  }
  // Sent while the window still has its record and parent link, both of which the walk up the
  // ancestors needs.
  SendParentNotify(w, WM_DESTROY);
  DestroyTree(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return kel::FindWindowRecord(hwnd) != nullptr ? TRUE : FALSE; }
