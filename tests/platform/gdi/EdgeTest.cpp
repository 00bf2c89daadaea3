/*
 * Paints small in-memory canvases with DrawEdge and reads single pixels back to check ring
 * colours, corner ownership, side selection and the rectangle that BF_ADJUST leaves. One test
 * swaps the shared system colour source and clears it again, and the last compares a whole picture
 * with a stored golden image. The other expectations are fixed constants, so they need the classic
 * colours to be in force.
 */
#include <gtest/gtest.h>

#include "gdi/SysColor.h"
#include "platform/gdi/MemoryDC.h"
#include "support/Golden.h"

namespace kel::test {
namespace {

// kLight and kFace are the same grey. The green canvases below match none of these colours, so a
// pixel that was not painted shows up.
constexpr COLORREF kFace = RGB(192, 192, 192), kShadow = RGB(128, 128, 128), kLight = RGB(192, 192, 192),
                   kHighlight = RGB(255, 255, 255), kDark = RGB(0, 0, 0);

TEST(DrawEdge, ClassicColoursRingByRing) {
  struct Case {
    const char* what;
    UINT edge;
    COLORREF outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
  };
  const Case cases[] = {
      {"raised", EDGE_RAISED, kLight, kDark, kHighlight, kShadow},
      {"sunken", EDGE_SUNKEN, kShadow, kHighlight, kDark, kLight},
      {"etched", EDGE_ETCHED, kShadow, kHighlight, kHighlight, kShadow},
      {"bump", EDGE_BUMP, kLight, kDark, kDark, kLight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryDC canvas(10, 10, RGB(0, 128, 0));
    RECT r{0, 0, 10, 10};
    ASSERT_TRUE(DrawEdge(canvas.dc(), &r, c.edge, BF_RECT | BF_MIDDLE | BF_ADJUST));
    EXPECT_EQ(canvas.At(0, 5), c.outerTopLeft);
    EXPECT_EQ(canvas.At(5, 0), c.outerTopLeft);
    EXPECT_EQ(canvas.At(9, 5), c.outerBottomRight);
    EXPECT_EQ(canvas.At(5, 9), c.outerBottomRight);
    EXPECT_EQ(canvas.At(9, 0), c.outerBottomRight) << "right and bottom own the shared corners";
    EXPECT_EQ(canvas.At(0, 9), c.outerBottomRight);
    EXPECT_EQ(canvas.At(1, 5), c.innerTopLeft);
    EXPECT_EQ(canvas.At(8, 5), c.innerBottomRight);
    EXPECT_EQ(canvas.At(5, 5), kFace);
    // Two rings take one pixel each from every side: 0 becomes 2 and 10 becomes 8.
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.right, 8);
    EXPECT_EQ(r.bottom, 8);
  }
}

TEST(DrawEdge, OnlyTheAskedSidesAndOneRing) {
  MemoryDC canvas(10, 10, RGB(0, 128, 0));
  RECT r{0, 0, 10, 10};
  // A single ring moves only the asked sides, by one: top goes from 0 to 1 and right from 10 to 9.
  DrawEdge(canvas.dc(), &r, BDR_SUNKENINNER, BF_TOP | BF_RIGHT | BF_ADJUST);
  EXPECT_EQ(canvas.At(0, 0), kDark);
  EXPECT_EQ(canvas.At(9, 0), kLight);
  EXPECT_EQ(canvas.At(9, 9), kLight);
  EXPECT_EQ(canvas.At(0, 5), RGB(0, 128, 0));
  EXPECT_EQ(canvas.At(5, 9), RGB(0, 128, 0));
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 1);
  EXPECT_EQ(r.right, 9);
  EXPECT_EQ(r.bottom, 10);
}

// The complement also sets the unused top byte of a COLORREF, so the mask clears it: 0xC0C0C0
// becomes 0x3F3F3F.
COLORREF Inverted(int index) { return ~ClassicSysColor(index) & 0xFFFFFF; }

TEST(DrawEdge, ReadsColoursThroughTheSystemColourHook) {
  SetSysColorSource(Inverted);
  MemoryDC canvas(4, 4);
  RECT r{0, 0, 4, 4};
  DrawEdge(canvas.dc(), &r, BDR_RAISEDOUTER, BF_RECT);
  // The source outlives this test, so it is cleared before any check; the pixels already hold the
  // colours they were drawn with.
  SetSysColorSource(nullptr);
  EXPECT_EQ(canvas.At(0, 0), ~kLight & 0xFFFFFF);
  EXPECT_EQ(canvas.At(3, 3), ~kDark & 0xFFFFFF);
}

TEST(DrawEdge, SunkenAndRaisedLook) {
  MemoryDC canvas(84, 28, kFace);
  struct Item {
    RECT rect;
    UINT edge;
    UINT flags;
  };
  const Item items[] = {
      {{2, 2, 26, 26}, EDGE_RAISED, BF_RECT},
      {{30, 2, 54, 26}, EDGE_SUNKEN, BF_RECT | BF_MIDDLE},
      {{58, 2, 82, 26}, BDR_SUNKENINNER, BF_RECT},
  };
  // Copied by value because DrawEdge takes a pointer to a writable RECT and the table is const.
  for (Item item : items) DrawEdge(canvas.dc(), &item.rect, item.edge, item.flags);
  EXPECT_TRUE(MatchesGolden(canvas.surface(), "gdi_drawedge"));
}

}  // namespace
}  // namespace kel::test
