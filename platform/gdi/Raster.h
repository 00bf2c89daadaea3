// Pixel operations on a surface, clipped to a region (both in surface
// coordinates). Everything above this draws through these.
#pragma once

#include <platform/Surface.h>
#include <platform/Types.h>

#include <climits>
#include <cstdint>

#include "gdi/DrawnArea.h"
#include "gdi/Region.h"

namespace kel {

struct DeviceContext;

// How a pen or brush colour combines with what is on the surface (R2_ modes).
enum class Mix { Copy, Xor, Not, NotXor, Black, White, Nop };
Mix MixFromRop2(int rop2);

// Where drawing lands: the surface, inside the clip region and, narrowing
// it further without a region of its own, inside `limit`. `drawn` (if
// given) takes in every pixel written.
struct Canvas {
  Surface* surface = nullptr;
  const Region* clip = nullptr;
  RECT limit{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  DrawnArea* drawn = nullptr;
  bool Valid() const { return surface && clip; }
};
Canvas CanvasOf(DeviceContext& dc);

void FillRect(const Canvas& canvas, const RECT& rect, COLORREF color, Mix mix = Mix::Copy);
// `even` where x + y + parity is even, `odd` elsewhere (a classic halftone).
void FillCheckerboard(const Canvas& canvas, const RECT& rect, int parity, COLORREF even, COLORREF odd);
// The same through a DC, in its logical coordinates and clipped as it is.
BOOL FillCheckerboard(HDC dc, const RECT& rect, COLORREF even, COLORREF odd);
void PutPixel(const Canvas& canvas, int x, int y, COLORREF color, Mix mix = Mix::Copy);
// Blends `color` over the surface with 0..255 coverage (width * height bytes,
// placed with its top-left corner at x, y).
void BlendCoverage(const Canvas& canvas, int x, int y, const std::uint8_t* coverage, int width, int height,
                   COLORREF color);

}  // namespace kel
