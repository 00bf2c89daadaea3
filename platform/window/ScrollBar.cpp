// Scroll-bar state: range, page, position and tracking position, with the
// bar shown or hidden as the range requires.
#include "window/ScrollBar.h"

#include "window/NonClient.h"
#include "window/Painting.h"

#include <algorithm>

namespace kel {
namespace {

DWORD StyleBit(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// Shows or hides a bar; the client area changes, so the window hears WM_SIZE.
void SetBarVisible(Window* w, int bar, bool show) {
  DWORD bit = StyleBit(bar);
  // Nothing to do when the style already agrees, which spares the window a needless frame change.
  if (((w->style & bit) != 0) == show) return;
  if (show)
    w->style |= bit;
  else
    w->style &= ~bit;
  SetWindowPos(w->handle, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The bar is needed while the page is smaller than the nMax - nMin + 1 positions. For 0..99 a page
// of 99 needs one (99 <= 99) and a page of 100 does not. A page of 0 means no page size is set, so
// any range with nMax above nMin needs the bar.
bool RangeNeedsBar(const ScrollBarState& s) {
  if (s.nMax <= s.nMin) return false;
  return s.nPage == 0 || static_cast<std::int64_t>(s.nPage) <= static_cast<std::int64_t>(s.nMax) - s.nMin;
}

void RedrawBar(Window* w, BOOL redraw) {
  if (redraw) InvalidateFrame(w);
}

// MaxScrollPos never goes below nMin, so the bounds given to std::clamp are in order even for an
// empty or inverted range.
int Clamp(const ScrollBarState& s, int pos) { return std::clamp(pos, s.nMin, MaxScrollPos(s)); }

bool ValidBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

}  // namespace

ScrollBarState& BarState(Window* w, int bar) { return bar == SB_VERT ? w->vscroll : w->hscroll; }

int MaxScrollPos(const ScrollBarState& s) {
  // A page of 0 counts as 1: for 0..99 the highest position is 99 without a page and 90 with a
  // page of 10. The sums are 64-bit because nMax - page + 1 can leave the int range.
  std::int64_t page = std::max<std::int64_t>(s.nPage, 1);
  std::int64_t hi = static_cast<std::int64_t>(s.nMax) - page + 1;
  return static_cast<int>(std::max<std::int64_t>(hi, s.nMin));
}

}  // namespace kel

using kel::BarState;
using kel::CheckWindow;
using kel::Window;

// Range, page and position are applied in that order, so each is judged against the values set
// before it. Returns the position after clamping, which may differ from the one asked for, or 0
// for a bad window, bar or null info.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  Window* w = CheckWindow(hwnd);
  if (!w || info == nullptr || !kel::ValidBar(bar)) return 0;
  kel::ScrollBarState& s = BarState(w, bar);
  // Advances on each accepted call, whether or not a value really changes.
  ++kel::detail::g_viewGeneration;
  if (info->fMask & SIF_RANGE) {
    s.nMin = info->nMin;
    s.nMax = info->nMax;
  }
  if (info->fMask & SIF_PAGE) {
    // The page is limited to the number of positions, for example 100 for 0..99. An inverted range
    // has a span of 0 or less and gives a page of 0.
    std::int64_t span = static_cast<std::int64_t>(s.nMax) - s.nMin + 1;
    s.nPage = static_cast<UINT>(std::clamp<std::int64_t>(info->nPage, 0, std::max<std::int64_t>(span, 0)));
  }
  if (info->fMask & SIF_POS) s.nPos = info->nPos;
  // Runs even without SIF_POS, because a new range or page can leave the old position out of
  // bounds.
  s.nPos = kel::Clamp(s, s.nPos);
  // During a thumb drag nTrackPos belongs to the mouse tracking and must not jump to the position
  // the program sets.
  if (!s.tracking) s.nTrackPos = s.nPos;
  if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
    bool need = kel::RangeNeedsBar(s);
    // With this flag a visible bar that is no longer needed stays with both arrows disabled
    // instead of being hidden. A bar that is hidden and not needed stays hidden.
    if (info->fMask & SIF_DISABLENOSCROLL) {
      if (!need)
        s.disabledArrows = ESB_DISABLE_BOTH;
      else
        s.disabledArrows = ESB_ENABLE_BOTH;
      if (need || (w->style & kel::StyleBit(bar))) kel::SetBarVisible(w, bar, true);
    } else {
      kel::SetBarVisible(w, bar, need);
    }
  }
  // Showing or hiding a bar goes through SetWindowPos, whose messages may run code that destroys
  // the window. The record is looked up again, and s is not used past this point.
  if ((w = kel::FindWindowRecord(hwnd))) kel::RedrawBar(w, redraw);
  return w ? BarState(w, bar).nPos : 0;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  Window* w = CheckWindow(hwnd);
  if (!w || info == nullptr || !kel::ValidBar(bar)) return FALSE;
  const kel::ScrollBarState& s = BarState(w, bar);
  if (info->fMask & SIF_RANGE) {
    info->nMin = s.nMin;
    info->nMax = s.nMax;
  }
  if (info->fMask & SIF_PAGE) info->nPage = s.nPage;
  if (info->fMask & SIF_POS) info->nPos = s.nPos;
  // Outside a drag the tracking position is simply the current position.
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.tracking ? s.nTrackPos : s.nPos;
  return (info->fMask & SIF_ALL) ? TRUE : FALSE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  Window* w = CheckWindow(hwnd);
  if (!w || !kel::ValidBar(bar)) return 0;
  // Read before SetScrollInfo overwrites it, since the caller gets the previous position back.
  int old = BarState(w, bar).nPos;
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(hwnd, bar, &si, redraw);
  return old;
}

unsigned long long kel::detail::g_viewGeneration = 1;

BOOL kel::GetClientView(HWND hwnd, SIZE* client, POINT* scroll) {
  Window* w = CheckWindow(hwnd);
  if (!w) return FALSE;
  if (client != nullptr) *client = SIZE{w->client.right - w->client.left, w->client.bottom - w->client.top};
  if (scroll != nullptr) *scroll = POINT{w->hscroll.nPos, w->vscroll.nPos};
  return TRUE;
}

int GetScrollPos(HWND hwnd, int bar) {
  Window* w = CheckWindow(hwnd);
  return (w && kel::ValidBar(bar)) ? BarState(w, bar).nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  Window* w = CheckWindow(hwnd);
  if (!w || !kel::ValidBar(bar)) return FALSE;
  // The difference is taken in 64 bits so it cannot wrap: -1..0x7FFFFFFF spans 0x80000000 and is
  // refused.
  if (static_cast<std::int64_t>(maxPos) - minPos > 0x7FFFFFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  SCROLLINFO si{sizeof si, SIF_RANGE, minPos, maxPos, 0, 0, 0};
  SetScrollInfo(hwnd, bar, &si, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
  Window* w = CheckWindow(hwnd);
  if (!w || !kel::ValidBar(bar) || minPos == nullptr || maxPos == nullptr) return FALSE;
  *minPos = BarState(w, bar).nMin;
  *maxPos = BarState(w, bar).nMax;
  return TRUE;
}

// Changes only the visibility, not the range. A later SetScrollInfo that sets a range or page
// decides anew whether the bar shows.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  Window* w = CheckWindow(hwnd);
  if (!w || (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH)) return FALSE;
  if (bar == SB_BOTH) {
    // One frame change for both bars.
    DWORD bits = WS_HSCROLL | WS_VSCROLL;
    DWORD before = w->style;
    w->style = show ? (w->style | bits) : (w->style & ~bits);
    if (w->style != before)
      SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
  }
  kel::SetBarVisible(w, bar, show != FALSE);
  return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  Window* w = CheckWindow(hwnd);
  if (!w || (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH)) return FALSE;
  for (int b : {SB_HORZ, SB_VERT}) {
    if (bar != SB_BOTH && static_cast<int>(bar) != b) continue;
    // Only the two arrow bits are kept, so passing ESB_ENABLE_BOTH (0) enables both arrows again.
    BarState(w, b).disabledArrows = arrows & ESB_DISABLE_BOTH;
  }
  kel::InvalidateFrame(w);
  return TRUE;
}
