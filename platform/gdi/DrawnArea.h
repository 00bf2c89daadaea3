// What a DC has drawn, as a few rectangles that cover every pixel written:
// the part of its surface that has to reach the screen.
#pragma once

#include <platform/Types.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace kel {

class DrawnArea {
 public:
  // A rectangle inside one already held changes nothing; past the room for
  // more, a new one is merged into the rectangle that grows least by it.
  void Add(const RECT& r) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    for (std::size_t i = m_count; i-- > 0;)
      if (Contains(m_rects[i], r)) return;
    if (m_count < m_rects.size()) {
      m_rects[m_count++] = r;
      return;
    }
    std::size_t best = 0;
    long long bestGrowth = -1;
    for (std::size_t i = 0; i < m_count; ++i) {
      const long long growth = Area(Union(m_rects[i], r)) - Area(m_rects[i]);
      if (bestGrowth < 0 || growth < bestGrowth) {
        best = i;
        bestGrowth = growth;
      }
    }
    m_rects[best] = Union(m_rects[best], r);
  }

  bool IsEmpty() const { return m_count == 0; }
  const RECT* begin() const { return m_rects.data(); }
  const RECT* end() const { return m_rects.data() + m_count; }

 private:
  static bool Contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
  }
  static RECT Union(const RECT& a, const RECT& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
  }
  static long long Area(const RECT& r) { return static_cast<long long>(r.right - r.left) * (r.bottom - r.top); }

  std::array<RECT, 8> m_rects{};
  std::size_t m_count = 0;
};

}  // namespace kel
