// Three-dimensional edges and the focus rectangle, in the classic colours.
#include "gdi/DeviceContext.h"
#include "gdi/Raster.h"
#include "gdi/SysColor.h"

namespace kel {
namespace {

// Both members hold the same colour for mono and flat edges, which have no light side.
struct BorderColors {
  COLORREF topLeft;
  COLORREF bottomRight;
};

// One ring of an edge: top and left in one colour, then right and bottom
// (which own the two shared corners) in the other. Shrinks `r` past it.
void DrawRing(const Canvas& canvas, RECT& r, UINT sides, BorderColors colors) {
  // The first ring may use up a narrow rectangle: one two pixels wide with left and right sides
  // has no width left for the second.
  if (r.right <= r.left || r.bottom <= r.top) return;
  // The top line stops a pixel short only when a right side is there to fill the corner. For
  // 0,0,10,10 with all four sides, the top covers x 0 to 8 and the right side covers x 9 for y 0
  // to 9.
  const LONG topRight = (sides & BF_RIGHT) ? r.right - 1 : r.right;
  const LONG leftBottom = (sides & BF_BOTTOM) ? r.bottom - 1 : r.bottom;
  if (sides & BF_TOP) FillRect(canvas, {r.left, r.top, topRight, r.top + 1}, colors.topLeft);
  if (sides & BF_LEFT) FillRect(canvas, {r.left, r.top, r.left + 1, leftBottom}, colors.topLeft);
  if (sides & BF_RIGHT) FillRect(canvas, {r.right - 1, r.top, r.right, r.bottom}, colors.bottomRight);
  if (sides & BF_BOTTOM) FillRect(canvas, {r.left, r.bottom - 1, r.right, r.bottom}, colors.bottomRight);
  if (sides & BF_LEFT) ++r.left;
  if (sides & BF_TOP) ++r.top;
  if (sides & BF_RIGHT) --r.right;
  if (sides & BF_BOTTOM) --r.bottom;
}

BorderColors Plain(int index) { return {SysColor(index), SysColor(index)}; }

BorderColors OuterColors(UINT edge, UINT flags) {
  if (flags & BF_MONO) return Plain(kColorWindowFrame);
  if (flags & BF_FLAT) return Plain(kColorBtnShadow);
  // DrawEdge asks for these colours only when an outer bit is set, so an edge that is not raised
  // here is sunken.
  if (edge & BDR_RAISEDOUTER) return {SysColor(kColor3DLight), SysColor(kColor3DDkShadow)};
  return {SysColor(kColorBtnShadow), SysColor(kColorBtnHighlight)};
}

BorderColors InnerColors(UINT edge, UINT flags) {
  if (flags & BF_MONO) return Plain(kColorWindow);
  if (flags & BF_FLAT) return Plain(kColorBtnFace);
  if (edge & BDR_RAISEDINNER) return {SysColor(kColorBtnHighlight), SysColor(kColorBtnShadow)};
  return {SysColor(kColor3DDkShadow), SysColor(kColor3DLight)};
}

}  // namespace
}  // namespace kel

using namespace kel;

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
  DeviceContext* record = FindDC(dc);
  if (!record || !rect) return FALSE;
  const Canvas canvas = CanvasOf(*record);
  RECT r = record->ToSurface(*rect);
  const UINT sides = flags & BF_RECT;
  // The outer ring must come first: it shrinks `r`, and the inner ring and the middle are drawn in
  // what remains.
  if (edge & BDR_OUTER) DrawRing(canvas, r, sides, OuterColors(edge, flags));
  if (edge & BDR_INNER) DrawRing(canvas, r, sides, InnerColors(edge, flags));
  if ((flags & BF_MIDDLE) && r.right > r.left && r.bottom > r.top)
    FillRect(canvas, r, SysColor((flags & BF_MONO) ? kColorWindow : kColorBtnFace));
  if (flags & BF_ADJUST) {
    // Only the corner is mapped back; width and height are carried over from the surface
    // rectangle.
    const POINT topLeft = record->ToLogical(r.left, r.top);
    *rect = {topLeft.x, topLeft.y, topLeft.x + (r.right - r.left), topLeft.y + (r.bottom - r.top)};
  }
  return TRUE;
}

// Every other pixel of the frame inverted, so that drawing it twice removes it.
BOOL DrawFocusRect(HDC dc, LPCRECT rect) {
  DeviceContext* record = FindDC(dc);
  if (!record || !rect) return FALSE;
  const RECT r = record->ToSurface(*rect);
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  const Canvas canvas = CanvasOf(*record);
  auto dot = [&](LONG x, LONG y) {
    // Counting from the rectangle's own corner gives the same pattern on every call with the same
    // rectangle, which the second, erasing call relies on.
    if (((x - r.left) + (y - r.top)) % 2 == 0) PutPixel(canvas, x, y, RGB(255, 255, 255), Mix::Xor);
  };
  for (LONG x = r.left; x < r.right; ++x) {
    dot(x, r.top);
    // In a frame one pixel high both rows are the same, and a second XOR would undo the first.
    if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
  }
  for (LONG y = r.top + 1; y < r.bottom - 1; ++y) {
    dot(r.left, y);
    if (r.right - 1 > r.left) dot(r.right - 1, y);
  }
  return TRUE;
}
