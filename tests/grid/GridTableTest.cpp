// The grid object and its cell table: initial values, counts, fixed counts,
// growth and shrink, sizes and the window it creates.
#include "GridTestSupport.h"
#include "support/AllocationFailure.h"

#include <platform/Gdi.h>
#include <platform/WinApp.h>

#include <cstring>

#include <functional>
#include <string>
#include <vector>

using gridtest::GridWindowTest;
using gridtest::kGridId;
using gridtest::Notification;
using gridtest::Notifications;

namespace {

using GridTableTest = GridWindowTest;

// No window is created here, so 30 and 10 are the constructor's own sizes; creating a window
// replaces them with others. The system colours are read again at run time because they depend on
// the machine's settings.
TEST_F(GridTableTest, ConstructionSetsTheDocumentedInitialValues) {
  CGridCtrl grid(5, 5, 1, 1);
  EXPECT_EQ(grid.m_crCellText, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(grid.m_crHeadingText, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(grid.m_crCellBack, GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(grid.m_crOutsideBack, GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(grid.m_crHeadingBack, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(grid.m_crSysBtnFace, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(grid.m_crGridLine, 0x00C0C08Eu);
  EXPECT_EQ(grid.m_nGridLineMode, GRIDLINES_BOTH);
  EXPECT_TRUE(grid.m_bCellsEditable);
  EXPECT_FALSE(grid.m_bAnyModified);
  EXPECT_TRUE(grid.m_bDrawingEnabled);
  EXPECT_TRUE(grid.m_bSelectionEnabled);
  EXPECT_TRUE(grid.m_bTabKeyMoves);
  EXPECT_TRUE(grid.m_bOffscreenPaint);
  EXPECT_EQ(grid.m_nTextMargin, 0);
  EXPECT_EQ(grid.m_nInitialColWidth, 30);
  EXPECT_EQ(grid.m_nInitialRowHeight, 10);
  EXPECT_EQ(grid.m_nScrollTimerMs, 25);
  EXPECT_EQ(grid.m_nScrollTimer, 0u);
  EXPECT_EQ(grid.m_nMouseState, 0);
  EXPECT_EQ(grid.m_pCellImages, nullptr);
  EXPECT_EQ(grid.m_cellCurrent, CGridCellRef(-1, -1));
  EXPECT_EQ(grid.m_cellAnchor, CGridCellRef(-1, -1));
  EXPECT_EQ(grid.m_cellPressed, CGridCellRef(-1, -1));
  EXPECT_TRUE(grid.m_mapSelected.IsEmpty());
  // The map reports its table size of 17 before it has allocated a table, so an unused selection
  // costs no memory.
  EXPECT_FALSE(grid.m_mapSelected.IsHashTableAllocated());
  EXPECT_EQ(grid.m_mapSelected.GetHashTableSize(), 17u);

  EXPECT_EQ(grid.GetNumRows(), 5);
  EXPECT_EQ(grid.GetNumCols(), 5);
  EXPECT_EQ(grid.GetNumFixedRows(), 1);
  EXPECT_EQ(grid.GetNumFixedCols(), 1);
  EXPECT_EQ(grid.GetHeightOfRow(4), 10);
  EXPECT_EQ(grid.GetWidthOfColumn(4), 30);

  // SystemParametersInfo reads cbSize to learn which layout of the structure it has to fill, so it
  // must be set before the call.
  NONCLIENTMETRICS metrics{};
  metrics.cbSize = sizeof(metrics);
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
  // Wrapping one side in std::string compares the characters; two plain arrays would be compared
  // by address.
  EXPECT_EQ(std::string(grid.m_lfGridFont.lfFaceName), metrics.lfMessageFont.lfFaceName);
  EXPECT_EQ(grid.m_lfGridFont.lfHeight, metrics.lfMessageFont.lfHeight);
}

// The object is made through its runtime class alone, as MFC does when it only knows the class at
// run time, so it gets no counts and must start with none. The schema 0xFFFF is MFC's mark for a
// class that can't be serialized. The unique_ptr owns the object, and the cast pointer only
// borrows it.
TEST_F(GridTableTest, DynamicCreationMakesAnEmptyGrid) {
  const CRuntimeClass* rtc = &CGridCtrl::classCGridCtrl;
  EXPECT_STREQ(rtc->m_lpszClassName, "CGridCtrl");
  EXPECT_EQ(rtc->m_pBaseClass, &CWnd::classCWnd);
  EXPECT_EQ(rtc->m_wSchema, 0xFFFFu);

  std::unique_ptr<CObject> object(rtc->CreateObject());
  auto* grid = dynamic_cast<CGridCtrl*>(object.get());
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->IsKindOf(&CWnd::classCWnd));
  EXPECT_EQ(grid->GetNumRows(), 0);
  EXPECT_EQ(grid->GetNumCols(), 0);
  EXPECT_EQ(grid->GetNumFixedRows(), 0);
  EXPECT_EQ(grid->GetNumFixedCols(), 0);
}

TEST_F(GridTableTest, NewCellsHaveTheRecordDefaultsAndTheGridFont) {
  CGridCtrl grid(3, 4, 1, 1);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      SCOPED_TRACE(testing::Message() << "cell " << i << "," << j);
      EXPECT_EQ(grid.GetCellFormat(i, j), 0u);
      EXPECT_EQ(grid.GetCellState(i, j), 0u);
      EXPECT_EQ(grid.GetCellImage(i, j), -1);
      EXPECT_EQ(grid.GetCellBackColor(i, j), CLR_DEFAULT);
      EXPECT_EQ(grid.GetCellType(i, j), CELLTYPE_EDITABLE);
      EXPECT_EQ(grid.GetCellControl(i, j), nullptr);
      EXPECT_EQ(grid.GetCellText(i, j), "");
      // The text colour, the lParam and the font are read through the info record, which needs its
      // row, column and mask filled in before the call.
      CGridCellInfo info;
      info.iRow = i;
      info.iColumn = j;
      info.nMask = 0xFF;
      ASSERT_TRUE(grid.GetCellInfo(&info));
      EXPECT_EQ(info.crText, CLR_DEFAULT);
      EXPECT_EQ(info.lParam, 0);
      // This compares every byte of the LOGFONT, including those behind the end of the face name,
      // so a cell's font has to be a copy of the whole structure and not just of its used fields.
      EXPECT_EQ(0, std::memcmp(&info.lfFont, &grid.m_lfGridFont, sizeof(LOGFONT)));
      EXPECT_NE(grid.GetCellFont(i, j), &grid.m_lfGridFont) << "each cell holds its own copy";
    }
  }
}

// ---- Counts ----------------------------------------------------------------

struct CountCase {
  // Becomes the last part of the test's name through the generator at the end of the suite, so it
  // must be unique and hold only letters, digits and underscores.
  const char* name;
  int rows, cols, fixedRows, fixedCols;
  // Runs on the freshly built grid; its return value is compared with result, so a refused change
  // can be expected as well as a successful one.
  std::function<BOOL(CGridCtrl&)> change;
  BOOL result;
  // The four counts after the change. For a refused change they repeat the starting counts, which
  // proves that nothing was altered halfway.
  int wantRows, wantCols, wantFixedRows, wantFixedCols;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// beside the one the window fixture already has.
class GridCountTest : public GridWindowTest, public testing::WithParamInterface<CountCase> {};

// A fixed count can't exceed its total, and whichever of the two was set last wins. With 5 rows
// and 3 fixed, SetNumRows(2) cuts the fixed rows to 2; with 2 rows and 1 fixed, SetNumFixedRows(4)
// raises the rows to 4.
TEST_P(GridCountTest, CountsAndFixedCountsFollowEachOther) {
  const CountCase& c = GetParam();
  CGridCtrl grid(c.rows, c.cols, c.fixedRows, c.fixedCols);
  EXPECT_EQ(c.change(grid), c.result);
  EXPECT_EQ(grid.GetNumRows(), c.wantRows);
  EXPECT_EQ(grid.GetNumCols(), c.wantCols);
  EXPECT_EQ(grid.GetNumFixedRows(), c.wantFixedRows);
  EXPECT_EQ(grid.GetNumFixedCols(), c.wantFixedCols);
  // The table always holds one cell per row and column, and one size each.
  EXPECT_EQ(grid.m_aRows.GetSize(), c.wantRows);
  EXPECT_EQ(grid.m_aRowHeight.GetSize(), c.wantRows);
  EXPECT_EQ(grid.m_aColWidth.GetSize(), c.wantCols);
  // The two ASSERTs end the test before the inner loop could go through a null row or past the end
  // of a short one.
  for (int i = 0; i < c.wantRows; ++i) {
    ASSERT_NE(grid.m_aRows[i], nullptr);
    ASSERT_EQ(grid.m_aRows[i]->GetSize(), c.wantCols);
    for (int j = 0; j < c.wantCols; ++j) EXPECT_NE(grid.m_aRows[i]->GetCell(j), nullptr);
  }
}

// The fixed count isn't remembered across a cut: 4 rows with 1 fixed go to 0 and 0, and
// SetNumRows(3) then gives 3 rows with 0 fixed. The fixed columns stay at 1 meanwhile, because
// rows and columns are handled apart. Setting the count a grid already has succeeds and leaves the
// fixed count alone, even when all rows are fixed.
INSTANTIATE_TEST_SUITE_P(Table, GridCountTest,
                         testing::Values(CountCase{"EmptyGridStartsWithNoFixedCounts", 0, 0, 0, 0,
                                                   [](CGridCtrl&) { return TRUE; }, TRUE, 0, 0, 0, 0},
                                         CountCase{"FewerRowsThanFixedRowsCutsTheFixedRows", 5, 3, 3, 1,
                                                   [](CGridCtrl& g) { return g.SetNumRows(2); }, TRUE, 2, 3, 2, 1},
                                         CountCase{"ZeroRowsKeepsTheColumns", 4, 3, 1, 1,
                                                   [](CGridCtrl& g) { return g.SetNumRows(0); }, TRUE, 0, 3, 0, 1},
                                         CountCase{"RowsComeBackWithOneCellPerColumn", 4, 3, 1, 1,
                                                   [](CGridCtrl& g) { return g.SetNumRows(0) && g.SetNumRows(3); },
                                                   TRUE, 3, 3, 0, 1},
                                         CountCase{"MoreFixedRowsThanRowsGrowsTheTable", 2, 3, 1, 1,
                                                   [](CGridCtrl& g) { return g.SetNumFixedRows(4); }, TRUE, 4, 3, 4, 1},
                                         CountCase{"MoreFixedColumnsThanColumnsGrowsTheTable", 2, 1, 1, 1,
                                                   [](CGridCtrl& g) { return g.SetNumFixedCols(3); }, TRUE, 2, 3, 1, 3},
                                         CountCase{"FewerColumnsThanFixedColumnsCutsTheFixedColumns", 3, 5, 1, 2,
                                                   [](CGridCtrl& g) { return g.SetNumCols(1); }, TRUE, 3, 1, 1, 1},
                                         CountCase{"NegativeRowCountIsRefused", 3, 3, 1, 1,
                                                   [](CGridCtrl& g) { return g.SetNumRows(-1); }, FALSE, 3, 3, 1, 1},
                                         CountCase{"NegativeColumnCountIsRefused", 3, 3, 1, 1,
                                                   [](CGridCtrl& g) { return g.SetNumCols(-2); }, FALSE, 3, 3, 1, 1},
                                         CountCase{"SameRowCountKeepsTheFixedCount", 3, 3, 3, 1,
                                                   [](CGridCtrl& g) { return g.SetNumRows(3); }, TRUE, 3, 3, 3, 1},
                                         CountCase{"RemoveAllCellsZeroesEveryCount", 4, 4, 1, 1,
                                                   [](CGridCtrl& g) { return g.RemoveAllCells(); }, TRUE, 0, 0, 0, 0}),
                         [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

// A new row takes its format from the row directly above, not from the heading. Growing from 2
// rows to 4 therefore spreads row 1's format of 0, although row 0 is centred. After a cut to the
// heading row alone, row 1 copies row 0, and row 2 copies the new row 1, so both are centred.
TEST_F(GridTableTest, GrowingRowsPassesTheFormatOfTheCellAboveOnly) {
  CGridCtrl grid(2, 3, 1, 1);
  CGridCellInfo heading;
  heading.nMask = CIM_TEXT | CIM_FORMAT;
  heading.strText = "Head";
  heading.nFormat = DT_CENTER;
  for (int j = 0; j < 3; ++j) {
    heading.iRow = 0;
    heading.iColumn = j;
    ASSERT_TRUE(grid.SetCellInfo(&heading));
  }
  // This colour and state, like the heading's text, are there to show that they do not travel down
  // with the format.
  grid.SetCellBackColor(0, 1, 0x123456);
  grid.SetCellState(0, 1, CST_READONLY);

  ASSERT_TRUE(grid.SetNumRows(4));
  EXPECT_EQ(grid.GetCellFormat(1, 0), 0u) << "existing rows keep their formats";
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(grid.GetCellFormat(2, j), 0u) << "row 2 copies row 1";
  }
  grid.SetNumRows(1);
  ASSERT_TRUE(grid.SetNumRows(3));
  for (int i = 1; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      SCOPED_TRACE(testing::Message() << "cell " << i << "," << j);
      EXPECT_EQ(grid.GetCellFormat(i, j), static_cast<UINT>(DT_CENTER));
      EXPECT_EQ(grid.GetCellText(i, j), "");
      EXPECT_EQ(grid.GetCellBackColor(i, j), CLR_DEFAULT);
      EXPECT_EQ(grid.GetCellState(i, j), 0u);
    }
  }
}

// A grid that lays out its new heading cells right-aligned and records
// every cell it empties.
class RecordingGrid : public CGridCtrl {
 public:
  using CGridCtrl::CGridCtrl;
  // The base makes the cell, and only row 0 gets the other format, so a right-aligned cell further
  // down must have got it by copying. Cells made while the base constructor runs don't come
  // through here, since virtual calls made there reach only the base's version.
  CGridCellData* NewCell(int row, int col) override {
    CGridCellData* cell = CGridCtrl::NewCell(row, col);
    if (row == 0) cell->nFormat = DT_RIGHT;
    return cell;
  }
  // Notes the position and then leaves the emptying itself to the base. Cells emptied by the base
  // destructor are not recorded, because this part of the object is already gone by then.
  void EmptyCell(CGridCellData* cell, int row, int col) override {
    emptied.push_back(CGridCellRef(row, col));
    CGridCtrl::EmptyCell(cell, row, col);
  }
  // Positions in the order of the calls. Nothing resets the list, so a test that makes two changes
  // clears it in between.
  std::vector<CGridCellRef> emptied;
};

// Columns 2 and 3 get a right-aligned heading from NewCell, and the cells below copy it down their
// own column. Cell (1, 1) is set to DT_BOTTOM first, so a copy from the left-hand neighbour would
// show up in row 1.
TEST_F(GridTableTest, NewColumnsInheritDownwardsFromTheirOwnNewHeading) {
  RecordingGrid grid(3, 2, 1, 1);
  CGridCellInfo info;
  info.iRow = 1;
  info.iColumn = 1;
  info.nMask = CIM_FORMAT;
  info.nFormat = DT_BOTTOM;
  ASSERT_TRUE(grid.SetCellInfo(&info));

  ASSERT_TRUE(grid.SetNumCols(4));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(grid.GetCellFormat(i, 2), static_cast<UINT>(DT_RIGHT)) << "row " << i;
    EXPECT_EQ(grid.GetCellFormat(i, 3), static_cast<UINT>(DT_RIGHT)) << "row " << i;
  }
  EXPECT_EQ(grid.GetCellFormat(1, 1), static_cast<UINT>(DT_BOTTOM)) << "existing cells keep their formats";
  // This cell was there before its upper neighbour changed; formats pass down only when a cell is
  // made, not when one is set later.
  EXPECT_EQ(grid.GetCellFormat(2, 1), 0u);
}

// Tables long enough that rows share the allocations of their cell
// records: every cell stays its own across those allocations' boundaries,
// through rows removed from the middle of one and columns added later, and
// nothing is held once the grid is gone.
TEST_F(GridTableTest, LongTablesKeepEveryCellThroughGrowthAndShrink) {
  constexpr int kRows = 3000;  // more rows of 20 records than one shared allocation takes
  // Gives each cell a text of its own, such as "r1500c7", so a cell that shares or swaps its
  // record with another is noticed.
  auto text = [](int i, int j) { return "r" + std::to_string(i) + "c" + std::to_string(j); };
  // The first and last rows, one in the middle and three in succession, filled and read back in
  // separate loops so that a later write can't hide damage to an earlier cell.
  const std::vector<int> sampled = {0, 1, 1500, 2620, 2621, 2622, 2999};
  { CGridCtrl first(2, 2, 1, 1); }  // what the first grid sets up once stays
  const size_t heldBefore = kel::test::BytesHeld();
  {
    CGridCtrl grid(kRows, 20, 1, 1);
    for (int i : sampled)
      for (int j = 0; j < 20; ++j) ASSERT_TRUE(grid.SetCellText(i, j, text(i, j).c_str()));
    for (int i : sampled)
      for (int j = 0; j < 20; ++j) ASSERT_EQ(grid.GetCellText(i, j), text(i, j).c_str()) << i << "," << j;
    EXPECT_EQ(grid.GetCellText(2, 3), "");

    // The cut to 2000 removes the sampled rows from 2620 on, and the growth to 6000 makes rows
    // with those numbers again. Rows 0, 1 and 1500 must keep their text through all three changes,
    // while the new rows must come back empty rather than with the old text.
    ASSERT_TRUE(grid.SetNumRows(2000));
    ASSERT_TRUE(grid.SetNumCols(25));
    ASSERT_TRUE(grid.SetNumRows(6000));
    for (int i : {0, 1, 1500})
      for (int j = 0; j < 20; ++j) EXPECT_EQ(grid.GetCellText(i, j), text(i, j).c_str()) << i << "," << j;
    for (int i : {2620, 2621, 2999, 5999}) {
      EXPECT_EQ(grid.GetCellText(i, 0), "") << i;
      EXPECT_EQ(grid.GetCellText(i, 24), "") << i;
    }
    // Visits rows 1999, 2999, 3999, 4999 and 5999: the last row that survived the cut, then new
    // ones. Columns 19 and 20 lie on either side of the place where the 5 later columns were
    // added.
    for (int i = 1999; i < 6000; i += 1000)
      for (int j : {0, 19, 20, 24}) ASSERT_TRUE(grid.SetCellText(i, j, text(i, j).c_str()));
    for (int i = 1999; i < 6000; i += 1000)
      for (int j : {0, 19, 20, 24}) EXPECT_EQ(grid.GetCellText(i, j), text(i, j).c_str()) << i << "," << j;
    EXPECT_EQ(grid.GetCellText(1500, 20), "");
  }
  // The grid was destroyed at the end of the block above. Whatever was made before heldBefore was
  // taken, such as the sampled list, is in both figures.
  EXPECT_EQ(kel::test::BytesHeld(), heldBefore);
}

// Running out of memory at points through the growth of a long table,
// including the shared allocations: the old table stays and nothing made
// on the way is held (the row arrays keep the room they grew to).
TEST_F(GridTableTest, LongTableGrowthWithoutMemoryKeepsTheOldTableAndHoldsNothing) {
  CGridCtrl grid(2, 20, 1, 1);
  grid.SetCellText(1, 1, "kept");
  // Grows both arrays to their later size and back to 2 before memory is measured. The room they
  // keep is then part of heldBefore, and the comparison in the loop sees only rows and cells that
  // were left behind. The size must be 2 again before the grid is used, to match its row count.
  grid.m_aRows.SetSize(8000);
  grid.m_aRowHeight.SetSize(8000);
  grid.m_aRows.SetSize(2);
  grid.m_aRowHeight.SetSize(2);
  const size_t heldBefore = kel::test::BytesHeld();
  // The limits run from 102,400 to 7,340,032 bytes, so the growth is broken off at an early, a
  // late and some middle stages. Each round starts from the table the previous failure left, so
  // damage would carry over and show.
  for (size_t limit : {size_t{100} << 10, size_t{1} << 20, size_t{2} << 20, size_t{5} << 20, size_t{7} << 20}) {
    bool failed = false;
    {
      // Declared before the failures are switched on, so they end with this block however it is
      // left. The checks after it, and the final growth, need working allocations.
      kel::test::StopFailingAtScopeEnd stop;
      kel::test::FailAllocationAbove(limit);
      try {
        grid.SetNumRows(8000);
      } catch (CMemoryException* e) {
        // MFC throws exceptions by pointer, and the catcher has to release them with Delete.
        e->Delete();
        failed = true;
      }
    }
    EXPECT_TRUE(failed) << limit;
    EXPECT_EQ(grid.GetNumRows(), 2) << limit;
    EXPECT_EQ(grid.GetCellText(1, 1), "kept") << limit;
    EXPECT_EQ(kel::test::BytesHeld(), heldBefore) << limit;
  }
  // The same request goes through once memory is available, so the failed attempts left the grid
  // able to grow.
  ASSERT_TRUE(grid.SetNumRows(8000));
  EXPECT_EQ(grid.GetCellText(7999, 19), "");
  EXPECT_TRUE(grid.SetCellText(7999, 19, "last"));
  EXPECT_EQ(grid.GetCellText(7999, 19), "last");
}

// Rows are emptied from the first removed one down, each from left to right. Removed columns are
// emptied row by row as well, so cutting 3 columns to 1 gives (0, 1), (0, 2), (1, 1), (1, 2) and
// not one column after the other.
TEST_F(GridTableTest, ShrinkingEmptiesEveryRemovedCellInOrderAndDropsItFromTheSelection) {
  RecordingGrid grid(4, 3, 1, 1);
  grid.SetCellState(2, 1, CST_SELECTED);
  // The extra modified bit makes sure a cell leaves the selection even when selected isn't its
  // only state.
  grid.SetCellState(3, 2, CST_SELECTED | CST_MODIFIED);
  grid.SetCellState(1, 1, CST_SELECTED);

  ASSERT_TRUE(grid.SetNumRows(2));
  const std::vector<CGridCellRef> rows = {{2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2}};
  EXPECT_EQ(grid.emptied, rows);
  EXPECT_EQ(grid.m_mapSelected.GetCount(), 1);
  CGridCellRef kept;
  EXPECT_TRUE(grid.m_mapSelected.Lookup(GridCellKey(1, 1), kept));

  grid.emptied.clear();
  ASSERT_TRUE(grid.SetNumCols(1));
  const std::vector<CGridCellRef> cols = {{0, 1}, {0, 2}, {1, 1}, {1, 2}};
  EXPECT_EQ(grid.emptied, cols);
  EXPECT_TRUE(grid.m_mapSelected.IsEmpty());
  // Once the last selected cell is gone the map gives its table back, as in a new grid.
  EXPECT_FALSE(grid.m_mapSelected.IsHashTableAllocated());
}

// SetNumRows(3) leaves rows 0 to 2, so the current cell in row 4 is lost; the owner hears of it
// once, with the old position, and no further notification follows. The second half does the same
// for column 3 when 3 columns remain.
TEST_F(GridTableTest, ShrinkingAwayTheCurrentCellClearsItAfterTellingTheOwner) {
  CGridCtrl& grid = MakeGrid(6, 4, 1, 1, 400, 300);
  grid.SetCurrentCell(4, 2);
  Notifications().clear();

  ASSERT_TRUE(grid.SetNumRows(3));
  EXPECT_EQ(grid.m_cellCurrent, CGridCellRef(-1, -1));
  // The trailing 0 and null only fill the record: Notification compares code, row and column and
  // ignores the sender.
  const std::vector<Notification> want = {{LVN_ITEMCHANGING, 4, 2, 0, nullptr}};
  EXPECT_EQ(Notifications(), want);

  grid.SetCurrentCell(2, 3);
  Notifications().clear();
  ASSERT_TRUE(grid.SetNumCols(3));
  EXPECT_EQ(grid.m_cellCurrent, CGridCellRef(-1, -1));
  const std::vector<Notification> wantCol = {{LVN_ITEMCHANGING, 2, 3, 0, nullptr}};
  EXPECT_EQ(Notifications(), wantCol);
}

TEST_F(GridTableTest, FixedColumnCountKeepsOrClearsTheCurrentCell) {
  CGridCtrl& grid = MakeGrid(4, 4, 1, 1, 400, 300);
  // Column 0 has to stop being fixed before the current cell is put there. Setting 0 again keeps
  // that cell, while a count of 1 makes its column fixed and clears it along with its focus bit.
  ASSERT_TRUE(grid.SetNumFixedCols(0));
  grid.SetCurrentCell(2, 0);
  ASSERT_TRUE(grid.SetNumFixedCols(0));
  EXPECT_EQ(grid.m_cellCurrent, CGridCellRef(2, 0));
  ASSERT_TRUE(grid.SetNumFixedCols(1));
  EXPECT_EQ(grid.m_cellCurrent, CGridCellRef(-1, -1));
  EXPECT_EQ(grid.GetCellState(2, 0) & CST_FOCUSED, 0u);

  grid.SetCurrentCell(1, 2);
  ASSERT_TRUE(grid.SetNumFixedRows(2));
  EXPECT_EQ(grid.m_cellCurrent, CGridCellRef(-1, -1)) << "row 1 became a fixed row";
}

TEST_F(GridTableTest, CountChangesRepaintTheWholeWindowOnlyWhenSomethingChanged) {
  CGridCtrl& grid = MakeGrid(4, 4, 1, 1, 400, 300);
  // Drops the update area left from creating the window. Each later call also empties it, so every
  // check sees only the change just before it.
  TakeUpdateRect();
  const CRect empty;

  ASSERT_TRUE(grid.SetNumRows(4));
  ASSERT_TRUE(grid.SetNumCols(4));
  EXPECT_EQ(CRect(TakeUpdateRect()), empty) << "same counts repaint nothing";

  CRect client;
  grid.GetClientRect(&client);
  ASSERT_TRUE(grid.SetNumRows(5));
  EXPECT_EQ(CRect(TakeUpdateRect()), client);
  ASSERT_TRUE(grid.SetNumFixedCols(0));
  EXPECT_EQ(CRect(TakeUpdateRect()), client);

  // The column count still changes with drawing off; only the invalidation is left out.
  grid.AllowDrawing(FALSE, FALSE);
  ASSERT_TRUE(grid.SetNumCols(2));
  EXPECT_EQ(CRect(TakeUpdateRect()), empty) << "drawing is off";
}

// ---- Sizes -----------------------------------------------------------------

TEST_F(GridTableTest, SizeAccessorsCheckTheirIndicesAndValues) {
  // Valid rows are 0 to 2 and valid columns 0 to 1, so the calls below try both sides of each
  // range. Getters answer -1 for a bad index, and setters return FALSE and leave the old size.
  CGridCtrl grid(3, 2, 1, 1);
  EXPECT_EQ(grid.GetHeightOfRow(-1), -1);
  EXPECT_EQ(grid.GetHeightOfRow(3), -1);
  EXPECT_EQ(grid.GetWidthOfColumn(-1), -1);
  EXPECT_EQ(grid.GetWidthOfColumn(2), -1);
  EXPECT_FALSE(grid.SetHeightOfRow(0, -5));
  EXPECT_FALSE(grid.SetHeightOfRow(3, 5));
  EXPECT_FALSE(grid.SetWidthOfColumn(-1, 5));
  EXPECT_FALSE(grid.SetWidthOfColumn(1, -1));
  EXPECT_EQ(grid.GetHeightOfRow(0), 10);

  EXPECT_TRUE(grid.SetHeightOfRow(0, 25));
  // Zero is a legal height, unlike a negative one. Such a row still counts as a row but adds
  // nothing, which is why two fixed rows further down are still 25 high.
  EXPECT_TRUE(grid.SetHeightOfRow(1, 0));
  EXPECT_TRUE(grid.SetWidthOfColumn(1, 70));
  EXPECT_EQ(grid.GetTotalRowsHeight(), 25 + 0 + 10);
  EXPECT_EQ(grid.GetTotalColumnsWidth(), 30 + 70);
  EXPECT_EQ(grid.GetFixedRowsHeight(), 25);
  EXPECT_EQ(grid.GetFixedColumnsWidth(), 30);

  grid.SetNumFixedRows(2);
  EXPECT_EQ(grid.GetFixedRowsHeight(), 25);
  grid.SetNumFixedCols(0);
  EXPECT_EQ(grid.GetFixedColumnsWidth(), 0);

  grid.RemoveAllCells();
  EXPECT_EQ(grid.GetTotalRowsHeight(), 0);
  EXPECT_EQ(grid.GetTotalColumnsWidth(), 0);
  EXPECT_EQ(grid.GetHeightOfRow(0), -1);
}

TEST_F(GridTableTest, CreatingTheWindowResetsEverySizeToTheFontSizes) {
  // Built by hand instead of with MakeGrid, because the sizes must be changed between construction
  // and Create. Keeping it in m_grid leaves its destruction to the fixture.
  m_grid = std::make_unique<CGridCtrl>(4, 3, 1, 1);
  m_grid->SetHeightOfRow(2, 77);
  m_grid->SetWidthOfColumn(1, 99);
  ASSERT_TRUE(m_grid->Create(CRect(0, 0, 300, 200), CWnd::FromHandle(m_parent), kGridId, WS_CHILD | WS_VISIBLE));

  // Without these two checks the loops would also pass if creation merely restored the
  // constructor's 10 and 30.
  EXPECT_NE(m_grid->m_nInitialRowHeight, 10);
  EXPECT_NE(m_grid->m_nInitialColWidth, 30);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m_grid->GetHeightOfRow(i), m_grid->m_nInitialRowHeight) << "row " << i;
  for (int j = 0; j < 3; ++j) EXPECT_EQ(m_grid->GetWidthOfColumn(j), m_grid->m_nInitialColWidth) << "col " << j;
}

// ---- The window ------------------------------------------------------------

TEST_F(GridTableTest, WindowIsAChildOfTheKelGridWindowClassWithItsId) {
  CGridCtrl& grid = MakeGrid(5, 5, 1, 1, 250, 250);
  // A copy of the handle, because the grid reference is no longer valid after the reset at the
  // end, where the handle is still needed.
  HWND hwnd = grid.GetSafeHwnd();
  ASSERT_TRUE(IsWindow(hwnd));
  char className[64] = {};
  GetClassName(hwnd, className, sizeof(className));
  EXPECT_STREQ(className, "KelGridWindow");
  EXPECT_EQ(GetDlgCtrlID(hwnd), static_cast<int>(kGridId));
  EXPECT_EQ(GetParent(hwnd), m_parent);

  WNDCLASS wc{};
  ASSERT_TRUE(GetClassInfo(AfxGetInstanceHandle(), "KelGridWindow", &wc));
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
  // Windows takes a system colour index plus one, cast to a brush handle, as a class background.
  EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  EXPECT_EQ(wc.hCursor, LoadCursor(nullptr, IDC_ARROW));
  EXPECT_TRUE(CGridCtrl::EnsureClassRegistered()) << "a second grid finds the class";

  m_grid.reset();
  EXPECT_FALSE(IsWindow(hwnd)) << "the destructor destroys the window";
}

TEST_F(GridTableTest, GridOutlivingItsWindowStaysUsable) {
  CGridCtrl& grid = MakeGrid(5, 5, 1, 1, 250, 250);
  grid.SetCurrentCell(2, 2);
  grid.SetSelectionSpan(1, 1, 3, 3);
  DestroyWindow(m_parent);  // takes the grid window with it
  m_parent = nullptr;
  EXPECT_EQ(grid.GetSafeHwnd(), nullptr);
  Notifications().clear();

  // Rows 0 and 1 remain, so the current cell (2, 2) is cleared just as it would be with a window,
  // but without a notification.
  EXPECT_TRUE(grid.SetNumRows(2));
  EXPECT_EQ(grid.m_cellCurrent, CGridCellRef(-1, -1));
  EXPECT_TRUE(Notifications().empty()) << "no window, no notifications";
  EXPECT_FALSE(grid.IsCellShown(1, 1));
  EXPECT_TRUE(grid.SetCellText(1, 1, "still here"));
  grid.SelectAllCells();
  // With 2 rows, 5 columns and one fixed of each, the cells that can be selected are row 1,
  // columns 1 to 4.
  EXPECT_EQ(grid.GetSelectedSpan(), CGridCellSpan(1, 1, 1, 4));
  // Destroys the grid inside the test, since destruction without a window is part of what is tried
  // here.
  m_grid.reset();
}

TEST_F(GridTableTest, ResizeWindowFillsTheParentFromItsCorner) {
  CGridCtrl& grid = MakeGrid(5, 5, 1, 1, 250, 250);
  // Starts from an offset and a hidden window, so the call has to move the grid to the corner and
  // show it, not just change its size.
  grid.MoveWindow(10, 20, 50, 50, FALSE);
  grid.ShowWindow(SW_HIDE);
  grid.ResizeWindow(320, 180);
  CRect rect;
  grid.GetWindowRect(&rect);
  // GetWindowRect answers in screen coordinates, while the expected rectangle is relative to the
  // parent.
  CWnd::FromHandle(m_parent)->ScreenToClient(&rect);
  EXPECT_EQ(rect, CRect(0, 0, 320, 180));
  EXPECT_TRUE(grid.IsWindowVisible());

  CGridCtrl windowless(1, 1, 0, 0);
  windowless.ResizeWindow(10, 10);  // nothing to move
  EXPECT_EQ(windowless.GetSafeHwnd(), nullptr);
}

TEST_F(GridTableTest, NotificationsCarryTheGridAndGoToTheOwner) {
  CGridCtrl windowless(3, 3, 1, 1);
  EXPECT_EQ(windowless.NotifyParent(1, 1, LVN_ITEMCHANGED), 0);

  CGridCtrl& grid = MakeGrid(3, 3, 1, 1, 200, 200);
  grid.NotifyParent(2, 1, LVN_BEGINLABELEDIT);
  ASSERT_EQ(Notifications().size(), 1u);
  // The fields are checked one by one because the record's equality operator leaves out idFrom and
  // hwndFrom.
  const Notification& n = Notifications()[0];
  EXPECT_EQ(n.code, LVN_BEGINLABELEDIT);
  EXPECT_EQ(n.row, 2);
  EXPECT_EQ(n.col, 1);
  EXPECT_EQ(n.idFrom, kGridId);
  EXPECT_EQ(n.hwndFrom, grid.GetSafeHwnd());
}

}  // namespace
