/*
 * Tests the conversion between byte strings and JSON strings, and the parser for the literal
 * values used in scripts. Quoting and unquoting are held to be exact inverses, even for bytes that
 * are not UTF-8. The parsers work from a position in the text, return false on failure and explain
 * it in an error string.
 */
#include "Json.h"
#include "Literal.h"

#include <gtest/gtest.h>

namespace kel::host {
namespace {

TEST(Json, QuotesEscapesAndPassesUtf8Through) {
  EXPECT_EQ(JsonQuote("Spouse  "), "\"Spouse  \"");
  EXPECT_EQ(JsonQuote("a\"b\\c/d"), "\"a\\\"b\\\\c/d\"");
  EXPECT_EQ(JsonQuote("\n\r\t\b\f"), "\"\\n\\r\\t\\b\\f\"");
  // The length is given so that the final zero byte counts as part of the string. Byte 7f is
  // escaped along with the controls below 20 hex.
  EXPECT_EQ(JsonQuote(std::string("\x01\x1f\x7f\0", 4)), "\"\\u0001\\u001f\\u007f\\u0000\"");
  EXPECT_EQ(JsonQuote("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"), "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"");
}

TEST(Json, BytesThatAreNotUtf8BecomeEscapesSoTheLineIsValidJson) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"caf\xff", R"("caf\udcff")"},
      {"\xc3", R"("\udcc3")"},  // a lead byte without its tail
      {"\xc3(", R"("\udcc3(")"},
      {"\xc0\xaf", R"("\udcc0\udcaf")"},                      // overlong '/'
      {"\xed\xa0\x80", R"("\udced\udca0\udc80")"},            // an encoded surrogate
      {"\xf4\x90\x80\x80", R"("\udcf4\udc90\udc80\udc80")"},  // past U+10FFFF
      {"\x80\xc3\xa9", "\"\\udc80\xc3\xa9\""},                // a stray tail, then text
  };
  for (const auto& c : cases) {
    const std::string quoted = JsonQuote(c.in);
    EXPECT_EQ(quoted, c.out);
    std::size_t pos = 0;
    std::string back, error;
    ASSERT_TRUE(JsonUnquote(quoted, &pos, &back, &error)) << error;
    EXPECT_EQ(back, c.in);
  }
}

// In rising order no lead byte is followed by a tail byte, so all 128 bytes from 80 hex up take
// the surrogate form. The added tail checks that the position stops just behind the closing quote.
TEST(Json, EveryByteSurvivesQuoteAndUnquote) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  const std::string quoted = JsonQuote(all) + " tail";
  std::size_t pos = 0;
  std::string back, error;
  ASSERT_TRUE(JsonUnquote(quoted, &pos, &back, &error)) << error;
  EXPECT_EQ(back, all);
  EXPECT_EQ(quoted.substr(pos), " tail");
}

TEST(Json, UnquoteDecodesUnicodeEscapes) {
  struct Case {
    const char* in;
    std::string out;
  } cases[] = {
      {R"("\u0041\u00e9\u20ac")", "A\xc3\xa9\xe2\x82\xac"},
      {R"("\ud83d\ude00")", "\xf0\x9f\x98\x80"},
      {R"("\/\"")", "/\""},
      {R"("\u0000x")", std::string("\0x", 2)},
  };
  for (const auto& c : cases) {
    std::size_t pos = 0;
    std::string out, error;
    EXPECT_TRUE(JsonUnquote(c.in, &pos, &out, &error)) << c.in << ": " << error;
    EXPECT_EQ(out, c.out) << c.in;
  }
}

// The lone surrogate de00 is refused because it lies outside dc80 to dcff, the range that stands
// for single raw bytes.
TEST(Json, UnquoteRefusesBrokenStrings) {
  struct Case {
    std::string in;
    const char* reason;
  } cases[] = {
      {R"(abc)", "expected a string"},       {R"("abc)", "no closing quote"},    {R"("abc\)", "no closing quote"},
      {R"("\x41")", "unknown escape"},       {R"("\u12G4")", "four hex digits"}, {R"("\ud83d")", "high surrogate"},
      {R"("\ude00")", "lone low surrogate"}, {"\"a\tb\"", "control character"},  {"\"a\nb\"", "control character"},
  };
  for (const auto& c : cases) {
    std::size_t pos = 0;
    std::string out = "unchanged", error;
    EXPECT_FALSE(JsonUnquote(c.in, &pos, &out, &error)) << c.in;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.in << " gave: " << error;
    // A failed call leaves the output as it was, with no half-decoded text in it.
    EXPECT_EQ(out, "unchanged");
  }
}

TEST(Literal, ParsesStringsIntegersAndBooleans) {
  struct Case {
    const char* in;
    Literal value;
  } cases[] = {
      {"\"x y\"", Literal::String("x y")},
      {"-2147483648", Literal::Integer(-2147483648)},
      {"2147483647", Literal::Integer(2147483647)},
      {"0", Literal::Integer(0)},
      {"True", Literal::Boolean(true)},
      {"false", Literal::Boolean(false)},
      {"TRUE", Literal::Boolean(true)},
  };
  for (const auto& c : cases) {
    std::size_t pos = 0;
    Literal v;
    std::string error;
    ASSERT_TRUE(ParseLiteral(c.in, &pos, &v, &error)) << c.in << ": " << error;
    EXPECT_EQ(v, c.value) << c.in;
  }
  // Integers must fit 32 signed bits, so 2147483648 is one too many. They take a minus but no
  // plus, and nothing may be attached behind them, as in 12abc.
  for (const char* bad : {"2147483648", "+1", "1.5", "0x10", "yes", "12abc", ""}) {
    std::size_t pos = 0;
    Literal v;
    std::string error;
    EXPECT_FALSE(ParseLiteral(bad, &pos, &v, &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace kel::host
