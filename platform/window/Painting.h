// Invalidation and the regions windows draw through. All windows of a
// top-level window draw into its surface; a window's drawing is clipped to
// its visible part: inside every ancestor's client area, outside its
// children (for the client area) and outside the siblings above it and above
// each ancestor. A WS_EX_TRANSPARENT window clips nothing beneath it (its
// parent and the siblings below draw through it, though not through its own
// opaque children); it paints after them, and again whenever they do.
#pragma once

#include "window/WindowRecord.h"

#include <vector>

namespace kel {

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b);

// In top-level (surface) coordinates; empty when not visible.
Region VisibleClientRegion(const Window* w);
Region VisibleWindowRegion(const Window* w);

// Adds area (client coordinates of w) to w's update region; with children,
// also to every descendant it overlaps.
void InvalidateClientArea(Window* w, const Region& area, bool erase, bool children);
// Schedules the frame (border, scroll bars) for WM_NCPAINT.
void InvalidateFrame(Window* w);
// Repaints whatever lies at rect (parent client coordinates of w's parent):
// the parent and every sibling there. Used when a window moves or hides.
void InvalidateExposed(Window* parent, const RECT& rectInParentClient);
// Whole window: frame, client and descendants.
void InvalidateWholeWindow(Window* w);

// w has something to paint (frame, update region or internal paint): the
// loop looks at it when it next looks for WM_PAINT.
void NotePaintPending(Window* w);

// Sends WM_PAINT to hwnd now. A procedure that neither paints nor touches
// its update region would be asked again forever, so what it leaves is
// treated as painted.
LRESULT DeliverPaint(HWND hwnd);
// Sends WM_NCPAINT now when the frame is pending.
void DeliverFramePaint(HWND hwnd);
// Forgets (destroys) every DC still open on a top-level window's surface.
void DropSurfaceDCs(HWND topLevel);

void MarkDirty(Window* topLevel, const RECT& surfaceRect) noexcept;
// The surface moved the pixels at `moved` offset by (-dx, -dy) to `moved`:
// the backend moves what it shows alike, and what was dirty at the source
// is dirty where it went; where the backend cannot, all of it is dirty.
void MarkMoved(Window* topLevel, const Region& moved, int dx, int dy) noexcept;
// Creates or resizes the top-level surface to the window size.
void SyncSurface(Window* topLevel);

}  // namespace kel
