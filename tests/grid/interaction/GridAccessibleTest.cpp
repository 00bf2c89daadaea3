// The grid as assistive technology reads it: the AccessibleTable it answers
// WM_GETOBJECT with, and the events that tell a screen reader what the user
// (or automation) changed, in the order they happen.
#include "grid/interaction/CellsTestSupport.h"

#include "window/AccessibilityObserver.h"

#include <platform/Accessibility.h>

#include <tuple>
#include <vector>

using gridtest::CellsTest;

namespace {

constexpr int kRows = 4;
constexpr int kCols = 4;
constexpr int kCheckCol = 2;
constexpr int kListCol = 3;

using Event = std::tuple<DWORD, HWND, LONG>;  // event, window, child

// Keeps the events in the order they arrive. The object ID is dropped, so events that differ in it
// alone look the same.
class RecordingObserver : public kel::AccessibilityObserver {
 public:
  void OnWinEvent(DWORD event, HWND hwnd, LONG, LONG idChild) override { events.emplace_back(event, hwnd, idChild); }
  bool Serve(DWORD) override { return false; }
  // The events of these kinds, in order.
  std::vector<Event> Of(std::initializer_list<DWORD> kinds) const {
    // The result follows the order of the events, not that of the kinds asked for, which lets a
    // test check the sequence across several kinds.
    std::vector<Event> out;
    for (const Event& e : events)
      for (DWORD k : kinds)
        if (std::get<0>(e) == k) out.push_back(e);
    return out;
  }
  std::vector<Event> events;
};

class GridAccessibleTest : public CellsTest {
 protected:
  void SetUp() override {
    CellsTest::SetUp();
    // The previous observer is kept so that TearDown can put it back.
    m_previous = kel::SetAccessibilityObserver(&m_observer);
  }
  void TearDown() override {
    // Restored before the windows go, so their end is not reported to m_observer, which dies with
    // the fixture.
    kel::SetAccessibilityObserver(m_previous);
    CellsTest::TearDown();
  }
  // Text in column 1, check boxes in column 2, drop lists in column 3.
  CGridCtrl& MakeGrid() {
    CGridCtrl& grid = MakeCellsGrid(kRows, kCols, 20, 90, 400, 150);
    CStringArray items;
    items.Add("Taxpayer");
    items.Add("Spouse  ");
    for (int i = 1; i < kRows; ++i) {
      grid.MakeCheckCell(i, kCheckCol);
      grid.MakeListCell(i, kListCol, &items);
    }
    m_headless->Pump();
    // Making the grid and its controls raises events of its own; tests start from an empty list.
    m_observer.events.clear();
    return grid;
  }
  kel::AccessibleTable* Table() {
    // The table's address comes back as the message's result, so a grid that does not answer gives
    // null.
    return reinterpret_cast<kel::AccessibleTable*>(m_grid->SendMessage(WM_GETOBJECT, 0, OBJID_TABLE));
  }
  // The ID is worked out from the row, the column and the number of columns, so kCols must be the
  // width of the grid in use.
  static LONG Child(int row, int col) { return kel::AccessibleTable::ChildId(row, col, kCols); }
  HWND GridHwnd() const { return m_grid->GetSafeHwnd(); }

  RecordingObserver m_observer;
  kel::AccessibilityObserver* m_previous = nullptr;
};

TEST_F(GridAccessibleTest, TableReadsCellsAsTheAutomationInterfaceDoes) {
  CGridCtrl& grid = MakeGrid();
  grid.SetCellText(1, 1, "Acme");
  grid.SetCheckValue(2, kCheckCol, BST_CHECKED);
  grid.SetListValue(3, kListCol, "Spouse");
  // The flag is added to the state already there, so the cell's other bits stay.
  grid.SetCellState(0, 1, grid.GetCellState(0, 1) | CST_READONLY);

  kel::AccessibleTable* table = Table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(grid.SendMessage(WM_GETOBJECT, 0, OBJID_CLIENT), 0) << "only the table is answered";
  EXPECT_EQ(std::make_tuple(table->GetRowCount(), table->GetColumnCount()), std::make_tuple(kRows, kCols));
  EXPECT_EQ(std::make_tuple(table->GetHeadingRowCount(), table->GetHeadingColumnCount()), std::make_tuple(1, 1));

  using Kind = kel::AccessibleTable::CellKind;
  struct Case {
    int row, col;
    const char* value;
    Kind kind;
    bool checked;
  };
  // The last value keeps its two blanks although "Spouse" was set: the table reports the item's
  // text as it stands in the list.
  for (const Case& c :
       {Case{1, 1, "Acme", Kind::Text, false}, Case{2, 1, "", Kind::Text, false},
        Case{1, kCheckCol, "No", Kind::CheckBox, false}, Case{2, kCheckCol, "Yes", Kind::CheckBox, true},
        Case{3, kListCol, "Spouse  ", Kind::DropList, false}}) {
    SCOPED_TRACE(testing::Message() << "cell " << c.row << "," << c.col);
    EXPECT_EQ(std::string(table->GetCellValue(c.row, c.col)), c.value);
    EXPECT_EQ(table->GetCellKind(c.row, c.col), c.kind);
    EXPECT_EQ(table->IsCellChecked(c.row, c.col), c.checked);
  }
  EXPECT_TRUE(table->IsCellReadOnly(0, 1));
  EXPECT_FALSE(table->IsCellReadOnly(1, 1));
  EXPECT_EQ(std::string(table->GetCellValue(9, 9)), "") << "cells outside the grid read empty";

  int row = -1, col = -1;
  ASSERT_TRUE(table->FindCellOfControl(grid.GetCellControl(2, kCheckCol)->GetSafeHwnd(), &row, &col));
  EXPECT_EQ(std::make_tuple(row, col), std::make_tuple(2, kCheckCol));
  // The grid's own window is no cell's control, so the search must fail for it.
  EXPECT_FALSE(table->FindCellOfControl(GridHwnd(), &row, &col));
  EXPECT_EQ(table->GetCellControl(2, kCheckCol), grid.GetCellControl(2, kCheckCol)->GetSafeHwnd());
  EXPECT_EQ(table->GetCellControl(2, 1), nullptr);
  // Out of view (hidden), a control is still found by its cell.
  const HWND list = grid.GetCellControl(3, kListCol)->GetSafeHwnd();
  ::ShowWindow(list, SW_HIDE);
  ASSERT_TRUE(table->FindCellOfControl(list, &row, &col));
  EXPECT_EQ(std::make_tuple(row, col), std::make_tuple(3, kListCol));

  RECT rect{}, box{};
  ASSERT_TRUE(table->GetCellRect(1, 1, &rect));
  grid.GetCellBox(1, 1, &box);
  // GetCellBox gives the last pixel inside the cell, while a RECT ends one past it: a box ending
  // at 179 becomes a right edge of 180.
  EXPECT_EQ(std::make_tuple(rect.left, rect.top, rect.right, rect.bottom),
            std::make_tuple(box.left, box.top, box.right + 1, box.bottom + 1));

  // Selecting through the table makes the cell current and the selection.
  EXPECT_FALSE(table->SelectCell(0, 1)) << "a heading cell is not selectable";
  ASSERT_TRUE(table->SelectCell(2, 1));
  ASSERT_TRUE(table->GetCurrentCell(&row, &col));
  EXPECT_EQ(std::make_tuple(row, col), std::make_tuple(2, 1));
  EXPECT_TRUE(table->IsCellSelected(2, 1));
  EXPECT_FALSE(table->IsCellSelected(1, 1));
  table->ClearSelection();
  EXPECT_FALSE(table->IsCellSelected(2, 1));
}

TEST_F(GridAccessibleTest, TheCurrentCellMovingIsReportedForEachNewCellInOrder) {
  MakeGrid();
  // Past the 90-pixel heading column and the 20-pixel heading row, then half a cell further: (135,
  // 30).
  const CPoint at = CPoint(90 + 45, 20 + 10);  // cell (1, 1)
  m_headless->Click(GridHwnd(), at.x, at.y);
  PressKey(VK_DOWN);
  PressKey(VK_RIGHT);
  PressKey(VK_UP);
  const HWND g = GridHwnd();
  // The click makes (1, 1) current, Down leads to (2, 1), Right to (2, 2) and Up to (1, 2).
  const std::vector<Event> expected = {{EVENT_OBJECT_FOCUS, g, Child(1, 1)},
                                       {EVENT_OBJECT_FOCUS, g, Child(2, 1)},
                                       {EVENT_OBJECT_FOCUS, g, Child(2, 2)},
                                       {EVENT_OBJECT_FOCUS, g, Child(1, 2)}};
  std::vector<Event> cells;
  // Focus events of other windows, and those for the grid window as a whole, are left aside; what
  // remains names a cell.
  for (const Event& e : m_observer.Of({EVENT_OBJECT_FOCUS}))
    if (std::get<1>(e) == g && std::get<2>(e) != CHILDID_SELF) cells.push_back(e);
  EXPECT_EQ(cells, expected);
}

TEST_F(GridAccessibleTest, ValueChangesAreReportedFromAutomationTypingAndTheCellControls) {
  CGridCtrl& grid = MakeGrid();
  const HWND g = GridHwnd();
  const HWND check = grid.GetCellControl(1, kCheckCol)->GetSafeHwnd();
  const HWND list = grid.GetCellControl(1, kListCol)->GetSafeHwnd();
  const HWND field = GetWindow(list, GW_CHILD);  // the drop list's edit field

  grid.SetCellText(2, 1, "set by automation");
  grid.SetCheckValue(1, kCheckCol, BST_CHECKED);
  grid.SetCheckValue(1, kCheckCol, BST_CHECKED);  // no change, no event
  grid.SetListValue(1, kListCol, "Spouse");
  // A text cell has no window, so its change is reported on the grid with the cell's child ID.
  // Check box and list report on their own windows, and the one SetListValue gives two events, the
  // edit field's before the list's.
  const std::vector<Event> expected = {{EVENT_OBJECT_VALUECHANGE, g, Child(2, 1)},
                                       {EVENT_OBJECT_STATECHANGE, check, CHILDID_SELF},
                                       {EVENT_OBJECT_VALUECHANGE, field, CHILDID_SELF},
                                       {EVENT_OBJECT_VALUECHANGE, list, CHILDID_SELF}};
  EXPECT_EQ(m_observer.Of({EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_STATECHANGE}), expected);

  // Typed into a cell: the editor's text changes as typed, then the cell's
  // value when the edit ends.
  m_observer.events.clear();
  m_headless->Click(g, 90 + 45, 3 * 20 + 10);  // cell (3, 1)
  Type("ab");
  PressKey(VK_RETURN);
  std::vector<Event> cell;
  // The in-place editor is a window of its own, so its events drop out here and the cell's single
  // change remains.
  for (const Event& e : m_observer.Of({EVENT_OBJECT_VALUECHANGE}))
    if (std::get<1>(e) == g) cell.push_back(e);
  EXPECT_EQ(cell, (std::vector<Event>{{EVENT_OBJECT_VALUECHANGE, g, Child(3, 1)}}));
  EXPECT_EQ(Text(3, 1), "ab");
  // At least three: one from the editor for each of "a" and "b", and one from the cell when Return
  // ends the edit.
  EXPECT_GE(m_observer.Of({EVENT_OBJECT_VALUECHANGE}).size(), 3u) << "the editor reports its text as it changes";
}

}  // namespace
