/*
 * Checks rectangle, point and size arithmetic, using both the free functions on RECT and the
 * CRect, CPoint and CSize classes. The tables hold an input and its expected result per row, and
 * wrapping a RECT in CRect gives the comparison its operator. Rectangles are half-open throughout:
 * left and top belong to them, right and bottom don't.
 */
#include <platform/Rect.h>

#include <gtest/gtest.h>

namespace {

TEST(RectTest, PtInRectExcludesRightAndBottomEdges) {
  // This covers x from 10 to 29 and y from 20 to 39, so (29, 39) is the last point inside.
  const CRect r(10, 20, 30, 40);
  struct Case {
    POINT pt;
    BOOL inside;
  } cases[] = {
      {{10, 20}, TRUE}, {{29, 39}, TRUE},  {{30, 25}, FALSE}, {{15, 40}, FALSE},
      {{9, 25}, FALSE}, {{15, 19}, FALSE}, {{30, 40}, FALSE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PtInRect(&r, c.pt), c.inside) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(r.PtInRect(c.pt), c.inside);
  }
  EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
}

TEST(RectTest, InflateOffsetAndSize) {
  CRect r(10, 10, 20, 30);
  // With two arguments, both opposite sides move outwards by the same amount: x goes from 10..20
  // to 8..22, y from 10..30 to 7..33.
  r.InflateRect(2, 3);
  EXPECT_EQ(r, CRect(8, 7, 22, 33));
  r.DeflateRect(2, 3);
  EXPECT_EQ(r, CRect(10, 10, 20, 30));
  // With four arguments, each side has its own distance in the order left, top, right, bottom:
  // 10-1, 10-2, 20+3, 30+4.
  r.InflateRect(1, 2, 3, 4);
  EXPECT_EQ(r, CRect(9, 8, 23, 34));
  r.OffsetRect(-9, -8);
  EXPECT_EQ(r, CRect(0, 0, 14, 26));
  EXPECT_EQ(r.Width(), 14);
  EXPECT_EQ(r.Height(), 26);
  EXPECT_EQ(r.Size(), CSize(14, 26));
  EXPECT_EQ(r.CenterPoint(), CPoint(7, 13));
  r.MoveToXY(5, 6);
  EXPECT_EQ(r, CRect(5, 6, 19, 32));
  EXPECT_EQ(r + CPoint(1, 1), CRect(6, 7, 20, 33));

  // Right is less than left and bottom less than top, which counts as empty until NormalizeRect
  // swaps the sides.
  CRect inverted(10, 10, 0, 0);
  EXPECT_TRUE(inverted.IsRectEmpty());
  inverted.NormalizeRect();
  EXPECT_EQ(inverted, CRect(0, 0, 10, 10));
}

TEST(RectTest, IntersectUnionSubtract) {
  struct Case {
    RECT a, b;
    BOOL intersects;
    RECT intersection;
    RECT unionRect;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, {0, 0, 15, 15}},
      // Disjoint, and merely touching along an edge: no overlap.
      {{0, 0, 10, 10}, {20, 20, 30, 30}, FALSE, {0, 0, 0, 0}, {0, 0, 30, 30}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 10}},
      // An empty rectangle takes no part in a union.
      {{0, 0, 10, 10}, {50, 50, 50, 60}, FALSE, {0, 0, 0, 0}, {0, 0, 10, 10}},
      {{2, 2, 4, 4}, {0, 0, 10, 10}, TRUE, {2, 2, 4, 4}, {0, 0, 10, 10}},
  };
  for (const auto& c : cases) {
    // The -1 fill shows that a failed intersection still writes its output, setting it to all
    // zeros.
    RECT out{-1, -1, -1, -1};
    EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.intersects);
    EXPECT_EQ(CRect(out), CRect(c.intersection));
    EXPECT_TRUE(UnionRect(&out, &c.a, &c.b));
    EXPECT_EQ(CRect(out), CRect(c.unionRect));
  }
  RECT empty{3, 3, 3, 3}, out;
  // With two empty inputs there is nothing to enclose: the call returns FALSE and leaves an empty
  // result.
  EXPECT_FALSE(UnionRect(&out, &empty, &empty));
  EXPECT_TRUE(IsRectEmpty(&out));

  CRect a(0, 0, 10, 10);
  // The overlap takes the larger left and top and the smaller right and bottom: max(0, 5), max(0,
  // -5), min(10, 20), min(10, 5).
  a &= CRect(5, -5, 20, 5);
  EXPECT_EQ(a, CRect(5, 0, 10, 5));

  const RECT src{0, 0, 10, 10};
  struct SubCase {
    RECT cut;
    RECT rest;
  } subs[] = {
      {{0, 0, 10, 4}, {0, 4, 10, 10}},     // top band
      {{-5, 6, 15, 20}, {0, 0, 10, 6}},    // bottom band, wider than src
      {{0, 0, 3, 10}, {3, 0, 10, 10}},     // left band
      {{2, 2, 4, 4}, {0, 0, 10, 10}},      // a hole: the rest is no rectangle
      {{20, 20, 30, 30}, {0, 0, 10, 10}},  // no overlap
      {{-1, -1, 11, 11}, {0, 0, 0, 0}},    // covered
  };
  // A cut shortens src only if it spans the full width or height, because the rest must be one
  // rectangle; otherwise src comes back whole. The return value says whether anything is left, so
  // a covered src gives FALSE.
  for (const auto& s : subs) {
    EXPECT_EQ(SubtractRect(&out, &src, &s.cut), !IsRectEmpty(&s.rest));
    EXPECT_EQ(CRect(out), CRect(s.rest));
  }
}

TEST(RectTest, PointAndSizeArithmetic) {
  CPoint p(3, 4);
  p += CSize(1, 1);
  EXPECT_EQ(p, CPoint(4, 5));
  EXPECT_EQ(p - CPoint(1, 2), CSize(3, 3));
  EXPECT_EQ(-p, CPoint(-4, -5));
  // Packed mouse coordinates are signed 16-bit values.
  EXPECT_EQ(CPoint(MAKELPARAM(static_cast<WORD>(-3), 7)), CPoint(-3, 7));
}

}  // namespace
