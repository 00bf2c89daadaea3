/*
 * Checks device contexts and the objects selected into them: clipping and origins, saved states,
 * object lifetime, handle checking and copying between bitmaps. Tests change state or draw through
 * GDI calls on handles, then read back return values, clip boxes or the pixels behind the DC. A DC
 * keeps its state between calls, and an object it holds, in its current or a saved state, cannot
 * be deleted. That is why tests put the old object back before they delete their own.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gdi/SurfaceDC.h"
#include "platform/gdi/MemoryDC.h"

namespace kel::test {
namespace {

// A window-like DC: a 100x80 surface whose logical (0,0) is at (10,20),
// visible only in (10,20)-(70,60) of the surface.
class SurfaceDCTest : public ::testing::Test {
 protected:
  SurfaceDCTest() : surface(100, 80) { dc = CreateSurfaceDC(&surface, {10, 20}, Region(RECT{10, 20, 70, 60})); }
  // The DC draws into the surface member, so it is destroyed here, before the members go.
  ~SurfaceDCTest() override { DestroySurfaceDC(dc); }
  Surface surface;
  HDC dc;
};

TEST_F(SurfaceDCTest, ClipBoxFollowsClippingAndWindowOrigin) {
  struct Case {
    const char* what;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer.
    void (*apply)(HDC);
    int complexity;
    RECT box;
  };
  // The visible area is 60x40 pixels. Measured from the DC's corner (10,20) it reads
  // (0,0)-(60,40); a window origin of (5,-5) is added to that and gives (5,-5)-(65,35).
  const Case cases[] = {
      {"visible area in logical coordinates", [](HDC) {}, SIMPLEREGION, {0, 0, 60, 40}},
      {"window origin moves the box", [](HDC d) { SetWindowOrgEx(d, 5, -5, nullptr); }, SIMPLEREGION, {5, -5, 65, 35}},
      {"intersect narrows", [](HDC d) { IntersectClipRect(d, 10, 10, 100, 20); }, SIMPLEREGION, {10, 10, 60, 20}},
      {"intersect stays in device space after the origin moves",
       [](HDC d) {
         // The clip is fixed in pixels when it is set. Moving the origin to x = 10 afterwards only
         // renames its edges, from 0..20 to 10..30.
         IntersectClipRect(d, 0, 0, 20, 20);
         SetWindowOrgEx(d, 10, 0, nullptr);
       },
       SIMPLEREGION,
       {10, 0, 30, 20}},
      {"exclude a corner makes it complex",
       [](HDC d) { ExcludeClipRect(d, 0, 0, 10, 10); },
       COMPLEXREGION,
       {0, 0, 60, 40}},
      {"disjoint intersect is empty",
       [](HDC d) { IntersectClipRect(d, 200, 200, 300, 300); },
       NULLREGION,
       {0, 0, 0, 0}},
      {"NULL region undoes the clip",
       [](HDC d) {
         IntersectClipRect(d, 0, 0, 5, 5);
         SelectClipRgn(d, nullptr);
       },
       SIMPLEREGION,
       {0, 0, 60, 40}},
      {"a selected region is in device coordinates",
       [](HDC d) {
         // Device coordinates start at the DC's own corner, not the surface's. The region spans x
         // -10..30 and y 30..100; cut to the visible 0..60 by 0..40, it leaves (0,30)-(30,40).
         HRGN r = CreateRectRgn(-10, 30, 30, 100);
         SelectClipRgn(d, r);
         // Selecting a clip region copies it, so the handle can go at once.
         DeleteObject(r);
       },
       SIMPLEREGION,
       {0, 30, 30, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One DC serves every case, so each change of origin or clip is undone by the restore at the
    // end of the loop.
    const int saved = SaveDC(dc);
    c.apply(dc);
    // Filled with -1 so that the empty case, which expects zeros, cannot pass if the call writes
    // nothing.
    RECT box{-1, -1, -1, -1};
    EXPECT_EQ(GetClipBox(dc, &box), c.complexity);
    EXPECT_EQ(box.left, c.box.left);
    EXPECT_EQ(box.top, c.box.top);
    EXPECT_EQ(box.right, c.box.right);
    EXPECT_EQ(box.bottom, c.box.bottom);
    // An assertion, because later cases would start from the wrong state if this failed.
    ASSERT_TRUE(RestoreDC(dc, saved));
  }
}

TEST_F(SurfaceDCTest, DrawingNeverLeavesTheClip) {
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  RECT huge{-1000, -1000, 1000, 1000};
  FillRect(dc, &huge, black);
  // The brush was passed to FillRect and never selected, so nothing holds it.
  DeleteObject(black);
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x) {
      const bool inside = x >= 10 && x < 70 && y >= 20 && y < 60;
      // The surface is read as raw 32-bit values with FF in the top byte, unlike the canvas tests
      // below, which compare with RGB colours.
      ASSERT_EQ(surface.At(x, y), inside ? 0xFF000000u : 0xFFFFFFFFu) << x << "," << y;
    }
}

TEST(DeviceContext, SaveAndRestoreLevels) {
  MemoryDC canvas(10, 10);
  HDC dc = canvas.dc();
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  // Each level gets its own text colour, so a restore shows which state came back: level 1 holds
  // (1,1,1), level 2 (2,2,2) and level 3 (3,3,3).
  SetTextColor(dc, RGB(1, 1, 1));
  EXPECT_EQ(SaveDC(dc), 1);
  SetTextColor(dc, RGB(2, 2, 2));
  SelectObject(dc, red);
  SetWindowOrgEx(dc, 3, 4, nullptr);
  IntersectClipRect(dc, 0, 0, 1, 1);
  EXPECT_EQ(SaveDC(dc), 2);
  SetTextColor(dc, RGB(3, 3, 3));
  EXPECT_EQ(SaveDC(dc), 3);

  // With three states saved, 1 to 3 and -1 to -3 are the valid arguments. The values just outside
  // must fail and leave the stack as it is, or the restores below would not find their levels.
  EXPECT_FALSE(RestoreDC(dc, 0));
  EXPECT_FALSE(RestoreDC(dc, 4));
  EXPECT_FALSE(RestoreDC(dc, -4));
  EXPECT_TRUE(RestoreDC(dc, -1));  // back to the state saved as level 3
  EXPECT_EQ(GetTextColor(dc), RGB(3, 3, 3));
  // Level 3 is already gone, so 2 is now the top. It was saved after the red pen was selected, so
  // the pen comes back with it.
  EXPECT_TRUE(RestoreDC(dc, 2));
  EXPECT_EQ(GetTextColor(dc), RGB(2, 2, 2));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), red);
  EXPECT_FALSE(DeleteObject(red)) << "still selected";
  // Level 1 was saved before the pen, origin and clip were changed, so this one call has to undo
  // all three.
  EXPECT_TRUE(RestoreDC(dc, 1));
  EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  POINT org{};
  GetWindowOrgEx(dc, &org);
  EXPECT_EQ(org.x, 0);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // The full canvas width again, not the 1 pixel left by the intersect.
  EXPECT_EQ(box.right, 10);
  EXPECT_FALSE(RestoreDC(dc, -1)) << "nothing left to restore";
  // Neither the DC nor a saved state holds the pen now, so the same call that failed above
  // succeeds.
  EXPECT_TRUE(DeleteObject(red));
}

TEST(DeviceContext, SavedStatesKeepTheirObjectsAlive) {
  MemoryDC canvas(4, 4);
  HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  HGDIOBJ old = SelectObject(canvas.dc(), brush);
  SaveDC(canvas.dc());
  // The DC itself lets go of the brush here, which leaves the saved state as its only holder.
  SelectObject(canvas.dc(), old);
  EXPECT_FALSE(DeleteObject(brush)) << "a saved state still holds it";
  // Restoring drops the saved state but makes the brush current again, so it must be swapped out
  // once more before it can be deleted.
  RestoreDC(canvas.dc(), -1);
  SelectObject(canvas.dc(), old);
  EXPECT_TRUE(DeleteObject(brush));
}

TEST(GdiObjects, StockObjectsAreNeverDeleted) {
  const int stock[] = {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH,      NULL_BRUSH,
                       WHITE_PEN,   BLACK_PEN,    NULL_PEN,   SYSTEM_FONT,  DEFAULT_GUI_FONT, ANSI_VAR_FONT};
  for (int index : stock) {
    SCOPED_TRACE(index);
    HGDIOBJ object = GetStockObject(index);
    ASSERT_NE(object, nullptr);
    // Deleting a stock object reports success but does nothing; the same handle must come back and
    // still have a type.
    EXPECT_TRUE(DeleteObject(object));
    EXPECT_EQ(GetStockObject(index), object);
    EXPECT_NE(GetObjectType(object), 0u) << "still alive after DeleteObject";
  }
  EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), GetStockObject(NULL_BRUSH));
  // Index 9 is a gap in the stock numbering, between NULL_PEN (8) and OEM_FIXED_FONT (10).
  EXPECT_EQ(GetStockObject(9), nullptr);
  EXPECT_EQ(GetStockObject(-1), nullptr);
}

TEST(GdiObjects, StaleAndForgedHandlesFailSafely) {
  MemoryDC canvas(4, 4);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_TRUE(DeleteObject(brush));
  HDC deadDC = CreateCompatibleDC(nullptr);
  ASSERT_TRUE(DeleteDC(deadDC));
  // A value that no create call here returned. It must be recognised as no object, not followed as
  // a pointer.
  HGDIOBJ forged = reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(0x123456789ABCull));
  RECT r{0, 0, 4, 4};
  // Both kinds of bad handle must give each call's own failure value: 0, FALSE or null.
  for (HGDIOBJ bad : {static_cast<HGDIOBJ>(brush), forged}) {
    EXPECT_EQ(GetObjectType(bad), 0u);
    EXPECT_FALSE(DeleteObject(bad));
    EXPECT_EQ(SelectObject(canvas.dc(), bad), nullptr);
    EXPECT_EQ(FillRect(canvas.dc(), &r, bad), 0);
    EXPECT_EQ(GetObject(bad, 0, nullptr), 0);
  }
  for (HDC bad : {deadDC, static_cast<HDC>(forged), static_cast<HDC>(nullptr)}) {
    EXPECT_EQ(SaveDC(bad), 0);
    EXPECT_EQ(GetClipBox(bad, &r), ERROR);
    EXPECT_FALSE(LineTo(bad, 1, 1));
    EXPECT_EQ(GetPixel(bad, 0, 0), CLR_INVALID);
    EXPECT_EQ(DrawText(bad, "x", -1, &r, 0), 0);
    // The bad DC is the source here and the target is valid, so the white pixel checked at the end
    // shows that the failed copies and fills drew nothing.
    EXPECT_FALSE(BitBlt(canvas.dc(), 0, 0, 1, 1, bad, 0, 0, SRCCOPY));
    EXPECT_FALSE(DeleteDC(bad));
  }
  EXPECT_EQ(canvas.At(0, 0), RGB(255, 255, 255));
}

// A deleted object's or DC's record is reused by the next one made: the old
// handle stays dead, and the new one holds nothing of the old record.
TEST(GdiObjects, AReusedRecordKeepsNothingOfTheDeletedOne) {
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_TRUE(DeleteObject(brush));
  // A different kind of object follows the brush, so anything left over would show in the pen's
  // style, width or colour.
  HPEN pen = CreatePen(PS_DOT, 3, RGB(4, 5, 6));
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_FALSE(DeleteObject(brush));
  LOGPEN lp{};
  ASSERT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DOT));
  EXPECT_EQ(lp.lopnWidth.x, 3);
  EXPECT_EQ(lp.lopnColor, RGB(4, 5, 6));
  EXPECT_TRUE(DeleteObject(pen));

  HDC used = CreateCompatibleDC(nullptr);
  // Leaves three traces in the old DC, a text colour, a saved state and a current position; each
  // is looked for in the new one.
  SetTextColor(used, RGB(7, 8, 9));
  ASSERT_EQ(SaveDC(used), 1);
  MoveToEx(used, 5, 5, nullptr);
  ASSERT_TRUE(DeleteDC(used));
  HDC fresh = CreateCompatibleDC(nullptr);
  // Called only after the new DC exists: the old handle must not reach it.
  EXPECT_EQ(SaveDC(used), 0);
  EXPECT_EQ(GetTextColor(fresh), RGB(0, 0, 0));
  // Starts at -1 so that a zero must have been written by the call.
  POINT at{-1, -1};
  ASSERT_TRUE(GetCurrentPositionEx(fresh, &at));
  EXPECT_EQ(at.x, 0);
  EXPECT_FALSE(RestoreDC(fresh, 1)) << "no saved state of the old DC";
  EXPECT_TRUE(DeleteDC(fresh));
}

TEST(GdiObjects, GetObjectDescribesEachKind) {
  LOGFONT lf{};
  lf.lfHeight = -11;
  lf.lfWeight = FW_BOLD;
  lf.lfUnderline = 1;
  std::strcpy(lf.lfFaceName, "MS Sans Serif");
  HFONT font = CreateFontIndirect(&lf);
  LOGFONT back{};
  EXPECT_EQ(GetObject(font, sizeof back, &back), static_cast<int>(sizeof(LOGFONT)));
  // The byte comparison includes the tail of the face name, which is defined because lf was zeroed
  // before the name was copied in.
  EXPECT_EQ(std::memcmp(&lf, &back, sizeof lf), 0);
  // A null buffer asks only for the size needed.
  EXPECT_EQ(GetObject(font, 0, nullptr), static_cast<int>(sizeof(LOGFONT)));
  EXPECT_EQ(GetObjectType(font), OBJ_FONT);

  HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
  LOGPEN lp{};
  EXPECT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof(LOGPEN)));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DOT));
  EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
  EXPECT_EQ(GetObjectType(pen), OBJ_PEN);

  LOGBRUSH lb{};
  EXPECT_EQ(GetObject(GetStockObject(NULL_BRUSH), sizeof lb, &lb), static_cast<int>(sizeof(LOGBRUSH)));
  EXPECT_EQ(lb.lbStyle, BS_NULL);

  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 17, 5);
  BITMAP bm{};
  EXPECT_EQ(GetObject(bitmap, sizeof bm, &bm), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(bm.bmWidth, 17);
  EXPECT_EQ(bm.bmHeight, 5);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(GetObjectType(bitmap), OBJ_BITMAP);

  HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetObjectType(memory), OBJ_MEMDC);
  EXPECT_EQ(GetObjectType(CreateRectRgn(0, 0, 1, 1)), OBJ_REGION);
  // The casts give the list a single element type, since the handles are declared with different
  // ones.
  for (HGDIOBJ object : {static_cast<HGDIOBJ>(font), static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(bitmap)})
    EXPECT_TRUE(DeleteObject(object));
  DeleteDC(memory);
}

TEST(GdiObjects, SelectObjectSwapsAndReportsTheCurrentOne) {
  MemoryDC canvas(4, 4);
  HDC dc = canvas.dc();
  HPEN pen = CreatePen(PS_SOLID, 0, RGB(1, 1, 1));
  HBRUSH brush = CreateSolidBrush(RGB(2, 2, 2));
  // Selecting returns the object it replaces, so the first swap of each kind reveals the default
  // of a new DC.
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), canvas.bitmap());
  // Putting stock objects in their place releases the pen and brush; without this the deletions
  // below would fail.
  EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), pen);
  EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), brush);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
}

TEST(Bitmaps, OneBitmapLivesInOneDC) {
  MemoryDC canvas(4, 4);
  HDC other = CreateCompatibleDC(canvas.dc());
  // The canvas already holds this bitmap, so a second DC is refused with null.
  EXPECT_EQ(SelectObject(other, canvas.bitmap()), nullptr);
  EXPECT_FALSE(DeleteObject(canvas.bitmap())) << "selected";
  Surface window(4, 4);
  HDC windowDC = CreateSurfaceDC(&window, {0, 0}, Region(RECT{0, 0, 4, 4}));
  HBITMAP spare = CreateCompatibleBitmap(windowDC, 2, 2);
  EXPECT_EQ(SelectObject(windowDC, spare), nullptr) << "only memory DCs take bitmaps";
  EXPECT_FALSE(DeleteDC(windowDC)) << "window DCs are released by their owner";
  DestroySurfaceDC(windowDC);
  DeleteObject(spare);
  DeleteDC(other);
}

TEST(Bitmaps, BitBltClipsOnBothSides) {
  MemoryDC source(4, 4, RGB(255, 0, 0));
  // The blue corner marks source pixel (0,0), so a shifted copy would show: it must land on (2,2).
  SetPixel(source.dc(), 0, 0, RGB(0, 0, 255));
  MemoryDC target(6, 6);
  IntersectClipRect(target.dc(), 0, 0, 5, 5);
  // Four of the requested 6x6 source pixels exist; the target clips at 5.
  EXPECT_TRUE(BitBlt(target.dc(), 2, 2, 6, 6, source.dc(), 0, 0, SRCCOPY));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      COLORREF expected = RGB(255, 255, 255);
      // The 4x4 source placed at 2 would cover 2 to 5, but the clip ends before 5, so a 3x3 block
      // from 2 to 4 changes and the rest stays white.
      if (x >= 2 && y >= 2 && x < 5 && y < 5) expected = (x == 2 && y == 2) ? RGB(0, 0, 255) : RGB(255, 0, 0);
      EXPECT_EQ(target.At(x, y), expected) << x << "," << y;
    }
}

TEST(Bitmaps, BitBltWithWindowOriginsCopiesLogicalPoints) {
  // The off-screen pattern: draw at a target's coordinates into a bitmap
  // whose window origin is the target's clip corner, then copy back.
  MemoryDC target(20, 20);
  HDC buffer = CreateCompatibleDC(target.dc());
  HBITMAP bitmap = CreateCompatibleBitmap(target.dc(), 5, 5);
  HGDIOBJ old = SelectObject(buffer, bitmap);
  // Logical (12,13) now means bitmap pixel (2,3), and (9,9) falls at (-1,-1), outside.
  SetWindowOrgEx(buffer, 10, 10, nullptr);
  SetPixel(buffer, 12, 13, RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(buffer, 9, 9), CLR_INVALID) << "outside the bitmap";
  // The source position is logical too, so the same (10,10) names the bitmap's first pixel.
  EXPECT_TRUE(BitBlt(target.dc(), 10, 10, 5, 5, buffer, 10, 10, SRCCOPY));
  EXPECT_EQ(target.At(12, 13), RGB(0, 255, 0));
  EXPECT_EQ(target.At(10, 10), RGB(0, 0, 0)) << "a new bitmap starts black";
  // The first pixel past the copied 10 to 14, so it keeps the target's white.
  EXPECT_EQ(target.At(15, 15), RGB(255, 255, 255));
  SelectObject(buffer, old);
  DeleteObject(bitmap);
  DeleteDC(buffer);
}

// A buffer bitmap made and deleted on every paint reuses its storage; the
// next one of that size still starts black everywhere, whatever was drawn in
// the last one, and one of another size is not mixed up with it.
TEST(Bitmaps, EveryNewBitmapStartsBlackEvenWhenItsStorageIsReused) {
  // The second size repeats the first. The third has the same 64000 pixels but another shape, so
  // storage matched by pixel count alone would give the wrong width.
  const SIZE sizes[] = {{320, 200}, {320, 200}, {200, 320}, {320, 200}};
  for (const SIZE& size : sizes) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, size.cx, size.cy);
    const Surface* surface = GetBitmapSurface(bitmap);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->Width(), size.cx);
    ASSERT_EQ(surface->Height(), size.cy);
    long lit = 0;
    // Counts pixels whose colour is not black; the mask leaves out the top byte.
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x) lit += (surface->At(x, y) & 0xFFFFFFu) != 0;
    EXPECT_EQ(lit, 0) << size.cx << "x" << size.cy;
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, size.cx, size.cy};
    // Fills the bitmap with white so that reused storage would show up in the next round.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(bitmap));
  }
}

}  // namespace
}  // namespace kel::test
