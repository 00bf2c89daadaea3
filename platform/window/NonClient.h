// The non-client area: frames, the window's own scroll bars, hit-testing and
// painting of the frame.
#pragma once

#include "window/WindowRecord.h"

namespace kel {

// Frame thickness for the window's style (the backend decorates captioned
// top-level windows itself, so they have none here).
int FrameThickness(const Window* w);
// The default client rectangle for a window rectangle (both in the same
// coordinates), after the frame and the visible scroll bars.
RECT DefaultClientRect(const Window* w, const RECT& windowRect);
// Asks the window (WM_NCCALCSIZE) and stores its client rectangle.
void RecalcClient(Window* w);
// Scroll bar rectangles in window coordinates; empty when hidden.
RECT ScrollBarRect(const Window* w, int bar);
RECT SizeBoxRect(const Window* w);
LRESULT DefNcHitTest(Window* w, POINT screen);
void DefNcPaint(Window* w);

}  // namespace kel
