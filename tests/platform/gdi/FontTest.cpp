/*
 * Checks that font requests give the expected text metrics and that two ways of creating a font
 * agree. The fixture switches to fixed fonts before each test, so the numbers do not hang on what
 * the machine has installed, and it supplies the DC the fonts are selected into. Fonts are
 * selected out of that DC before they are deleted.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gdi/FontCache.h"
#include "gdi/Objects.h"
#include "platform/gdi/MemoryDC.h"
#include "platform/gdi/TestFonts.h"
#include "support/Golden.h"

namespace kel::test {
namespace {

class FontTest : public ::testing::Test {
 protected:
  // Runs after the canvas member is built, so the DC already exists when the fonts are switched.
  void SetUp() override { UseFixedFonts(); }
  MemoryDC canvas{200, 60};
};

TEST_F(FontTest, MetricsOfKnownFaces) {
  struct Case {
    const char* face;
    LONG height;
    LONG weight;
    LONG tmHeight, tmAscent, tmDescent, tmInternalLeading, tmAveCharWidth;
  };
  // A negative height leaves out the internal leading: -11 gives a cell of 11 + 2 = 13, which is
  // also ascent 10 plus descent 3.
  const Case cases[] = {
      {"MS Sans Serif", -11, FW_NORMAL, 13, 10, 3, 2, 7},
      {"DejaVu Sans", -11, FW_NORMAL, 13, 10, 3, 2, 7},
      {"Segoe UI", 13, FW_NORMAL, 13, 10, 3, 2, 7},  // positive: the cell height
      {"Arial", -12, FW_BOLD, 14, 11, 3, 2, 7},
      {"MS Sans Serif", 0, FW_NORMAL, 14, 11, 3, 2, 7},  // zero: the default 12 pixels
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
    HFONT font = MakeFont(c.face, c.height, c.weight);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(canvas.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, c.tmHeight);
    EXPECT_EQ(tm.tmAscent, c.tmAscent);
    EXPECT_EQ(tm.tmDescent, c.tmDescent);
    EXPECT_EQ(tm.tmInternalLeading, c.tmInternalLeading);
    EXPECT_EQ(tm.tmAveCharWidth, c.tmAveCharWidth);
    EXPECT_EQ(tm.tmWeight, c.weight);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    SelectObject(canvas.dc(), old);
    EXPECT_TRUE(DeleteObject(font));
  }
}

TEST_F(FontTest, CreateFontMatchesCreateFontIndirect) {
  HFONT a = CreateFont(-13, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Tahoma");
  HFONT b = MakeFont("Tahoma", -13, FW_BOLD, true);
  LOGFONT la{}, lb{};
  GetObject(a, sizeof la, &la);
  GetObject(b, sizeof lb, &lb);
  EXPECT_EQ(la.lfHeight, lb.lfHeight);
  EXPECT_EQ(la.lfWeight, lb.lfWeight);
  EXPECT_EQ(la.lfItalic, lb.lfItalic);
  EXPECT_STREQ(la.lfFaceName, lb.lfFaceName);
  // The handles are distinct, but equal descriptions must realise to the same font.
  EXPECT_EQ(RealiseFont(a), RealiseFont(b));
  SelectObject(canvas.dc(), a);
  TEXTMETRIC tm{};
  GetTextMetrics(canvas.dc(), &tm);
  EXPECT_EQ(tm.tmItalic, 1);
  // The previous font was not kept, so a stock font takes its place to free the first handle for
  // deletion.
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(a);
  DeleteObject(b);
}

}  // namespace
}  // namespace kel::test
