// The headless backend: memory surfaces, scripted input through the same
// entries a real backend uses, and a virtual clock.
#include <platform/Accessibility.h>
#include <platform/HeadlessBackend.h>
#include <platform/Png.h>
#include <platform/Rect.h>
#include <platform/Surface.h>
#include <platform/User.h>

#include "window/MessageQueue.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kel {

// One entry of m_topLevels. The pixels in presented mean nothing until everPresented is set, and
// presentedRects piles up until TakePresentedRects empties it.
struct HeadlessBackend::TopLevel {
  RECT rect{};
  bool shown = false;
  Surface presented;
  bool everPresented = false;
  std::vector<RECT> presentedRects;
};

HeadlessBackend::HeadlessBackend(SIZE screen) : m_screen(screen) {}
HeadlessBackend::~HeadlessBackend() = default;

// The returned pointer does not own the backend: ownership goes to InstallBackend, so the caller
// must not delete it.
HeadlessBackend* HeadlessBackend::Install(SIZE screen) {
  auto backend = std::make_unique<HeadlessBackend>(screen);
  HeadlessBackend* raw = backend.get();
  InstallBackend(std::move(backend));
  return raw;
}

HeadlessBackend::TopLevel* HeadlessBackend::Find(HWND hwnd) {
  auto it = m_topLevels.find(hwnd);
  return it == m_topLevels.end() ? nullptr : it->second.get();
}

const HeadlessBackend::TopLevel* HeadlessBackend::Find(HWND hwnd) const {
  auto it = m_topLevels.find(hwnd);
  return it == m_topLevels.end() ? nullptr : it->second.get();
}

// ---- Time -------------------------------------------------------------------

void HeadlessBackend::Pump() { PumpPendingMessages(); }

// Delivers what is pending, then moves the clock from one due timer to the next. From 100,
// Advance(50) with timers due at 120 and 160 stops at 120, pumps, finds 160 beyond the span and
// ends at 150. On a quit the clock stays where it had got to. Times are compared as signed
// differences, so a span that crosses the 32-bit wrap still works: from 0xFFFFFFF0, 0x20 ms leads
// to 0x10, and a timer due at 5 counts as inside.
void HeadlessBackend::Advance(DWORD ms) {
  const DWORD target = m_now + ms;
  for (;;) {
    // A pending WM_QUIT stops here: the caller's own loop must see it.
    if (!PumpPendingMessages()) return;
    DWORD due;
    // Step to each timer due within the span, in order.
    if (!NextTimerDue(&due) || static_cast<std::int32_t>(target - due) < 0) break;
    // A timer already overdue must not turn the clock back: due 90 at time 100 leaves it at 100,
    // and the next pump handles it.
    if (static_cast<std::int32_t>(due - m_now) > 0) m_now = due;
  }
  m_now = target;
  PumpPendingMessages();
}

// The idle handler gets the first chance to supply input. Without it, a finite wait takes no real
// time.
bool HeadlessBackend::WaitForInput(DWORD timeoutMs) {
  if (m_idle && m_idle()) return true;
  // With a screen reader attached, its requests are the input that may come.
  if (timeoutMs == INFINITE && ServeAccessibility(INFINITE)) return true;
  if (timeoutMs == INFINITE) {
    std::fprintf(stderr,
                 "headless backend: a message loop waits for input, but no timer is pending and no idle "
                 "handler supplies any; it would wait forever\n");
    // Nothing could end this wait, so the run fails with a message instead of hanging.
    std::abort();
  }
  // The clock jumps over the whole timeout, and true sends the caller back to look for timers that
  // are now due.
  m_now += timeoutMs;
  return true;
}

// ---- Scripted input ----------------------------------------------------------

namespace {

// The top-level window of hwnd and the point (client coordinates of hwnd) in
// that window's coordinates.
HWND LocateTopLevel(HWND hwnd, int x, int y, POINT* inTop) {
  HWND top = GetAncestor(hwnd, GA_ROOT);
  if (!top) return nullptr;
  POINT p{x, y};
  // The way leads over screen coordinates: (5, 5) in a child whose client area starts at (110,
  // 230) is (115, 235) on screen, thus (15, 35) in a window at (100, 200).
  ClientToScreen(hwnd, &p);
  RECT tr{};
  GetWindowRect(top, &tr);
  *inTop = POINT{p.x - tr.left, p.y - tr.top};
  return top;
}

HWND TopLevelAtScreen(POINT screen, POINT* inTop) {
  HWND capture = GetCapture();
  // A capturing window gets the input wherever the pointer is, so the resulting point may lie
  // outside its top-level window, even at negative coordinates.
  HWND over = capture ? capture : WindowFromPoint(screen);
  if (!over) return nullptr;
  HWND top = GetAncestor(over, GA_ROOT);
  RECT tr{};
  GetWindowRect(top, &tr);
  *inTop = POINT{screen.x - tr.left, screen.y - tr.top};
  return top;
}

}  // namespace

void HeadlessBackend::MouseMove(HWND hwnd, int x, int y) {
  POINT pt;
  if (HWND top = LocateTopLevel(hwnd, x, y, &pt)) {
    m_pointer = POINT{x, y};
    ClientToScreen(hwnd, &m_pointer);
    InputMouseMove(top, pt, m_modifiers);
    Pump();
  }
}

// The input goes to the top-level window of hwnd, whatever covers the point on screen; only the
// ...Screen methods look for the window under the pointer.
void HeadlessBackend::Button(HWND hwnd, int x, int y, MouseButton button, bool down) {
  POINT pt;
  HWND top = LocateTopLevel(hwnd, x, y, &pt);
  if (!top) return;
  m_pointer = POINT{x, y};
  ClientToScreen(hwnd, &m_pointer);
  // A real pointer reaches the place before it presses there.
  if (down) InputMouseMove(top, pt, m_modifiers);
  InputMouseButton(top, pt, button, down, m_modifiers);
  Pump();
}

void HeadlessBackend::MouseDown(HWND hwnd, int x, int y, MouseButton button) { Button(hwnd, x, y, button, true); }
void HeadlessBackend::MouseUp(HWND hwnd, int x, int y, MouseButton button) { Button(hwnd, x, y, button, false); }

void HeadlessBackend::Click(HWND hwnd, int x, int y, MouseButton button) {
  MouseDown(hwnd, x, y, button);
  // Pumping the press may have run a handler that destroyed the window.
  if (IsWindow(hwnd)) MouseUp(hwnd, x, y, button);
}

// Neither click advances the clock itself, so both fall at the same virtual time unless a handler
// waits in between.
void HeadlessBackend::DoubleClick(HWND hwnd, int x, int y) {
  Click(hwnd, x, y);
  if (IsWindow(hwnd)) Click(hwnd, x, y);
}

void HeadlessBackend::Wheel(HWND hwnd, int x, int y, int delta) {
  POINT pt;
  if (HWND top = LocateTopLevel(hwnd, x, y, &pt)) {
    InputMouseWheel(top, pt, delta, m_modifiers);
    Pump();
  }
}

void HeadlessBackend::MouseMoveScreen(POINT screen) {
  POINT pt;
  // The pointer moves even where no window lies beneath it to be told.
  m_pointer = screen;
  if (HWND top = TopLevelAtScreen(screen, &pt)) {
    InputMouseMove(top, pt, m_modifiers);
    Pump();
  }
}

// Unlike Button, this sends no move before a press; a script that needs one calls MouseMoveScreen
// first.
void HeadlessBackend::MouseButtonScreen(POINT screen, MouseButton button, bool down) {
  POINT pt;
  m_pointer = screen;
  if (HWND top = TopLevelAtScreen(screen, &pt)) {
    InputMouseButton(top, pt, button, down, m_modifiers);
    Pump();
  }
}

// The left, right and generic codes share one bit, so releasing either side clears it. For other
// keys bit stays 0 and m_modifiers does not change.
void HeadlessBackend::ModifierKey(UINT vk, bool down) {
  UINT bit = 0;
  if (vk == VK_SHIFT || vk == VK_LSHIFT || vk == VK_RSHIFT) bit = kModShift;
  if (vk == VK_CONTROL || vk == VK_LCONTROL || vk == VK_RCONTROL) bit = kModControl;
  if (vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU) bit = kModAlt;
  m_modifiers = down ? (m_modifiers | bit) : (m_modifiers & ~bit);
}

void HeadlessBackend::KeyDown(UINT vk, bool repeat) {
  // The state changes before the event goes in: pressing Shift already carries kModShift, and
  // releasing it no longer does.
  ModifierKey(vk, true);
  InputKey(vk, true, repeat, m_modifiers);
  Pump();
}

void HeadlessBackend::KeyUp(UINT vk) {
  ModifierKey(vk, false);
  InputKey(vk, false, false, m_modifiers);
  Pump();
}

void HeadlessBackend::Key(UINT vk) {
  KeyDown(vk);
  KeyUp(vk);
}

void HeadlessBackend::Type(const std::string& utf8) {
  // Text goes in directly, with no key events and without m_modifiers.
  InputText(utf8.c_str());
  Pump();
}

// ---- Screen ------------------------------------------------------------------

void HeadlessBackend::CreateTopLevel(HWND hwnd, const RECT& rect, DWORD, DWORD, HWND) {
  auto t = std::make_unique<TopLevel>();
  t->rect = rect;
  m_topLevels[hwnd] = std::move(t);
}

void HeadlessBackend::DestroyTopLevel(HWND hwnd) { m_topLevels.erase(hwnd); }

void HeadlessBackend::ShowTopLevel(HWND hwnd, bool visible, bool) {
  if (TopLevel* t = Find(hwnd)) t->shown = visible;
}

void HeadlessBackend::MoveTopLevel(HWND hwnd, const RECT& rect) {
  if (TopLevel* t = Find(hwnd)) t->rect = rect;
}

namespace {

// Rectangles nobody takes must not grow without end in a long headless run:
// past a bound they merge into the box that covers them all.
constexpr std::size_t kMaxPresentedRects = 1024;

// Takers may rely on the list covering what was presented, not on exact areas: the 1025th
// rectangle folds all into a single box, and collecting starts again from there.
void RememberPresented(std::vector<RECT>& rects, const RECT& r) {
  if (rects.size() < kMaxPresentedRects) {
    rects.push_back(r);
    return;
  }
  RECT all = r;
  for (const RECT& older : rects) UnionRect(&all, &all, &older);
  rects.assign(1, all);
}

}  // namespace

void HeadlessBackend::Present(HWND hwnd, const Surface& surface, const std::vector<RECT>& dirty) {
  TopLevel* t = Find(hwnd);
  if (!t) return;
  // A new size discards the old picture: whatever the dirty rectangles leave out shows opaque
  // black until it is presented.
  if (t->presented.Width() != surface.Width() || t->presented.Height() != surface.Height())
    t->presented.Resize(surface.Width(), surface.Height(), 0xFF000000u);
  for (const RECT& r : dirty) {
    // Both surfaces have the same size by now, so one clip serves both: a span from -5 to 20
    // copies columns 0 to 19. The list below still gets the rectangle unclipped.
    const int left = std::max<LONG>(r.left, 0), right = std::min<LONG>(r.right, surface.Width());
    if (left < right)
      for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, surface.Height()); ++y)
        std::memcpy(t->presented.Row(y) + left, surface.Row(y) + left, static_cast<std::size_t>(right - left) * 4);
    RememberPresented(t->presentedRects, r);
  }
  t->everPresented = true;
}

// False means that nothing moved or was recorded, so the caller has to present the area itself. On
// success only the destination counts as presented.
bool HeadlessBackend::MovePresented(HWND hwnd, const RECT& destination, int dx, int dy) {
  TopLevel* t = Find(hwnd);
  if (!t || !t->everPresented || !t->presented.MoveRect(destination, dx, dy)) return false;
  RememberPresented(t->presentedRects, destination);
  return true;
}

// The pointer leads into the window's entry: later presents change what it shows, and
// DestroyTopLevel ends its life.
const Surface* HeadlessBackend::Presented(HWND topLevel) const {
  const TopLevel* t = Find(topLevel);
  return (t && t->everPresented) ? &t->presented : nullptr;
}

std::vector<RECT> HeadlessBackend::TakePresentedRects(HWND topLevel) {
  TopLevel* t = Find(topLevel);
  if (!t) return {};
  std::vector<RECT> out;
  // The swap also empties the stored list, so the next call returns only what came later.
  out.swap(t->presentedRects);
  return out;
}

// Reads the window layer's own surface, not the presented copy, so drawing not yet presented shows
// here as well. CLR_INVALID stands for a missing surface or a point outside it.
COLORREF HeadlessBackend::ClientPixel(HWND hwnd, int x, int y) const {
  HWND top = GetAncestor(hwnd, GA_ROOT);
  const Surface* s = TopLevelSurface(top);
  if (!s) return CLR_INVALID;
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  RECT tr{};
  GetWindowRect(top, &tr);
  int sx = p.x - tr.left, sy = p.y - tr.top;
  if (!s->Contains(sx, sy)) return CLR_INVALID;
  return ColorFromPixel(s->At(sx, sy));
}

bool HeadlessBackend::SavePng(HWND topLevel, const std::string& path, std::string* error) const {
  // Pending painting has to finish first, or the picture would lack it.
  PresentDirtyWindows();
  const Surface* s = TopLevelSurface(topLevel);
  if (!s) {
    if (error) *error = "not a top-level window: " + path;
    return false;
  }
  return WritePng(*s, path, error);
}

bool HeadlessBackend::IsShown(HWND topLevel) const {
  const TopLevel* t = Find(topLevel);
  return t && t->shown;
}

RECT HeadlessBackend::TopLevelRect(HWND topLevel) const {
  const TopLevel* t = Find(topLevel);
  return t ? t->rect : RECT{0, 0, 0, 0};
}

// ---- Clipboard -----------------------------------------------------------------

bool HeadlessBackend::SetClipboardText(const std::string& text) {
  m_clipboard = text;
  // A flag of its own lets an empty text count as clipboard content.
  m_hasClipboard = true;
  return true;
}

bool HeadlessBackend::GetClipboardText(std::string* text) {
  if (!m_hasClipboard || text == nullptr) return false;
  *text = m_clipboard;
  return true;
}

}  // namespace kel
