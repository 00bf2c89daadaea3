// What the headless screen shows of one top-level window, held row by row:
// a vertical move of (nearly) whole rows hands rows over instead of moving
// their pixels, as a screen would move them on its own.
#pragma once

#include <platform/Surface.h>
#include <platform/Types.h>

#include <vector>

namespace kel {

class PresentedRows {
 public:
  int Width() const { return m_width; }
  int Height() const { return static_cast<int>(m_rows.size()); }
  // Keeps nothing: every pixel becomes `fill`.
  void Resize(int width, int height, Pixel fill);
  Pixel* Row(int y) { return m_rows[static_cast<std::size_t>(y)]; }
  const Pixel* Row(int y) const { return m_rows[static_cast<std::size_t>(y)]; }
  // As Surface::MoveRect: the pixels at `destination` offset by (-dx, -dy)
  // go to `destination`; false, with nothing moved, unless both lie inside.
  bool MoveRect(const RECT& destination, int dx, int dy);
  // All of it as one surface (valid until the next call).
  const Surface& Image() const;

 private:
  // The rows [top, bottom) take the rows dy below (above when negative);
  // the pixels left and right of [left, right) stay as they were.
  void HandOverRows(const RECT& destination, int dy);

  int m_width = 0;
  std::vector<Pixel> m_pixels;
  std::vector<Pixel*> m_rows;  // into m_pixels, one per row, in any order
  mutable Surface m_image;
};

}  // namespace kel
