// Where the grid, its cell controls and the control meet: what the user sees
// in a check or list cell is what the host reads, after count and size
// changes from automation and through the clipboard.
#include "W2FormSupport.h"

#include <platform/Controls.h>
#include <platform/User.h>

#include <string>
#include <vector>

namespace controltest {
namespace {

using CellControlSeamsTest = W2FormTest;

// ---- A cell's control goes with its cell ---------------------------------------

struct CountCase {
  const char* property;
  SHORT lowered;
  int row;  // a check cell that the lowered count removes
};

class RemovedCellsTest : public W2FormTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(RemovedCellsTest, LoweringACountDestroysTheControlsAndReAddedCellsArePlain) {
  const CountCase c = GetParam();
  MakeW2();
  const int row = c.row;
  ClickCell(row, kW2CheckCol);
  ASSERT_EQ(Contents(row, kW2CheckCol), "Yes");
  const CPoint centre = Box(row, kW2CheckCol).CenterPoint();
  const HWND check = ControlOf(row, kW2CheckCol);
  const HWND list = ControlOf(row, kW2RelationCol);
  ASSERT_TRUE(::IsWindow(check) && ::IsWindow(list));

  Put(c.property, c.lowered);
  EXPECT_FALSE(::IsWindow(check)) << "the check box of a removed cell";
  if (std::string(c.property) == "NumRows") {
    EXPECT_FALSE(::IsWindow(list)) << "the list of a removed row";
  }

  Put(c.property, c.property == std::string("NumRows") ? kW2Rows : kW2Cols);
  EXPECT_EQ(Grid().GetCellType(row, kW2CheckCol), CELLTYPE_EDITABLE);
  EXPECT_EQ(ControlOf(row, kW2CheckCol), nullptr);
  EXPECT_EQ(Contents(row, kW2CheckCol), "");

  // A click where the box was now lands on the plain cell.
  ClickAt(centre.x, centre.y);
  EXPECT_EQ(Grid().GetCurrentCell(), CGridCellRef(row, kW2CheckCol));
  EXPECT_EQ(Contents(row, kW2CheckCol), "");
  // Cells that stayed keep their controls and values.
  EXPECT_TRUE(::IsWindow(ControlOf(1, kW2RelationCol)));
}

INSTANTIATE_TEST_SUITE_P(Counts, RemovedCellsTest,
                         ::testing::Values(CountCase{"NumRows", 3, 4}, CountCase{"NumCols", 5, 2}),
                         [](const auto& info) { return std::string(info.param.property); });

TEST_F(CellControlSeamsTest, RemovingAllCellsDestroysEveryControl) {
  MakeW2();
  std::vector<HWND> controls;
  for (int row = 1; row < kW2Rows; ++row)
    for (int col : {kW2RelationCol, kW2CodeCol, kW2CheckCol}) controls.push_back(ControlOf(row, col));
  Grid().RemoveAllCells();
  for (HWND control : controls) EXPECT_FALSE(::IsWindow(control));
  EXPECT_EQ(::GetWindow(GridHwnd(), GW_CHILD), nullptr) << "no window is left on the grid";
}

TEST_F(CellControlSeamsTest, CountsBackFromZeroBringTheHeadingsBack) {
  MakeW2();
  Put("NumRows", 0);
  Put("NumCols", 0);
  Put("NumRows", kW2Rows);
  Put("NumCols", kW2Cols);
  // ColZeroIsFixed still reads true, and so the grid has its heading column.
  EXPECT_EQ(Grid().GetNumFixedRows(), 1);
  EXPECT_EQ(Grid().GetNumFixedCols(), 1);
  ClickCell(1, 0);
  EXPECT_EQ(Grid().GetCurrentCell(), CGridCellRef()) << "a heading takes no click";
}

// ---- Controls follow sizes -------------------------------------------------------

TEST_F(CellControlSeamsTest, ControlsFollowTheHeadingHeightAndColumnWidths) {
  MakeW2();
  Put("FixedColHeight", 50);
  Grid().SetWidthOfColumn(1, 120);
  for (int row = 1; row < kW2Rows; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    for (int col : {kW2RelationCol, kW2CodeCol, kW2CheckCol}) {
      HWND control = ControlOf(row, col);
      if (!::IsWindowVisible(control)) continue;  // pushed out of view
      EXPECT_EQ(PlacedRect(control).TopLeft(), Box(row, col).TopLeft()) << "column " << col;
    }
  }
  // The box drawn beside row 1 is row 1's.
  ClickCell(1, kW2CheckCol);
  EXPECT_EQ(Contents(1, kW2CheckCol), "Yes");
  EXPECT_EQ(Contents(2, kW2CheckCol), "No");
}

// An open edit ends when its cell moves, committing what was typed to its
// own cell: left open, the editor would stand over another row.
TEST_F(CellControlSeamsTest, ALayoutChangeEndsAnOpenEditInItsOwnCell) {
  MakeW2();
  ClickCell(2, 1);
  m_headless->Type("Acme");
  ASSERT_NE(::GetWindow(GridHwnd(), GW_CHILD), nullptr);
  HWND editor = ::GetFocus();
  ASSERT_EQ(::GetParent(editor), GridHwnd());

  Put("FixedColHeight", 50);
  EXPECT_FALSE(::IsWindow(editor));
  EXPECT_EQ(::GetFocus(), GridHwnd());
  EXPECT_EQ(Contents(2, 1), "Acme");
}

// Keys that edit text as keys (not as characters) leave a drop list's field
// showing its value.
TEST_F(CellControlSeamsTest, DeleteAndShiftInsertLeaveTheDropListField) {
  MakeW2();
  SetClipboard("pasted");
  for (const char* key : {"Delete", "shift+Delete", "shift+Insert"}) {
    SCOPED_TRACE(key);
    ChooseItem(1, kW2RelationCol, 1);
    HWND list = ControlOf(1, kW2RelationCol);
    ASSERT_TRUE(::IsChild(list, ::GetFocus())) << "the field has the focus";
    Press(key);
    char field[32] = {};
    ::GetWindowText(list, field, sizeof(field));
    EXPECT_EQ(std::string(field), "Spouse  ");
    EXPECT_EQ(Contents(1, kW2RelationCol), "Spouse  ");
  }
}

// ---- The clipboard carries the values of check and list cells ---------------------

TEST_F(CellControlSeamsTest, CopyWritesCheckAndListValuesAsTheHostReadsThem) {
  MakeW2();
  SetCellContents(m_w2, 1, 1, "Acme");
  SetCellContents(m_w2, 1, 2, "1,200");
  ChooseItem(1, kW2RelationCol, 2);
  ClickCell(1, kW2CheckCol);
  ASSERT_EQ(Contents(1, kW2RelationCol), "Joint   ");
  ASSERT_EQ(Contents(1, kW2CheckCol), "Yes");

  SelectBlock(1, 1, 2, kW2CheckCol);
  Press("ctrl+c");
  // An empty value is a blank, as for a text cell, so that pasting keeps
  // every value in its column.
  EXPECT_EQ(Clipboard(), "Acme\t1,200\tJoint   \t \tYes\n \t \t \t \tNo");
}

TEST_F(CellControlSeamsTest, PasteSetsCheckAndListValuesAsTheHostWould) {
  MakeW2();
  struct Case {
    const char* clipboard;
    const char* relation;
    const char* code;
    const char* check;
  };
  const Case cases[] = {
      {"Spouse\tE\tYes", "Spouse  ", "E", "Yes"},
      {"Nobody\tZ\tyes", "Spouse  ", "E", "No"},  // no such item: the selection stays; only "Yes" ticks
      {"Joint   \tT\tYes", "Joint   ", "T", "Yes"},
      {"Taxpayer\tD\tNo", "Taxpayer", "D", "No"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clipboard);
    SetClipboard(c.clipboard);
    ClickCell(2, 1);
    Press("Right");
    Press("Right");  // to the list cell: the grid keeps the focus
    ASSERT_EQ(Grid().GetCurrentCell(), CGridCellRef(2, kW2RelationCol));
    Press("ctrl+v");
    EXPECT_EQ(Contents(2, kW2RelationCol), c.relation);
    EXPECT_EQ(Contents(2, kW2CodeCol), c.code);
    EXPECT_EQ(Contents(2, kW2CheckCol), c.check);
    // What the field shows is the value.
    char field[32] = {};
    ::GetWindowText(ControlOf(2, kW2RelationCol), field, sizeof(field));
    EXPECT_EQ(std::string(field), c.relation);
    EXPECT_EQ(::SendMessage(ControlOf(2, kW2CheckCol), BM_GETCHECK, 0, 0),
              std::string(c.check) == "Yes" ? BST_CHECKED : BST_UNCHECKED);
  }
  // Copied back, the row reads as the host reads it.
  SelectBlock(2, 2, 2, kW2CheckCol);
  Press("ctrl+c");
  EXPECT_EQ(Clipboard(), " \tTaxpayer\tD\tNo");
}

TEST_F(CellControlSeamsTest, CutTakesCheckAndListValuesAlong) {
  MakeW2();
  SetCellContents(m_w2, 3, kW2RelationCol, "Spouse");
  SetCellContents(m_w2, 3, kW2CheckCol, "Yes");
  SelectBlock(3, 1, 3, kW2CheckCol);
  Press("ctrl+x");
  EXPECT_EQ(Clipboard(), " \t \tSpouse  \t \tYes");
  EXPECT_EQ(Contents(3, kW2RelationCol), "");
  EXPECT_EQ(Contents(3, kW2CheckCol), "No");
}

}  // namespace
}  // namespace controltest
