/*
 * Checks that malformed UTF-8 turns into replacement characters and that nothing is read past the
 * given length. The first test calls the decoder directly and compares whole strings. The second
 * goes through the GDI text calls and works in pixels: it measures the replacement character and a
 * letter apart, then expects a cut string to be as wide as both together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gdi/Utf8.h"
#include "platform/gdi/MemoryDC.h"
#include "support/Golden.h"

namespace kel::test {
namespace {

constexpr char32_t R = kReplacementChar;

TEST(Utf8, DecodesValidAndReplacesMalformedSequences) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u32string expected;
  };
  // A cut but so far valid prefix gives one mark, while bytes that cannot form a sequence give one
  // each: F0 9F 98 at the end is one mark, but ED A0 80 is three, since A0 may not follow ED.
  const Case cases[] = {
      {"ascii", "Ab", U"Ab"},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
      {"truncated two-byte at the end", "a\xC3", {U'a', R}},
      {"truncated three-byte at the end", "a\xE2\x82", {U'a', R}},
      {"truncated four-byte at the end", "\xF0\x9F\x98", {R}},
      {"lone continuation bytes", "\x80\xBF", {R, R}},
      {"overlong slash", "\xC0\xAF", {R, R}},
      {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"bad continuation resumes at the next byte", "\xE2(x", {R, U'(', U'x'}},
      {"invalid lead bytes", "\xF5\xFF", {R, R}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An exact-size heap copy, so reading past the end is caught by ASan.
    auto buffer = std::make_unique<char[]>(c.bytes.size());
    std::copy(c.bytes.begin(), c.bytes.end(), buffer.get());
    EXPECT_EQ(DecodeUtf8(buffer.get(), c.bytes.size()).chars, c.expected);
  }
}

TEST(Utf8, TextCallsStopAtTheGivenLength) {
  UseFixedFonts();
  MemoryDC canvas(80, 20);
  SelectObject(canvas.dc(), GetStockObject(DEFAULT_GUI_FONT));
  SIZE replacement{}, a{}, aAndReplacement{};
  ASSERT_TRUE(GetTextExtentPoint32(canvas.dc(), "\xEF\xBF\xBD", 3, &replacement));
  ASSERT_TRUE(GetTextExtentPoint32(canvas.dc(), "a", 1, &a));
  EXPECT_GT(replacement.cx, 0);
  // Two bytes of "é" given as one: the truncated lead byte is one mark.
  auto cut = std::make_unique<char[]>(2);
  cut[0] = 'a';
  cut[1] = '\xC3';
  ASSERT_TRUE(GetTextExtentPoint32(canvas.dc(), cut.get(), 2, &aAndReplacement));
  EXPECT_EQ(aAndReplacement.cx, a.cx + replacement.cx);
  RECT r{0, 0, 80, 20};
  // DrawText returns the height of the text, not a count of characters.
  EXPECT_EQ(DrawText(canvas.dc(), cut.get(), 2, &r, DT_SINGLELINE), 13);
  EXPECT_TRUE(TextOut(canvas.dc(), 0, 0, cut.get(), 2));
  EXPECT_TRUE(ExtTextOut(canvas.dc(), 0, 0, ETO_CLIPPED, &r, cut.get(), 2, nullptr));
  int fit = -1;
  int extents[2] = {};
  SIZE size{};
  // The limit is exactly the width of the letter, so one character fits, yet the extent of the
  // second is filled in too.
  ASSERT_TRUE(GetTextExtentExPoint(canvas.dc(), cut.get(), 2, a.cx, &fit, extents, &size));
  EXPECT_EQ(fit, 1);
  EXPECT_EQ(extents[0], a.cx);
  EXPECT_EQ(extents[1], a.cx + replacement.cx);
}

}  // namespace
}  // namespace kel::test
