#include <platform/Surface.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kel {
namespace {

void CopyPixels(Pixel* to, const Pixel* from, int count) {
  if (count > 0) std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(Pixel));
}

// Whether a block at `r` offset by (-dx, -dy) can move to `r` inside a
// width x height image: both lie inside it.
bool FitsMove(int width, int height, const RECT& r, int dx, int dy) {
  return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height && r.left < r.right && r.top < r.bottom &&
         r.left - dx >= 0 && r.top - dy >= 0 && r.right - dx <= width && r.bottom - dy <= height;
}

}  // namespace

bool Surface::MoveRect(const RECT& destination, int dx, int dy) {
  const RECT& r = destination;
  if (!FitsMove(m_width, m_height, r, dx, dy)) return false;
  // Handing rows over copies the pixels beside the area twice and the rows
  // the move uncovers once; moving copies the area.
  const int width = r.right - r.left, rows = r.bottom - r.top, lines = std::abs(dy);
  const long long handOver = 2LL * (m_width - width) * (rows + lines) + static_cast<long long>(lines) * m_width;
  if (dx == 0 && dy != 0 && lines < rows && handOver < static_cast<long long>(width) * rows) {
    HandOverRows(r, dy);
    return true;
  }
  // Rows in the order that reads each before it is overwritten.
  const std::size_t bytes = static_cast<std::size_t>(width) * sizeof(Pixel);
  auto move = [&](int y) { std::memmove(Row(y) + r.left, Row(y - dy) + (r.left - dx), bytes); };
  if (dy > 0)
    for (int y = r.bottom - 1; y >= r.top; --y) move(y);
  else
    for (int y = r.top; y < r.bottom; ++y) move(y);
  return true;
}

void Surface::HandOverRows(const RECT& r, int dy) {
  // Rows [first, last) take part: the destination and the rows the move
  // uncovers, which keep what they hold.
  const int first = std::min<int>(r.top, r.top - dy), last = std::max<int>(r.bottom, r.bottom - dy);
  const int lines = std::abs(dy), beside = m_width - (r.right - r.left);
  // Everything that can fail comes before the first pixel changes.
  if (m_rows.empty()) {
    std::vector<Pixel*> rows(static_cast<std::size_t>(m_height));
    for (int y = 0; y < m_height; ++y) rows[static_cast<std::size_t>(y)] = Row(y);
    m_rows.swap(rows);
  }
  const std::vector<Pixel*> before(m_rows.begin() + first, m_rows.begin() + last);
  std::vector<Pixel> besides(static_cast<std::size_t>(last - first) * beside);
  auto old = [&](int y) { return before[static_cast<std::size_t>(y - first)]; };

  for (int y = first; y < last; ++y) {
    Pixel* kept = besides.data() + static_cast<std::size_t>(y - first) * beside;
    CopyPixels(kept, old(y), r.left);
    CopyPixels(kept + r.left, old(y) + r.right, m_width - r.right);
  }
  for (int y = r.top; y < r.bottom; ++y) m_rows[static_cast<std::size_t>(y)] = old(y - dy);
  // The uncovered rows take the rows that left the area (before the source
  // moving up, after it moving down) and what they held before.
  const int uncovered = dy < 0 ? r.bottom : r.top - dy;
  const int leaving = dy < 0 ? r.top : r.bottom - dy;
  for (int k = 0; k < lines; ++k) {
    Pixel* row = old(leaving + k);
    CopyPixels(row, old(uncovered + k), m_width);
    m_rows[static_cast<std::size_t>(uncovered + k)] = row;
  }
  for (int y = r.top; y < r.bottom; ++y) {
    const Pixel* kept = besides.data() + static_cast<std::size_t>(y - first) * beside;
    CopyPixels(Row(y), kept, r.left);
    CopyPixels(Row(y) + r.right, kept + r.left, m_width - r.right);
  }
}

bool SamePixels(const Surface& a, const Surface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.Row(y), b.Row(y), sizeof(Pixel) * a.Width()) != 0) return false;
  return true;
}

}  // namespace kel
