#include "backend/headless/PresentedRows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kel {
namespace {

void CopyPixels(Pixel* to, const Pixel* from, int count) {
  if (count > 0) std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(Pixel));
}

}  // namespace

void PresentedRows::Resize(int width, int height, Pixel fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  m_pixels.assign(static_cast<std::size_t>(width) * height, fill);
  m_rows.resize(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    m_rows[static_cast<std::size_t>(y)] = m_pixels.data() + static_cast<std::size_t>(y) * width;
  m_width = width;
}

bool PresentedRows::MoveRect(const RECT& destination, int dx, int dy) {
  const RECT& r = destination;
  if (!FitsMove(m_width, Height(), r, dx, dy)) return false;
  // Handing rows over costs the pixels beside the area and one row per line
  // moved; worth it when the area spans most of each row.
  if (dx == 0 && dy != 0 && std::abs(dy) < r.bottom - r.top && 2 * (r.right - r.left) >= m_width) {
    HandOverRows(r, dy);
  } else {
    MoveBlock([this](int y) { return Row(y); }, r, dx, dy);
  }
  return true;
}

void PresentedRows::HandOverRows(const RECT& r, int dy) {
  // Rows [first, last) take part: the destination and the |dy| rows the
  // move uncovers, which keep what they show.
  const int first = std::min<int>(r.top, r.top - dy), last = std::max<int>(r.bottom, r.bottom - dy);
  const int count = last - first, lines = std::abs(dy);
  const int beside = m_width - (r.right - r.left);
  const std::vector<Pixel*> before(m_rows.begin() + first, m_rows.begin() + last);
  auto old = [&](int y) { return before[static_cast<std::size_t>(y - first)]; };

  std::vector<Pixel> besides(static_cast<std::size_t>(count) * beside);
  for (int y = first; y < last; ++y) {
    Pixel* saved = besides.data() + static_cast<std::size_t>(y - first) * beside;
    CopyPixels(saved, old(y), r.left);
    CopyPixels(saved + r.left, old(y) + r.right, m_width - r.right);
  }
  // The rows the move uncovers take the rows that left the area; the rows
  // that leave lie before the source (moving up) or after it (moving down).
  const int uncovered = dy < 0 ? r.bottom : r.top - dy;
  const int leaving = dy < 0 ? r.top : r.bottom - dy;
  for (int y = r.top; y < r.bottom; ++y) m_rows[static_cast<std::size_t>(y)] = old(y - dy);
  for (int k = 0; k < lines; ++k) {
    Pixel* row = old(leaving + k);
    CopyPixels(row, old(uncovered + k), m_width);
    m_rows[static_cast<std::size_t>(uncovered + k)] = row;
  }
  for (int y = r.top; y < r.bottom; ++y) {
    const Pixel* saved = besides.data() + static_cast<std::size_t>(y - first) * beside;
    CopyPixels(Row(y), saved, r.left);
    CopyPixels(Row(y) + r.right, saved + r.left, m_width - r.right);
  }
}

const Surface& PresentedRows::Image() const {
  if (m_image.Width() != m_width || m_image.Height() != Height()) m_image.Resize(m_width, Height());
  for (int y = 0; y < Height(); ++y) CopyPixels(m_image.Row(y), Row(y), m_width);
  return m_image;
}

}  // namespace kel
