// Cell positions: the first scrolled cell, cell corners and boxes, the cell
// under a point and the spans of shown cells.
#include "GridTestSupport.h"

#include <string>

using gridtest::GridWindowTest;

namespace {

// A 10 x 10 grid: fixed row 0 of 30, body rows of 20; fixed column 0 of 60,
// body columns of 40.
class GridGeometryTest : public GridWindowTest {
 protected:
  CGridCtrl& MakeGeometryGrid(int clientWidth, int clientHeight) {
    CGridCtrl& grid = MakeGrid(10, 10, 1, 1, clientWidth, clientHeight);
    for (int i = 0; i < 10; ++i) grid.SetHeightOfRow(i, i == 0 ? 30 : 20);
    for (int j = 0; j < 10; ++j) grid.SetWidthOfColumn(j, j == 0 ? 60 : 40);
    // The bars the font-sized cells needed go; these sizes decide anew.
    grid.SetScrollRange(SB_HORZ, 0, 0, FALSE);
    grid.SetScrollRange(SB_VERT, 0, 0, FALSE);
    grid.RecalcScrollBars();
    return grid;
  }
  void ScrollTo(int h, int v) {
    m_grid->WriteScrollPos(SB_HORZ, h, FALSE);
    m_grid->WriteScrollPos(SB_VERT, v, FALSE);
  }
};

TEST_F(GridGeometryTest, FirstScrolledCellIsTheFirstWholeCellAtThePosition) {
  CGridCtrl& grid = MakeGeometryGrid(200, 100);
  struct {
    int h, v;
    CGridCellRef want;
  } cases[] = {{0, 0, {1, 1}}, {5, 5, {2, 2}}, {40, 20, {2, 2}}, {41, 21, {3, 3}}, {120, 100, {6, 4}}};
  for (const auto& c : cases) {
    ScrollTo(c.h, c.v);
    ASSERT_EQ(grid.ReadScrollPos(SB_HORZ, FALSE), c.h);
    ASSERT_EQ(grid.ReadScrollPos(SB_VERT, FALSE), c.v);
    EXPECT_EQ(grid.GetFirstScrolledCell(), c.want) << "at " << c.h << "," << c.v;
  }

  // Cells that shrink under a scrolled position: the last row and column
  // are never passed over.
  for (int i = 1; i < 10; ++i) grid.SetHeightOfRow(i, 1);
  for (int j = 1; j < 10; ++j) grid.SetWidthOfColumn(j, 1);
  EXPECT_EQ(grid.GetFirstScrolledCell(), CGridCellRef(9, 9));
}

// Far down a long table, with rows of many heights (some of none): the
// first scrolled row is the one the walk from the first scrolled row finds.
TEST_F(GridGeometryTest, FirstScrolledRowFarDownALongTable) {
  constexpr int kRows = 3000;
  CGridCtrl& grid = MakeGrid(kRows, 3, 2, 1, 200, 100);
  for (int i = 0; i < kRows; ++i) grid.SetHeightOfRow(i, (i * 7) % 5 * 6);
  grid.RecalcScrollBars();
  auto walked = [&](int v) {
    int row = 2;
    for (int y = 0; y < v && row < kRows - 1; ++row) y += grid.GetHeightOfRow(row);
    return row;
  };
  const int total = grid.GetTotalRowsHeight();
  for (int wanted : {0, 1, 12 * 256, 12 * 256 + 1, 20000, 20001, 20004, total / 2, total}) {
    const int v = grid.WriteScrollPos(SB_VERT, wanted, FALSE);  // the last page clamps
    ASSERT_EQ(grid.ReadScrollPos(SB_VERT, FALSE), v);
    EXPECT_EQ(grid.GetFirstScrolledCell().nRow, walked(v)) << "at " << v;
  }
  // Rows that shrink under the position: the last row is never passed over.
  for (int i = 0; i < kRows; ++i) grid.SetHeightOfRow(i, 1);
  EXPECT_EQ(grid.GetFirstScrolledCell().nRow, kRows - 1);
}

TEST_F(GridGeometryTest, BoxesIncludeTheirLastPixelAndFollowTheScroll) {
  CGridCtrl& grid = MakeGeometryGrid(300, 200);
  struct {
    int row, col;
    BOOL ok;
    CRect box;
  } unscrolled[] = {
      {0, 0, TRUE, {0, 0, 59, 29}},
      {0, 1, TRUE, {60, 0, 99, 29}},
      {1, 0, TRUE, {0, 30, 59, 49}},
      {1, 1, TRUE, {60, 30, 99, 49}},
      {3, 2, TRUE, {100, 70, 139, 89}},
      {9, 9, TRUE, {380, 190, 419, 209}},
      {10, 1, FALSE, {}},
      {1, -1, FALSE, {}},
  };
  for (const auto& c : unscrolled) {
    CRect box;
    EXPECT_EQ(grid.GetCellBox(c.row, c.col, &box), c.ok) << c.row << "," << c.col;
    if (c.ok) {
      EXPECT_EQ(box, c.box) << c.row << "," << c.col;
    }
  }

  ScrollTo(40, 40);  // two rows and one column scrolled away
  struct {
    int row, col;
    BOOL ok;
    CRect box;
  } scrolled[] = {
      {3, 2, TRUE, {60, 30, 99, 49}},
      {0, 2, TRUE, {60, 0, 99, 29}},
      {3, 0, TRUE, {0, 30, 59, 49}},
      {2, 2, FALSE, {}},
      {3, 1, FALSE, {}},
      {0, 0, TRUE, {0, 0, 59, 29}},
  };
  for (const auto& c : scrolled) {
    CRect box;
    POINT corner{-7, -7};
    EXPECT_EQ(grid.GetCellBox(CGridCellRef(c.row, c.col), &box), c.ok) << c.row << "," << c.col;
    EXPECT_EQ(grid.GetCellTopLeft(c.row, c.col, &corner), c.ok);
    if (c.ok) {
      EXPECT_EQ(box, c.box) << c.row << "," << c.col;
      EXPECT_EQ(CPoint(corner), c.box.TopLeft());
    } else {
      EXPECT_EQ(CPoint(corner), CPoint(-7, -7)) << "nothing written for a scrolled-off cell";
    }
  }
}

struct PointCase {
  const char* name;
  int x, y;
  BOOL allowFixed;
  CGridCellRef want;
};

class GridCellAtPointTest : public GridGeometryTest, public testing::WithParamInterface<PointCase> {};

TEST_P(GridCellAtPointTest, MatchesTheCellBoxes) {
  const PointCase& c = GetParam();
  CGridCtrl& grid = MakeGeometryGrid(300, 200);
  ScrollTo(40, 20);  // first scrolled cell (2, 2)
  EXPECT_EQ(grid.CellAtPoint(CPoint(c.x, c.y), c.allowFixed), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GridCellAtPointTest,
    testing::Values(PointCase{"Corner", 0, 0, TRUE, {0, 0}},
                    PointCase{"LastPixelOfTheFixedColumn", 59, 35, TRUE, {2, 0}},
                    PointCase{"FirstPixelAfterTheFixedColumnIsTheFirstShownColumn", 60, 35, TRUE, {2, 2}},
                    PointCase{"LastPixelOfAColumn", 99, 49, TRUE, {2, 2}},
                    PointCase{"RightEdgePlusOneIsTheNextColumn", 100, 50, TRUE, {3, 3}},
                    PointCase{"FixedColumnWithoutFixedCells", 10, 35, FALSE, {2, -1}},
                    PointCase{"FixedRowWithoutFixedCells", 70, 29, FALSE, {-1, 2}},
                    PointCase{"FixedRowWithFixedCells", 70, 29, TRUE, {0, 2}},
                    PointCase{"LeftOfTheWindow", -1, 35, TRUE, {2, -1}},
                    PointCase{"AboveTheWindow", 70, -1, TRUE, {-1, 2}},
                    // Columns 2..9 end at 60 + 8 * 40 = 380; rows 2..9 at 30 + 8 * 20 = 190.
                    PointCase{"LastPixelOfTheLastColumn", 379, 189, TRUE, {9, 9}},
                    PointCase{"BeyondTheLastColumn", 380, 190, TRUE, {-1, -1}}),
    [](const testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

struct SpanCase {
  const char* name;
  int width, height;  // client size
  int h, v;           // scroll positions
  CGridCellSpan shown;
  CRect shownRect;
  CGridCellSpan whole;
};

class GridShownSpanTest : public GridGeometryTest, public testing::WithParamInterface<SpanCase> {};

TEST_P(GridShownSpanTest, PartlyAndWhollyShownCells) {
  const SpanCase& c = GetParam();
  MakeGeometryGrid(c.width, c.height);
  ScrollTo(c.h, c.v);

  CRect rect(-1, -1, -1, -1);
  EXPECT_EQ(m_grid->GetShownSpan(&rect), c.shown);
  EXPECT_EQ(rect, c.shownRect);
  EXPECT_EQ(m_grid->GetShownSpan(nullptr), c.shown);
  EXPECT_EQ(m_grid->GetWhollyShownSpan(), c.whole);
}

// With both bars shown a 216 x 126 window has a 200 x 110 client area:
// columns 1..4 reach 220 (column 4 cut), rows 1..4 reach 110 exactly. An
// 86 x 46 window gets no bars (the fixed row fills its height).
INSTANTIATE_TEST_SUITE_P(
    Table, GridShownSpanTest,
    testing::Values(SpanCase{"CutAtBothEdges", 216, 126, 0, 0, {1, 1, 4, 4}, {0, 0, 200, 110}, {1, 1, 4, 3}},
                    SpanCase{"Scrolled", 216, 126, 80, 40, {3, 3, 6, 6}, {0, 0, 200, 110}, {3, 3, 6, 5}},
                    SpanCase{"EverythingFits", 500, 300, 0, 0, {1, 1, 9, 9}, {0, 0, 420, 210}, {1, 1, 9, 9}},
                    SpanCase{"NoBodyCellFitsWhole", 86, 46, 0, 0, {1, 1, 1, 1}, {0, 0, 86, 46}, {1, 1, 0, 0}}),
    [](const testing::TestParamInfo<SpanCase>& info) { return std::string(info.param.name); });

}  // namespace
