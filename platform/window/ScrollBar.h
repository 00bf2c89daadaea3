// The window's own scroll bars: their state, the layout of their parts and
// the mouse tracking that turns presses into WM_HSCROLL / WM_VSCROLL.
#pragma once

#include "window/WindowRecord.h"

namespace kel {

struct ScrollBarParts {
  RECT bar{};
  RECT arrowUp{};    // up or left
  RECT arrowDown{};  // down or right
  RECT track{};      // between the arrows
  RECT thumb{};      // empty when there is no room or nothing to scroll
};

enum class ScrollPart { kNone, kArrowUp, kArrowDown, kPageUp, kPageDown, kThumb };

ScrollBarState& BarState(Window* w, int bar);
// Layout in window coordinates; pos is the position the thumb shows.
ScrollBarParts LayoutScrollBar(const Window* w, int bar, int pos);
// The look the bar has now (drawn: true), for ScrollBarState::look.
ScrollBarLook CurrentScrollBarLook(const Window* w, int bar);
ScrollPart HitScrollPart(const ScrollBarParts& parts, bool vertical, POINT windowPoint);
// The highest position: max - max(page, 1) + 1, never below min.
int MaxScrollPos(const ScrollBarState& s);

// Starts tracking a press on a bar (WM_NCLBUTTONDOWN with HTVSCROLL/HTHSCROLL).
void BeginScrollTracking(HWND hwnd, int bar, POINT screen);
bool IsScrollTracking();
// Mouse input while tracking goes here instead of becoming messages.
void ScrollTrackMouseMove(POINT screen);
void ScrollTrackButtonUp(POINT screen);
void OnScrollRepeatTimer(HWND hwnd, UINT_PTR id);
void CancelScrollTracking(HWND hwnd);
// The arrow or page part of the bar held down with the pointer over it
// (drawn pressed); kNone otherwise, and for the thumb.
ScrollPart PressedScrollPart(const Window* w, int bar);

}  // namespace kel
