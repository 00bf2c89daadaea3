/*
 * Checks CString as a byte string: extraction, trimming, searching, formatting, comparison,
 * editing and direct buffer access. Positions and lengths count bytes, so a two-byte UTF-8 letter
 * adds 2 to the length. The extraction, trimming and search tests run tables of inputs and
 * expected results. Editing calls change the string in place, so the steps in those tests depend
 * on the ones before.
 */
#include <platform/Exceptions.h>
#include <platform/String.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// One row feeds all three calls: first matters to Mid alone, while count is shared by Mid, Left
// and Right.
struct ExtractCase {
  const char* text;
  int first;
  int count;
  const char* mid;    // Mid(first, count)
  const char* left;   // Left(count)
  const char* right;  // Right(count)
};

TEST(CStringTest, MidLeftRightClampOutOfRangeArguments) {
  const ExtractCase cases[] = {
      {"abcdef", 2, 3, "cde", "abc", "def"},
      {"abcdef", -3, 2, "ab", "ab", "ef"},
      {"abcdef", 4, 10, "ef", "abcdef", "abcdef"},
      {"abcdef", 6, 1, "", "a", "f"},
      {"abcdef", 9, 1, "", "a", "f"},
      {"abcdef", 1, -1, "", "", ""},
      {"abcdef", 0, 0x7FFFFFFF, "abcdef", "abcdef", "abcdef"},
      {"", 0, 3, "", "", ""},
  };
  // A negative first becomes 0 and keeps its count, so Mid(-3, 2) is "ab". A count past the end is
  // cut to what remains, so Mid(4, 10) is "ef". A start at or past the end, or a negative count,
  // gives an empty string.
  for (const auto& c : cases) {
    CString s(c.text);
    SCOPED_TRACE(std::string(c.text) + " first=" + std::to_string(c.first) + " count=" + std::to_string(c.count));
    EXPECT_STREQ(s.Mid(c.first, c.count), c.mid);
    EXPECT_STREQ(s.Left(c.count), c.left);
    EXPECT_STREQ(s.Right(c.count), c.right);
  }
  EXPECT_STREQ(CString("abcdef").Mid(4), "ef");
  EXPECT_STREQ(CString("abcdef").Mid(-1), "abcdef");
  EXPECT_STREQ(CString("abcdef").Mid(7), "");
}

TEST(CStringTest, TrimVariants) {
  struct Case {
    const char* text;
    // The targets are a set of characters, not a sequence: "+-" strips the leading "-+-" in full.
    // An empty set strips nothing.
    const char* targets;  // nullptr: white space
    const char* left;
    const char* right;
    const char* both;
  } cases[] = {
      {" \t\r\n x y \v\f", nullptr, "x y \v\f", " \t\r\n x y", "x y"},
      {"Spouse  ", nullptr, "Spouse  ", "Spouse", "Spouse"},
      {"   ", nullptr, "", "", ""},
      {"xxaxbxx", "x", "axbxx", "xxaxb", "axb"},
      {"-+-value+-", "+-", "value+-", "-+-value", "value"},
      {"abc", "", "abc", "abc", "abc"},
      // Bytes of multi-byte UTF-8 are never white space.
      {"\xC2\xA0"
       "a\xC2\xA0",
       nullptr,
       "\xC2\xA0"
       "a\xC2\xA0",
       "\xC2\xA0"
       "a\xC2\xA0",
       "\xC2\xA0"
       "a\xC2\xA0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Trimming changes the string itself, so each variant needs its own copy.
    CString left(c.text), right(c.text), both(c.text);
    if (c.targets == nullptr) {
      left.TrimLeft();
      right.TrimRight();
      both.Trim();
    } else {
      left.TrimLeft(c.targets);
      right.TrimRight(c.targets);
      both.Trim(c.targets);
    }
    EXPECT_STREQ(left, c.left);
    EXPECT_STREQ(right, c.right);
    EXPECT_STREQ(both, c.both);
  }
  CString s("..a..");
  EXPECT_STREQ(s.Trim('.'), "a");
}

TEST(CStringTest, FindVariants) {
  // The text has 11 bytes, with 'o' at 0, 6 and 8. A negative start counts as 0. Empty text is
  // found at a start of 11, the end, but not at 12. FindOneOf returns the earliest hit in the
  // text, so "wt" gives the 't' at 4 although 'w' is listed first.
  CString s("one two one");
  struct Case {
    int got;
    int want;
  } cases[] = {
      {s.Find('o'), 0},       {s.Find('o', 1), 6},      {s.Find('o', -5), 0},    {s.Find('z'), -1},
      {s.Find("one"), 0},     {s.Find("one", 1), 8},    {s.Find("one", 9), -1},  {s.Find("", 11), 11},
      {s.Find("", 12), -1},   {s.Find('e', 100), -1},   {s.ReverseFind('o'), 8}, {s.ReverseFind('z'), -1},
      {s.FindOneOf("wt"), 4}, {s.FindOneOf("xyz"), -1},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(CStringTest, FormatProducesOutputOfAnyLength) {
  std::string big(10000, 'x');
  CString s;
  // In %05.1f the width 5 includes the point, so 3.14159 becomes "003.1".
  s.Format("[%s] %d %05.1f %c", big.c_str(), -42, 3.14159, 'z');
  EXPECT_EQ(s.str(), "[" + big + "] -42 003.1 z");

  s.AppendFormat("|%s|", big.c_str());
  // Each copy of big has two delimiters around it, making 4, and " -42 003.1 z" adds 12, hence the
  // 16.
  EXPECT_EQ(s.GetLength(), static_cast<int>(2 * big.size() + 16));
  EXPECT_EQ(s.Right(3), CString("xx|"));

  s.Format("%s", "");
  EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringTest, ComparisonsAreByteComparisons) {
  // "é" (0xC3 0xA9) sorts after every ASCII letter as unsigned bytes.
  const CString e("\xC3\xA9"), z("z"), Z("Z");
  // 'z' is 0x7A and the first byte of e is 0xC3. Compared as signed char, 0xC3 would be negative
  // and the order would turn round.
  EXPECT_LT(z.Compare(e), 0);
  EXPECT_TRUE(z < e);
  EXPECT_TRUE(e > "z");
  EXPECT_TRUE("z" < e);
  EXPECT_TRUE(Z < z);
  EXPECT_EQ(z.CompareNoCase("Z"), 0);
  // Case folding touches ASCII only: É (0xC3 0x89) is not é.
  EXPECT_NE(e.CompareNoCase("\xC3\x89"), 0);
  // The result is exactly -1, 0 or 1 here, not a difference of bytes or lengths.
  EXPECT_EQ(CString("abc").Compare("abd"), -1);
  EXPECT_EQ(CString("abcd").Compare("abc"), 1);
  EXPECT_TRUE(CString("a") == "a");
  EXPECT_TRUE("a" != CString("b"));
  EXPECT_TRUE(CString("ab") <= CString("ab"));
  EXPECT_TRUE(CString("ab") >= "aa");
  // A null argument compares as an empty string.
  EXPECT_EQ(CString().Compare(nullptr), 0);
}

TEST(CStringTest, EmbeddedNulAndLengthInBytes) {
  // The explicit length keeps the NUL and the 'b' behind it.
  CString s("a\0b", 3);
  EXPECT_EQ(s.GetLength(), 3);
  EXPECT_EQ(s.GetAt(2), 'b');
  // An index equal to the length reads the terminating NUL.
  EXPECT_EQ(s[3], '\0');
  EXPECT_EQ(CString("\xC3\xA9t\xC3\xA9").GetLength(), 5);
  EXPECT_EQ(CString('-', 4), CString("----"));
  EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
  EXPECT_EQ(CString(std::string_view("view")), "view");
}

TEST(CStringTest, IndexingOutsideTheTextIsRefused) {
  CString s("ab");
  // The exceptions are thrown as pointers, so the expected type is a pointer too.
  EXPECT_THROW(s.GetAt(3), CInvalidArgException*);
  EXPECT_THROW(s.GetAt(-1), CInvalidArgException*);
  // Index 2 is the terminator's place, which SetAt refuses to overwrite.
  EXPECT_THROW(s.SetAt(2, 'x'), CInvalidArgException*);
  // -1 becomes the largest size_t, so this tests the upper bound, not a negative index.
  EXPECT_THROW(s[static_cast<size_t>(-1)], CInvalidArgException*);
  s.SetAt(1, 'z');
  EXPECT_EQ(s, "az");
}

TEST(CStringTest, EditingOperations) {
  CString s("a-b-c");
  EXPECT_EQ(s.Replace('-', '+'), 2);
  EXPECT_EQ(s, "a+b+c");
  EXPECT_EQ(s.Replace("+", "<>"), 2);
  EXPECT_EQ(s, "a<>b<>c");
  // An empty search text matches nowhere, so the string stays as it is and the count is 0.
  EXPECT_EQ(s.Replace("", "x"), 0);
  EXPECT_EQ(s.Replace("<>", ""), 2);
  EXPECT_EQ(s, "abc");
  EXPECT_EQ(s.Remove('b'), 1);
  EXPECT_EQ(s, "ac");
  // Insert returns the new length. A position past the end appends, and a negative one inserts at
  // the front.
  EXPECT_EQ(s.Insert(1, 'b'), 3);
  EXPECT_EQ(s.Insert(99, "de"), 5);
  EXPECT_EQ(s.Insert(-4, ">"), 6);
  EXPECT_EQ(s, ">abcde");
  // The argument points into the buffer that the insertion changes, so its 6 bytes have to survive
  // the move. They land after ">a", giving a length of 12.
  EXPECT_EQ(s.Insert(2, s.GetString()), 12);  // text from the string itself
  EXPECT_EQ(s, ">a>abcdebcde");
  // Delete returns the new length. Below, a count of 100 is cut to the end, a start past the end
  // removes nothing, and -2 counts as 0.
  EXPECT_EQ(s.Delete(1, 5), 7);
  EXPECT_EQ(s, ">debcde");
  EXPECT_EQ(s.Delete(5, 100), 5);
  EXPECT_EQ(s.Delete(10), 5);
  EXPECT_EQ(s.Delete(-2, 1), 4);
  EXPECT_EQ(s, "debc");

  EXPECT_EQ(CString("aBc\xC3\xA9").MakeUpper(), "ABC\xC3\xA9");
  EXPECT_EQ(CString("AbC").MakeLower(), "abc");
  // MakeReverse turns round whole UTF-8 characters and keeps the bytes inside each in order;
  // reversing bytes would leave invalid text.
  EXPECT_EQ(CString("ab\xC3\xA9"
                    "c")
                .MakeReverse(),
            "c\xC3\xA9"
            "ba");
  EXPECT_EQ(CString("\xE2\x82\xAC"
                    "1")
                .MakeReverse(),
            "1\xE2\x82\xAC");
  EXPECT_EQ(CString("12ab3").SpanIncluding("0123456789"), "12");
  EXPECT_EQ(CString("key=value").SpanExcluding("=;"), "key");
  EXPECT_EQ(CString("plain").SpanExcluding("=;"), "plain");

  CString t = "x";
  t += CString("y");
  t += "z";
  t += '!';
  EXPECT_EQ(t, "xyz!");
  EXPECT_EQ("<" + t + '>', "<xyz!>");
  EXPECT_EQ('[' + CString("a") + "]", "[a]");
}

TEST(CStringTest, BufferAccess) {
  CString s("abc");
  // The argument is the room asked for. While the caller writes into the buffer the string's
  // length is out of date, and ReleaseBuffer sets it again from the first NUL.
  char* p = s.GetBuffer(20);
  std::strcpy(p, "longer text");
  s.ReleaseBuffer();
  EXPECT_EQ(s, "longer text");

  // Asking for 0 keeps the present text, so a NUL at index 2 cuts "longer text" to "lo".
  p = s.GetBuffer(0);
  p[2] = '\0';
  s.ReleaseBuffer();
  EXPECT_EQ(s, "lo");

  // No NUL is written here, so the length has to be passed: ReleaseBuffer(3) keeps "wxy" of the
  // four bytes.
  p = s.GetBufferSetLength(4);
  std::memcpy(p, "wxyz", 4);
  s.ReleaseBuffer(3);
  EXPECT_EQ(s, "wxy");
}

}  // namespace
