/*
 * Checks how text is measured, laid out and drawn, and which font a face name ends up with. Tests
 * draw on small canvases and compare returned heights, rectangles and pixels, or whole images with
 * stored golden ones. The expected line height of 13 and the golden images depend on the fonts, so
 * the fixture fixes those before it makes its own. A canvas holds the font while it lives and has
 * to be gone before the fixture deletes it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gdi/FontCache.h"
#include "gdi/Objects.h"
#include "platform/gdi/MemoryDC.h"
#include "platform/gdi/TestFonts.h"
#include "support/Golden.h"

namespace kel::test {
namespace {

// A canvas with an 11-pixel DejaVu Sans selected: line height 13.
class DrawTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseFixedFonts();
    m_font = MakeFont("MS Sans Serif", -11);
  }
  void TearDown() override { DeleteObject(m_font); }

  struct Canvas : MemoryDC {
    Canvas(int w, int h, HFONT font) : MemoryDC(w, h) {
      m_old = SelectObject(dc(), font);
      SetBkMode(dc(), TRANSPARENT);
    }
    // Runs before the MemoryDC base is destroyed, so the DC still exists when the old font goes
    // back. Test canvases are locals and end before TearDown deletes m_font.
    ~Canvas() { SelectObject(dc(), m_old); }
    HGDIOBJ m_old;
  };

  // Measures with the font currently selected in the DC. An '&' counts as an ordinary character
  // here, so expected strings are written as they appear after prefix handling.
  int Extent(HDC dc, const char* text) {
    SIZE size{};
    GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &size);
    return size.cx;
  }
  HFONT m_font = nullptr;
};

TEST_F(DrawTextTest, CalcRectSizes) {
  Canvas canvas(10, 10, m_font);
  HDC dc = canvas.dc();
  struct Case {
    const char* text;
    UINT format;
    int width;               // of the rectangle passed in
    const char* widestLine;  // the line whose extent is the result's width
    int lines;
  };
  // A lone carriage return breaks a line, and a final line break adds none: "a\n\n" is two lines.
  // One pixel less than "one two" puts each word on its own line, so "three" becomes the widest. A
  // word wider than the rectangle stays whole and widens the result.
  const Case cases[] = {
      {"Hello", DT_SINGLELINE, 200, "Hello", 1},
      {"", 0, 200, "", 1},
      {"ab\ncdef", 0, 200, "cdef", 2},
      {"ab\r\ncdef\r\n", 0, 200, "cdef", 2},
      {"a\n\n", 0, 200, "a", 2},
      {"a\rb", 0, 200, "a", 2},
      {"one two three", DT_WORDBREAK, Extent(dc, "one two"), "one two", 2},
      {"one two three", DT_WORDBREAK, Extent(dc, "one two") - 1, "three", 3},
      {"abcdefgh", DT_WORDBREAK, 5, "abcdefgh", 1},
      {"&File", 0, 200, "File", 1},
      {"a&&b", 0, 200, "a&b", 1},
      {"&File", DT_NOPREFIX, 200, "&File", 1},
      {"tab\there", 0, 200, "tabhere", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    // The rectangle starts with no height, so the bottom edge must come from the call; two lines
    // give 20 + 26 = 46.
    RECT r{10, 20, 10 + c.width, 20};
    EXPECT_EQ(DrawText(dc, c.text, -1, &r, c.format | DT_CALCRECT), 13 * c.lines);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right - r.left, Extent(dc, c.widestLine));
    EXPECT_EQ(r.bottom - r.top, 13 * c.lines);
  }
}

TEST_F(DrawTextTest, ReturnValueAndNothingDrawnForCalcRect) {
  Canvas canvas(100, 40, m_font);
  HDC dc = canvas.dc();
  RECT r{0, 0, 100, 40};
  EXPECT_EQ(DrawText(dc, "x", -1, &r, DT_CALCRECT), 13);
  // Row 5 lies within the 13-pixel line, where a drawn "x" could leave a mark.
  for (int x = 0; x < 100; ++x) ASSERT_EQ(canvas.At(x, 5), RGB(255, 255, 255));
  // The measuring call changed the rectangle, so it is set up again.
  r = {0, 0, 100, 40};
  EXPECT_EQ(DrawText(dc, "a\nb", -1, &r, 0), 26);
  // The result runs from the top of the rectangle to the bottom of the text: 27 / 2 is 13 pixels
  // of space above, plus 13 of text, or 26.
  EXPECT_EQ(DrawText(dc, "a", 1, &r, DT_SINGLELINE | DT_VCENTER), (40 - 13) / 2 + 13);
  EXPECT_EQ(DrawText(dc, "a", 1, &r, DT_SINGLELINE | DT_BOTTOM), 40);
  // Only -1 means "up to the NUL"; another negative length is refused, as are a null text or
  // rectangle.
  EXPECT_EQ(DrawText(dc, "a", -2, &r, 0), 0);
  EXPECT_EQ(DrawText(dc, nullptr, -1, &r, 0), 0);
  EXPECT_EQ(DrawText(dc, "a", -1, nullptr, 0), 0);
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessNoClip) {
  for (UINT noClip : {0u, DT_NOCLIP}) {
    SCOPED_TRACE(noClip ? "DT_NOCLIP" : "clipped");
    Canvas canvas(60, 30, m_font);
    RECT r{10, 8, 20, 14};  // narrower and shorter than the text
    DrawText(canvas.dc(), "WWWW", -1, &r, DT_SINGLELINE | noClip);
    bool outside = false;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 60; ++x)
        if ((x < 10 || x >= 20 || y < 8 || y >= 14) && canvas.At(x, y) != RGB(255, 255, 255)) outside = true;
    // Expecting ink outside with DT_NOCLIP also proves that the text really is larger than the
    // rectangle, so the clipped case cannot pass by accident.
    EXPECT_EQ(outside, noClip != 0);
  }
}

TEST_F(DrawTextTest, OpaqueModeFillsTheTextCells) {
  Canvas canvas(60, 20, m_font);
  SetBkMode(canvas.dc(), OPAQUE);
  SetBkColor(canvas.dc(), RGB(0, 0, 128));
  RECT r{0, 0, 60, 20};
  DrawText(canvas.dc(), "ab", -1, &r, DT_SINGLELINE);
  const int width = Extent(canvas.dc(), "ab");
  EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 128));
  // The last pixel of the cell: it covers x 0 to width - 1 and y 0 to 12. The next column and row
  // 13 must stay white.
  EXPECT_EQ(canvas.At(width - 1, 12), RGB(0, 0, 128));
  EXPECT_EQ(canvas.At(width, 0), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(0, 13), RGB(255, 255, 255));
}

TEST_F(DrawTextTest, SameInputsSameBytesWithoutRasterisingAgain) {
  RealFont* realised = RealiseFont(m_font);
  Canvas first(80, 20, m_font), second(80, 20, m_font);
  RECT r{0, 0, 80, 20};
  DrawText(first.dc(), "Grid cell 42", -1, &r, DT_SINGLELINE);
  // The first drawing has cached the glyphs it needs, so repeating the text must not raise the
  // count.
  const std::size_t glyphs = realised->CachedGlyphCount();
  DrawText(second.dc(), "Grid cell 42", -1, &r, DT_SINGLELINE);
  EXPECT_EQ(realised->CachedGlyphCount(), glyphs);
  // A second handle with the same attributes must lead to the same realised font, not just to an
  // equal one.
  HFONT again = MakeFont("MS Sans Serif", -11);
  EXPECT_EQ(RealiseFont(again), realised) << "one realised font per face, size and style";
  DeleteObject(again);
  EXPECT_TRUE(SamePixels(first.surface(), second.surface()));
}

// Lines of up to 128 bytes are laid out in one pass of their own; the same
// text made longer with NUL bytes (which take no room and draw nothing)
// goes through the general layout. Both must give the same pixels and the
// same height.
TEST_F(DrawTextTest, ShortLinesDrawAsTheGeneralLayoutDoes) {
  HFONT decorated = MakeFont("MS Sans Serif", -11, FW_BOLD, true, true);
  struct Case {
    const char* text;
    UINT format;
    int width;
    HFONT font;
    bool opaque;
  };
  const Case cases[] = {
      {"r123c4", DT_SINGLELINE | DT_VCENTER, 90, m_font, false},
      {"Centred", DT_CENTER, 90, m_font, false},
      {"Right, bottom", DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, 90, m_font, false},
      {"fits whole", DT_WORDBREAK, 90, m_font, false},
      {"fits, no dots", DT_END_ELLIPSIS | DT_SINGLELINE, 90, m_font, false},
      {"cut by the rectangle", DT_SINGLELINE, 30, m_font, false},
      {"R&D", DT_NOPREFIX, 90, m_font, false},
      {"Gr\xC3\xB6\xC3\x9F"
       "e \xE2\x82\xAC",
       0, 90, m_font, false},
      {"bad \xFF\xFE bytes", 0, 90, m_font, false},
      {"a\x01"
       "b\tc",
       0, 90, m_font, false},
      {"two\nlines", DT_SINGLELINE, 90, m_font, false},
      {"underlined", DT_SINGLELINE, 90, decorated, false},
      {"opaque", DT_CENTER | DT_SINGLELINE | DT_VCENTER, 90, m_font, true},
      {"", DT_SINGLELINE, 90, m_font, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const std::size_t length = std::strlen(c.text);
    std::string padded(c.text, length);
    // 200 bytes is over the 128-byte limit, so this copy has to take the general layout.
    padded.resize(200, '\0');
    Canvas shortLine(100, 30, c.font), general(100, 30, c.font);
    int heights[2] = {};
    Canvas* canvases[2] = {&shortLine, &general};
    const std::string texts[2] = {std::string(c.text, length), padded};
    for (int k = 0; k < 2; ++k) {
      HDC dc = canvases[k]->dc();
      SetBkMode(dc, c.opaque ? OPAQUE : TRANSPARENT);
      SetBkColor(dc, RGB(0, 0, 128));
      RECT r{4, 2, 4 + c.width, 28};
      // The length is passed explicitly because -1 would stop at the first NUL and send both
      // copies down the short path.
      heights[k] = DrawText(dc, texts[k].data(), static_cast<int>(texts[k].size()), &r, c.format);
    }
    EXPECT_EQ(heights[0], heights[1]);
    EXPECT_TRUE(SamePixels(shortLine.surface(), general.surface()));
  }
  DeleteObject(decorated);
}

TEST_F(DrawTextTest, AlignmentLineFeedsAndEllipsis) {
  Canvas canvas(180, 124, m_font);
  HDC dc = canvas.dc();
  HPEN guide = CreatePen(PS_SOLID, 0, RGB(200, 200, 255));
  HGDIOBJ oldPen = SelectObject(dc, guide);
  // With no fill, the guide rectangles are outlines only.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  struct Item {
    RECT rect;
    UINT format;
    const char* text;
  };
  const Item items[] = {
      {{4, 4, 176, 32}, DT_LEFT, "Left aligned\nsecond line"},
      {{4, 34, 176, 62}, DT_CENTER, "Centred\nsecond line"},
      {{4, 64, 176, 92}, DT_RIGHT, "Right aligned\nsecond"},
      {{4, 94, 90, 120}, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, "A long text that does not fit"},
      {{94, 94, 176, 120}, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, "Bottom"},
  };
  // Copied, because DrawText takes a rectangle it may change and the table is const.
  for (Item item : items) {
    // The outline lies one pixel outside the text rectangle. Rectangle leaves out its right and
    // bottom edges, so the drawn lines end exactly at right and bottom.
    Rectangle(dc, item.rect.left - 1, item.rect.top - 1, item.rect.right + 1, item.rect.bottom + 1);
    DrawText(dc, item.text, -1, &item.rect, item.format);
  }
  SelectObject(dc, oldPen);
  DeleteObject(guide);
  EXPECT_TRUE(MatchesGolden(canvas.surface(), "gdi_drawtext_align"));
}

TEST_F(DrawTextTest, PrefixProcessingOnAndOff) {
  Canvas canvas(120, 44, m_font);
  RECT r{4, 2, 116, 16};
  // The three rows differ only in prefix handling: here '&' underlines the next letter and "&&"
  // draws one '&', the second row draws each '&' as it stands, and the third drops it without an
  // underline.
  DrawText(canvas.dc(), "&File && Edit", -1, &r, DT_SINGLELINE);
  r = {4, 16, 116, 30};
  DrawText(canvas.dc(), "&File && Edit", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  r = {4, 30, 116, 44};
  DrawText(canvas.dc(), "Sa&ve", -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
  EXPECT_TRUE(MatchesGolden(canvas.surface(), "gdi_drawtext_prefix"));
}

TEST_F(DrawTextTest, TwoFonts) {
  HFONT bold = MakeFont("Arial", -13, FW_BOLD);
  HFONT italic = MakeFont("Times New Roman", -14, FW_NORMAL, true, true);
  Canvas canvas(200, 52, m_font);
  HDC dc = canvas.dc();
  SetTextColor(dc, RGB(0, 0, 128));
  RECT r{4, 2, 196, 16};
  DrawText(dc, "DejaVu Sans 11 px: Tax 1040", -1, &r, DT_SINGLELINE);
  SelectObject(dc, bold);
  SetTextColor(dc, RGB(0, 0, 0));
  r = {4, 18, 196, 34};
  DrawText(dc, "Liberation Sans bold: W-2", -1, &r, DT_SINGLELINE);
  SelectObject(dc, italic);
  // TextOut takes a byte count, not a terminated string; it must be kept in step with the 24
  // characters of this text.
  TextOut(dc, 4, 34, "Serif italic, underlined", 24);
  char face[LF_FACESIZE] = {};
  GetTextFace(dc, LF_FACESIZE, face);
  EXPECT_STREQ(face, "Liberation Serif");
  // Releases the italic font so that both can be deleted; selecting the italic one had already
  // released the bold.
  SelectObject(dc, m_font);
  DeleteObject(bold);
  DeleteObject(italic);
  EXPECT_TRUE(MatchesGolden(canvas.surface(), "gdi_fonts"));
}

TEST_F(DrawTextTest, FaceNamesMapToInstalledFamilies) {
  Canvas canvas(4, 4, m_font);
  struct Case {
    const char* face;
    const char* family;
  };
  // The lower-case "helvetica" shows that a name need not be spelled with a capital, and the last
  // row that an unknown face falls back to DejaVu Sans instead of failing.
  const Case cases[] = {
      {"MS Sans Serif", "DejaVu Sans"},
      {"MS Shell Dlg", "DejaVu Sans"},
      {"MS Shell Dlg 2", "DejaVu Sans"},
      {"Segoe UI", "DejaVu Sans"},
      {"Tahoma", "DejaVu Sans"},
      {"System", "DejaVu Sans"},
      {"sans-serif", "DejaVu Sans"},
      {"Arial", "Liberation Sans"},
      {"helvetica", "Liberation Sans"},
      {"Courier New", "Liberation Mono"},
      {"Times New Roman", "Liberation Serif"},
      {"No Such Face", "DejaVu Sans"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    HFONT font = MakeFont(c.face, -12);
    SelectObject(canvas.dc(), font);
    char face[LF_FACESIZE] = {};
    EXPECT_GT(GetTextFace(canvas.dc(), LF_FACESIZE, face), 0);
    EXPECT_STREQ(face, c.family);
    // Puts the fixture's font back so that this one is free to be deleted.
    SelectObject(canvas.dc(), m_font);
    DeleteObject(font);
  }
}

TEST_F(DrawTextTest, ExtTextOutOpaqueRectangleAndAlignment) {
  Canvas canvas(60, 30, m_font);
  HDC dc = canvas.dc();
  SetBkColor(dc, RGB(0, 128, 0));
  RECT r{5, 5, 25, 15};
  // With no text, only the rectangle is filled, in the background colour.
  EXPECT_TRUE(ExtTextOut(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));  // the solid-fill idiom
  EXPECT_EQ(canvas.At(5, 5), RGB(0, 128, 0));
  // Right and bottom edges are not part of the fill, so this corner stays white.
  EXPECT_EQ(canvas.At(25, 15), RGB(255, 255, 255));
  // TA_UPDATECP makes TextOut ignore its own coordinates and start from the current position.
  // Right-aligned text ends there and moves the position left by its width, so x goes from 50 to
  // 50 minus the extent of "ab".
  SetTextAlign(dc, TA_RIGHT | TA_UPDATECP);
  MoveToEx(dc, 50, 10, nullptr);
  EXPECT_TRUE(TextOut(dc, 0, 0, "ab", 2));
  POINT at{};
  GetCurrentPositionEx(dc, &at);
  EXPECT_EQ(at.x, 50 - Extent(dc, "ab"));
}

}  // namespace
}  // namespace kel::test
