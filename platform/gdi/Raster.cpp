/*
 * Writes pixels for the drawing calls above it, by copying, mixing or blending. Rectangular work
 * goes through ForEachPart, which cuts the shape down to the canvas limit and the clip rectangles,
 * notes each part as drawn and hands it to a lambda that walks the rows; single pixels make the
 * same checks on their own. Nothing here compares coordinates with the surface size, so the clip
 * region has to lie within the surface.
 */
#include "gdi/Raster.h"

#include <platform/Gdi.h>

#include <algorithm>

#include "gdi/DeviceContext.h"

namespace kel {
namespace {

// Xor and inversion can clear the top byte, so the results have it forced back to 0xFF.
Pixel Apply(Pixel current, Pixel color, Mix mix) {
  switch (mix) {
    case Mix::Copy:
      return color;
    case Mix::Xor:
      return (current ^ color) | 0xFF000000u;
    case Mix::Not:
      return ~current | 0xFF000000u;
    case Mix::NotXor:
      return ~(current ^ color) | 0xFF000000u;
    case Mix::Black:
      return 0xFF000000u;
    case Mix::White:
      return 0xFFFFFFFFu;
    case Mix::Nop:
      return current;
  }
  return color;
}

bool Intersect(const RECT& a, const RECT& b, RECT& out) {
  out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Edges that only touch give an empty result. `out` is written even then and may be inverted, so
  // it is meaningful only on true.
  return out.left < out.right && out.top < out.bottom;
}

// The parts of `rect` that the canvas lets through, one clip rectangle at a
// time: visit(part) for each.
template <typename Visit>
void ForEachPart(const Canvas& canvas, const RECT& rect, Visit visit) {
  RECT limited;
  if (!Intersect(rect, canvas.limit, limited)) return;
  // Region keeps its rectangles disjoint, so no pixel is visited twice; Xor mixes and blending
  // depend on that.
  for (const RECT& clip : canvas.clip->Rects()) {
    RECT part;
    if (!Intersect(limited, clip, part)) continue;
    if (canvas.drawn) canvas.drawn->Add(part);
    visit(part);
  }
}

// (v + 127) / 255 for each 16-bit lane of v (values up to 255 * 255) at
// once, without a division: exact over that range.
std::uint32_t DivideLanesBy255(std::uint32_t v, std::uint32_t laneMask) {
  const std::uint32_t rounded = v + (laneMask & 0x00800080u);  // 128 in each lane
  // For v = 65025 the rounded value is 65153; adding its high byte, 254, gives 65407, and the
  // shift yields 255. That stays below 65536, so no lane carries into the next.
  return ((rounded + ((rounded >> 8) & laneMask)) >> 8) & laneMask;
}

// Each channel becomes (colour * coverage + old * (255 - coverage) + 127) / 255;
// red and blue are worked out together, 16 bits apart.
Pixel BlendPixel(Pixel old, Pixel color, unsigned coverage) {
  // The weights add up to 255, so a channel sum is at most 255 * 255 and fits its 16 bits. Old 0,
  // new 200 and coverage 128 give 25600, which becomes 100.
  const unsigned rest = 255 - coverage;
  const std::uint32_t rb = (old & 0x00FF00FFu) * rest + (color & 0x00FF00FFu) * coverage;
  const std::uint32_t g = ((old >> 8) & 0xFFu) * rest + ((color >> 8) & 0xFFu) * coverage;
  return 0xFF000000u | DivideLanesBy255(rb, 0x00FF00FFu) | (DivideLanesBy255(g, 0xFFu) << 8);
}

}  // namespace

Mix MixFromRop2(int rop2) {
  switch (rop2) {
    case R2_XORPEN:
      return Mix::Xor;
    case R2_NOT:
      return Mix::Not;
    case R2_NOTXORPEN:
      return Mix::NotXor;
    case R2_BLACK:
      return Mix::Black;
    case R2_WHITE:
      return Mix::White;
    case R2_NOP:
      return Mix::Nop;
    default:
      return Mix::Copy;
  }
}

Canvas CanvasOf(DeviceContext& dc) {
  // `limit` keeps its unbounded default. The canvas points into the DC, so it must not outlive it.
  Canvas canvas{dc.surface, &dc.clip};
  canvas.drawn = &dc.drawn;
  return canvas;
}

void FillRect(const Canvas& canvas, const RECT& rect, COLORREF color, Mix mix) {
  if (!canvas.Valid()) return;
  const Pixel pixel = PixelFromColor(color);
  ForEachPart(canvas, rect, [&](const RECT& r) {
    for (LONG y = r.top; y < r.bottom; ++y) {
      // The row pointer is fetched anew for each y because Surface::MoveRect may reorder rows, so
      // they need not be adjacent in memory.
      Pixel* row = canvas.surface->Row(y);
      if (mix == Mix::Copy) {
        std::fill(row + r.left, row + r.right, pixel);
      } else {
        for (LONG x = r.left; x < r.right; ++x) row[x] = Apply(row[x], pixel, mix);
      }
    }
  });
}

void FillCheckerboard(const Canvas& canvas, const RECT& rect, int parity, COLORREF even, COLORREF odd) {
  if (!canvas.Valid()) return;
  const Pixel pixels[2] = {PixelFromColor(even), PixelFromColor(odd)};
  ForEachPart(canvas, rect, [&](const RECT& r) {
    for (LONG y = r.top; y < r.bottom; ++y) {
      Pixel* row = canvas.surface->Row(y);
      // The phase comes from surface coordinates, not from the part's corner, so the pattern
      // continues unbroken across clip rectangles.
      const Pixel first = pixels[(r.left + y + parity) & 1];
      const Pixel second = pixels[(r.left + y + parity + 1) & 1];
      LONG x = r.left;
      for (; x + 1 < r.right; x += 2) {
        row[x] = first;
        row[x + 1] = second;
      }
      // An odd width leaves one last pixel, which is again a `first`.
      if (x < r.right) row[x] = first;
    }
  });
}

void PutPixel(const Canvas& canvas, int x, int y, COLORREF color, Mix mix) {
  const RECT& l = canvas.limit;
  if (!canvas.Valid() || x < l.left || x >= l.right || y < l.top || y >= l.bottom || !canvas.clip->Contains(x, y))
    return;
  if (canvas.drawn) canvas.drawn->Add(RECT{x, y, x + 1, y + 1});
  Pixel& p = canvas.surface->Row(y)[x];
  p = Apply(p, PixelFromColor(color), mix);
}

void BlendCoverage(const Canvas& canvas, int x, int y, const std::uint8_t* coverage, int width, int height,
                   COLORREF color) {
  if (!canvas.Valid() || width <= 0 || height <= 0) return;
  const RECT box{x, y, x + width, y + height};
  const Pixel pixel = PixelFromColor(color);
  ForEachPart(canvas, box, [&](const RECT& part) {
    for (LONG py = part.top; py < part.bottom; ++py) {
      Pixel* row = canvas.surface->Row(py);
      // Indexed from the unclipped box: a part starting two pixels right of x reads from coverage
      // column 2.
      const std::uint8_t* src = coverage + static_cast<std::size_t>(py - y) * width;
      for (LONG px = part.left; px < part.right; ++px) {
        const unsigned a = src[px - x];
        if (a == 0) continue;
        row[px] = a == 255 ? pixel : BlendPixel(row[px], pixel, a);
      }
    }
  });
}

}  // namespace kel
