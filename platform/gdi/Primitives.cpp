// Filled and outlined shapes, lines and single pixels. Coordinates arrive
// logical and are mapped to the surface here; Raster does the clipping.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/DeviceContext.h"
#include "gdi/Objects.h"
#include "gdi/Raster.h"

namespace kel {
namespace {

// A copy of what the selected pen says, taken once per call. The defaults describe an invisible
// pen, which is what CurrentPen returns when there is nothing to draw with.
struct Pen {
  bool visible = false;
  COLORREF color = 0;
  int width = 1;
  int style = PS_SOLID;
};

// A missing pen object and PS_NULL both end as the invisible default. Widths below 1 are raised to
// 1, so a pen stored with width 0 still draws a one-pixel line.
Pen CurrentPen(const DeviceContext& dc) {
  const PenObject* pen = FindObjectAs<PenObject>(dc.state.pen);
  if (!pen || pen->style == PS_NULL) return {};
  return {true, pen->color, std::max(1, pen->width), pen->style};
}

// On/off run lengths of the patterned pen styles, starting with "on".
const std::vector<int>& Dashes(int style) {
  // Never destroyed, so that drawing from a static destructor still works.
  static const auto& kSolid = *new std::vector<int>{};
  // Lengths count pen positions, not distance: 18 stamped, then 6 skipped, then again from the
  // start. Entries at even indices are "on", so a list needs an even number of entries to repeat
  // properly.
  static const auto& kDash = *new std::vector<int>{18, 6};
  static const auto& kDot = *new std::vector<int>{1, 1};
  static const auto& kDashDot = *new std::vector<int>{9, 6, 3, 6};
  static const auto& kDashDotDot = *new std::vector<int>{9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH:
      return kDash;
    case PS_DOT:
      return kDot;
    case PS_DASHDOT:
      return kDashDot;
    case PS_DASHDOTDOT:
      return kDashDotDot;
    // Solid and any style not listed above give the empty list, which DrawLine reads as an
    // unbroken line.
    default:
      return kSolid;
  }
}

// Plots one pen position: a pixel, or a square of the pen's width centred on it.
void Stamp(DeviceContext& dc, int x, int y, const Pen& pen, COLORREF color) {
  const Canvas canvas = CanvasOf(dc);
  const Mix mix = MixFromRop2(dc.state.rop2);
  if (pen.width <= 1) {
    PutPixel(canvas, x, y, color, mix);
    return;
  }
  // An even width has no centre pixel, so the extra one goes right and down: width 4 gives half =
  // 1 and covers x - 1 to x + 2, while width 3 covers x - 1 to x + 1.
  const int half = (pen.width - 1) / 2;
  FillRect(canvas, RECT{x - half, y - half, x - half + pen.width, y - half + pen.width}, color, mix);
}

// Bresenham from one surface point to another; the end point only when asked.
void DrawLine(DeviceContext& dc, POINT from, POINT to, const Pen& pen, bool withEnd) {
  if (!pen.visible) return;
  const std::vector<int>& dashes = Dashes(pen.style);
  if (dashes.empty() && pen.width <= 1 && (from.x == to.x || from.y == to.y)) {
    // A thin solid straight line is the run of pixels the steps below would
    // visit: fill it as a rectangle one pixel across.
    if (from.x == to.x && from.y == to.y && !withEnd) return;
    // RECT edges exclude their right and bottom, so `end` widens the run by one pixel at whichever
    // side `to` is on.
    const int end = withEnd ? 1 : 0;
    RECT run{from.x, from.y, from.x + 1, from.y + 1};
    if (from.y == to.y && from.x != to.x) {
      // Running left, the start pixel is the right edge and the end point the left one: from x =
      // 10 to 5 without the end gives [6, 11), pixels 6 to 10. Running right from 5 to 10 gives
      // [5, 10).
      run.left = from.x < to.x ? from.x : to.x + 1 - end;
      run.right = from.x < to.x ? to.x + end : from.x + 1;
    } else if (from.y != to.y) {
      run.top = from.y < to.y ? from.y : to.y + 1 - end;
      run.bottom = from.y < to.y ? to.y + end : from.y + 1;
    }
    FillRect(CanvasOf(dc), run, pen.color, MixFromRop2(dc.state.rop2));
    return;
  }
  // `dash` is the current entry of the pattern and `left` the positions remaining in it. Both
  // start afresh on each call, so the pattern restarts at every segment of a polyline or polygon.
  std::size_t dash = 0;
  int left = dashes.empty() ? 0 : dashes[0];
  // dy is kept negative so that a single error term, dx + dy at the start, serves all slopes and
  // directions; sx and sy carry the direction.
  const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
  const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
  int err = dx + dy;
  int x = from.x, y = from.y;
  while (true) {
    // Tested before stamping to leave the end point out, and again after stamping to stop once it
    // has been drawn. A zero-length line thus draws one pen position or none, depending on
    // withEnd.
    const bool atEnd = x == to.x && y == to.y;
    if (atEnd && !withEnd) break;
    // Gaps are painted in the background colour when the background mode is OPAQUE; otherwise the
    // surface shows through them.
    if (dashes.empty() || dash % 2 == 0) {
      Stamp(dc, x, y, pen, pen.color);
    } else if (dc.state.bkMode == OPAQUE) {
      Stamp(dc, x, y, pen, dc.state.bkColor);
    }
    if (!dashes.empty() && --left == 0) {
      dash = (dash + 1) % dashes.size();
      left = dashes[dash];
    }
    if (atEnd) break;
    // e2 is taken once, before err changes, because both tests must see the same error; when both
    // pass the step is diagonal. From (0,0) to (3,1), err starts at 2 and the line visits (1,0),
    // (2,1) and (3,1).
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// Lets callers give corners in any order or negative extents: PatBlt at x = 10 with width -5
// covers [5, 10).
RECT Ordered(int left, int top, int right, int bottom) {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// Fills with the current brush (mixed by the ROP2 mode), if it is not hollow.
void FillWithBrush(DeviceContext& dc, const RECT& surfaceRect) {
  COLORREF color;
  bool hollow;
  if (ResolveBrush(dc.state.brush, color, hollow) && !hollow)
    FillRect(CanvasOf(dc), surfaceRect, color, MixFromRop2(dc.state.rop2));
}

// Pixels whose centres lie inside the ellipse that fits in `box` (surface).
bool InEllipse(const RECT& box, int x, int y) {
  const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
  // An empty box holds no pixels, and the divisions below need non-zero radii.
  if (rx <= 0 || ry <= 0) return false;
  // Distances are measured from the pixel's centre, hence the 0.5, and scaled so the ellipse
  // becomes a unit circle. In a 4 x 4 box at the origin, pixel (0,0) gives 0.5625 + 0.5625 = 1.125
  // and is outside; pixel (1,0) gives 0.625 and is inside.
  const double nx = (x + 0.5 - (box.left + rx)) / rx, ny = (y + 0.5 - (box.top + ry)) / ry;
  return nx * nx + ny * ny <= 1.0;
}

}  // namespace
}  // namespace kel

using namespace kel;

int FillRect(HDC dc, LPCRECT rect, HBRUSH brush) {
  DeviceContext* record = FindDC(dc);
  COLORREF color;
  bool hollow;
  if (!record || !rect || !ResolveBrush(brush, color, hollow)) return 0;
  // The brush is passed in rather than taken from the DC, and the default Mix::Copy applies, so
  // the DC's ROP2 mode has no effect. A hollow brush draws nothing but still counts as success.
  if (!hollow) kel::FillRect(CanvasOf(*record), record->ToSurface(*rect), color);
  return 1;
}

int FrameRect(HDC dc, LPCRECT rect, HBRUSH brush) {
  DeviceContext* record = FindDC(dc);
  COLORREF color;
  bool hollow;
  if (!record || !rect || !ResolveBrush(brush, color, hollow)) return 0;
  const RECT r = record->ToSurface(*rect);
  if (hollow || r.right <= r.left || r.bottom <= r.top) return 1;
  const Canvas canvas = CanvasOf(*record);
  // The four one-pixel strips overlap at the corners. That is harmless because they are copied; a
  // mix such as Xor would undo itself there.
  kel::FillRect(canvas, {r.left, r.top, r.right, r.top + 1}, color);
  kel::FillRect(canvas, {r.left, r.bottom - 1, r.right, r.bottom}, color);
  kel::FillRect(canvas, {r.left, r.top, r.left + 1, r.bottom}, color);
  kel::FillRect(canvas, {r.right - 1, r.top, r.right, r.bottom}, color);
  return 1;
}

BOOL InvertRect(HDC dc, LPCRECT rect) {
  DeviceContext* record = FindDC(dc);
  if (!record || !rect) return FALSE;
  // Xor with white flips all the colour bits, so a second call with the same rectangle and clip
  // restores the pixels.
  kel::FillRect(CanvasOf(*record), record->ToSurface(*rect), RGB(255, 255, 255), Mix::Xor);
  return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  DeviceContext* record = FindDC(dc);
  if (!record) return FALSE;
  const RECT r = record->ToSurface(Ordered(x, y, x + width, y + height));
  const Canvas canvas = CanvasOf(*record);
  COLORREF color = 0;
  bool hollow = true;
  ResolveBrush(record->state.brush, color, hollow);
  switch (rop) {
    case PATCOPY:
      if (!hollow) kel::FillRect(canvas, r, color);
      return TRUE;
    case PATINVERT:
      if (!hollow) kel::FillRect(canvas, r, color, Mix::Xor);
      return TRUE;
    case DSTINVERT:
      // Mix::Not ignores the colour argument, so the 0 is just a placeholder and the brush plays
      // no part.
      kel::FillRect(canvas, r, 0, Mix::Not);
      return TRUE;
    case BLACKNESS:
      kel::FillRect(canvas, r, RGB(0, 0, 0));
      return TRUE;
    case WHITENESS:
      kel::FillRect(canvas, r, RGB(255, 255, 255));
      return TRUE;
    // Any other raster operation is refused before a pixel changes.
    default:
      return FALSE;
  }
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* record = FindDC(dc);
  if (!record) return FALSE;
  const RECT r = record->ToSurface(Ordered(left, top, right, bottom));
  const Pen pen = CurrentPen(*record);
  if (!pen.visible) {
    // Without a pen the figure is one pixel narrower and shorter.
    FillWithBrush(*record, {r.left, r.top, r.right - 1, r.bottom - 1});
    return TRUE;
  }
  if (r.right - r.left < 1 || r.bottom - r.top < 1) return TRUE;
  // The interior is inset by one pixel on each side, leaving that ring to the outline. It is
  // filled first so that a wide pen, which reaches further in, ends up on top.
  FillWithBrush(*record, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
  const POINT corners[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
  for (int i = 0; i < 4; ++i) DrawLine(*record, corners[i], corners[(i + 1) % 4], pen, true);
  return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* record = FindDC(dc);
  if (!record) return FALSE;
  const RECT box = record->ToSurface(Ordered(left, top, right, bottom));
  const Pen pen = CurrentPen(*record);
  COLORREF fill = 0;
  bool hollow = true;
  ResolveBrush(record->state.brush, fill, hollow);
  const Canvas canvas = CanvasOf(*record);
  const Mix mix = MixFromRop2(record->state.rop2);
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      if (!InEllipse(box, x, y)) continue;
      // An inside pixel is outline when a neighbour left, right, above or below is outside;
      // diagonal neighbours do not count. Each pixel is visited once and written at most once, so
      // Xor-like mixes come out even.
      const bool edge = !InEllipse(box, x - 1, y) || !InEllipse(box, x + 1, y) || !InEllipse(box, x, y - 1) ||
                        !InEllipse(box, x, y + 1);
      if (edge && pen.visible) {
        // With no visible pen, the edge pixels fall through to the brush, so the fill reaches the
        // full ellipse.
        PutPixel(canvas, x, y, pen.color, mix);
      } else if (!hollow) {
        PutPixel(canvas, x, y, fill, mix);
      }
    }
  }
  return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  DeviceContext* record = FindDC(dc);
  if (!record || !points || count < 2) return FALSE;
  // A copy is mapped to the surface, leaving the caller's array alone.
  std::vector<POINT> p(points, points + count);
  for (POINT& q : p) q = record->ToSurface(q.x, q.y);
  COLORREF fill = 0;
  bool hollow = true;
  ResolveBrush(record->state.brush, fill, hollow);
  if (!hollow) {
    // Even-odd fill of the pixels whose centres lie inside.
    LONG top = p[0].y, bottom = p[0].y;
    for (const POINT& q : p) {
      top = std::min(top, q.y);
      bottom = std::max(bottom, q.y);
    }
    const Mix mix = MixFromRop2(record->state.rop2);
    std::vector<double> crossings;
    for (LONG y = top; y < bottom; ++y) {
      // Rows are sampled at half coordinates while vertices are whole numbers, so a scan line
      // cannot pass exactly through a vertex.
      const double cy = y + 0.5;
      crossings.clear();
      for (int i = 0; i < count; ++i) {
        const POINT a = p[i], b = p[(i + 1) % count];
        // Skips edges with both ends on the same side of the scan line. Horizontal edges go this
        // way too, which keeps b.y - a.y from being zero below.
        if ((a.y <= cy) == (b.y <= cy)) continue;
        crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
      }
      // The outline is closed, so crossings come in even numbers; once sorted, each pair bounds an
      // inside span.
      std::sort(crossings.begin(), crossings.end());
      for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        // Rounds to the first pixel whose centre is at or right of the crossing. Crossings at 2.5
        // and 6.2 give x0 = 2 and x1 = 6, so pixels 2 to 5 are filled; a centre exactly on the
        // right crossing is left out.
        const LONG x0 = static_cast<LONG>(std::ceil(crossings[i] - 0.5));
        const LONG x1 = static_cast<LONG>(std::ceil(crossings[i + 1] - 0.5));
        kel::FillRect(CanvasOf(*record), {x0, y, x1, y + 1}, fill, mix);
      }
    }
  }
  const Pen pen = CurrentPen(*record);
  // Drawn over the fill. Each edge omits its end point because the next edge starts there, so a
  // shared vertex is not stamped twice in a row, which would cancel under Xor.
  for (int i = 0; i < count; ++i) DrawLine(*record, p[i], p[(i + 1) % count], pen, false);
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  DeviceContext* record = FindDC(dc);
  if (!record || !points || count < 2) return FALSE;
  const Pen pen = CurrentPen(*record);
  // Segments leave out their end point, so the last point of the whole line stays undrawn.
  for (int i = 0; i + 1 < count; ++i)
    DrawLine(*record, record->ToSurface(points[i].x, points[i].y), record->ToSurface(points[i + 1].x, points[i + 1].y),
             pen, false);
  return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
  DeviceContext* record = FindDC(dc);
  if (!record) return FALSE;
  if (previous) *previous = record->state.position;
  // The position is kept in logical coordinates and mapped by LineTo when it draws, so an origin
  // change in between shifts the starting point too.
  record->state.position = {x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT position) {
  DeviceContext* record = FindDC(dc);
  if (!record || !position) return FALSE;
  *position = record->state.position;
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  DeviceContext* record = FindDC(dc);
  if (!record) return FALSE;
  const POINT from = record->state.position;
  DrawLine(*record, record->ToSurface(from.x, from.y), record->ToSurface(x, y), CurrentPen(*record), false);
  // The position advances even if the pen was invisible. The end pixel was left out, ready for a
  // following LineTo to start on it.
  record->state.position = {x, y};
  return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  DeviceContext* record = FindDC(dc);
  if (!record) return CLR_INVALID;
  const POINT p = record->ToSurface(x, y);
  // PutPixel would clip silently; testing here lets the caller learn that nothing was drawn.
  if (!record->surface || !record->clip.Contains(p.x, p.y)) return CLR_INVALID;
  PutPixel(CanvasOf(*record), p.x, p.y, color & 0xFFFFFF);
  // With the top byte cleared the result cannot equal CLR_INVALID, which SetPixelV relies on to
  // tell success from failure.
  return color & 0xFFFFFF;
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) { return SetPixel(dc, x, y, color) != CLR_INVALID; }

namespace kel {

BOOL FillCheckerboard(HDC dc, const RECT& rect, COLORREF even, COLORREF odd) {
  DeviceContext* record = FindDC(dc);
  if (!record) return FALSE;
  if (!record->surface) return TRUE;
  // Parity of the logical coordinates, whatever the origins.
  const POINT origin = record->ToSurface(0, 0);
  // Adding the origin's parity cancels the shift to the surface: with logical (0,0) at surface
  // (3,0), parity is 1 and 3 + 0 + 1 is even, so that pixel gets `even`.
  FillCheckerboard(CanvasOf(*record), record->ToSurface(rect), (origin.x + origin.y) & 1, even & 0xFFFFFF,
                   odd & 0xFFFFFF);
  return TRUE;
}

}  // namespace kel

COLORREF GetPixel(HDC dc, int x, int y) {
  DeviceContext* record = FindDC(dc);
  if (!record) return CLR_INVALID;
  const POINT p = record->ToSurface(x, y);
  // Reading obeys the clip region as writing does: a pixel outside it yields CLR_INVALID even if
  // the surface has it.
  if (!record->surface || !record->clip.Contains(p.x, p.y)) return CLR_INVALID;
  return ColorFromPixel(record->surface->At(p.x, p.y));
}
