// The ten built-in drop lists: each one's button, caption and items, to the
// last blank; and the "\r\n" item text that carries items between dialogs.
#include "designtime/BuiltInLists.h"
#include "designtime/ItemsText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kel::test {
namespace {

// FNV-1a over the list's item text: any changed, lost or moved character,
// blank or not, changes it.
std::uint64_t Fingerprint(const CString& text) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (int i = 0; i < text.GetLength(); ++i) {
    // The cast matters where char is signed: a character above 127 would otherwise be
    // sign-extended and change the upper bytes of the hash as well.
    h ^= static_cast<unsigned char>(text[i]);
    h *= 0x100000001b3ULL;
  }
  return h;
}

struct ListCase {
  int button;
  const char* caption;
  std::size_t count;
  std::size_t itemLength;  // 0: the lengths vary
  const char* first;
  const char* last;
  std::uint64_t fingerprint;
};

// The entries stand in the order of BuiltInLists(), not of the button ids, because the test pairs
// the two by index. Each fingerprint covers the joined text, line ends included, so any wanted
// change to an item needs a new value here.
const ListCase kListCases[] = {
    {217, "Taxpayer/Spouse", 3, 8, "Taxpayer", "Joint   ", 0xb65b1885c3cb760fULL},
    {214, "States", 55, 0, "AL", "FPO", 0x0a144c73036ae3b3ULL},
    {215, "Countries", 74, 20, "Algeria             ", "Various             ", 0x0c77a57efba7d5d2ULL},
    {216, "Currency", 57, 19, "Argentina Peso - A ", "Vietnam - VND      ", 0xa5b28f723854f849ULL},
    {218, "Localities", 5, 13, "Detroit      ", "Other        ", 0x6c67f5cb4c63b0c7ULL},
    {219, "Box13 Codes", 9, 1, "D", "T", 0xd1fb626da9ed04a5ULL},
    {220, "Dividends", 3, 10, "Regular   ", "US Govt.  ", 0xbd113056247fe96fULL},
    {221, "Yes or No", 2, 3, "Yes", "No ", 0x18453b41227308e3ULL},
    {222, "Keogh", 3, 15, "Defined Contrib", "Profit Sharing ", 0x46b8f0fdb78d9b66ULL},
    {223, "Short/Long Term Invst", 6, 15, "Inherited @ 20%", "Dates Entered  ", 0x8f4e734b69899c51ULL},
};

TEST(BuiltInListsTest, EachListHoldsItsItemsInOrderWithTheirBlanks) {
  const auto lists = BuiltInLists();
  // This has to stop the test on a mismatch, since the loop indexes kListCases with positions from
  // the other list.
  ASSERT_EQ(lists.size(), std::size(kListCases));
  for (std::size_t i = 0; i < lists.size(); ++i) {
    const BuiltInList& list = lists[i];
    const ListCase& c = kListCases[i];
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(list.nButtonId, c.button);
    EXPECT_STREQ(list.caption, c.caption);
    ASSERT_EQ(list.items.size(), c.count);
    EXPECT_STREQ(list.items.front(), c.first);
    EXPECT_STREQ(list.items.back(), c.last);
    if (c.itemLength != 0) {
      for (const char* item : list.items) EXPECT_EQ(std::string(item).size(), c.itemLength) << '"' << item << '"';
    }
    EXPECT_EQ(Fingerprint(JoinItems(list.items)), c.fingerprint);
    // The addresses are compared: the lookup must return the very entry of the table, not an equal
    // copy.
    EXPECT_EQ(FindBuiltInList(c.button), &list);
  }
  // The ids run from 214 to 223, so these two lie just outside at either end.
  EXPECT_EQ(FindBuiltInList(213), nullptr);
  EXPECT_EQ(FindBuiltInList(224), nullptr);
}

TEST(BuiltInListsTest, ItemsThatAreEasyToGetWrongAreKeptAsWritten) {
  // The lookup result is used without a null check, so only ids of existing lists may be passed.
  // The items are copied into strings so that == compares text, not pointers.
  const auto items = [](int button) {
    const auto span = FindBuiltInList(button)->items;
    return std::vector<std::string>(span.begin(), span.end());
  };
  const auto has = [](const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  };
  std::vector<std::string> longStates;
  for (const std::string& s : items(214))
    if (s.size() != 2) longStates.push_back(s);
  EXPECT_EQ(longStates, (std::vector<std::string>{"Guam", "Puerto Rico", "APO", "FPO"}));
  EXPECT_TRUE(has(items(215), "Cost  Rica          "));
  EXPECT_TRUE(has(items(215), "Netherlands Antilles"));
  EXPECT_TRUE(has(items(216), "Venzuela - Bolivar "));
  EXPECT_TRUE(has(items(216), "Colombia -Col$     "));
  EXPECT_TRUE(has(items(216), "Korea,South - Won  "));
  EXPECT_TRUE(has(items(216), "Dominican Rep - DR$"));
  EXPECT_EQ(items(219), (std::vector<std::string>{"D", "E", "F", "G", "H", "P", "R", "S", "T"}));
}

// Some lists are known by their whole first item, others by its beginning: "Dog" counts as Box13
// Codes for its D alone. The longer names starting with D must therefore be tried earlier.
// "Algeria" is not taken for States because its second letter is small. -1 means that no list
// fits.
TEST(BuiltInListsTest, RecognitionTriesTheListsInItsOwnOrder) {
  const struct {
    const char* firstLine;
    int button;
  } cases[] = {
      {"AL", 214},
      {"ALABAMA", 214},  // any capitals AL
      {"Algeria             ", 215},
      {"Detroit      ", 218},    // before the single D of Box13 Codes
      {"Defined Contrib", 222},  // likewise
      {"Taxpayer", 217},
      {"Dog", 219},
      {"Yes", 221},
      {"yes", -1},
      {"Regular   ", 220},
      {"Regular", -1},  // the blanks are part of the first item
      {"Inherited @ 20%", 223},
      {"Argentina Peso - A ", 216},
      {"", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(RecognizeBuiltInList(c.firstLine), c.button) << '"' << c.firstLine << '"';
}

// An item counts only once its line end is reached, so "A\r\nB" gives just A. Only lines of no
// length are dropped; a line holding one blank is kept as an item.
TEST(ItemsTextTest, SplitTakesEveryLineEndedByAnyLineEndAndDropsEmptyOnes) {
  const struct {
    const char* text;
    std::vector<std::string> items;
  } cases[] = {
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\r\n\r\n\r\nB\r\n", {"A", "B"}},
      {"A\r\nB", {"A"}},  // text after the last line end is no item
      {"  x  \r\nNo \r\n", {"  x  ", "No "}},
      {"one\ntwo\r\n", {"one", "two"}},  // a line feed alone ends a line too
      {"A\nB\n", {"A", "B"}},
      {"A\n\nB\n \n", {"A", "B", " "}},
      {"A\rB\r\r\nC\n", {"A", "B", "C"}},  // and so does a lone carriage return
      {"A\nB", {"A"}},
      {"\r\n", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    CStringArray items;
    // An entry from before the call must be gone afterwards: SplitItems replaces the array's
    // contents and does not append to them.
    items.Add("stale");
    SplitItems(c.text, items);
    std::vector<std::string> got;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) got.emplace_back(items[i].GetString());
    EXPECT_EQ(got, c.items) << '"' << c.text << '"';
  }
  CStringArray items;
  SplitItems("Spouse  \r\nJoint   \r\n", items);
  // Joining ends every item with "\r\n", the last one too. Without that final line end the last
  // item would be lost when the text is split again.
  EXPECT_EQ(JoinItems(items), "Spouse  \r\nJoint   \r\n");
}

}  // namespace
}  // namespace kel::test
