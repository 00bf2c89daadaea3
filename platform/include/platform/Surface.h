// Implemented in platform/gdi/.
// A 32-bit pixel surface: what top-level windows, memory bitmaps and
// screenshots are made of. Pixels are 0xAARRGGBB words (alpha 0xFF), row by
// row; the same layout as SDL's ARGB8888, so a backend presents it unchanged.
#pragma once

#include <platform/Types.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kel {

using Pixel = std::uint32_t;

constexpr Pixel PixelFromColor(COLORREF c) {
  return 0xFF000000u | (static_cast<Pixel>(GetRValue(c)) << 16) | (static_cast<Pixel>(GetGValue(c)) << 8) |
         GetBValue(c);
}
constexpr COLORREF ColorFromPixel(Pixel p) {
  return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

// Whether a block at `destination` offset by (-dx, -dy) can move to
// `destination` inside a width x height image: both lie inside it.
constexpr bool FitsMove(int width, int height, const RECT& r, int dx, int dy) {
  return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height && r.left < r.right && r.top < r.bottom &&
         r.left - dx >= 0 && r.top - dy >= 0 && r.right - dx <= width && r.bottom - dy <= height;
}

// Moves such a block in any image held row by row (row(y): the first pixel
// of row y), rows in the order that reads each before it is overwritten.
template <typename RowOf>
void MoveBlock(RowOf row, const RECT& r, int dx, int dy) {
  const std::size_t bytes = static_cast<std::size_t>(r.right - r.left) * sizeof(Pixel);
  auto move = [&](int y) { std::memmove(row(y) + r.left, row(y - dy) + (r.left - dx), bytes); };
  if (dy > 0)
    for (int y = r.bottom - 1; y >= r.top; --y) move(y);
  else
    for (int y = r.top; y < r.bottom; ++y) move(y);
}

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Pixel fill = 0xFFFFFFFFu) { Resize(width, height, fill); }

  // Reuses `storage` (pixels of an earlier surface) instead of allocating.
  Surface(int width, int height, Pixel fill, std::vector<Pixel>&& storage) : m_pixels(std::move(storage)) {
    Resize(width, height, fill);
  }

  // Resizing keeps nothing: callers repaint what they need.
  // Without the memory for it the surface stays as it was.
  void Resize(int width, int height, Pixel fill = 0xFFFFFFFFu) {
    width = width > 0 ? width : 0;
    height = height > 0 ? height : 0;
    m_pixels.assign(static_cast<std::size_t>(width) * height, fill);
    m_width = width;
    m_height = height;
  }

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  Pixel* Row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
  const Pixel* Row(int y) const { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
  Pixel* Data() { return m_pixels.data(); }
  const Pixel* Data() const { return m_pixels.data(); }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
  Pixel At(int x, int y) const { return Row(y)[x]; }
  void Set(int x, int y, Pixel p) { Row(y)[x] = p; }
  // Moves the pixels that lie at `destination` offset by (-dx, -dy) to
  // `destination`, rows in the order that reads each before it is
  // overwritten. False, with nothing moved, unless both rectangles lie
  // inside the surface.
  bool MoveRect(const RECT& destination, int dx, int dy) {
    const RECT& r = destination;
    if (!FitsMove(m_width, m_height, r, dx, dy)) return false;
    if (dx == 0 && r.left == 0 && r.right == m_width) {
      // Whole rows lie end to end: one move takes them all.
      std::memmove(Row(r.top), Row(r.top - dy), sizeof(Pixel) * static_cast<std::size_t>(m_width) * (r.bottom - r.top));
      return true;
    }
    MoveBlock([this](int y) { return Row(y); }, r, dx, dy);
    return true;
  }
  // Hands the pixel storage over (for reuse); the surface is left empty.
  std::vector<Pixel> TakeStorage() {
    m_width = m_height = 0;
    return std::move(m_pixels);
  }

 private:
  int m_width = 0;
  int m_height = 0;
  std::vector<Pixel> m_pixels;
};

}  // namespace kel
