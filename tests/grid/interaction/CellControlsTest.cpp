// Check-box and drop-list cells: making their controls, their values, the
// keys that hand the focus back, following the scroll, colours and the look.
#include "grid/interaction/CellsTestSupport.h"

#include "support/Golden.h"

#include <platform/Gdi.h>

#include <string>
#include <vector>

using gridtest::CellsTest;
using gridtest::kBodyBack;
using gridtest::Notification;
using gridtest::Notifications;

namespace {

constexpr int kRowHeight = 20;
constexpr int kColWidth = 90;
constexpr int kCheckCol = 2;
constexpr int kListCol = 3;

// The order matters to the tests below. "Spouse  " stands before "Spouse", so a search that cuts
// trailing blanks stops at it; "spouse" follows "Joint", so one Down key from "Joint" lands on it;
// and the empty item precedes the one of blanks, to tell the two apart.
const std::vector<const char*> kItems = {"", "   ", "Taxpayer", "Spouse  ", "Joint", "spouse", "Spouse"};

// A set-up's drop-list items (CStringArray cannot be returned).
struct Items : CStringArray {
  explicit Items(const std::vector<const char*>& texts = kItems) {
    for (const char* text : texts) Add(text);
  }
};

// Column 0 and row 0 are headings, so the controls start at row 1. Check and List go through a
// dynamic_cast and give null when the cell has no control or one of the other kind.
class CellControlsTest : public CellsTest {
 protected:
  // Column 1 holds text, column 2 check boxes, column 3 drop lists, each
  // made for rows 1 to rows - 1 as the control's set-up makes them.
  CGridCtrl& MakeControlGrid(int rows, int clientHeight = 150, int checkWidth = kColWidth,
                             const std::vector<const char*>& listItems = kItems) {
    CGridCtrl& grid = MakeCellsGrid(rows, 4, kRowHeight, kColWidth, 400, clientHeight);
    // The width is set before any control is made, because a control is placed over its cell's box
    // as that box is at the time.
    grid.SetWidthOfColumn(kCheckCol, checkWidth);
    grid.RecalcScrollBars();
    // The array dies when this function returns, while tests go on reading the lists, so the items
    // must be taken over during MakeListCell.
    Items items(listItems);
    for (int i = 1; i < rows; ++i) grid.MakeCheckCell(i, kCheckCol);
    for (int i = 1; i < rows; ++i) grid.MakeListCell(i, kListCol, &items);
    m_headless->Pump();
    return grid;
  }
  CGridCheckEditor* Check(int row) { return ControlOf<CGridCheckEditor>(row, kCheckCol); }
  CGridDropList* List(int row) { return ControlOf<CGridDropList>(row, kListCol); }
  // Clicks in the control's own client coordinates, 8 pixels from its left edge and half-way down,
  // not in those of the grid.
  void ClickControl(const CWnd* control) {
    CRect client;
    control->GetClientRect(&client);
    m_headless->Click(control->GetSafeHwnd(), 8, client.Height() / 2);
  }
  HWND GridHwnd() const { return m_grid->GetSafeHwnd(); }
};

// ---- Making the controls -----------------------------------------------------

TEST_F(CellControlsTest, EveryBodyCellOfTheColumnGetsItsControlOverItsBox) {
  CGridCtrl& grid = MakeCellsGrid(5, 4, kRowHeight, kColWidth, 400, 150);
  Items items;
  for (int i = 1; i < 5; ++i) grid.MakeCheckCell(i, kCheckCol);
  for (int i = 1; i < 5; ++i) grid.MakeListCell(i, kListCol, &items);

  // MakeCellsGrid emptied the record, so it holds just what the two loops caused: one
  // LVN_ITEMCHANGING for each of the 4 + 4 cells, check boxes first, with nothing announced after
  // the change.
  std::vector<Notification> expected;
  for (int col : {kCheckCol, kListCol})
    for (int i = 1; i < 5; ++i) expected.push_back({LVN_ITEMCHANGING, i, col, 0, nullptr});
  EXPECT_EQ(Notifications(), expected);

  for (int i = 1; i < 5; ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const CRect box = Box(i, kCheckCol);
    CGridCheckEditor* check = Check(i);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(grid.GetCellType(i, kCheckCol), CELLTYPE_CHECKBOX);
    // The check boxes and the drop lists of all rows share one ID, so it cannot tell which cell a
    // control belongs to.
    EXPECT_EQ(check->GetDlgCtrlID(), 8);
    EXPECT_EQ(check->GetParent()->GetSafeHwnd(), GridHwnd());
    // The value is WS_CHILD 0x40000000 + WS_VISIBLE 0x10000000 + WS_BORDER 0x00800000 +
    // BS_CHECKBOX 2. BS_AUTOCHECKBOX would be 3: with plain BS_CHECKBOX the platform does not
    // toggle the box, so the toggling has to be done by the program on a click or Space.
    EXPECT_EQ(check->GetStyle(), 0x50800002u) << "BS_CHECKBOX, child, visible, border";
    EXPECT_EQ(PlacedRect(check), box);
    EXPECT_EQ(grid.GetCheckValue(i, kCheckCol), "No");

    CGridDropList* list = List(i);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(grid.GetCellType(i, kListCol), CELLTYPE_LISTBOX);
    EXPECT_EQ(list->GetDlgCtrlID(), 8);
    // The two low bits hold the combo box type. CBS_DROPDOWN has an edit field, which can show
    // text that is no item; CBS_DROPDOWNLIST could not.
    EXPECT_EQ(list->GetStyle() & 0x3, CBS_DROPDOWN);
    EXPECT_EQ(list->GetCount(), static_cast<int>(kItems.size()));
    // The height is not compared: a closed combo box takes it from its font, not from the cell.
    const CRect placed = PlacedRect(list);
    EXPECT_EQ(placed.TopLeft(), Box(i, kListCol).TopLeft());
    EXPECT_EQ(placed.Width(), Box(i, kListCol).Width() + 3) << "three pixels wider than the cell";
    EXPECT_EQ(grid.GetListValue(i, kListCol), "") << "an empty cell selects nothing";
  }
  // Making a control takes no focus: none of them has it (at start-up the
  // focus would otherwise rest in the last one made).
  EXPECT_FALSE(::IsChild(GridHwnd(), ::GetFocus()));
}

// A cell that must be refused a control; name becomes the suffix of the test's name.
struct RefusedCase {
  const char* name;
  int row;
  int col;
};

class CellControlsRefusedTest : public CellControlsTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(CellControlsRefusedTest, CellGetsNoControlAndKeepsItsType) {
  const RefusedCase& c = GetParam();
  CGridCtrl& grid = MakeCellsGrid(30, 4, kRowHeight, kColWidth, 400, 150);
  grid.SetCellState(10, kCheckCol, CST_READONLY);
  // Below the 20-pixel heading row, 130 pixels hold six whole rows, so paging down once puts row 3
  // above the view.
  grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);  // rows above the view have no box
  // Drops whatever the set-up and the scroll announced, so the empty record at the end speaks for
  // the two Make calls alone.
  ForgetRecorded();
  Items items;

  // Both kinds are tried on the same cell, so each reason for refusal is checked for check boxes
  // and drop lists alike.
  grid.MakeCheckCell(c.row, c.col);
  grid.MakeListCell(c.row, c.col, &items);

  EXPECT_EQ(grid.GetCellControl(c.row, c.col), nullptr);
  // Two of the cases lie outside the table, so CELLTYPE_EDITABLE is also the answer for a cell
  // that does not exist.
  EXPECT_EQ(grid.GetCellType(c.row, c.col), CELLTYPE_EDITABLE);
  EXPECT_TRUE(Notifications().empty());
}

// With 30 rows and 4 columns the last valid indexes are 29 and 3, so row 30 and column 4 are the
// first ones outside.
INSTANTIATE_TEST_SUITE_P(Cells, CellControlsRefusedTest,
                         ::testing::Values(RefusedCase{"ReadOnly", 10, kCheckCol}, RefusedCase{"RowOutOfRange", 30, 2},
                                           RefusedCase{"ColumnOutOfRange", 20, 4},
                                           RefusedCase{"ScrolledOutAbove", 3, kListCol}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CellControlsTest, GridThatIsNotEditableGetsNoControls) {
  CGridCtrl& grid = MakeCellsGrid(4, 4, kRowHeight, kColWidth, 400, 150);
  // Cleared after the grid was made: the flag is looked at when a control is asked for.
  grid.m_bCellsEditable = FALSE;
  Items items;
  grid.MakeCheckCell(1, kCheckCol);
  grid.MakeListCell(1, kListCol, &items);
  EXPECT_EQ(grid.GetCellControl(1, kCheckCol), nullptr);
  EXPECT_EQ(grid.GetCellControl(1, kListCol), nullptr);
}

TEST_F(CellControlsTest, NarrowCheckColumnGetsWiderBoxesUntilTheNextScroll) {
  MakeControlGrid(4, 150, 10);
  const int blank = TextWidth(GridHwnd(), " ");
  ASSERT_GT(blank, 0);

  const CRect box = Box(1, kCheckCol);
  CRect wide = box;
  // The box gets the width of a scroll bar plus two blanks in the grid's font. Were these 16 and 4
  // pixels, it would be 24 wide over a column of 10.
  wide.right = wide.left + GetSystemMetrics(SM_CXVSCROLL) + 2 * blank;
  EXPECT_EQ(PlacedRect(Check(1)), wide) << "reaches into the next column";

  // SB_ENDSCROLL asks for no movement, yet handling it places the controls anew at their plain
  // cell boxes, which takes the extra width away.
  m_grid->SendMessage(WM_VSCROLL, SB_ENDSCROLL, 0);
  EXPECT_EQ(PlacedRect(Check(1)), box);
}

TEST_F(CellControlsTest, CellTextSelectsTheFirstItemItStartsOrElseShowsInTheField) {
  // The start of an item is compared without regard to letter case, and the first hit wins: "sp"
  // takes "Spouse  " at index 3, ahead of "spouse" and "Spouse". "JOINT" shows in the item's own
  // spelling. "Nobody" starts no item, so the value is empty while the field keeps the cell's
  // text.
  struct {
    const char* cellText;
    const char* value;
    const char* field;
  } cases[] = {{"sp", "Spouse  ", "Spouse  "}, {"JOINT", "Joint", "Joint"}, {"Nobody", "", "Nobody"}};
  CGridCtrl& grid = MakeCellsGrid(4, 4, kRowHeight, kColWidth, 400, 150);
  Items items;
  int row = 1;
  for (const auto& c : cases) {
    // The text has to be there before the list is made, since it is matched against the items at
    // that moment.
    grid.SetCellText(row, kListCol, c.cellText);
    grid.MakeListCell(row, kListCol, &items);
    CString field;
    ControlOf<CGridDropList>(row, kListCol)->GetWindowText(field);
    EXPECT_EQ(grid.GetListValue(row, kListCol), c.value) << c.cellText;
    EXPECT_EQ(field, c.field) << c.cellText;
    ++row;
  }
}

TEST_F(CellControlsTest, CentredButNotRightAlignedCellsGetAnOpenList) {
  // DT_CENTER is 1 and DT_RIGHT is 2. Only centring without DT_RIGHT gives CBS_SIMPLE, whose list
  // stays open; with both bits set, right alignment wins.
  struct {
    UINT format;
    DWORD type;
  } cases[] = {
      {0, CBS_DROPDOWN}, {DT_CENTER, CBS_SIMPLE}, {DT_RIGHT, CBS_DROPDOWN}, {DT_RIGHT | DT_CENTER, CBS_DROPDOWN}};
  CGridCtrl& grid = MakeCellsGrid(5, 4, kRowHeight, kColWidth, 400, 150);
  Items items;
  int row = 1;
  for (const auto& c : cases) {
    // The format must come first: a combo box gets its type when its window is created and cannot
    // change it later.
    SetFormat(row, kListCol, c.format);
    grid.MakeListCell(row, kListCol, &items);
    EXPECT_EQ(ControlOf<CGridDropList>(row, kListCol)->GetStyle() & 0x3, c.type) << "format " << c.format;
    ++row;
  }
}

// ---- Values ------------------------------------------------------------------------

TEST_F(CellControlsTest, CheckCellsToggleByClickAndSpaceAndReadYesOrNo) {
  CGridCtrl& grid = MakeControlGrid(4);
  CGridCheckEditor* check = Check(2);
  ForgetRecorded();

  ClickControl(check);
  EXPECT_EQ(grid.GetCheckValue(2, kCheckCol), "Yes");
  ClickControl(check);
  EXPECT_EQ(grid.GetCheckValue(2, kCheckCol), "No");

  // Keys go to the window with the focus, so the box needs it before Space can reach it.
  check->SetFocus();
  PressKey(VK_SPACE);
  EXPECT_EQ(grid.GetCheckValue(2, kCheckCol), "Yes");
  PressKey(VK_SPACE);
  EXPECT_EQ(grid.GetCheckValue(2, kCheckCol), "No");

  // The indeterminate state is neither checked nor unchecked, but reads "Yes" like a checked box,
  // and the next click clears it as it would a checked one.
  grid.SetCheckValue(2, kCheckCol, BST_INDETERMINATE);
  EXPECT_EQ(check->IsChecked(), BST_INDETERMINATE);
  EXPECT_EQ(grid.GetCheckValue(2, kCheckCol), "Yes");
  ClickControl(check);
  EXPECT_EQ(grid.GetCheckValue(2, kCheckCol), "No") << "an indeterminate box becomes unchecked";

  EXPECT_EQ(grid.GetCheckValue(1, kCheckCol), "No") << "the other boxes are untouched";
  EXPECT_TRUE(Notifications().empty()) << "the grid's parent is not told";
  // Clicks, Space and SetCheckValue all leave CST_MODIFIED unset, so that flag does not tell
  // whether a check box was changed.
  EXPECT_EQ(grid.GetCellState(2, kCheckCol) & CST_MODIFIED, 0u);
}

TEST_F(CellControlsTest, ListValueMatchesItemsWithTheirTrailingWhiteSpaceCut) {
  CGridCtrl& grid = MakeControlGrid(3);
  // The steps run on one list and build on each other: where nothing matches, the expected value
  // is the selection of the step before, so they cannot be reordered freely. Unlike the cell text
  // when a list is made, SetListValue wants the whole item, in the same letter case. "Spouse "
  // fails because its own blank stays while the items' blanks are cut.
  struct {
    const char* set;
    const char* value;  // GetListValue afterwards
  } steps[] = {
      {"Spouse", "Spouse  "},                 // the first equal item, blanks kept in the value
      {"SPOUSE", "Spouse  "},                 // letter case must match: the selection stays
      {"Spouse ", "Spouse  "},                // the given text is not trimmed
      {"Taxpayer", "Taxpayer"}, {"", "   "},  // an item of blanks matches "", the empty item never
      {"Nobody", "   "},
  };
  for (const auto& s : steps) {
    grid.SetListValue(1, kListCol, s.set);
    EXPECT_EQ(grid.GetListValue(1, kListCol), s.value) << "after \"" << s.set << '"';
  }
  EXPECT_EQ(grid.GetListValue(2, kListCol), "") << "the other list is untouched";

  CGridDropList* list = List(1);
  list->SelectItemByText("Joint");
  EXPECT_EQ(list->GetSelectedText(), "Joint");
  // Deselects in the existing list; the control is kept, so the same pointer can be read
  // afterwards.
  grid.ClearCellValues();
  EXPECT_EQ(list->GetSelectedText(), "");
}

// ---- Keys inside the controls ------------------------------------------------------

struct KeyCase {
  // One key pressed inside a control, and whether the focus then returns to the grid.
  const char* name;
  bool list;  // the drop list, else the check box
  UINT key;
  bool ctrl;
  bool backToGrid;
};

class CellControlKeysTest : public CellControlsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CellControlKeysTest, OnlyTheExitKeysHandTheFocusBack) {
  const KeyCase& c = GetParam();
  CGridCtrl& grid = MakeControlGrid(4);
  // The current cell is (1, 1) and the control sits in row 2, so a key passed on to the grid as
  // well would show as a move of the current cell.
  grid.SetCurrentCell(1, 1);
  CWnd* control = c.list ? static_cast<CWnd*>(List(2)) : Check(2);
  control->SetFocus();
  ForgetRecorded();

  if (c.ctrl)
    PressKey(c.key, {VK_CONTROL});
  else
    PressKey(c.key);

  // A drop list hands the focus to its edit field, so "still in the control" means the control
  // itself or a child of it.
  if (c.backToGrid)
    EXPECT_EQ(::GetFocus(), GridHwnd());
  else
    EXPECT_TRUE(::GetFocus() == control->GetSafeHwnd() || ::GetParent(::GetFocus()) == control->GetSafeHwnd());
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(1, 1)) << "the key is not replayed on the grid";
  EXPECT_TRUE(Notifications().empty());
}

// The cases come as contrasts: Right leaves the check box only with Ctrl, Down leaves the list
// only with Ctrl, and Ctrl+Home stays inside. Escape, Tab and Return leave without Ctrl.
INSTANTIATE_TEST_SUITE_P(
    Keys, CellControlKeysTest,
    ::testing::Values(
        KeyCase{"CheckCtrlRight", false, VK_RIGHT, true, true}, KeyCase{"CheckRight", false, VK_RIGHT, false, false},
        KeyCase{"CheckCtrlNext", false, VK_NEXT, true, true}, KeyCase{"CheckCtrlHome", false, VK_HOME, true, false},
        KeyCase{"CheckEscape", false, VK_ESCAPE, false, true}, KeyCase{"CheckTab", false, VK_TAB, false, true},
        KeyCase{"CheckReturn", false, VK_RETURN, false, true}, KeyCase{"CheckLetter", false, 'A', false, false},
        KeyCase{"ListCtrlDown", true, VK_DOWN, true, true}, KeyCase{"ListCtrlPrior", true, VK_PRIOR, true, true},
        KeyCase{"ListDown", true, VK_DOWN, false, false}, KeyCase{"ListEscape", true, VK_ESCAPE, false, true},
        KeyCase{"ListTab", true, VK_TAB, false, true}, KeyCase{"ListReturn", true, VK_RETURN, false, true},
        KeyCase{"ListLetter", true, 'J', false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CellControlsTest, DropListTakesNoTypingAndEscapeShowsItsValueAgain) {
  CGridCtrl& grid = MakeCellsGrid(3, 4, kRowHeight, kColWidth, 400, 150);
  Items items;
  grid.SetCellText(1, kListCol, "Joint");
  grid.SetCellText(2, kListCol, "Household");  // names no item: shown, not selected
  grid.MakeListCell(1, kListCol, &items);
  grid.MakeListCell(2, kListCol, &items);
  // Reads the text on show, which can differ from GetListValue when no item is selected.
  auto field = [&](int row) {
    CString text;
    List(row)->GetWindowText(text);
    return std::string(text);
  };
  // The Down key below counts from here: "Joint" is item 4, so one step gives item 5, "spouse".
  ASSERT_EQ(grid.GetListValue(1, kListCol), "Joint");

  List(1)->SetFocus();  // the user comes to the list
  Type("Tax");
  EXPECT_EQ(field(1), "Joint") << "nothing can be typed";
  EXPECT_EQ(grid.GetListValue(1, kListCol), "Joint");

  PressKey(VK_DOWN);  // the platform's own list keys still move the selection
  EXPECT_EQ(grid.GetListValue(1, kListCol), "spouse");
  EXPECT_EQ(field(1), "spouse");

  // Escape leaves the value and shows it: the field never disagrees with
  // what the host reads.
  PressKey(VK_ESCAPE);
  EXPECT_EQ(field(1), "spouse");
  EXPECT_EQ(grid.GetListValue(1, kListCol), "spouse");
  EXPECT_EQ(::GetFocus(), GridHwnd());

  // With nothing selected the field empties.
  ASSERT_EQ(field(2), "Household");
  // Leaving by Escape writes the selection back to the field. Row 2 has none, so "Household" gives
  // way to an empty field and does not linger as if it were the value.
  List(2)->SetFocus();
  PressKey(VK_ESCAPE);
  EXPECT_EQ(field(2), "");
  EXPECT_EQ(grid.GetListValue(2, kListCol), "");
}

// ---- Following the scroll ----------------------------------------------------------

TEST_F(CellControlsTest, ControlsFollowTheScrollAndHideOutOfView) {
  CGridCtrl& grid = MakeControlGrid(20, 150);
  // For rows in view after a scroll. The right edge is compared exactly because the three extra
  // pixels a list has when made are gone once it has been moved.
  auto expectPlaced = [&](int row) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_TRUE(Check(row)->IsWindowVisible());
    EXPECT_TRUE(List(row)->IsWindowVisible());
    EXPECT_EQ(PlacedRect(Check(row)), Box(row, kCheckCol));
    const CRect list = PlacedRect(List(row));
    const CRect box = Box(row, kListCol);
    EXPECT_EQ(list.TopLeft(), box.TopLeft());
    EXPECT_EQ(list.right, box.right) << "a moved list takes the cell's box exactly";
  };

  // Each SB_LINEDOWN moves one row, so the first scrolled row goes from 1 to 3.
  grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(grid.GetFirstScrolledCell().nRow, 3);
  for (int row : {1, 2}) {
    EXPECT_FALSE(Check(row)->IsWindowVisible()) << row;
    EXPECT_FALSE(List(row)->IsWindowVisible()) << row;
  }
  // Row 3 starts at 20, under the heading, and row 8 ends at 140. Row 9 is cut by the window's
  // edge at 150 and is left out of the check.
  for (int row = 3; row <= 8; ++row) expectPlaced(row);
  EXPECT_FALSE(Check(19)->IsWindowVisible()) << "below the window";

  // Rows 1 and 2 were hidden, so this checks that they are shown again as well as moved.
  grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
  for (int row = 1; row <= 6; ++row) expectPlaced(row);
}

// ---- Lifetime ----------------------------------------------------------------------

TEST_F(CellControlsTest, ControlsGoWithTheGridWindowAndTheCellsForgetThem) {
  CGridCtrl& grid = MakeControlGrid(4);
  // Values other than the defaults, so that their loss can be seen below.
  grid.SetCheckValue(1, kCheckCol, BST_CHECKED);
  grid.SetListValue(1, kListCol, "Joint");
  // The window handles are noted now, because afterwards the cells no longer lead to the controls.
  const HWND check = Check(1)->GetSafeHwnd();
  const HWND list = List(1)->GetSafeHwnd();

  // Destroying the parent takes the grid window and its controls along. The handle is cleared
  // since it no longer names a window.
  DestroyWindow(m_parent);
  m_parent = nullptr;

  EXPECT_FALSE(IsWindow(check));
  EXPECT_FALSE(IsWindow(list));
  // The grid object outlives its window and can still be asked about its cells.
  for (int row = 1; row < 4; ++row) {
    EXPECT_EQ(grid.GetCellControl(row, kCheckCol), nullptr);
    EXPECT_EQ(grid.GetCellControl(row, kListCol), nullptr);
  }
  // The values were held by the controls and went with them: a check cell without a control reads
  // "No", a list cell reads empty.
  EXPECT_EQ(grid.GetCheckValue(1, kCheckCol), "No");
  EXPECT_EQ(grid.GetListValue(1, kListCol), "");
  EXPECT_EQ(grid.GetCellType(1, kCheckCol), CELLTYPE_CHECKBOX) << "the type stays";
}

// ---- Colours and the look ----------------------------------------------------------

TEST_F(CellControlsTest, ControlsPaintWithTheCellBackgroundColour) {
  CGridCtrl& grid = MakeCellsGrid(4, 4, kRowHeight, kColWidth, 400, 150);
  grid.SetCellBackColor(1, kCheckCol, 0x00A0E0A0);
  grid.SetCellBackColor(1, kListCol, 0x00E0A0A0);
  Items items;
  grid.MakeCheckCell(1, kCheckCol);
  // Row 2 gets no colour of its own and must show the one MakeCellsGrid gave the body cells.
  grid.MakeCheckCell(2, kCheckCol);
  grid.MakeListCell(1, kListCol, &items);
  grid.SetFocus();
  ::RedrawWindow(m_parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  // RedrawWindow only marked the windows as needing paint; the painting happens while messages are
  // pumped.
  m_headless->Pump();

  // Samples near the right edge at half height, away from the check mark and the text at the left.
  auto inside = [&](const CWnd* control) {
    CRect client;
    control->GetClientRect(&client);
    return m_headless->ClientPixel(control->GetSafeHwnd(), client.right - 4, client.bottom / 2);
  };
  EXPECT_EQ(inside(Check(1)), 0x00A0E0A0u);
  EXPECT_EQ(inside(Check(2)), kBodyBack);
  // The right end of a combo box is its drop button, so the colour is read from the edit field
  // inside it.
  CWnd* field = List(1)->GetDlgItem(IDC_COMBOEDIT);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(inside(field), 0x00E0A0A0u);
}

TEST_F(CellControlsTest, GridWithCheckAndListColumnsAndOneListDropped) {
  CGridCtrl& grid = MakeControlGrid(7, 150, kColWidth, {"Taxpayer", "Spouse  ", "Joint", "Dependent", "Other"});
  for (int row = 1; row < 7; ++row) grid.SetCellText(row, 1, ("Employer " + std::to_string(row)).c_str());
  grid.SetCellText(0, 1, "Name");
  grid.SetCellText(0, kCheckCol, "Retired");
  grid.SetCellText(0, kListCol, "Filer");
  grid.SetCheckValue(1, kCheckCol, BST_CHECKED);
  grid.SetCheckValue(3, kCheckCol, BST_CHECKED);
  grid.SetListValue(1, kListCol, "Taxpayer");
  grid.SetListValue(3, kListCol, "Joint");
  // Matches "Spouse  ", whose trailing blanks are cut for the comparison.
  grid.SetListValue(2, kListCol, "Spouse");
  grid.SetFocus();
  List(2)->SetFocus();
  List(2)->ShowDropDown(TRUE);
  ::RedrawWindow(m_parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  m_headless->Pump();

  // The dropped list is a pop-up window of its own: lay it over the grid.
  kel::Surface image = Capture();
  CRect dropped;
  List(2)->GetDroppedControlRect(&dropped);
  // The pop-up is looked up by a screen point 4 pixels inside the dropped rectangle.
  HWND popup = ::WindowFromPoint(POINT{dropped.left + 4, dropped.top + 4});
  ASSERT_NE(popup, nullptr);
  ::RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  // The pop-up is not a child of m_parent, so the redraw above did not reach it and it needs its
  // own.
  m_headless->Pump();
  const kel::Surface* list = m_headless->Presented(popup);
  ASSERT_NE(list, nullptr);
  CRect gridWindow;
  grid.GetWindowRect(&gridWindow);
  for (int y = 0; y < list->Height(); ++y)
    for (int x = 0; x < list->Width(); ++x) {
      // Both rectangles are in screen coordinates; their difference gives the place in the image.
      // With the list at x 310 and the grid window at x 100, column 0 of the list goes to column
      // 210.
      const int ix = dropped.left - gridWindow.left + x;
      const int iy = dropped.top - gridWindow.top + y;
      // The list may hang out over the grid window's edge; the pixels beyond the image are left
      // out.
      if (ix >= 0 && iy >= 0 && ix < image.Width() && iy < image.Height()) image.Set(ix, iy, list->At(x, y));
    }
  EXPECT_TRUE(kel::test::MatchesGolden(image, "grid_check_and_list_cells"));
}

}  // namespace
