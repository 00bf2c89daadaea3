// The scoped DC helpers: what is selected while they live, and that the DC
// is given back with its old objects when they end.
#include <platform/Gdi.h>
#include <platform/ScopedGdi.h>

#include <cstring>

#include "WindowTestSupport.h"

namespace kel::test {
namespace {

// Supplies a window to take DCs from and a bold font that is not a DC's default, so a missed
// selection or restore shows up.
class ScopedGdiTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    m_top = TopLevel();
    // A negative height asks for characters 20 units high; a positive one would include the
    // internal leading.
    m_font = CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  }
  void TearDown() override {
    DeleteObject(m_font);
    WindowTest::TearDown();
  }
  // Measures with plain GDI calls, as the yardstick for FontMeasureDC. The old object goes back
  // in, so m_font is not left selected in the caller's DC.
  SIZE DirectExtent(HDC dc, const char* text) {
    HGDIOBJ old = SelectObject(dc, m_font);
    SIZE size{};
    GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &size);
    SelectObject(dc, old);
    return size;
  }

  HWND m_top = nullptr;
  HFONT m_font = nullptr;
};

// Three outcomes: the object is selected, there is none to select, or the DC refuses it. A bitmap
// can be selected into memory DCs alone, so the window DC keeps its own.
TEST_F(ScopedGdiTest, SelectObjectPutsThePreviousObjectBackAndSkipsWhatWasNotSelected) {
  HDC dc = GetDC(m_top);
  const HGDIOBJ before = GetCurrentObject(dc, OBJ_FONT);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  struct Case {
    const char* what;
    HGDIOBJ object;
    UINT type;
    HGDIOBJ selectedInside;
  };
  const Case cases[] = {
      {"a font", m_font, OBJ_FONT, m_font},
      {"no object", nullptr, OBJ_FONT, before},
      {"a bitmap a window DC refuses", bitmap, OBJ_BITMAP, GetCurrentObject(dc, OBJ_BITMAP)},
  };
  for (const Case& c : cases) {
    const HGDIOBJ outside = GetCurrentObject(dc, c.type);
    {
      const ScopedSelectObject select(dc, c.object);
      EXPECT_EQ(GetCurrentObject(dc, c.type), c.selectedInside) << c.what;
      // Previous() is null when nothing was changed, which tells the destructor's side that there
      // is nothing to put back.
      EXPECT_EQ(select.Previous(), c.selectedInside == outside ? nullptr : outside) << c.what;
    }
    EXPECT_EQ(GetCurrentObject(dc, c.type), outside) << c.what;
  }
  DeleteObject(bitmap);
  ReleaseDC(m_top, dc);
}

TEST_F(ScopedGdiTest, FontMeasureDCMeasuresInTheFontAndGivesTheDCBack) {
  HDC reference = GetDC(m_top);
  const SIZE expected = DirectExtent(reference, "Measure me");
  ReleaseDC(m_top, reference);
  for (const bool onWindow : {true, false}) {
    // Declared outside the block, so the handle can still be examined after the measure has ended.
    HDC dc = nullptr;
    {
      // Either branch builds the object directly in measure, with no copy that could release the
      // DC early.
      const FontMeasureDC measure = onWindow ? FontMeasureDC(m_top, m_font) : FontMeasureDC(m_font);
      dc = measure.Dc();
      ASSERT_NE(dc, nullptr) << onWindow;
      EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), m_font) << onWindow;
      const SIZE size = measure.Extent("Measure me");
      EXPECT_EQ(size.cx, expected.cx) << onWindow;
      EXPECT_EQ(size.cy, expected.cy) << onWindow;
      EXPECT_GT(measure.Metrics().tmHeight, 0) << onWindow;
    }
    // GetObjectType returns 0 for a handle that is no longer valid.
    EXPECT_EQ(GetObjectType(dc), 0u) << "the DC outlived the measure (window: " << onWindow << ")";
  }
}

TEST_F(ScopedGdiTest, FontMeasureDCOfAStaleWindowMeasuresNothing) {
  HWND gone = TopLevel();
  DestroyWindow(gone);
  // A destroyed window yields no DC; the helper must then return zero sizes and metrics instead of
  // failing.
  const FontMeasureDC measure(gone, m_font);
  EXPECT_EQ(measure.Dc(), nullptr);
  EXPECT_EQ(measure.Extent("text").cx, 0);
  EXPECT_EQ(measure.Metrics().tmHeight, 0);
}

}  // namespace
}  // namespace kel::test
