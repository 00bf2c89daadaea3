// Mouse tracking on a window's scroll bar. A press starts it; moves and the
// release arrive here from the input layer (no nested loop), and arrows and
// pages repeat on a system timer while the button stays down over them.
#include "window/MessageQueue.h"
#include "window/Painting.h"
#include "window/ScrollBar.h"

#include <algorithm>

namespace kel {
namespace {

constexpr UINT_PTR kRepeatTimerId = 0x5C01;
constexpr UINT kFirstRepeatMs = 350;
constexpr UINT kRepeatMs = 50;

// There is one record, as only one bar can be tracked at a time. A null hwnd means no tracking,
// and assigning Tracking{} ends it.
struct Tracking {
  HWND hwnd = nullptr;
  int bar = SB_VERT;
  ScrollPart part = ScrollPart::kNone;
  int grab = 0;     // pointer offset from the thumb's start
  POINT pointer{};  // window coordinates
};

Tracking& TS() {
  static Tracking t;
  return t;
}

POINT ToWindow(HWND hwnd, POINT screen) {
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  return POINT{screen.x - wr.left, screen.y - wr.top};
}

// The message carries only the low 16 bits of the position: 70000 arrives as 4464. A handler with
// a larger range gets the full value from GetScrollInfo with SIF_TRACKPOS during the drag.
void Send(WORD code, int pos) {
  Tracking& t = TS();
  SendMessage(t.hwnd, t.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos & 0xFFFF)), 0);
}

WORD CodeOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::kArrowUp:
      return SB_LINEUP;
    case ScrollPart::kArrowDown:
      return SB_LINEDOWN;
    case ScrollPart::kPageUp:
      return SB_PAGEUP;
    // Stands for kPageDown. The thumb never gets here, because the press and the repeat timer both
    // leave before calling this for it.
    default:
      return SB_PAGEDOWN;
  }
}

void RedrawBar(HWND hwnd) {
  if (Window* w = FindWindowRecord(hwnd)) InvalidateFrame(w);
}

void Finish() {
  Tracking& t = TS();
  // The handle is copied because the record is cleared before the capture is released, so whatever
  // ReleaseCapture sets off already finds tracking ended.
  HWND h = t.hwnd;
  KillSystemTimer(h, kRepeatTimerId);
  t = Tracking{};
  RedrawBar(h);
  if (GetCapture() == h) ReleaseCapture();
}

}  // namespace

bool IsScrollTracking() {
  // The window may have been destroyed during the drag; the stale record is dropped so that a new
  // press can start.
  if (TS().hwnd && !FindWindowRecord(TS().hwnd)) TS() = Tracking{};
  return TS().hwnd != nullptr;
}

void BeginScrollTracking(HWND hwnd, int bar, POINT screen) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || IsScrollTracking() || (w->style & WS_DISABLED)) return;
  ScrollBarState& s = BarState(w, bar);
  POINT p = ToWindow(hwnd, screen);
  ScrollBarParts parts = LayoutScrollBar(w, bar, s.nPos);
  ScrollPart part = HitScrollPart(parts, bar == SB_VERT, p);
  if (part == ScrollPart::kNone) return;
  if ((part == ScrollPart::kArrowUp && (s.disabledArrows & ESB_DISABLE_LTUP)) ||
      (part == ScrollPart::kArrowDown && (s.disabledArrows & ESB_DISABLE_RTDN)))
    return;
  Tracking& t = TS();
  t.hwnd = hwnd;
  t.bar = bar;
  t.part = part;
  t.pointer = p;
  SetCapture(hwnd);
  if (part == ScrollPart::kThumb) {
    s.tracking = true;
    s.nTrackPos = s.nPos;
    // Remembers where on the thumb the press landed, so the thumb does not jump to the pointer. A
    // press at y = 45 on a thumb starting at 40 gives 5, which each move subtracts again.
    t.grab = bar == SB_VERT ? p.y - parts.thumb.top : p.x - parts.thumb.left;
    return;
  }
  InvalidateFrame(w);
  // The first step is sent at once, before any timer runs. Its handler may destroy the window or
  // cancel the tracking, so the timer is started only if tracking is still on.
  Send(CodeOf(part), 0);
  if (IsScrollTracking()) SetSystemTimer(hwnd, kRepeatTimerId, kFirstRepeatMs);
}

void ScrollTrackMouseMove(POINT screen) {
  Tracking& t = TS();
  Window* w = FindWindowRecord(t.hwnd);
  if (!w) return;
  // For arrows and pages a move only records the pointer, and the frame is redrawn when the part
  // changes between pressed and released. The steps themselves come from the repeat timer.
  if (t.part != ScrollPart::kThumb) {
    const ScrollPart before = PressedScrollPart(w, t.bar);
    t.pointer = ToWindow(t.hwnd, screen);
    if (PressedScrollPart(w, t.bar) != before) InvalidateFrame(w);
    return;
  }
  t.pointer = ToWindow(t.hwnd, screen);
  ScrollBarState& s = BarState(w, t.bar);
  ScrollBarParts parts = LayoutScrollBar(w, t.bar, s.nTrackPos);
  bool vertical = t.bar == SB_VERT;
  int trackStart = vertical ? parts.track.top : parts.track.left;
  int trackLen = vertical ? parts.track.bottom - parts.track.top : parts.track.right - parts.track.left;
  int thumbLen = vertical ? parts.thumb.bottom - parts.thumb.top : parts.thumb.right - parts.thumb.left;
  int room = trackLen - thumbLen;
  // The thumb fills the track, so no pointer distance can be turned into a position; this also
  // avoids dividing by zero below.
  if (room <= 0) return;
  int along = (vertical ? t.pointer.y : t.pointer.x) - t.grab - trackStart;
  along = std::clamp(along, 0, room);
  std::int64_t spanPos = static_cast<std::int64_t>(MaxScrollPos(s)) - s.nMin;
  // Scales the thumb's offset to the position range, with room / 2 added to round to the nearest.
  // With room 100 and positions 0..90, an offset of 51 gives (4590 + 50) / 100 = 46. The product
  // is 64-bit because spanPos can be large.
  int pos = s.nMin + static_cast<int>((along * spanPos + room / 2) / room);
  if (pos == s.nTrackPos) return;
  s.nTrackPos = pos;
  InvalidateFrame(w);
  Send(SB_THUMBTRACK, pos);
}

void ScrollTrackButtonUp(POINT screen) {
  Tracking& t = TS();
  Window* w = FindWindowRecord(t.hwnd);
  if (!w) {
    t = Tracking{};
    return;
  }
  // The release point counts as a last move, so the final position is up to date. That may send
  // SB_THUMBTRACK, and its handler may destroy the window, hence the check that follows.
  ScrollTrackMouseMove(screen);
  if (!FindWindowRecord(t.hwnd)) return;
  KillSystemTimer(t.hwnd, kRepeatTimerId);
  if (t.part == ScrollPart::kThumb) {
    ScrollBarState& s = BarState(w, t.bar);
    int pos = s.nTrackPos;
    // The tracking flag is still set while this is handled, so SIF_TRACKPOS returns the dropped
    // position. nPos changes only if the handler sets it.
    Send(SB_THUMBPOSITION, pos);
    if ((w = FindWindowRecord(t.hwnd))) {
      BarState(w, t.bar).tracking = false;
      InvalidateFrame(w);
    }
  }
  if (FindWindowRecord(t.hwnd)) Send(SB_ENDSCROLL, 0);
  Finish();
}

void OnScrollRepeatTimer(HWND hwnd, UINT_PTR id) {
  Tracking& t = TS();
  if (id != kRepeatTimerId) return;
  // A timer left over from another window's press, or one that fires during a thumb drag, is
  // stopped here.
  if (t.hwnd != hwnd || t.part == ScrollPart::kThumb) {
    KillSystemTimer(hwnd, id);
    return;
  }
  Window* w = FindWindowRecord(hwnd);
  if (!w) return;
  // Repeat only while the pointer stays on the part that was pressed.
  ScrollBarParts parts = LayoutScrollBar(w, t.bar, BarState(w, t.bar).nPos);
  if (HitScrollPart(parts, t.bar == SB_VERT, t.pointer) == t.part) Send(CodeOf(t.part), 0);
  // Set again even when the pointer is off the part, so stepping resumes when it comes back. The
  // first wait is 350 ms and later ones are 50 ms.
  if (IsScrollTracking()) SetSystemTimer(hwnd, kRepeatTimerId, kRepeatMs);
}

// Ends the tracking without sending SB_THUMBPOSITION or SB_ENDSCROLL; nPos keeps its value and the
// thumb is redrawn there.
void CancelScrollTracking(HWND hwnd) {
  Tracking& t = TS();
  if (t.hwnd != hwnd) return;
  if (Window* w = FindWindowRecord(hwnd)) BarState(w, t.bar).tracking = false;
  KillSystemTimer(hwnd, kRepeatTimerId);
  t = Tracking{};
  RedrawBar(hwnd);
}

ScrollPart PressedScrollPart(const Window* w, int bar) {
  const Tracking& t = TS();
  if (!w || t.hwnd != w->handle || t.bar != bar || t.part == ScrollPart::kThumb) return ScrollPart::kNone;
  const ScrollBarState& s = bar == SB_VERT ? w->vscroll : w->hscroll;
  ScrollBarParts parts = LayoutScrollBar(w, bar, s.nPos);
  return HitScrollPart(parts, bar == SB_VERT, t.pointer) == t.part ? t.part : ScrollPart::kNone;
}

}  // namespace kel
