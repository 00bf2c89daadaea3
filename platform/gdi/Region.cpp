/*
 * Keeps a region as a list of disjoint rectangles, and each operation preserves that property.
 * Union and Subtract cut rectangles into bands through AppendDifference, while Intersect clips
 * them pairwise. Neighbouring rectangles are not merged, so the list can grow with repeated edits,
 * and the same area may be described by different lists.
 */
#include "gdi/Region.h"

#include <algorithm>

namespace kel {
namespace {

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

bool Overlap(const RECT& a, const RECT& b) {
  // Strict comparisons, since right and bottom are excluded: rectangles sharing just an edge do
  // not overlap.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Appends the parts of `a` that lie outside `b` (at most four bands).
void AppendDifference(const RECT& a, const RECT& b, std::vector<RECT>& out) {
  if (!Overlap(a, b)) {
    out.push_back(a);
    return;
  }
  // The upper and lower bands take the full width and the side bands just the shared rows, so no
  // two bands overlap. Cutting {2,3,6,7} out of {0,0,10,10} gives {0,0,10,3}, {0,7,10,10},
  // {0,3,2,7} and {6,3,10,7}.
  if (a.top < b.top) out.push_back({a.left, a.top, a.right, b.top});
  if (b.bottom < a.bottom) out.push_back({a.left, b.bottom, a.right, a.bottom});
  const LONG top = std::max(a.top, b.top);
  const LONG bottom = std::min(a.bottom, b.bottom);
  if (a.left < b.left) out.push_back({a.left, top, b.left, bottom});
  if (b.right < a.right) out.push_back({b.right, top, a.right, bottom});
}

}  // namespace

RECT Region::Bounds() const {
  if (m_rects.empty()) return {0, 0, 0, 0};
  RECT b = m_rects.front();
  for (const RECT& r : m_rects) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

bool Region::Contains(int x, int y) const {
  return std::any_of(m_rects.begin(), m_rects.end(),
                     [&](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

bool Region::Intersects(const RECT& r) const {
  // Overlap alone would accept a zero-width rectangle lying inside another.
  if (Empty(r)) return false;
  return std::any_of(m_rects.begin(), m_rects.end(), [&](const RECT& q) { return Overlap(q, r); });
}

void Region::Union(const RECT& r) {
  if (Empty(r)) return;
  // Keep the rectangles disjoint: add only the parts of r not yet covered.
  std::vector<RECT> pieces{r};
  // Each existing rectangle trims the pieces further; whatever survives the loop is new area.
  // Running out of pieces means r was already covered.
  for (const RECT& q : m_rects) {
    std::vector<RECT> next;
    for (const RECT& p : pieces) AppendDifference(p, q, next);
    pieces.swap(next);
    if (pieces.empty()) return;
  }
  m_rects.insert(m_rects.end(), pieces.begin(), pieces.end());
}

void Region::Union(const Region& other) {
  for (const RECT& r : other.m_rects) Union(r);
}

void Region::Subtract(const RECT& r) {
  if (Empty(r)) return;
  std::vector<RECT> out;
  out.reserve(m_rects.size() + 4);
  for (const RECT& q : m_rects) AppendDifference(q, r, out);
  m_rects.swap(out);
}

void Region::Subtract(const Region& other) {
  for (const RECT& r : other.m_rects) Subtract(r);
}

void Region::Intersect(const RECT& r) {
  std::vector<RECT> out;
  for (const RECT& q : m_rects) {
    RECT i{std::max(q.left, r.left), std::max(q.top, r.top), std::min(q.right, r.right), std::min(q.bottom, r.bottom)};
    if (!Empty(i)) out.push_back(i);
  }
  m_rects.swap(out);
}

void Region::Intersect(const Region& other) {
  // Built aside because *this must stay whole for each pass. The clipped copies cannot overlap, as
  // both inputs are disjoint.
  Region result;
  for (const RECT& r : other.m_rects) {
    Region part = *this;
    part.Intersect(r);
    result.m_rects.insert(result.m_rects.end(), part.m_rects.begin(), part.m_rects.end());
  }
  *this = std::move(result);
}

void Region::Offset(int dx, int dy) {
  for (RECT& r : m_rects) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

}  // namespace kel
