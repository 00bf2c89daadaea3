/*
 * Exercises combo boxes of the three types with keys, mouse and messages, and checks the
 * selection, the field's text, the dropped list and the CBN_ codes the parent received. Nearly
 * every test starts from MakeCombo, which gives the same five items, so the expected indices refer
 * to that one list. The dropped list is a window of its own, found by its place on the screen,
 * which works only while it is open. Changes made by message are expected to be silent, while
 * those made by a user are notified.
 */
#include "ControlsFixture.h"

namespace kel::test {
namespace {

constexpr int kId = 40;
// The trailing blanks are part of the items, and the tests expect them back unchanged in the
// field.
const char* const kPeople[] = {"Taxpayer", "Spouse  ", "Joint   ", "Dependent", "Other"};

class ComboBoxTest : public ControlsTest {
 protected:
  // The height of 120 covers the field and its list together. The items are added in the order of
  // kPeople, so an index in a test is an index into that array; nothing is selected yet.
  HWND MakeCombo(DWORD type, int x = 10, int y = 10) {
    HWND combo = Create(WC_COMBOBOX, "", type | WS_VSCROLL | CBS_AUTOHSCROLL, x, y, 120, 120, kId);
    for (const char* item : kPeople) ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    return combo;
  }
  // The field is a child of the combo box with a fixed id; GetDlgItem gives null when there is no
  // such child.
  static HWND EditOf(HWND combo) { return ::GetDlgItem(combo, IDC_COMBOEDIT); }
  static LRESULT Cur(HWND combo) { return ::SendMessage(combo, CB_GETCURSEL, 0, 0); }
  static bool Dropped(HWND combo) { return ::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != FALSE; }
  // The pop-up list: the visible window whose owner is the combo box.
  static HWND DroppedList(HWND combo) {
    RECT rc{};
    ::SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rc));
    // A point five pixels inside the list's corner, in screen coordinates as WindowFromPoint wants
    // them. With the list closed this would return whatever window happens to lie there.
    POINT p{rc.left + 5, rc.top + 5};
    return ::WindowFromPoint(p);
  }
};

TEST_F(ComboBoxTest, DropDownHasAnEditFieldAndAFieldHighWindow) {
  HWND combo = MakeCombo(CBS_DROPDOWN);
  HWND edit = EditOf(combo);
  ASSERT_NE(edit, nullptr);
  char cls[16] = {};
  ::GetClassName(edit, cls, sizeof cls);
  EXPECT_STREQ(cls, WC_EDIT);
  RECT window{};
  ::GetWindowRect(combo, &window);
  EXPECT_LT(window.bottom - window.top, 40);  // the rest of the 120 pixels is the list's
  // MakeCombo asks for WS_VSCROLL, but the combo box window itself must not keep it.
  EXPECT_EQ(::GetWindowLongPtr(combo, GWL_STYLE) & WS_VSCROLL, 0);
  EXPECT_EQ(::SendMessage(combo, CB_GETCOUNT, 0, 0), 5);
}

// Alt+Down opens the list; a click on an item selects it, fills the field and
// closes the list.
TEST_F(ComboBoxTest, AltDownOpensAndTheMouseSelects) {
  HWND combo = MakeCombo(CBS_DROPDOWN);
  ::SetFocus(combo);
  // Focus given to the combo box is passed on to its field.
  EXPECT_EQ(::GetFocus(), EditOf(combo));
  Press("alt+Down");
  // Stops the test here if the list is not open, because DroppedList would then pick up some other
  // window.
  ASSERT_TRUE(Dropped(combo));
  HWND list = DroppedList(combo);
  ASSERT_NE(list, nullptr);
  RECT listRect{}, comboRect{};
  ::GetWindowRect(list, &listRect);
  ::GetWindowRect(combo, &comboRect);
  EXPECT_EQ(listRect.top, comboRect.bottom);  // below the field
  // Rows are h pixels high, so y = 2 * h + 3 falls three pixels into the third row, which is index
  // 2. With h = 13 that is y = 29, in the row from 26 to 38.
  const int h = static_cast<int>(::SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
  m_headless->MouseMove(list, 10, 2 * h + 3);
  m_headless->Click(list, 10, 2 * h + 3);
  EXPECT_FALSE(Dropped(combo));
  EXPECT_EQ(Cur(combo), 2);
  EXPECT_EQ(Text(EditOf(combo)), "Joint   ");
  // The complete sequence in order, from the focus to the closing: the change of selection comes
  // before its confirmation, and the list closes last.
  EXPECT_EQ(CodesFrom(kId), (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
}

// Keys on a closed and on an open list: selection, dropped state, and the
// notifications.
struct KeyCase {
  const char* name;
  DWORD type;
  // The index set before the keys are sent; -1 means that nothing is selected.
  int initial;
  // Steps for Run: key names separated by blanks, or "type:" followed by characters.
  const char* script;
  int expected;
  bool dropped;
  // Counts only changes made by the keys, as setting the initial selection by message sends no
  // CBN_SELCHANGE.
  int selChanges;
};

class ComboBoxKeys : public ComboBoxTest, public ::testing::WithParamInterface<KeyCase> {};

// Sets the starting selection, gives the focus, runs the script, and compares the selection, the
// dropped state and the number of notices with the table row.
TEST_P(ComboBoxKeys, ChangeTheSelection) {
  const KeyCase& c = GetParam();
  HWND combo = MakeCombo(c.type);
  ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(c.initial), 0);
  ::SetFocus(combo);
  Run(c.script);
  EXPECT_EQ(Cur(combo), c.expected);
  EXPECT_EQ(Dropped(combo), c.dropped);
  EXPECT_EQ(CountOf(kId, CBN_SELCHANGE), c.selChanges);
  // With nothing selected there is no item whose text could be compared.
  if (c.expected >= 0) {
    char item[32] = {};
    ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(c.expected), reinterpret_cast<LPARAM>(item));
    EXPECT_EQ(Text(combo), item);  // the field follows the selection
  }
}

// In UpAndDownWhileClosed the selection runs 2, 3, 4, 3 and each step is notified, hence three. At
// the last item another Down changes nothing, so it sends nothing either. Typing "j" picks "Joint
// ", index 2.
INSTANTIATE_TEST_SUITE_P(
    Table, ComboBoxKeys,
    ::testing::Values(KeyCase{"DownSelectsTheFirst", CBS_DROPDOWN, -1, "Down", 0, false, 1},
                      KeyCase{"UpAndDownWhileClosed", CBS_DROPDOWN, 2, "Down Down Up", 3, false, 3},
                      KeyCase{"DownStopsAtTheEnd", CBS_DROPDOWN, 4, "Down", 4, false, 0},
                      KeyCase{"F4Opens", CBS_DROPDOWN, 1, "F4", 1, true, 0},
                      KeyCase{"F4Closes", CBS_DROPDOWN, 1, "F4 F4", 1, false, 0},
                      KeyCase{"AltUpCloses", CBS_DROPDOWN, 1, "alt+Down alt+Up", 1, false, 0},
                      KeyCase{"DownWhileOpenSelects", CBS_DROPDOWN, 1, "F4 Down Return", 2, false, 1},
                      KeyCase{"EscapeCloses", CBS_DROPDOWN, 1, "F4 Escape", 1, false, 0},
                      KeyCase{"SimpleListDown", CBS_SIMPLE, 0, "Down Down", 2, false, 2},
                      KeyCase{"SimpleListHasNoDrop", CBS_SIMPLE, 0, "F4", 0, false, 0},
                      KeyCase{"DropListTypeAhead", CBS_DROPDOWNLIST, 0, "type:j", 2, false, 1},
                      KeyCase{"DropListEnd", CBS_DROPDOWNLIST, 0, "End", 4, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboBoxTest, ClickingOutsideCloses) {
  HWND combo = MakeCombo(CBS_DROPDOWN);
  ::SendMessage(combo, CB_SETCURSEL, 1, 0);
  ::SetFocus(combo);
  RECT button{};
  ::GetClientRect(combo, &button);
  m_headless->Click(combo, button.right - 5, button.bottom / 2);  // the button
  ASSERT_TRUE(Dropped(combo));
  // A point on the parent, well clear of the combo box and its list near the upper left.
  m_headless->Click(m_parent, 300, 200);
  EXPECT_FALSE(Dropped(combo));
  EXPECT_EQ(Cur(combo), 1);
  // Closing this way counts as cancelling: the selection stays at 1 and the list is reported
  // closed once.
  EXPECT_EQ(CountOf(kId, CBN_SELENDCANCEL), 1);
  EXPECT_EQ(CountOf(kId, CBN_CLOSEUP), 1);
}

// A field moved or resized while its list is dropped takes the list along;
// a field hidden closes it.
TEST_F(ComboBoxTest, DroppedListFollowsItsFieldAndClosesWhenItIsHidden) {
  HWND combo = MakeCombo(CBS_DROPDOWN);
  ::SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  // The handle is taken before the move and used to the end of the test; once the list is hidden,
  // looking it up by position would find another window.
  HWND list = DroppedList(combo);
  ASSERT_NE(list, nullptr);
  ::MoveWindow(combo, 40, 70, 150, 120, TRUE);
  RECT placed{}, window{};
  ::GetWindowRect(list, &placed);
  ::GetWindowRect(combo, &window);
  EXPECT_EQ(placed.left, window.left);
  EXPECT_EQ(placed.top, window.bottom);
  // The width follows the field's new 150 pixels in place of the 120 it was made with.
  EXPECT_EQ(placed.right - placed.left, 150);

  ::ShowWindow(combo, SW_HIDE);
  EXPECT_FALSE(Dropped(combo));
  EXPECT_FALSE(::IsWindowVisible(list));
  EXPECT_EQ(CountOf(kId, CBN_SELENDCANCEL), 1);
}

TEST_F(ComboBoxTest, ListDropsAboveWithoutRoomBelow) {
  // The parent is moved to the last 60 pixels of the screen, so the combo box at y = 10 has only
  // 50 pixels from its own top to the bottom edge, too few for the field and its list.
  RECT desktop{};
  ::GetWindowRect(::GetDesktopWindow(), &desktop);
  ::MoveWindow(m_parent, 100, desktop.bottom - 60, 320, 60, TRUE);
  HWND combo = MakeCombo(CBS_DROPDOWN);
  ::SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  RECT list{}, window{};
  ::SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
  ::GetWindowRect(combo, &window);
  EXPECT_EQ(list.bottom, window.top);
  ::SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(ComboBoxTest, SelectStringMatchesPrefixesWithoutCase) {
  HWND combo = MakeCombo(CBS_DROPDOWN);
  struct Case {
    // The search begins with the item following this index; -1 begins at the top.
    int after;
    const char* text;
    LRESULT expected;
  };
  // The last case starts after index 0, finds no "t" among the later items, and wraps round to
  // "Taxpayer" at 0.
  const Case cases[] = {{-1, "sp", 1}, {-1, "SPOUSE", 1}, {1, "", CB_ERR}, {-1, "Zed", CB_ERR}, {0, "t", 0}};
  for (const Case& c : cases) {
    ::SendMessage(combo, CB_SETCURSEL, 3, 0);
    EXPECT_EQ(::SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(c.after), reinterpret_cast<LPARAM>(c.text)),
              c.expected)
        << c.text;
    // Each pass starts again from selection 3, which no case expects as a result, so a selection
    // left alone can be told from one that was made.
    EXPECT_EQ(Cur(combo), c.expected == CB_ERR ? 3 : c.expected) << c.text;  // no match: as it was
  }
  // Clearing the selection returns CB_ERR although it works, so the empty field is checked as
  // well.
  EXPECT_EQ(::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
  EXPECT_EQ(Text(EditOf(combo)), "");
  EXPECT_EQ(CountOf(kId, CBN_SELCHANGE), 0);
}

TEST_F(ComboBoxTest, TypingInTheFieldNotifiesEditChange) {
  HWND combo = MakeCombo(CBS_DROPDOWN);
  ::SetFocus(combo);
  m_headless->Type("Jo");
  EXPECT_EQ(Text(combo), "Jo");
  // One notice of each kind for every character typed, and so two for "Jo".
  EXPECT_EQ(CountOf(kId, CBN_EDITCHANGE), 2);
  EXPECT_EQ(CountOf(kId, CBN_EDITUPDATE), 2);
  ::SendMessage(combo, CB_SETCURSEL, 0, 0);  // the field follows, silently
  EXPECT_EQ(CountOf(kId, CBN_EDITCHANGE), 2);
}

// The field's and the list's WM_CTLCOLOR* go to the combo box, which passes
// them to its parent.
TEST_F(ComboBoxTest, FieldAndListAskTheComboBoxForColours) {
  // Static, because the replacement window procedure must be a lambda without captures to convert
  // to a plain function pointer. The list outlives the test and is therefore cleared first.
  static std::vector<HWND> askedBy;
  static WNDPROC comboProc = nullptr;
  askedBy.clear();
  HWND combo = MakeCombo(CBS_DROPDOWN);
  comboProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(
      combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        // For these messages lParam holds the window that asks, which tells the field and the list
        // apart.
        if (m == WM_CTLCOLOREDIT || m == WM_CTLCOLORLISTBOX) askedBy.push_back(reinterpret_cast<HWND>(l));
        // Passing the message on is what lets it reach the parent, whose yellow brush is checked
        // in the pixels below.
        return ::CallWindowProc(comboProc, h, m, w, l);
      })));
  HBRUSH yellow = ::CreateSolidBrush(RGB(255, 255, 200));
  s_brush = yellow;
  ::InvalidateRect(EditOf(combo), nullptr, TRUE);
  ::SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  m_headless->Pump();
  HWND list = DroppedList(combo);
  EXPECT_NE(std::find(askedBy.begin(), askedBy.end(), EditOf(combo)), askedBy.end());
  EXPECT_NE(std::find(askedBy.begin(), askedBy.end(), list), askedBy.end());
  RECT listRect{};
  ::GetClientRect(list, &listRect);
  // The lower right corner of the list and a spot near the top edge of the empty field, both away
  // from any text, so they show the bare brush.
  EXPECT_EQ(m_headless->ClientPixel(list, listRect.right - 2, listRect.bottom - 2), RGB(255, 255, 200));
  EXPECT_EQ(m_headless->ClientPixel(EditOf(combo), 40, 2), RGB(255, 255, 200));
  ::SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
  ::DestroyWindow(combo);
  ::DeleteObject(yellow);
}

// A subclass of the field that eats every character leaves the list to the
// keys: nothing can be typed, Down still selects.
TEST_F(ComboBoxTest, FieldSubclassSwallowingCharactersKeepsTheListWorking) {
  static WNDPROC editProc = nullptr;
  HWND combo = MakeCombo(CBS_DROPDOWN);
  HWND edit = EditOf(combo);
  editProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(
      edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        // Only WM_CHAR is swallowed. Key-down messages go on to the original procedure, so the
        // arrow keys still work.
        if (m == WM_CHAR) return 0;
        return ::CallWindowProc(editProc, h, m, w, l);
      })));
  ::SetFocus(combo);
  m_headless->Type("xyz");
  EXPECT_EQ(Text(combo), "");
  // Starting from no selection, the first Down gives index 0 and the second index 1.
  Run("Down Down");
  EXPECT_EQ(Cur(combo), 1);
  EXPECT_EQ(Text(combo), "Spouse  ");
  Press("alt+Down");
  EXPECT_TRUE(Dropped(combo));
  Press("Return");
  EXPECT_FALSE(Dropped(combo));
}

TEST_F(ComboBoxTest, SimpleListClickSelects) {
  HWND combo = MakeCombo(CBS_SIMPLE);
  // The list of this type is a child window, so it is found by walking the children and stepping
  // past the field.
  HWND list = ::GetWindow(combo, GW_CHILD);
  while (list && list == EditOf(combo)) list = ::GetWindow(list, GW_HWNDNEXT);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(::IsWindowVisible(list));
  const int h = static_cast<int>(::SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
  // Two pixels into the fourth row, which is index 3.
  m_headless->Click(list, 10, 3 * h + 2);
  EXPECT_EQ(Cur(combo), 3);
  EXPECT_EQ(Text(combo), "Dependent");
  EXPECT_EQ(CountOf(kId, CBN_SELCHANGE), 1);
}

TEST_F(ComboBoxTest, FocusLeavingClosesTheList) {
  // Has its own id, so its notifications are not counted with those of the combo box, and stands
  // to the right, clear of it.
  HWND other = Create(WC_EDIT, "", 0, 200, 10, 60, 20, 99);
  HWND combo = MakeCombo(CBS_DROPDOWN);
  ::SetFocus(combo);
  Press("F4");
  ASSERT_TRUE(Dropped(combo));
  ::SetFocus(other);
  EXPECT_FALSE(Dropped(combo));
  // The focus was on the inner field, yet the parent hears of its loss once, from the combo box.
  EXPECT_EQ(CountOf(kId, CBN_KILLFOCUS), 1);
}

}  // namespace
}  // namespace kel::test
