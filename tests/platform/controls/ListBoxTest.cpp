/*
 * Fills list boxes with names and checks selection, searching, item changes, sorting, scrolling
 * and sizing. Most tests share a helper that adds the same 15 names in array order, so the
 * expected numbers are indexes into that array. Counting the notifications sent under one control
 * id tells user input, which the parent hears about, from selection messages, which it does not.
 */
#include "ControlsFixture.h"

namespace kel::test {
namespace {

constexpr int kId = 30;
// The order matters, as tests name items by index. The search cases also need the mixed case and
// the pairs with a common first letter, such as Grape and Guava at 7 and 8 or Lemon and Lime at 10
// and 11.
const char* const kFruit[] = {"Apple", "banana", "Blueberry", "cherry", "Date",  "Elder", "Fig",  "Grape",
                              "Guava", "kiwi",   "Lemon",     "Lime",   "Mango", "Nut",   "Olive"};

class ListBoxTest : public ControlsTest {
 protected:
  // LBS_NOINTEGRALHEIGHT keeps the height as given; at 66 pixels five rows show, which the paging
  // and visibility checks rely on.
  HWND MakeList(DWORD style = LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, int height = 66) {
    HWND list = Create(WC_LISTBOX, "", style, 10, 10, 120, height, kId);
    for (const char* item : kFruit) ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    return list;
  }
  static LRESULT Cur(HWND list) { return ::SendMessage(list, LB_GETCURSEL, 0, 0); }
};

// Keys on a list of 15 items showing 5; the selection and LBN_SELCHANGEs.
struct KeyCase {
  const char* name;
  // -1 starts with no selection.
  int initial;
  const char* script;
  int expected;
  int changes;
};

class ListBoxKeys : public ListBoxTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ListBoxKeys, MoveTheSelection) {
  const KeyCase& c = GetParam();
  HWND list = MakeList();
  ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(c.initial), 0);
  ::SetFocus(list);
  Run(c.script);
  EXPECT_EQ(Cur(list), c.expected);
  EXPECT_EQ(CountOf(kId, LBN_SELCHANGE), c.changes);
  // Five rows show, so the visible indexes run from top to top + 4.
  const LRESULT top = ::SendMessage(list, LB_GETTOPINDEX, 0, 0);
  EXPECT_LE(top, c.expected);
  EXPECT_GT(top + 5, c.expected);  // the selection is in view
}

// A page is four items here, one less than the rows shown: 0 to 4, and 12 to 8. UpStopsAtTheTop
// counts one change because the later two keys have nowhere to go. LettersFormAPrefix counts two:
// l finds Lemon at 10, then "li" finds Lime at 11.
INSTANTIATE_TEST_SUITE_P(Table, ListBoxKeys,
                         ::testing::Values(KeyCase{"DownFromNothing", -1, "Down", 0, 1},
                                           KeyCase{"Down", 3, "Down Down", 5, 2},
                                           KeyCase{"UpStopsAtTheTop", 1, "Up Up Up", 0, 1},
                                           KeyCase{"End", 0, "End", 14, 1}, KeyCase{"Home", 9, "Home", 0, 1},
                                           KeyCase{"PageDown", 0, "PgDn", 4, 1}, KeyCase{"PageUp", 12, "PgUp", 8, 1},
                                           KeyCase{"TypeAheadFindsTheFirstMatch", 0, "type:g", 7, 1},
                                           KeyCase{"TypeAheadIgnoresCase", 0, "type:K", 9, 1},
                                           KeyCase{"SameLetterStepsOn", 0, "type:g type:g", 8, 2},
                                           KeyCase{"SameLetterWrapsRound", 8, "type:g", 7, 1},
                                           KeyCase{"LettersFormAPrefix", 0, "type:li", 11, 2},
                                           KeyCase{"NoMatchKeepsTheSelection", 2, "type:z", 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, TypeAheadPrefixExpires) {
  HWND list = MakeList();
  ::SetFocus(list);
  m_headless->Type("l");
  EXPECT_EQ(Cur(list), 10);
  // Without the wait the prefix would be "lm", which matches nothing and would leave the selection
  // at 10.
  m_headless->Advance(1500);
  m_headless->Type("m");  // a new prefix, not "lm"
  EXPECT_EQ(Cur(list), 12);
}

TEST_F(ListBoxTest, FindAndSelectStrings) {
  HWND list = MakeList();
  // The search begins behind the index in after, and -1 starts it at the top. From 1, "b" finds
  // Blueberry at 2; from 2 it runs off the end and comes back to banana at 1. Only LB_SELECTSTRING
  // moves the selection.
  struct Case {
    UINT message;
    int after;
    const char* text;
    LRESULT expected;
  };
  const Case cases[] = {
      {LB_FINDSTRING, -1, "b", 1},          {LB_FINDSTRING, 1, "b", 2},
      {LB_FINDSTRING, 2, "B", 1},  // wraps
      {LB_FINDSTRING, -1, "xyz", LB_ERR},   {LB_FINDSTRING, -1, "", LB_ERR},
      {LB_FINDSTRINGEXACT, -1, "lime", 11}, {LB_FINDSTRINGEXACT, -1, "Lim", LB_ERR},
      {LB_SELECTSTRING, -1, "gu", 8},
  };
  for (const Case& c : cases)
    EXPECT_EQ(::SendMessage(list, c.message, static_cast<WPARAM>(c.after), reinterpret_cast<LPARAM>(c.text)),
              c.expected)
        << c.message << " " << c.text << " after " << c.after;
  EXPECT_EQ(Cur(list), 8);
  EXPECT_EQ(CountOf(kId, LBN_SELCHANGE), 0);  // programs are not told
}

TEST_F(ListBoxTest, ItemsInsertDeleteAndKeepTheSelection) {
  HWND list = MakeList();
  ::SendMessage(list, LB_SETCURSEL, 3, 0);
  // The selection stays with its item, cherry: an insertion above moves it from 3 to 4, and
  // deleting Apple moves it back to 3. Deleting cherry itself leaves nothing selected. The
  // deletions return the number of items left.
  EXPECT_EQ(::SendMessage(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("Aardvark")), 0);
  EXPECT_EQ(Cur(list), 4);
  EXPECT_EQ(::SendMessage(list, LB_DELETESTRING, 1, 0), 15);
  EXPECT_EQ(Cur(list), 3);
  EXPECT_EQ(::SendMessage(list, LB_DELETESTRING, 3, 0), 14);
  EXPECT_EQ(Cur(list), LB_ERR);
  EXPECT_EQ(::SendMessage(list, LB_DELETESTRING, 99, 0), LB_ERR);
  char text[32] = {};
  EXPECT_EQ(::SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text)), 8);
  EXPECT_STREQ(text, "Aardvark");
  // Fourteen items remain, so 13 is the last, "Olive", and 14 is one too far.
  EXPECT_EQ(::SendMessage(list, LB_GETTEXTLEN, 13, 0), 5);
  EXPECT_EQ(::SendMessage(list, LB_GETTEXTLEN, 14, 0), LB_ERR);
  // LB_ERR is the normal answer when -1 clears the selection, not a failure.
  EXPECT_EQ(::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
  ::SendMessage(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(::SendMessage(list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxTest, SortedListOrdersWithoutCase) {
  HWND list = Create(WC_LISTBOX, "", LBS_SORT, 10, 10, 100, 80, kId);
  for (const char* item : {"pear", "Apple", "banana", "apple"})
    ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  std::vector<std::string> items;
  for (int i = 0; i < 4; ++i) {
    char text[16] = {};
    ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  // "Apple" and "apple" are equal without case and come out here in the order they were added.
  EXPECT_EQ(items, (std::vector<std::string>{"Apple", "apple", "banana", "pear"}));
}

TEST_F(ListBoxTest, MouseSelectsAndDoubleClickNotifies) {
  HWND list = MakeList();
  const int h = static_cast<int>(::SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
  // Three pixels into the third row, which has index 2.
  m_headless->Click(list, 20, 2 * h + 3);
  EXPECT_EQ(::GetFocus(), list);
  EXPECT_EQ(Cur(list), 2);
  m_headless->DoubleClick(list, 20, 3 * h + 3);
  EXPECT_EQ(Cur(list), 3);
  EXPECT_EQ(CountOf(kId, LBN_DBLCLK), 1);
  // One for the click and one for the double click, which moves from 2 to 3 but reports that
  // change once.
  EXPECT_EQ(CountOf(kId, LBN_SELCHANGE), 2);
}

TEST_F(ListBoxTest, ScrollBarShowsOnlyWhenItemsOverflow) {
  HWND list = Create(WC_LISTBOX, "", WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 10, 10, 120, 66, kId);
  RECT client{};
  ::GetClientRect(list, &client);
  EXPECT_EQ(client.right, 120);  // a few items: no bar
  for (const char* item : kFruit) ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  ::GetClientRect(list, &client);
  EXPECT_EQ(client.right, 120 - ::GetSystemMetrics(SM_CXVSCROLL));
  SCROLLINFO si{sizeof si, SIF_ALL};
  ASSERT_TRUE(::GetScrollInfo(list, SB_VERT, &si));
  EXPECT_EQ(si.nMax, 14);
  EXPECT_EQ(si.nPage, 5u);
  ::SetFocus(list);
  // One notch towards the user moves the list by three rows.
  m_headless->Wheel(list, 10, 10, -120);
  EXPECT_EQ(::SendMessage(list, LB_GETTOPINDEX, 0, 0), 3);
}

TEST_F(ListBoxTest, IntegralHeightShowsWholeItems) {
  HWND list = Create(WC_LISTBOX, "", 0, 10, 10, 120, 70, kId);
  const LRESULT h = ::SendMessage(list, LB_GETITEMHEIGHT, 0, 0);
  RECT client{};
  ::GetClientRect(list, &client);
  EXPECT_EQ(client.bottom % h, 0);
  // Less than one row may be lost in rounding the 70 pixels down to whole rows.
  EXPECT_GT(client.bottom, 70 - h);
}

}  // namespace
}  // namespace kel::test
