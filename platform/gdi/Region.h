// A region as a set of non-overlapping rectangles (right and bottom edges
// excluded). Update regions, visible regions and clip regions are all Regions.
#pragma once

#include <platform/Types.h>

#include <vector>

namespace kel {

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& r) { Union(r); }

  bool IsEmpty() const { return m_rects.empty(); }
  const std::vector<RECT>& Rects() const { return m_rects; }
  RECT Bounds() const;
  bool Contains(int x, int y) const;
  bool Intersects(const RECT& r) const;

  void Clear() { m_rects.clear(); }
  void Union(const RECT& r);
  void Union(const Region& other);
  void Subtract(const RECT& r);
  void Subtract(const Region& other);
  void Intersect(const RECT& r);
  void Intersect(const Region& other);
  void Offset(int dx, int dy);

 private:
  std::vector<RECT> m_rects;
};

}  // namespace kel
