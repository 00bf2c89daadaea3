// The first draw's grid set-up from the descriptors, later draws, and
// sizing.
#include "ControlTestSupport.h"

#include "designtime/KelGridPropPage.h"
#include "grid/GridCellData.h"

#include <platform/Gdi.h>

namespace controltest {
namespace {

constexpr COLORREF kGrey = 0x00C0C0C0;
// A COLORREF holds blue, green and red from the high byte down, so this is red 255, green 255,
// blue 200: a pale yellow.
constexpr COLORREF kBody = 0x00C8FFFF;

class GridSetupTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    m_ctrl = MakeControl();
    ASSERT_EQ(m_ctrl->InitNew(), S_OK);
    // InitNew leaves five default records in each list. They are cleared so that the first record
    // a test adds stands at position 0; the row and column counts stay at 5.
    m_ctrl->ClearColumnList();
    m_ctrl->ClearRowList();
  }

  // The id is the list's length before the record is added, so ids run 0, 1, 2 in the order of the
  // calls. Call it before the first draw, which is when the grid takes its set-up from the lists.
  CColumnDesc* AddColumn(short width, const char* heading, int type = 0) {
    auto* d = new CColumnDesc(static_cast<short>(m_ctrl->m_columnList.GetCount()));
    d->m_nWidth = width;
    d->m_strHeading = heading;
    d->m_nCellType = type;
    m_ctrl->m_columnList.AddTail(d);
    return d;
  }
  void AddRow(const char* heading) {
    auto* d = new CRowDesc(static_cast<short>(m_ctrl->m_rowList.GetCount()));
    d->m_strHeading = heading;
    m_ctrl->m_rowList.AddTail(d);
  }

  CKelGridCtrl* m_ctrl = nullptr;
};

TEST_F(GridSetupTest, DefaultsColourHeadingsGreyAndBodyCellsYellow) {
  ActivateAndDraw(m_ctrl);
  CGridCtrl& grid = m_ctrl->m_grid;
  ASSERT_TRUE(IsWindow(grid.GetSafeHwnd()));
  EXPECT_EQ(GetParent(grid.GetSafeHwnd()), m_ctrl->GetSafeHwnd());
  EXPECT_EQ(GetDlgCtrlID(grid.GetSafeHwnd()), 3424);
  const DWORD style = grid.GetStyle();
  EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
  // This default differs from kBody, so the body colour checked below cannot come from it.
  EXPECT_EQ(grid.m_crCellBack, 0x00E0FFFFu);
  EXPECT_EQ(grid.GetHeightOfRow(0), 19);
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 5; ++col) {
      EXPECT_EQ(grid.GetCellBackColor(row, col), row == 0 || col == 0 ? kGrey : kBody) << row << "," << col;
      EXPECT_EQ(grid.GetCellText(row, col), "");
      EXPECT_EQ(grid.GetCellType(row, col), 0);
    }
  }
  // The grid's window rectangle, border included, is as large as the control's client area.
  CRect client, gridRect;
  m_ctrl->GetClientRect(&client);
  GetWindowRect(grid.GetSafeHwnd(), &gridRect);
  EXPECT_EQ(gridRect.Width(), client.Width());
  EXPECT_EQ(gridRect.Height(), client.Height());
}

TEST_F(GridSetupTest, DescriptorsGiveHeadingsWidthsAndReadOnlyHeadingCells) {
  m_ctrl->m_numCols = 3;
  m_ctrl->m_numRows = 4;
  AddColumn(80, "A");
  AddColumn(120, "Wages,\ntips");
  // A negative width is not applied: column 2 keeps the grid's initial width.
  AddColumn(-1, "Refused width");
  AddRow("B");
  AddRow("Line 1");
  ActivateAndDraw(m_ctrl);
  CGridCtrl& grid = m_ctrl->m_grid;

  EXPECT_EQ(grid.GetNumRows(), 4);
  EXPECT_EQ(grid.GetNumCols(), 3);
  EXPECT_EQ(grid.GetCellText(0, 0), "B");  // the row loop runs last
  EXPECT_EQ(grid.GetCellText(0, 1), "Wages,\ntips");
  EXPECT_EQ(grid.GetCellText(1, 0), "Line 1");
  EXPECT_EQ(grid.GetCellText(2, 0), "");
  EXPECT_EQ(grid.GetWidthOfColumn(0), 80);
  EXPECT_EQ(grid.GetWidthOfColumn(1), 120);
  EXPECT_EQ(grid.GetWidthOfColumn(2), grid.m_nInitialColWidth);
  // These are the cells a record heads: three columns in row 0, and row 1 from the second row
  // record. Cell (2,0) is missing because only two row records exist.
  const struct { int row, col; } headings[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}};
  for (const auto& h : headings) {
    EXPECT_EQ(grid.GetCellFormat(h.row, h.col), static_cast<UINT>(DT_CENTER)) << h.row << "," << h.col;
    EXPECT_EQ(grid.GetCellState(h.row, h.col), CST_READONLY) << h.row << "," << h.col;
  }
  EXPECT_EQ(grid.GetCellState(2, 0), 0u);  // no record for row 2
  EXPECT_EQ(grid.GetCellState(1, 1), 0u);
}

TEST_F(GridSetupTest, WithoutAFixedColumnRowRecordsPlayNoPart) {
  m_ctrl->m_colZeroIsFixed = FALSE;
  // Writing the member directly runs no change handler, so it is called by hand to bring the grid
  // to no fixed columns.
  m_ctrl->OnColZeroIsFixedChanged();
  AddColumn(67, "First");
  AddRow("ignored");
  AddRow("ignored too");
  ActivateAndDraw(m_ctrl);
  CGridCtrl& grid = m_ctrl->m_grid;
  EXPECT_EQ(grid.GetNumFixedCols(), 0);
  // Were the row records used, "ignored" would have replaced this heading, as a row record does at
  // (0,0) when column 0 is fixed.
  EXPECT_EQ(grid.GetCellText(0, 0), "First");
  EXPECT_EQ(grid.GetCellText(1, 0), "");
  EXPECT_EQ(grid.GetCellBackColor(1, 0), kBody);
  EXPECT_EQ(grid.GetCellState(1, 0), 0u);
}

TEST_F(GridSetupTest, RecordsBeyondTheCountAreIgnored) {
  // The widths are 40 to 47 for records 0 to 7. With five columns the last one used is record 4,
  // hence the 44 below.
  for (int i = 0; i < 8; ++i) AddColumn(static_cast<short>(40 + i), i == 7 ? "eighth" : "");
  ActivateAndDraw(m_ctrl);
  EXPECT_EQ(m_ctrl->m_grid.GetNumCols(), 5);
  EXPECT_EQ(m_ctrl->m_grid.GetWidthOfColumn(4), 44);
}

TEST_F(GridSetupTest, TheSetUpRunsOnceAndLaterDrawsRepaint) {
  AddColumn(67, "Before");
  ActivateAndDraw(m_ctrl);
  // A second set-up would show here twice: the heading would turn to "After", and cell (2,2) would
  // go back from red to the body colour.
  m_ctrl->m_columnList.GetRecordAt(0)->m_strHeading = "After";
  m_ctrl->m_grid.SetCellBackColor(2, 2, 0x000000FF);
  HDC dc = GetDC(m_parent);
  const RECT bounds{0, 0, 400, 300};
  EXPECT_EQ(m_ctrl->Draw(dc, &bounds, nullptr), S_OK);
  ReleaseDC(m_parent, dc);
  EXPECT_EQ(m_ctrl->m_grid.GetCellText(0, 0), "Before");
  EXPECT_EQ(m_ctrl->m_grid.GetCellBackColor(2, 2), 0x000000FFu);
}

TEST_F(GridSetupTest, ResizingTheControlResizesTheGridWindow) {
  ActivateAndDraw(m_ctrl, 300, 200);
  // The right and bottom edges are exclusive: 510 - 10 gives a width of 500, 270 - 20 a height of
  // 250.
  const RECT moved{10, 20, 510, 270};
  ASSERT_TRUE(m_ctrl->SetRectInContainer(&moved));
  CRect client, gridRect;
  m_ctrl->GetClientRect(&client);
  GetWindowRect(m_ctrl->m_grid.GetSafeHwnd(), &gridRect);
  EXPECT_EQ(client.Width(), 500);
  EXPECT_EQ(gridRect.Width(), 500);
  EXPECT_EQ(gridRect.Height(), 250);
}

TEST_F(GridSetupTest, AFirstDrawWithoutAWindowStillPreparesTheGrid) {
  m_ctrl->m_numCols = 2;
  AddColumn(55, "Only");
  const RECT bounds{0, 0, 100, 100};
  EXPECT_EQ(m_ctrl->Draw(nullptr, &bounds, nullptr), S_OK);
  // The flag records that the set-up has run, not that a window exists: the handle is still null
  // here. Code that needs the window must test the handle.
  EXPECT_TRUE(m_ctrl->m_bGridCreated);
  EXPECT_EQ(m_ctrl->m_grid.GetSafeHwnd(), nullptr);
  EXPECT_EQ(m_ctrl->m_grid.GetNumCols(), 2);
  EXPECT_EQ(m_ctrl->m_grid.GetCellText(0, 0), "Only");
  EXPECT_EQ(m_ctrl->m_grid.GetCellBackColor(1, 1), kBody);
}

TEST(PropPageTest, ThePageIsDialog200CaptionedFromTheStringTable) {
  CKelGridPropPage page;
  EXPECT_EQ(page.GetCaption(), "Set Properties");
  EXPECT_EQ(page.m_nIDTemplate, 200u);
}

}  // namespace
}  // namespace controltest
