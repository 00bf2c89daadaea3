#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gdi/FontCache.h"
#include "platform/gdi/MemoryDC.h"
#include "platform/gdi/TestFonts.h"
#include "support/Golden.h"

namespace kel::test {
namespace {

// Characters outside DejaVu Sans come from the fixed CJK face, one by one.
class GlyphFallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseFixedFonts();
    m_font = MakeFont("MS Sans Serif", -11);
  }
  void TearDown() override { DeleteObject(m_font); }

  // The pixels of `text` drawn alone at (2, 2) on a white 40 x 20 canvas.
  std::vector<COLORREF> Ink(const char* text) {
    MemoryDC canvas(40, 20);
    HGDIOBJ old = SelectObject(canvas.dc(), m_font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOut(canvas.dc(), 2, 2, text, static_cast<int>(std::strlen(text)));
    SelectObject(canvas.dc(), old);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) pixels.push_back(canvas.At(x, y));
    return pixels;
  }
  int Extent(const char* text) {
    MemoryDC canvas(1, 1);
    HGDIOBJ old = SelectObject(canvas.dc(), m_font);
    SIZE size{};
    GetTextExtentPoint32(canvas.dc(), text, static_cast<int>(std::strlen(text)), &size);
    SelectObject(canvas.dc(), old);
    return size.cx;
  }

  HFONT m_font = nullptr;
};

// U+0378 is unassigned: no face has it, so it shows the main face's box.
constexpr const char* kNoFaceHasIt = "\xCD\xB8";

TEST_F(GlyphFallbackTest, CharactersTheFaceLacksAreNotBoxes) {
  const std::vector<COLORREF> box = Ink(kNoFaceHasIt);
  for (const char* text : {"日", "本", "語", "あ", "한"}) {
    SCOPED_TRACE(text);
    EXPECT_NE(Ink(text), box);
    EXPECT_NE(Extent(text), Extent(kNoFaceHasIt));
  }
  EXPECT_GT(Extent(kNoFaceHasIt), 0);
}

TEST_F(GlyphFallbackTest, CoveredCharactersKeepTheMainFace) {
  // Only the character the face lacks is borrowed: the letters around it
  // measure and draw as they do alone.
  EXPECT_EQ(Extent("A日B"), Extent("A") + Extent("日") + Extent("B"));
  EXPECT_EQ(Extent("é"), Extent("e"));  // DejaVu's own accented letter, not a borrowed one
  const std::vector<COLORREF> alone = Ink("AB");
  const std::vector<COLORREF> mixed = Ink("AB日");
  const int abWidth = Extent("AB");
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 2 + abWidth - 1; ++x) EXPECT_EQ(mixed[y * 40 + x], alone[y * 40 + x]) << x << "," << y;
}

TEST_F(GlyphFallbackTest, MixedScriptsGolden) {
  MemoryDC canvas(220, 64);
  HFONT bold = MakeFont("MS Sans Serif", -11, FW_BOLD);
  HGDIOBJ old = SelectObject(canvas.dc(), m_font);
  SetBkMode(canvas.dc(), TRANSPARENT);
  RECT line{4, 4, 216, 18};
  DrawText(canvas.dc(), "Taxpayer 日本語 Spouse", -1, &line, DT_SINGLELINE | DT_NOPREFIX);
  line.top += 15, line.bottom += 15;
  DrawText(canvas.dc(), "한국어 ひらがな 中文 Ünïcødé", -1, &line, DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(canvas.dc(), bold);
  line.top += 15, line.bottom += 15;
  DrawText(canvas.dc(), "Bold 日本語 \xCD\xB8 box", -1, &line, DT_SINGLELINE | DT_NOPREFIX);
  line.top += 15, line.bottom += 15;
  DrawText(canvas.dc(), "中央", -1, &line, DT_SINGLELINE | DT_CENTER);
  SelectObject(canvas.dc(), old);
  DeleteObject(bold);
  EXPECT_TRUE(MatchesGolden(canvas.surface(), "gdi_glyph_fallback"));
}

}  // namespace
}  // namespace kel::test
