/*
 * Maps window handles to heap records through a slot table, and does the tree, Z-order and
 * coordinate work on those records. Parents, owners and children are stored as handles, so each
 * step along the tree is a fresh lookup that yields null once a window is gone. NewWindowRecord
 * fills in only the handle; LinkChild then enters it in both lists of the parent, and
 * FreeWindowRecord leaves those lists alone, so UnlinkChild is a separate step. The desktop is a
 * record in the same table, and the upward walks end at it.
 */
#include "window/WindowRecord.h"

#include <platform/Backend.h>
#include <platform/Rect.h>

#include "window/WindowClass.h"

#include <algorithm>
#include <iterator>

namespace kel {
namespace {

// Handle value: generation in the high 32 bits, slot + 1 in the low 32.
struct Slot {
  // Null while the slot is free. Records live on the heap, so a Window* stays valid when the slot
  // vector grows; a Slot& does not.
  std::unique_ptr<Window> window;
  std::uint32_t generation = 1;
};

struct WindowTable {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
};

// The window layer's state (this table, the classes, queue, timers, focus,
// the backend ...) is made on first use and never destroyed: programs call
// DestroyWindow and friends from static destructors, which may run after
// those of the window layer would have.
WindowTable& Table() {
  static auto& table = *new WindowTable;
  return table;
}

HWND MakeHandle(std::uint32_t slot, std::uint32_t generation) {
  // The + 1 keeps a zero low word free to mean "no window". Slot 2 in generation 3 gives
  // 0x0000000300000003. The shift needs a 64-bit uintptr_t to keep the generation.
  auto v = (static_cast<std::uint64_t>(generation) << 32) | (static_cast<std::uint64_t>(slot) + 1);
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(v));
}

thread_local DWORD g_lastError = 0;

}  // namespace

Window* FindWindowRecord(HWND hwnd) {
  auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(hwnd));
  auto slotPlusOne = static_cast<std::uint32_t>(v & 0xFFFFFFFFu);
  auto generation = static_cast<std::uint32_t>(v >> 32);
  auto& t = Table();
  // NULL has a low word of 0 and must stop here, before the - 1 below wraps around.
  if (slotPlusOne == 0 || slotPlusOne > t.slots.size()) return nullptr;
  Slot& s = t.slots[slotPlusOne - 1];
  if (!s.window || s.generation != generation) return nullptr;
  return s.window.get();
}

Window* CheckWindow(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

Window* NewWindowRecord() {
  auto& t = Table();
  std::uint32_t slot;
  if (!t.freeSlots.empty()) {
    // The generation was raised when the slot was freed, so the new handle differs from the old
    // one.
    slot = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  Slot& s = t.slots[slot];
  s.window = std::make_unique<Window>();
  s.window->handle = MakeHandle(slot, s.generation);
  return s.window.get();
}

void FreeWindowRecord(HWND hwnd) {
  // A second free of the same handle ends here; otherwise the slot would be listed as free twice
  // and given to two windows.
  if (!FindWindowRecord(hwnd)) return;
  auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(hwnd));
  auto slot = static_cast<std::uint32_t>(v & 0xFFFFFFFFu) - 1;
  auto& t = Table();
  t.slots[slot].window.reset();
  // Generation 0 is never handed out, so a zero high word is always stale.
  if (++t.slots[slot].generation == 0) t.slots[slot].generation = 1;
  t.freeSlots.push_back(slot);
}

Window* Desktop() {
  // Keeps the handle, not the pointer, so a desktop that was freed is noticed and made again.
  static HWND desktop = nullptr;
  Window* w = FindWindowRecord(desktop);
  if (!w) {
    w = NewWindowRecord();
    desktop = w->handle;
    w->cls = FindWindowClass("STATIC");
    w->style = WS_VISIBLE | WS_CLIPCHILDREN;
    w->proc = DefWindowProc;
  }
  // Used while there is no backend. The size is read again on each call, so a changed screen shows
  // up here.
  SIZE screen{1920, 1080};
  if (Backend* b = CurrentBackend()) screen = b->ScreenSize();
  const RECT area{0, 0, screen.cx, screen.cy};
  if (w->client.right != area.right || w->client.bottom != area.bottom) ++detail::g_viewGeneration;
  w->rect = area;
  w->client = area;
  return w;
}

// Includes the desktop once it has been made.
std::vector<HWND> AllWindows() {
  std::vector<HWND> out;
  for (auto& s : Table().slots)
    if (s.window) out.push_back(s.window->handle);
  return out;
}

void LinkChild(Window* parent, HWND hwnd) {
  // Keeps the desktop's children the exact reverse of its zorder. Adding C to children {B, A} and
  // zorder {A, B} gives {C, B, A} and {A, B, C}; under another parent C goes last in both.
  if (parent == Desktop())
    parent->children.insert(parent->children.begin(), hwnd);
  else
    parent->children.push_back(hwnd);
  parent->zorder.push_back(hwnd);
}

void UnlinkChild(Window* parent, HWND hwnd) {
  for (auto* list : {&parent->children, &parent->zorder}) {
    // Searched from the end: the newest windows (the top ones) go first.
    auto it = std::find(list->rbegin(), list->rend(), hwnd);
    // base() of a reverse iterator points one past its element, hence the step with next(). A
    // handle that is not in the list changes nothing.
    if (it != list->rend()) list->erase(std::next(it).base());
  }
}

std::vector<HWND> FrontToBack(const Window* w) { return std::vector<HWND>(w->zorder.rbegin(), w->zorder.rend()); }

bool RestackChild(Window* w, HWND insertAfter) {
  Window* p = FindWindowRecord(w->parent);
  if (!p) return false;
  auto& z = p->zorder;
  auto at = std::find(z.rbegin(), z.rend(), w->handle);
  if (at == z.rend()) return false;
  const auto oldIndex = std::distance(z.begin(), std::next(at).base());
  // Taken out before insertAfter is looked up, so a window named as its own insertAfter is not
  // found and goes to the top, as does an unknown handle.
  z.erase(std::next(at).base());
  if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
    z.push_back(w->handle);
  } else if (insertAfter == HWND_BOTTOM) {
    z.insert(z.begin(), w->handle);
  } else {
    auto it = std::find(z.begin(), z.end(), insertAfter);
    // The list runs bottom first, so inserting before insertAfter means just below it. With {A, B,
    // C}, moving C below A gives {C, A, B}: index 2 becomes 0 and the result is true.
    z.insert(it, w->handle);
  }
  const auto newIndex = std::distance(z.begin(), std::find(z.rbegin(), z.rend(), w->handle).base()) - 1;
  if (p == Desktop()) {
    p->children.assign(z.rbegin(), z.rend());
  } else {
    // An explicit restack changes the sibling order too, as tab order
    // follows it; creation alone leaves siblings in creation order.
    auto& c = p->children;
    c.erase(std::remove(c.begin(), c.end(), w->handle), c.end());
    if (insertAfter == HWND_BOTTOM) {
      c.push_back(w->handle);
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
      c.insert(c.begin(), w->handle);
    } else {
      auto it = std::find(c.begin(), c.end(), insertAfter);
      c.insert(it == c.end() ? c.begin() : it + 1, w->handle);
    }
  }
  // Compares Z-order positions only; the sibling order may have changed even when this is false.
  return newIndex != oldIndex;
}

Window* TopLevelOf(Window* w) {
  Window* desktop = Desktop();
  while (w && w != desktop) {
    Window* p = FindWindowRecord(w->parent);
    // A window whose parent is gone counts as top-level too. Null is returned just for null and
    // for the desktop itself.
    if (!p || p == desktop) return w;
    w = p;
  }
  return nullptr;
}

RECT RectInTopLevel(const Window* w) {
  RECT r{0, 0, w->Width(), w->Height()};
  const Window* cur = w;
  Window* desktop = Desktop();
  while (cur) {
    Window* p = FindWindowRecord(cur->parent);
    if (!p || p == desktop) break;
    // rect is relative to the parent's client area, so the parent's client offset is added to
    // reach its window coordinates. A child at 10 in a parent with client.left 4 lands at 14.
    int dx = cur->rect.left + p->client.left;
    int dy = cur->rect.top + p->client.top;
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    cur = p;
  }
  return r;
}

RECT ClientInTopLevel(const Window* w) {
  RECT r = RectInTopLevel(w);
  return RECT{r.left + w->client.left, r.top + w->client.top, r.left + w->client.right, r.top + w->client.bottom};
}

RECT AncestorClip(const Window* w) {
  constexpr LONG kFar = 1 << 30;
  RECT clip{-kFar, -kFar, kFar, kFar};
  Window* desktop = Desktop();
  for (const Window* cur = w; cur && cur != desktop;) {
    Window* p = FindWindowRecord(cur->parent);
    // The window's own rectangle counts only at top level; further down, the parent's client area
    // is the limit.
    const RECT area = (!p || p == desktop) ? RECT{0, 0, cur->Width(), cur->Height()} : ClientInTopLevel(p);
    ::IntersectRect(&clip, &clip, &area);
    if (!p || p == desktop) break;
    cur = p;
  }
  return clip;
}

// With client.left 2 and rect.left 10, in a top-level window at 100 with client.left 4, x is 2 +
// 10 + 4 + 100 = 116.
POINT ClientOriginOnScreen(const Window* w) {
  POINT p{w->client.left, w->client.top};
  const Window* cur = w;
  Window* desktop = Desktop();
  while (cur && cur != desktop) {
    p.x += cur->rect.left;
    p.y += cur->rect.top;
    Window* parent = FindWindowRecord(cur->parent);
    if (!parent || parent == desktop) break;
    p.x += parent->client.left;
    p.y += parent->client.top;
    cur = parent;
  }
  return p;
}

bool IsReallyVisible(const Window* w) {
  Window* desktop = Desktop();
  while (w && w != desktop) {
    if (!(w->style & WS_VISIBLE)) return false;
    w = FindWindowRecord(w->parent);
  }
  // Null here means the chain broke off before the desktop, which counts as not visible.
  return w != nullptr;
}

}  // namespace kel

DWORD GetLastError() { return kel::g_lastError; }
void SetLastError(DWORD error) { kel::g_lastError = error; }
