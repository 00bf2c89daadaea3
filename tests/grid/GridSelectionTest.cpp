// The current cell with its notifications, the selection with its state
// bits, map and repainting, the predicates and the modified marks.
#include "GridTestSupport.h"

#include <set>
#include <utility>
#include <vector>

using gridtest::GridWindowTest;
using gridtest::Notification;
using gridtest::Notifications;

namespace {

constexpr int kRowHeight = 20;
constexpr int kColWidth = 50;

// Fixture that looks at a selection from three sides: the state bits of the cells, the selection
// map and the area waiting to be painted. The grid must change them together, and the helpers
// compare them cell by cell.
class GridSelectionTest : public GridWindowTest {
 protected:
  // 8 x 8 cells of 50 x 20 with one fixed row and column, all shown.
  CGridCtrl& MakeSelectionGrid() {
    // The cells take 400 x 160 pixels. The 10 pixels more each way leave no need for scroll bars,
    // which would hide cells and take part of the client area.
    CGridCtrl& grid = MakeGrid(8, 8, 1, 1, 8 * kColWidth + 10, 8 * kRowHeight + 10);
    SetUniformSizes(kRowHeight, kColWidth);
    TakeUpdateRect();
    return grid;
  }

  // Inside a cell's own pixels, clear of the neighbours' one-pixel overlap.
  static CRect Interior(int row, int col) {
    return CRect(col * kColWidth + 1, row * kRowHeight + 1, (col + 1) * kColWidth, (row + 1) * kRowHeight);
  }

  // The cells `change` leaves invalid, found by running `prepare`, then
  // `change`, once per cell of the body.
  std::set<std::pair<int, int>> InvalidatedCells(const std::function<void()>& prepare,
                                                 const std::function<void()>& change) {
    std::set<std::pair<int, int>> cells;
    for (int i = 0; i < 8; ++i) {
      for (int j = 0; j < 8; ++j) {
        // `change` has altered the selection in the round before, so the starting state is built
        // anew for each cell asked about. Validating the whole window then drops what `prepare`
        // invalidated, and only the effect of `change` remains.
        prepare();
        ValidateRect(m_grid->GetSafeHwnd(), nullptr);
        change();
        if (IsAreaInvalid(Interior(i, j))) cells.insert({i, j});
      }
    }
    return cells;
  }

  // Every cell's CST_SELECTED bit agrees with the selection map.
  void ExpectMapInStepWithStateBits() {
    CGridCtrl& grid = *m_grid;
    int selected = 0;
    for (int i = 0; i < grid.GetNumRows(); ++i) {
      for (int j = 0; j < grid.GetNumCols(); ++j) {
        CGridCellRef ref;
        // The lookup must succeed exactly for selected cells, and the stored reference must name
        // the same cell as its key.
        const bool inMap = grid.m_mapSelected.Lookup(GridCellKey(i, j), ref);
        const bool bit = (grid.GetCellState(i, j) & CST_SELECTED) != 0;
        EXPECT_EQ(inMap, bit) << "cell " << i << "," << j;
        if (inMap) {
          EXPECT_EQ(ref, CGridCellRef(i, j));
        }
        selected += bit ? 1 : 0;
      }
    }
    // Catches entries the loop cannot see: a key left behind for a cell outside the table would
    // match no bit but would still raise the count.
    EXPECT_EQ(grid.m_mapSelected.GetCount(), selected);
  }
};

// Both ends are included, so Block(1, 1, 3, 3) holds nine cells.
std::set<std::pair<int, int>> Block(int minRow, int minCol, int maxRow, int maxCol) {
  std::set<std::pair<int, int>> cells;
  for (int i = minRow; i <= maxRow; ++i)
    for (int j = minCol; j <= maxCol; ++j) cells.insert({i, j});
  return cells;
}

// ---- Current cell ----------------------------------------------------------

struct MoveCase {
  const char* name;
  CGridCellRef from, to;
  // Expected notices in the order they are sent: LVN_ITEMCHANGING names the cell being left,
  // LVN_ITEMCHANGED the cell arrived at.
  std::vector<Notification> notices;
};

class GridCurrentCellTest : public GridSelectionTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(GridCurrentCellTest, TellsTheOwnerBeforeAndAfterTheMove) {
  const MoveCase& c = GetParam();
  CGridCtrl& grid = MakeSelectionGrid();
  grid.SetCurrentCell(c.from.nRow, c.from.nCol);
  // The move to the starting cell sends notices of its own, which must not mix with those of the
  // move under test.
  Notifications().clear();

  // The return value is the cell that was current before, which lets a caller go back to it. The
  // new cell is stored even when it lies outside the table; then no cell carries CST_FOCUSED.
  EXPECT_EQ(grid.SetCurrentCell(c.to.nRow, c.to.nCol), c.from);
  EXPECT_EQ(Notifications(), c.notices);
  EXPECT_EQ(grid.m_cellCurrent, c.to);
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j)
      EXPECT_EQ((grid.GetCellState(i, j) & CST_FOCUSED) != 0, CGridCellRef(i, j) == c.to) << i << "," << j;
}

// Each end of a move gets its notice only if it is a cell of the table. Coming from (-1, -1) there
// is nothing to leave, and going to (9, 1) in a grid of 8 rows there is nothing to arrive at. A
// move to the same cell is no change and stays silent.
INSTANTIATE_TEST_SUITE_P(
    Table, GridCurrentCellTest,
    testing::Values(MoveCase{"AlongARow", {2, 3}, {2, 5}, {{LVN_ITEMCHANGING, 2, 3}, {LVN_ITEMCHANGED, 2, 5}}},
                    MoveCase{"FromNothing", {-1, -1}, {4, 4}, {{LVN_ITEMCHANGED, 4, 4}}},
                    MoveCase{"ToNothing", {3, 3}, {-1, -1}, {{LVN_ITEMCHANGING, 3, 3}}},
                    MoveCase{"ToItself", {3, 3}, {3, 3}, {}},
                    MoveCase{"OutOfTheTable", {3, 3}, {9, 1}, {{LVN_ITEMCHANGING, 3, 3}}}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(GridSelectionTest, MovingTheCurrentCellLeavesSelectionAndAnchorAlone) {
  CGridCtrl& grid = MakeSelectionGrid();
  grid.SetSelectionSpan(1, 1, 2, 2);
  grid.m_cellAnchor = CGridCellRef(1, 1);
  // Cell (2, 2) is now both selected and current. The two bits are independent, so moving on must
  // take away CST_FOCUSED and leave CST_SELECTED.
  grid.SetCurrentCell(2, 2);
  EXPECT_EQ(grid.GetCellState(2, 2), CST_SELECTED | CST_FOCUSED);
  grid.SetCurrentCell(5, 5);
  EXPECT_EQ(grid.GetCellState(2, 2), CST_SELECTED);
  EXPECT_EQ(grid.m_mapSelected.GetCount(), 4);
  EXPECT_EQ(grid.m_cellAnchor, CGridCellRef(1, 1));
}

// ---- Selection -------------------------------------------------------------

TEST_F(GridSelectionTest, SelectionMapFollowsEverySpanChange) {
  CGridCtrl& grid = MakeSelectionGrid();
  const CGridCellSpan spans[] = {
      {1, 1, 3, 3},
      {1, 1, 2, 2},
      {4, 2, 7, 7},
      {2, 2, 2, 2},
      {1, 1, 8, 3} /* past the last row */,
      {3, 3, 1, 1} /* reversed */,
      {-1, 0, 2, 2},
      {5, 5, 6, 6},
  };
  // Each span replaces the one before it, so the list covers shrinking, moving and growing
  // selections as well as invalid spans that follow valid ones.
  for (const CGridCellSpan& s : spans) {
    SCOPED_TRACE(testing::Message() << "span " << s.nMinRow << "," << s.nMinCol << "-" << s.nMaxRow << ","
                                    << s.nMaxCol);
    grid.SetSelectionSpan(s.nMinRow, s.nMinCol, s.nMaxRow, s.nMaxCol);
    ExpectMapInStepWithStateBits();
    const bool valid = grid.IsValidSpan(s);
    // A valid span selects precisely its own cells, for example 4 * 6 = 24 for (4, 2)-(7, 7). An
    // invalid one is neither trimmed nor reordered: it empties the selection.
    EXPECT_EQ(grid.m_mapSelected.GetCount(), valid ? s.GetCellCount() : 0);
    if (valid) {
      EXPECT_EQ(grid.GetSelectedSpan(), s);
    }
  }
  EXPECT_EQ(grid.GetSelectedSpan(), CGridCellSpan(5, 5, 6, 6));
  grid.ClearSelection();
  // With no cell selected the minimum is the row and column count and the maximum is -1. Such a
  // reversed span fails IsValidSpan, so callers can test the result before using it.
  EXPECT_EQ(grid.GetSelectedSpan(), CGridCellSpan(8, 8, -1, -1)) << "nothing selected";
  EXPECT_FALSE(grid.IsValidSpan(grid.GetSelectedSpan()));
}

TEST_F(GridSelectionTest, ChangingTheSpanRepaintsExactlyTheCellsThatChanged) {
  CGridCtrl& grid = MakeSelectionGrid();
  struct Case {
    // A span of -1 stands for no selection, which lets the cases also cover starting from nothing
    // and ending with nothing.
    CGridCellSpan before, after;
    std::set<std::pair<int, int>> repainted;
  };
  // Takes the first set by value, since it is the copy that grows and is returned.
  auto join = [](std::set<std::pair<int, int>> a, const std::set<std::pair<int, int>>& b) {
    a.insert(b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      // Five cells leave the selection; the four kept ones are redrawn too.
      {{1, 1, 3, 3}, {1, 1, 2, 2}, Block(1, 1, 3, 3)},
      {{1, 1, 2, 2}, {1, 1, 3, 3}, Block(1, 1, 3, 3)},
      {{1, 1, 1, 2}, {5, 4, 6, 4}, join(Block(1, 1, 1, 2), Block(5, 4, 6, 4))},
      {{2, 2, 3, 3}, {-1, -1, -1, -1}, Block(2, 2, 3, 3)},
      {{-1, -1, -1, -1}, {4, 4, 4, 5}, Block(4, 4, 4, 5)},
  };
  for (const Case& c : cases) {
    auto prepare = [&] {
      // Clearing first makes the starting selection independent of what the previous round left
      // behind.
      grid.SetSelectionSpan(-1, -1, -1, -1);
      grid.SetSelectionSpan(c.before.nMinRow, c.before.nMinCol, c.before.nMaxRow, c.before.nMaxCol);
    };
    auto change = [&] { grid.SetSelectionSpan(c.after.nMinRow, c.after.nMinCol, c.after.nMaxRow, c.after.nMaxCol); };
    EXPECT_EQ(InvalidatedCells(prepare, change), c.repainted) << "from " << c.before.nMinRow << "," << c.before.nMinCol
                                                              << " to " << c.after.nMinRow << "," << c.after.nMinCol;
  }
}

TEST_F(GridSelectionTest, InvalidatedBoxTakesInTheGridLinesOfTheCell) {
  CGridCtrl& grid = MakeSelectionGrid();
  grid.SetSelectionSpan(2, 3, 2, 3);
  EXPECT_EQ(CRect(TakeUpdateRect()), CRect(150, 40, 200, 60)) << "box (150,40)-(199,59) and one pixel more";

  // While drawing is off, bits and map still change but no area is invalidated, and
  // InvalidateCellBox reports FALSE. Those missed repaints are made up for by invalidating the
  // whole client area once drawing is switched on.
  grid.AllowDrawing(FALSE, FALSE);
  grid.SetSelectionSpan(4, 4, 4, 4);
  EXPECT_EQ(CRect(TakeUpdateRect()), CRect());
  EXPECT_EQ(grid.GetCellState(4, 4), CST_SELECTED) << "the selection changes without drawing";
  EXPECT_FALSE(grid.InvalidateCellBox(CGridCellRef(4, 4)));
  grid.AllowDrawing(TRUE, FALSE);
  CRect client;
  grid.GetClientRect(&client);
  EXPECT_EQ(CRect(TakeUpdateRect()), client) << "drawing on again repaints everything";
  grid.AllowDrawing(TRUE, FALSE);
  EXPECT_EQ(CRect(TakeUpdateRect()), CRect()) << "only a switch from off repaints";
}

TEST_F(GridSelectionTest, KeptCtrlSelectionJoinsEveryNewSelection) {
  CGridCtrl& grid = MakeSelectionGrid();
  grid.SetSelectionSpan(1, 1, 1, 2);
  // Filled by hand with the cells a Ctrl selection would keep. Cell (20, 2) lies outside the 8
  // rows and has to be passed over, so the next selection holds the two kept cells and the two new
  // ones, four in all.
  grid.m_mapPrevSelected.SetAt(GridCellKey(1, 1), CGridCellRef(1, 1));
  grid.m_mapPrevSelected.SetAt(GridCellKey(1, 2), CGridCellRef(1, 2));
  grid.m_mapPrevSelected.SetAt(GridCellKey(20, 2), CGridCellRef(20, 2));  // a cell that no longer exists
  grid.SetCurrentCell(3, 3);

  grid.SetSelectionSpan(5, 5, 5, 6);
  EXPECT_EQ(grid.m_mapSelected.GetCount(), 4);
  ExpectMapInStepWithStateBits();

  // Only (5, 5) and (5, 6) leave the selection, because the kept cells are joined to the empty one
  // as well. The current cell is dropped regardless.
  grid.ClearSelection();
  EXPECT_EQ(grid.m_mapSelected.GetCount(), 2) << "the kept cells stay selected";
  EXPECT_TRUE(grid.GetCellState(1, 2) & CST_SELECTED);
  EXPECT_EQ(grid.m_cellCurrent, CGridCellRef(-1, -1));
}

TEST_F(GridSelectionTest, SelectingIsOffWhenSelectionIsDisabled) {
  CGridCtrl& grid = MakeSelectionGrid();
  grid.SetSelectionSpan(2, 2, 3, 3);
  grid.SetCurrentCell(2, 2);
  // With a valid anchor and the block mouse state, each of the three calls below would otherwise
  // change the selection, so the switch alone is what stops them.
  grid.m_cellAnchor = CGridCellRef(2, 2);
  grid.m_nMouseState = MS_PICK_BLOCK;
  grid.m_bSelectionEnabled = FALSE;

  grid.SelectAllCells();
  grid.ExtendSelectionTo(CGridCellRef(6, 6));
  grid.SelectBlockTo(CGridCellRef(6, 6));
  EXPECT_EQ(grid.GetSelectedSpan(), CGridCellSpan(2, 2, 3, 3));
  grid.ClearSelection();
  EXPECT_EQ(grid.m_mapSelected.GetCount(), 4) << "the selection stays";
  EXPECT_EQ(grid.m_cellCurrent, CGridCellRef(-1, -1)) << "but the current cell goes";
}

// The anchor may be any corner of the block. From (5, 4) to (2, 6) the rows are put in order,
// giving (2, 4)-(5, 6). Later calls start from the same anchor and not from the last block, so (7,
// 7) gives (5, 4)-(7, 7).
TEST_F(GridSelectionTest, BlockSelectionRunsFromTheAnchor) {
  CGridCtrl& grid = MakeSelectionGrid();
  grid.m_cellAnchor = CGridCellRef(5, 4);

  grid.SelectBlockTo(CGridCellRef(2, 6));
  EXPECT_EQ(grid.GetSelectedSpan(), CGridCellSpan(2, 4, 5, 6));
  grid.SelectBlockTo(CGridCellRef(0, 2));
  EXPECT_EQ(grid.GetSelectedSpan(), CGridCellSpan(2, 4, 5, 6)) << "a heading cell is ignored";
  grid.SelectBlockTo(CGridCellRef(8, 2));
  EXPECT_EQ(grid.GetSelectedSpan(), CGridCellSpan(2, 4, 5, 6)) << "a cell outside the table is ignored";

  grid.m_nMouseState = MS_NONE;
  grid.ExtendSelectionTo(CGridCellRef(7, 7));
  EXPECT_EQ(grid.GetSelectedSpan(), CGridCellSpan(2, 4, 5, 6)) << "only the block rule extends";
  grid.m_nMouseState = MS_PICK_BLOCK;
  grid.ExtendSelectionTo(CGridCellRef(7, 7));
  EXPECT_EQ(grid.GetSelectedSpan(), CGridCellSpan(5, 4, 7, 7));

  grid.SelectAllCells();
  // Selecting everything leaves out the fixed row and column: 7 * 7 = 49 cells.
  EXPECT_EQ(grid.GetSelectedSpan(), CGridCellSpan(1, 1, 7, 7));
  EXPECT_EQ(grid.m_mapSelected.GetCount(), 49);
}

// ---- Predicates ------------------------------------------------------------

TEST_F(GridSelectionTest, EditableUnlessReadOnlyOrSwitchedOff) {
  CGridCtrl& grid = MakeSelectionGrid();
  grid.SetCellState(2, 2, CST_READONLY);
  EXPECT_TRUE(grid.CanEditCell(-1, -1)) << "an invalid cell reads as state 0";
  EXPECT_TRUE(grid.CanEditCell(CGridCellRef(3, 3)));
  EXPECT_FALSE(grid.CanEditCell(2, 2));
  // The switch of the whole grid outranks the cell's own state, so even the invalid cell, editable
  // a moment ago, is refused.
  grid.m_bCellsEditable = FALSE;
  EXPECT_FALSE(grid.CanEditCell(3, 3));
  EXPECT_FALSE(grid.CanEditCell(-1, -1));
}

TEST_F(GridSelectionTest, ACellIsShownWhileItsCornerIsInsideTheClientArea) {
  CGridCtrl& grid = MakeGrid(30, 30, 1, 1, 201, 101);
  SetUniformSizes(kRowHeight, kColWidth);
  CRect client;
  grid.GetClientRect(&client);
  ASSERT_EQ(client.right, 201 - 16) << "the vertical bar takes its width";
  ASSERT_EQ(client.bottom, 101 - 16);
  // Column 3 starts at 150 < 185, column 4 at 200; row 4 starts at 80 < 85.
  EXPECT_TRUE(grid.IsCellShown(4, 3));
  EXPECT_FALSE(grid.IsCellShown(4, 4));
  EXPECT_FALSE(grid.IsCellShown(5, 3));
  EXPECT_TRUE(grid.IsCellShown(0, 0));

  // Column 3 starts after the fixed column and two columns of 50: 84 + 100 = 184 is still inside a
  // client width of 185, while 85 + 100 = 185 is the first pixel outside. One visible pixel is
  // enough to count as shown.
  grid.SetWidthOfColumn(0, 84);  // column 3 now starts one pixel inside the right edge
  EXPECT_TRUE(grid.IsCellShown(1, 3));
  grid.SetWidthOfColumn(0, 85);
  EXPECT_FALSE(grid.IsCellShown(1, 3));

  // Without a window there is no client area to lie in, so the answer is FALSE even for a valid
  // cell.
  CGridCtrl windowless(3, 3, 1, 1);
  EXPECT_FALSE(windowless.IsCellShown(1, 1));
}

// The scroll bars and the client size are the window's: set on it from
// outside the grid, they still decide what is shown.
TEST_F(GridSelectionTest, WhatIsShownFollowsTheWindowsScrollPositionsAndSize) {
  CGridCtrl& grid = MakeGrid(30, 30, 1, 1, 201, 101);
  SetUniformSizes(kRowHeight, kColWidth);
  ASSERT_TRUE(grid.IsCellShown(1, 1));
  ::SetScrollPos(grid.GetSafeHwnd(), SB_VERT, 3 * kRowHeight, FALSE);
  // At position 60 rows 1 to 3 are scrolled away and row 4 follows the fixed row at 20. Row 7 then
  // starts at 80, inside the client height of 85, and row 8 at 100, outside it.
  EXPECT_FALSE(grid.IsCellShown(3, 1));
  EXPECT_TRUE(grid.IsCellShown(4, 1));
  EXPECT_TRUE(grid.IsCellShown(7, 1));
  EXPECT_FALSE(grid.IsCellShown(8, 1));
  ::SetScrollPos(grid.GetSafeHwnd(), SB_HORZ, 2 * kColWidth, FALSE);
  // Position 100 passes columns 1 and 2, so column 3 comes first. Cell (0, 0) lies in both fixed
  // strips and is shown at any position.
  EXPECT_FALSE(grid.IsCellShown(4, 2));
  EXPECT_TRUE(grid.IsCellShown(4, 3));
  EXPECT_TRUE(grid.IsCellShown(0, 0));

  ::SetWindowPos(grid.GetSafeHwnd(), nullptr, 0, 0, 201, 201, SWP_NOMOVE | SWP_NOZORDER);
  // The client height is now 201 - 16 = 185. Row 12 starts at 20 + 8 * 20 = 180 and is shown, row
  // 13 at 200 is not.
  EXPECT_TRUE(grid.IsCellShown(12, 3));
  EXPECT_FALSE(grid.IsCellShown(13, 3));
}

// ---- Modified marks --------------------------------------------------------

TEST_F(GridSelectionTest, ModifiedMarksOfCellsAndOfTheGrid) {
  CGridCtrl grid(5, 5, 1, 1);
  struct Step {
    BOOL modified;
    int row, col;
    // The mark of the grid as a whole, kept apart from the cells: clearing a single cell does not
    // reset it, even if that cell was marked.
    BOOL gridFlag;
    std::vector<CGridCellRef> marked;
  };
  // The steps build on one another. Heading cells such as (0, 3) and (3, 0) set the grid's mark
  // but get none themselves. FALSE with (-1, -1) clears the grid's mark together with those of the
  // cells, here the one left on (4, 1).
  const Step steps[] = {
      {TRUE, 0, 3, TRUE, {}},        {TRUE, 2, 3, TRUE, {{2, 3}}}, {TRUE, 4, 1, TRUE, {{2, 3}, {4, 1}}},
      {FALSE, 2, 3, TRUE, {{4, 1}}}, {FALSE, -1, -1, FALSE, {}},   {TRUE, 3, 0, TRUE, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "MarkModified(" << s.modified << ", " << s.row << ", " << s.col << ")");
    grid.MarkModified(s.modified, s.row, s.col);
    EXPECT_EQ(grid.m_bAnyModified, s.gridFlag);
    // Collected row by row, so the expected lists have to name their cells in that order too.
    std::vector<CGridCellRef> marked;
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 5; ++j)
        if (grid.GetCellState(i, j) & CST_MODIFIED) marked.push_back(CGridCellRef(i, j));
    EXPECT_EQ(marked, s.marked);
  }
}

}  // namespace
