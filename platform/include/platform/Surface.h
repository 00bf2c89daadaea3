// Implemented in platform/gdi/.
// A 32-bit pixel surface: what top-level windows, memory bitmaps and
// screenshots are made of. Pixels are 0xAARRGGBB words (alpha 0xFF), each
// row's pixels side by side; the same layout as SDL's ARGB8888, so a backend
// presents a row unchanged. Rows lie in order until a vertical move hands
// them over (MoveRect): take each through Row().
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

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Pixel fill = 0xFFFFFFFFu) { Resize(width, height, fill); }

  // Reuses `storage` (pixels of an earlier surface) instead of allocating.
  Surface(int width, int height, Pixel fill, std::vector<Pixel>&& storage) : m_pixels(std::move(storage)) {
    Resize(width, height, fill);
  }

  // A copy holds its rows in order.
  Surface(const Surface& other) : m_width(other.m_width), m_height(other.m_height) {
    m_pixels.resize(other.m_pixels.size());
    for (int y = 0; y < m_height; ++y) std::memcpy(Row(y), other.Row(y), sizeof(Pixel) * m_width);
  }
  Surface& operator=(const Surface& other) {
    if (this != &other) *this = Surface(other);
    return *this;
  }
  // Moving keeps the storage, so the rows stay where they point.
  Surface(Surface&&) noexcept = default;
  Surface& operator=(Surface&&) noexcept = default;

  // Resizing keeps nothing: callers repaint what they need.
  // Without the memory for it the surface stays as it was.
  void Resize(int width, int height, Pixel fill = 0xFFFFFFFFu) {
    width = width > 0 ? width : 0;
    height = height > 0 ? height : 0;
    m_pixels.assign(static_cast<std::size_t>(width) * height, fill);
    m_rows.clear();
    m_width = width;
    m_height = height;
  }

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  Pixel* Row(int y) {
    return m_rows.empty() ? m_pixels.data() + static_cast<std::size_t>(y) * m_width
                          : m_rows[static_cast<std::size_t>(y)];
  }
  const Pixel* Row(int y) const { return const_cast<Surface*>(this)->Row(y); }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
  Pixel At(int x, int y) const { return Row(y)[x]; }
  void Set(int x, int y, Pixel p) { Row(y)[x] = p; }
  // Moves the pixels that lie at `destination` offset by (-dx, -dy) to
  // `destination`, as if each were read before any was written. False, with
  // nothing moved, unless both rectangles lie inside the surface.
  // A vertical move of most of each row hands rows over instead of moving
  // their pixels.
  bool MoveRect(const RECT& destination, int dx, int dy);
  // Hands the pixel storage over (for reuse); the surface is left empty.
  std::vector<Pixel> TakeStorage() {
    m_width = m_height = 0;
    m_rows.clear();
    return std::move(m_pixels);
  }

 private:
  void HandOverRows(const RECT& destination, int dy);

  int m_width = 0;
  int m_height = 0;
  std::vector<Pixel> m_pixels;
  std::vector<Pixel*> m_rows;  // into m_pixels, row by row; empty while the rows lie in order
};

// Whether two surfaces are the same size with the same pixels.
bool SamePixels(const Surface& a, const Surface& b);

}  // namespace kel
