/*
 * Draws fills, rectangles, lines, shapes and clipped output on in-memory canvases, then checks
 * chosen pixels and, in most drawing tests, a golden image of the whole canvas. The pixel checks
 * pin down exact edges, while the golden images cover the rest of the picture. The coverage test
 * works on a Surface directly and compares every result with a formula. Where pens and brushes are
 * created, they are selected out of the DC before being deleted.
 */
#include <gtest/gtest.h>

#include "gdi/Raster.h"
#include "platform/gdi/MemoryDC.h"
#include "support/Golden.h"

#include <array>
#include <vector>

namespace kel::test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The rectangle comes by value so that callers can pass a braced list and FillRect still gets an
// address.
void Fill(HDC dc, RECT r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Every channel value under every colour value at every coverage: each
// channel becomes (colour * coverage + old * (255 - coverage) + 127) / 255.
TEST(BlendCoverage, EachChannelIsTheRoundedMixOfColourAndOld) {
  Surface surface(256, 256);
  Region clip(RECT{0, 0, 256, 256});
  const Canvas canvas{&surface, &clip};
  std::vector<std::uint8_t> coverage(256 * 256);
  // Column x holds coverage x and row y will hold old colour y, so one blend tries every pairing
  // for a single new colour.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) coverage[y * 256 + x] = static_cast<std::uint8_t>(x);
  // Each of the three formulas runs through all 256 values as v does, yet they differ from one
  // another, so swapped channels show: 0 gives 0, 255 and 90.
  auto channels = [](int v) { return std::array<int, 3>{v, 255 - v, v ^ 0x5A}; };
  // Adding 127 rounds to the nearest value. Coverage 0 returns the old channel and 255 the new
  // one; 255 over 0 at coverage 128 gives 32767 / 255 = 128.
  auto mix = [](int to, int from, int a) { return (to * a + from * (255 - a) + 127) / 255; };
  // Mismatches are counted and checked once, in place of some 16.8 million separate expectations.
  int wrong = 0;
  for (int c = 0; c < 256; ++c) {
    // The blend overwrites the surface, so the old colours are laid down afresh for each new
    // colour.
    for (int y = 0; y < 256; ++y) {
      const auto old = channels(y);
      for (int x = 0; x < 256; ++x) surface.Set(x, y, PixelFromColor(RGB(old[0], old[1], old[2])));
    }
    // The XOR only changes the order; c still takes the colour through all 256 values.
    const auto colour = channels(c ^ 0xA5);
    BlendCoverage(canvas, 0, 0, coverage.data(), 256, 256, RGB(colour[0], colour[1], colour[2]));
    for (int y = 0; y < 256; ++y) {
      const auto old = channels(y);
      for (int a = 0; a < 256; ++a) {
        const COLORREF want = RGB(mix(colour[0], old[0], a), mix(colour[1], old[1], a), mix(colour[2], old[2], a));
        if (PixelFromColor(want) != surface.At(a, y)) ++wrong;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(FillRect, ExcludesRightAndBottomEdges) {
  MemoryDC canvas(40, 30);
  Fill(canvas.dc(), {5, 5, 15, 15}, kRed);
  Fill(canvas.dc(), {15, 5, 25, 15}, kBlue);  // touches, does not overlap
  Fill(canvas.dc(), {30, 5, 31, 25}, kRed);   // one pixel wide
  Fill(canvas.dc(), {35, 5, 35, 25}, kRed);   // empty: nothing
  Fill(canvas.dc(), {5, 20, 25, 20}, kBlue);  // empty: nothing
  // A fill from 5 to 15 ends at pixel 14, so the blue one starting at 15 meets it without a gap or
  // overlap.
  EXPECT_EQ(canvas.At(14, 14), kRed);
  EXPECT_EQ(canvas.At(15, 14), kBlue);
  EXPECT_EQ(canvas.At(14, 15), kWhite);
  EXPECT_EQ(canvas.At(25, 5), kWhite);
  EXPECT_EQ(canvas.At(31, 5), kWhite);
  EXPECT_EQ(canvas.At(35, 10), kWhite);
  // The (HBRUSH)(COLOR_x + 1) convention: button face.
  RECT face{5, 22, 25, 28};
  // The added one keeps colour index 0 from looking like a null handle.
  FillRect(canvas.dc(), &face, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(15 + 1)));
  EXPECT_EQ(canvas.At(5, 22), RGB(192, 192, 192));
  EXPECT_TRUE(MatchesGolden(canvas.surface(), "gdi_fillrect_edges"));
}

TEST(Rectangle, OutlineWithPenInsideWithBrush) {
  MemoryDC canvas(60, 24);
  Fill(canvas.dc(), {0, 0, 60, 24}, RGB(0, 128, 128));
  HDC dc = canvas.dc();
  // Null brush: only the outline, the background shows through.
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 2, 2, 18, 18);
  // Solid brush: inside filled, outline on the outermost pixels.
  HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
  // The returned null brush is not kept, because oldBrush already holds the one the DC began with.
  SelectObject(dc, yellow);
  Rectangle(dc, 22, 2, 38, 18);
  // Null pen: one pixel narrower and shorter, all brush.
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 42, 2, 58, 18);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(yellow);

  EXPECT_EQ(canvas.At(2, 2), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(17, 17), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(18, 17), RGB(0, 128, 128));
  EXPECT_EQ(canvas.At(10, 10), RGB(0, 128, 128)) << "null brush leaves the inside";
  EXPECT_EQ(canvas.At(30, 10), RGB(255, 255, 0));
  EXPECT_EQ(canvas.At(42, 2), RGB(255, 255, 0));
  // Without a pen the area from 42 to 58 ends at 56, where an outlined one would reach 57.
  EXPECT_EQ(canvas.At(56, 16), RGB(255, 255, 0));
  EXPECT_EQ(canvas.At(57, 16), RGB(0, 128, 128));
  EXPECT_EQ(canvas.At(56, 17), RGB(0, 128, 128));
  EXPECT_TRUE(MatchesGolden(canvas.surface(), "gdi_rectangle_null_brush"));
}

TEST(LineTo, EightDirectionsWithoutTheEndPoint) {
  struct Case {
    int dx, dy;
    COLORREF color;
  };
  const Case cases[] = {
      {15, 0, RGB(255, 0, 0)},    {15, 15, RGB(0, 160, 0)},     {0, 15, RGB(0, 0, 255)}, {-15, 15, RGB(200, 0, 200)},
      {-15, 0, RGB(0, 160, 160)}, {-15, -15, RGB(200, 120, 0)}, {0, -15, RGB(0, 0, 0)},  {15, -7, RGB(128, 128, 128)},
  };
  MemoryDC canvas(41, 41);
  HDC dc = canvas.dc();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    // Width 0 gives a pen one pixel wide.
    HPEN pen = CreatePen(PS_SOLID, 0, c.color);
    HGDIOBJ old = SelectObject(dc, pen);
    // All lines share this start and overdraw one another there, so the checks look only at the
    // far ends.
    MoveToEx(dc, 20, 20, nullptr);
    LineTo(dc, 20 + c.dx, 20 + c.dy);
    POINT at{};
    GetCurrentPositionEx(dc, &at);
    EXPECT_EQ(at.x, 20 + c.dx);
    EXPECT_EQ(canvas.At(20 + c.dx, 20 + c.dy), kWhite) << "end point drawn";
    const int stepX = c.dx > 0 ? 1 : c.dx < 0 ? -1 : 0, stepY = c.dy > 0 ? 1 : c.dy < 0 ? -1 : 0;
    // Only straight and exactly diagonal lines have an obvious pixel before the end: (-15, 15)
    // ends at (5, 35), so (6, 34) is checked. For (15, -7) it depends on rounding, which is left
    // to the golden image.
    if (c.dx == 0 || c.dy == 0 || std::abs(c.dx) == std::abs(c.dy)) {
      EXPECT_EQ(canvas.At(20 + c.dx - stepX, 20 + c.dy - stepY), c.color) << "the pixel before the end";
    }
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  EXPECT_TRUE(MatchesGolden(canvas.surface(), "gdi_lineto_directions"));
}

TEST(LineTo, NullPenDrawsNothingAndMovesOn) {
  MemoryDC canvas(10, 10);
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  MoveToEx(canvas.dc(), 0, 0, nullptr);
  EXPECT_TRUE(LineTo(canvas.dc(), 9, 9));
  EXPECT_EQ(canvas.At(0, 0), kWhite);
  POINT at{};
  GetCurrentPositionEx(canvas.dc(), &at);
  EXPECT_EQ(at.y, 9);
}

TEST(Shapes, PatternedAndWidePensEllipsePolygonFocus) {
  MemoryDC canvas(64, 40);
  HDC dc = canvas.dc();
  HPEN dot = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, dot);
  MoveToEx(dc, 2, 2, nullptr);
  LineTo(dc, 30, 2);
  EXPECT_EQ(canvas.At(2, 2), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(3, 2), kWhite);
  HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
  SelectObject(dc, wide);
  MoveToEx(dc, 3, 7, nullptr);
  LineTo(dc, 30, 7);
  // A pen three pixels wide is centred on the line, so y = 7 covers rows 6 to 8.
  EXPECT_EQ(canvas.At(10, 6), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(10, 8), RGB(0, 0, 255));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
  HGDIOBJ oldBrush = SelectObject(dc, green);
  Ellipse(dc, 2, 12, 16, 26);
  EXPECT_EQ(canvas.At(9, 19), RGB(0, 200, 0));
  EXPECT_EQ(canvas.At(2, 12), kWhite) << "corners stay outside";
  const POINT check[] = {{20, 18}, {24, 22}, {31, 13}, {31, 16}, {24, 25}, {20, 21}};
  // Polygon joins the last point to the first by itself and fills with the green brush still
  // selected.
  Polygon(dc, check, 6);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  RECT focus{36, 12, 60, 30};
  DrawFocusRect(dc, &focus);
  EXPECT_EQ(canvas.At(36, 12), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(37, 12), kWhite);
  // Compared while the focus rectangle is still on the canvas, since drawing it again inverts the
  // same pixels back.
  EXPECT_TRUE(MatchesGolden(canvas.surface(), "gdi_shapes"));
  DrawFocusRect(dc, &focus);  // a second time removes it
  for (int x = 36; x < 60; ++x) EXPECT_EQ(canvas.At(x, 12), kWhite);
  DeleteObject(green);
  DeleteObject(dot);
  DeleteObject(wide);
}

TEST(Clipping, MemoryDCClipBoxWithWindowOrigin) {
  // Everything is drawn in the coordinates of a larger picture; the bitmap
  // holds the part from (30,20) on, and a clip rectangle narrows it further.
  MemoryDC canvas(40, 30);
  HDC dc = canvas.dc();
  // Logical (30, 20) now lands on bitmap pixel (0, 0), so the clip rectangle below covers bitmap
  // columns 5 to 34 and rows 5 to 24.
  SetWindowOrgEx(dc, 30, 20, nullptr);
  IntersectClipRect(dc, 35, 25, 65, 45);
  RECT box{};
  // The box comes back in logical coordinates. The bitmap spans 30 to 70 by 20 to 50 there, so it
  // does not narrow the clip any further.
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 35);
  EXPECT_EQ(box.top, 25);
  EXPECT_EQ(box.right, 65);
  EXPECT_EQ(box.bottom, 45);
  Fill(dc, {0, 0, 100, 100}, RGB(255, 255, 200));
  HPEN pen = CreatePen(PS_SOLID, 0, kRed);
  HGDIOBJ old = SelectObject(dc, pen);
  // Each line starts above the clip rectangle and ends below it, so both ends have to be cut off.
  for (int i = 0; i < 100; i += 6) {
    MoveToEx(dc, i, 0, nullptr);
    LineTo(dc, i + 60, 60);
  }
  SelectObject(dc, old);
  DeleteObject(pen);
  SetBkMode(dc, TRANSPARENT);
  RECT text{30, 30, 90, 50};
  DrawText(dc, "Clipped", -1, &text, DT_LEFT | DT_SINGLELINE);
  // This pixel is logical (34, 24), just outside the clip on both axes, so it keeps the canvas
  // white.
  EXPECT_EQ(canvas.At(4, 4), kWhite);
  // Logical (35, 25) is the first pixel inside. A line through it would need i = 35 - 25 = 10,
  // which is no multiple of 6, so the fill colour stays.
  EXPECT_EQ(canvas.At(5, 5), RGB(255, 255, 200));
  EXPECT_TRUE(MatchesGolden(canvas.surface(), "gdi_clip_window_origin"));
}

}  // namespace
}  // namespace kel::test
