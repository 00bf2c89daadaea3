// The grid window being resized and shown, and the system colours changing.
#include "grid/interaction/InputTestSupport.h"

using gridtest::GridInputTest;

namespace {

using GridWindowEventsTest = GridInputTest;

TEST_F(GridWindowEventsTest, ResizingTakesTheFocusAndRecomputesTheScrollBars) {
  CGridCtrl& grid = MakeInputGrid(30, 5, 20, 60, 316, 136);
  ASSERT_GT(grid.m_nVertScrollLimit, 0);
  SetFocus(m_parent);
  // Rows shrunk without a recalculation keep the old limits until the resize.
  for (int i = 0; i < grid.GetNumRows(); ++i) grid.SetHeightOfRow(i, 3);

  grid.MoveWindow(0, 0, 316, 140);

  EXPECT_EQ(GetFocus(), Hwnd());
  EXPECT_EQ(grid.m_nVertScrollLimit, 0);
}

// Sent on its own, so that only the grid's answer invalidates anything.
TEST_F(GridWindowEventsTest, BeingShownRepaintsTheWholeClientArea) {
  CGridCtrl& grid = MakeInputGrid(5, 5, 20, 60, 400, 200);
  TakeUpdateRect();
  grid.SendMessage(WM_SHOWWINDOW, FALSE, 0);
  EXPECT_EQ(TakeUpdateRect(), CRect());
  grid.SendMessage(WM_SHOWWINDOW, TRUE, 0);
  EXPECT_EQ(TakeUpdateRect(), CRect(0, 0, 400, 200));
}

// The colours still taken from the system follow it; a colour set on
// purpose stays.
class GridSysColorTest : public GridInputTest {
 protected:
  static constexpr INT kIndices[] = {COLOR_WINDOWTEXT, COLOR_WINDOW, COLOR_BTNFACE, COLOR_BTNSHADOW};
  void SetUp() override {
    GridInputTest::SetUp();
    for (int i = 0; i < 4; ++i) m_saved[i] = GetSysColor(kIndices[i]);
  }
  void TearDown() override {
    SetSysColors(4, kIndices, m_saved);
    GridInputTest::TearDown();
  }
  COLORREF m_saved[4] = {};
};

TEST_F(GridSysColorTest, ColoursThatFollowTheSystemTakeTheNewOnes) {
  CGridCtrl& grid = MakeInputGrid(5, 5, 20, 60, 400, 200);
  constexpr COLORREF kBodyYellow = 0x00C8FFFF;
  grid.m_crCellBack = kBodyYellow;

  const COLORREF changed[] = {0x00000080, 0x00F0F0F0, 0x00D0D0D0, 0x00404040};
  SetSysColors(4, kIndices, changed);

  EXPECT_EQ(grid.m_crCellText, changed[0]);
  EXPECT_EQ(grid.m_crHeadingText, changed[0]);
  EXPECT_EQ(grid.m_crCellBack, kBodyYellow);
  EXPECT_EQ(grid.m_crHeadingBack, changed[2]);
  EXPECT_EQ(grid.m_crOutsideBack, changed[3]);
  EXPECT_EQ(grid.m_crSysWindowText, changed[0]);
  EXPECT_EQ(grid.m_crSysWindow, changed[1]);
  EXPECT_EQ(grid.m_crSysBtnFace, changed[2]);
  EXPECT_EQ(grid.m_crSysBtnShadow, changed[3]);

  // The next change compares with the refreshed caches.
  grid.m_crHeadingText = 0x000000FF;
  SetSysColors(4, kIndices, m_saved);
  EXPECT_EQ(grid.m_crCellText, m_saved[0]);
  EXPECT_EQ(grid.m_crHeadingText, 0x000000FFu);
  EXPECT_EQ(grid.m_crOutsideBack, m_saved[3]);
}

}  // namespace
