#include <gtest/gtest.h>

#include <cstring>

#include "gdi/FontCache.h"
#include "gdi/Objects.h"
#include "platform/gdi/MemoryDC.h"
#include "support/Golden.h"

namespace kel::test {
namespace {

HFONT MakeFont(const char* face, LONG height, LONG weight = FW_NORMAL, bool italic = false) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

class FontTest : public ::testing::Test {
 protected:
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
  const Case cases[] = {
      {"MS Sans Serif", -11, FW_NORMAL, 13, 10, 3, 2, 7},
      {"DejaVu Sans", -11, FW_NORMAL, 13, 10, 3, 2, 7},
      {"Segoe UI", 13, FW_NORMAL, 13, 10, 3, 2, 7},  // positive: the cell height
      {"Arial", -12, FW_BOLD, 14, 11, 3, 2, 7},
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

}  // namespace
}  // namespace kel::test
