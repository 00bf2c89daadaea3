// Reference images of whole grids, painted through WM_PAINT. Regenerate
// with KELGRID_UPDATE_GOLDEN=1 and look at every image that changed.
#include "grid/render/RenderTestSupport.h"

#include "support/Golden.h"

#include <platform/Gdi.h>

#include <string>

namespace {

using gridtest::GridPaintTest;
using GridGoldenTest = GridPaintTest;

TEST_F(GridGoldenTest, DefaultFiveByFiveGrid) {
  MakeGrid(5, 5, 1, 1, 520, 150);
  FillTexts();
  Paint();
  EXPECT_TRUE(kel::test::MatchesGolden(Capture(), "grid_default_5x5"));
}

// The current cell lies inside the selection: it keeps its normal colours
// and gets a black frame; the headings of its row and column are sunken.
TEST_F(GridGoldenTest, CurrentCellInsideSelection) {
  CGridCtrl& grid = MakeGrid(6, 5, 1, 1, 400, 150);
  FillTexts();
  grid.SetSelectionSpan(1, 1, 3, 3);
  grid.SetCurrentCell(2, 2);
  grid.InvalidateRect(nullptr, TRUE);
  Paint();
  EXPECT_TRUE(kel::test::MatchesGolden(Capture(), "grid_current_in_selection"));
}

TEST_F(GridGoldenTest, ScrolledGrid) {
  CGridCtrl& grid = MakeGrid(30, 12, 1, 1, 400, 200);
  FillTexts();
  Paint();
  for (int i = 0; i < 3; ++i) grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  for (int i = 0; i < 2; ++i) grid.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  Paint();
  EXPECT_EQ(grid.GetFirstScrolledCell(), CGridCellRef(4, 3));
  EXPECT_TRUE(kel::test::MatchesGolden(Capture(), "grid_scrolled"));

  // The moved pixels and the repainted strips add up to a full repaint.
  grid.InvalidateRect(nullptr, TRUE);
  Paint();
  EXPECT_TRUE(kel::test::MatchesGolden(Capture(), "grid_scrolled"));
}

struct LineModeCase {
  int mode;
  const char* golden;
};

class GridLineModeGoldenTest : public GridPaintTest, public ::testing::WithParamInterface<LineModeCase> {};

TEST_P(GridLineModeGoldenTest, DrawsOnlyTheLinesOfItsMode) {
  CGridCtrl& grid = MakeGrid(5, 5, 1, 1, 400, 130);
  FillTexts();
  grid.m_nGridLineMode = GetParam().mode;
  grid.InvalidateRect(nullptr, TRUE);
  Paint();
  EXPECT_TRUE(kel::test::MatchesGolden(Capture(), GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(Modes, GridLineModeGoldenTest,
                         ::testing::Values(LineModeCase{1, "grid_lines_horizontal"},
                                           LineModeCase{2, "grid_lines_vertical"}),
                         [](const auto& info) { return std::string(info.param.golden); });

TEST_F(GridGoldenTest, MultiLineHeading) {
  CGridCtrl& grid = MakeGrid(4, 4, 1, 1, 360, 130);
  FillTexts();
  grid.SetHeightOfRow(0, 2 * grid.GetHeightOfRow(0));
  SetText(0, 1, "Employer\nname");
  SetText(0, 2, "Wages &\ntips");
  SetText(0, 3, "Federal tax withheld");
  SetFormat(0, 1, DT_CENTER);
  SetFormat(0, 2, DT_CENTER);
  SetFormat(0, 3, DT_CENTER | DT_WORDBREAK);
  grid.RecalcScrollBars();
  grid.InvalidateRect(nullptr, TRUE);
  Paint();
  EXPECT_TRUE(kel::test::MatchesGolden(Capture(), "grid_multiline_heading"));
}

// A column of check-box cells between columns of text, text drawn without
// clipping that runs over its neighbours (into the check-box column, past
// the last column, across headings), the current cell and a selection. The
// check-box column shows the buffered image; the heading row and the text
// columns are drawn again over it. A repaint of part of the grid draws the
// unclipped texts that reach into it once more.
TEST_F(GridGoldenTest, CheckBoxColumnAndUnclippedText) {
  CGridCtrl& grid = MakeGrid(7, 5, 1, 1, 420, 160);
  FillTexts();
  grid.SetWidthOfColumn(0, 40);
  for (int col = 1; col < 5; ++col) grid.SetWidthOfColumn(col, 70);
  grid.RecalcScrollBars();
  for (int row = 1; row < 7; ++row) grid.SetCellType(row, 2, CELLTYPE_CHECKBOX);
  const UINT unclipped = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;
  SetText(2, 1, "a long text running over its neighbours");
  SetFormat(2, 1, unclipped);
  SetText(3, 4, "past the last column");
  SetFormat(3, 4, unclipped);
  SetText(0, 1, "Heading running over");
  SetFormat(0, 1, unclipped);
  SetText(4, 3, "right aligned, running left");
  SetFormat(4, 3, unclipped | DT_RIGHT);
  grid.SetSelectionSpan(3, 1, 5, 3);
  grid.SetCurrentCell(4, 3);
  grid.InvalidateRect(nullptr, TRUE);
  Paint();
  EXPECT_TRUE(kel::test::MatchesGolden(Capture(), "grid_checkbox_column_unclipped_text"));

  const CRect part(Box(2, 1).left + 10, Box(2, 1).top + 5, Box(4, 3).left + 10, Box(4, 3).top + 5);
  grid.InvalidateRect(&part, TRUE);
  Paint();
  EXPECT_TRUE(kel::test::MatchesGolden(Capture(), "grid_checkbox_column_unclipped_text_repainted"));
}

}  // namespace
