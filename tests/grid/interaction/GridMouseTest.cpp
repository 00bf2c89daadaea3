// The left button on the grid, through the headless backend: clicks with
// and without Shift and Ctrl, presses on headings, editing by click and
// double click, the click notification, drags, the auto-scroll timer on the
// virtual clock, the lost capture and the pointer shape.
#include "grid/interaction/InputTestSupport.h"

#include <string>
#include <vector>

using gridtest::GridCall;
using gridtest::GridInputTest;
using gridtest::kGridId;
using gridtest::Notification;
using gridtest::Notifications;
using gridtest::RecordingGrid;

namespace {

constexpr UINT kArrowCursor = 32512;

std::vector<WPARAM>& OwnerCommands() {
  static std::vector<WPARAM> commands;
  return commands;
}
WNDPROC s_ownerProc = nullptr;
LRESULT RecordingOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) OwnerCommands().push_back(wParam);
  return CallWindowProc(s_ownerProc, hwnd, message, wParam, lParam);
}

// Eight rows of 20 and six columns of 60, all on screen in 400 by 200.
class GridMouseTest : public GridInputTest {
 protected:
  RecordingGrid& MakeMouseGrid() { return MakeInputGrid(8, 6, 20, 60, 400, 200); }
  void DownAt(int row, int col) {
    const CPoint p = Centre(row, col);
    m_headless->MouseDown(Hwnd(), p.x, p.y);
  }
  void MoveTo(int row, int col) {
    const CPoint p = Centre(row, col);
    m_headless->MouseMove(Hwnd(), p.x, p.y);
  }
  void UpAt(int row, int col) {
    const CPoint p = Centre(row, col);
    m_headless->MouseUp(Hwnd(), p.x, p.y);
  }
  void ClickWith(int row, int col, UINT modifier) {
    m_headless->KeyDown(modifier);
    ClickCell(row, col);
    m_headless->KeyUp(modifier);
  }
  bool IsSelected(int row, int col) { return (m_grid->GetCellState(row, col) & CST_SELECTED) != 0; }
};

// ---- Clicks ----------------------------------------------------------------

TEST_F(GridMouseTest, ClickMakesTheCellCurrentSelectsOnlyItAndTakesTheFocus) {
  RecordingGrid& grid = MakeMouseGrid();
  ClickCell(2, 2);
  PressKey(VK_DOWN, {VK_SHIFT});
  SetFocus(m_parent);
  ForgetRecorded();

  ClickCell(4, 3);

  EXPECT_EQ(GetFocus(), Hwnd());
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(4, 3));
  EXPECT_TRUE(SelectionIs({4, 3, 4, 3}));
  EXPECT_EQ(Notifications(), (std::vector<Notification>{{LVN_ITEMCHANGING, 3, 2}, {LVN_ITEMCHANGED, 4, 3}}));
  EXPECT_FALSE(m_headless->MouseCaptured());
  EXPECT_TRUE(grid.calls.empty());
}

TEST_F(GridMouseTest, ShiftClickSelectsTheBlockFromTheCurrentCell) {
  RecordingGrid& grid = MakeMouseGrid();
  ClickCell(5, 4);
  ClickWith(2, 2, VK_SHIFT);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(2, 2));
  EXPECT_TRUE(SelectionIs({2, 2, 5, 4}));

  // The next Shift-click extends from the cell the last one made current.
  ClickWith(3, 5, VK_SHIFT);
  EXPECT_TRUE(SelectionIs({2, 2, 3, 5}));
}

TEST_F(GridMouseTest, ShiftClickWithoutACurrentCellSelectsThePressedCell) {
  RecordingGrid& grid = MakeMouseGrid();
  ClickWith(3, 3, VK_SHIFT);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(3, 3));
  EXPECT_TRUE(SelectionIs({3, 3, 3, 3}));
}

TEST_F(GridMouseTest, CtrlClickAddsToTheSelectionUntilAPlainClick) {
  RecordingGrid& grid = MakeMouseGrid();
  ClickCell(2, 2);
  PressKey(VK_DOWN, {VK_SHIFT});
  ClickWith(5, 4, VK_CONTROL);

  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(5, 4));
  EXPECT_EQ(grid.m_mapSelected.GetCount(), 3);
  EXPECT_TRUE(IsSelected(2, 2) && IsSelected(3, 2) && IsSelected(5, 4));

  // Dragging on from the Ctrl press grows the new block beside the old one.
  m_headless->KeyDown(VK_CONTROL);
  DownAt(6, 1);
  m_headless->KeyUp(VK_CONTROL);
  MoveTo(7, 2);
  UpAt(7, 2);
  EXPECT_EQ(grid.m_mapSelected.GetCount(), 3 + 4);
  EXPECT_TRUE(IsSelected(5, 4) && IsSelected(6, 1) && IsSelected(7, 2));

  ClickCell(1, 1);
  EXPECT_TRUE(SelectionIs({1, 1, 1, 1}));
}

// Presses on headings or beyond the cells change nothing; a release whose
// press hit any cell, heading or not, is reported to the owner.
struct PressCase {
  const char* name;
  int x;
  int y;
  bool reported;
};

class GridIgnoredPressTest : public GridMouseTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(GridIgnoredPressTest, ChangesNothing) {
  RecordingGrid& grid = MakeMouseGrid();
  ClickCell(2, 2);
  SetFocus(m_parent);
  ForgetRecorded();

  m_headless->Click(Hwnd(), GetParam().x, GetParam().y);

  EXPECT_EQ(GetFocus(), m_parent);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(2, 2));
  EXPECT_TRUE(SelectionIs({2, 2, 2, 2}));
  EXPECT_TRUE(Notifications().empty());
  EXPECT_FALSE(m_headless->MouseCaptured());
  EXPECT_EQ(m_commands.size(), GetParam().reported ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Places, GridIgnoredPressTest,
                         ::testing::Values(PressCase{"HeadingRow", 150, 10, true},
                                           PressCase{"HeadingColumn", 30, 70, true}, PressCase{"Corner", 30, 10, true},
                                           PressCase{"RightOfTheCells", 380, 70, false},
                                           PressCase{"BelowTheCells", 150, 170, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridMouseTest, EveryReleasePostsAClickCommandToTheOwner) {
  RecordingGrid& grid = MakeMouseGrid();
  ClickCell(3, 3);
  ClickCell(3, 3);
  ASSERT_EQ(m_commands.size(), 2u);
  for (const auto& command : m_commands) {
    EXPECT_EQ(command.wParam, MAKEWPARAM(kGridId, BN_CLICKED));
    EXPECT_EQ(command.lParam, reinterpret_cast<LPARAM>(Hwnd()));
  }

  // A grid with an owner of its own reports to the owner, not the parent.
  m_commands.clear();
  OwnerCommands().clear();
  HWND owner = CreateWindowEx(0, "GridTestParent", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  s_ownerProc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtr(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingOwnerProc)));
  grid.SetOwner(CWnd::FromHandle(owner));
  ClickCell(2, 2);
  EXPECT_TRUE(m_commands.empty());
  EXPECT_EQ(OwnerCommands(), (std::vector<WPARAM>{MAKEWPARAM(kGridId, BN_CLICKED)}));
  grid.SetOwner(nullptr);
  DestroyWindow(owner);
}

// ---- Editing by mouse ------------------------------------------------------

TEST_F(GridMouseTest, PressOnTheCurrentCellEditsItOnRelease) {
  RecordingGrid& grid = MakeMouseGrid();
  ClickCell(2, 2);
  PressKey(VK_DOWN, {VK_SHIFT});
  ForgetRecorded();

  DownAt(3, 2);
  EXPECT_TRUE(grid.calls.empty());
  EXPECT_FALSE(m_headless->MouseCaptured());
  UpAt(3, 2);

  EXPECT_EQ(grid.calls, (std::vector<GridCall>{{"BeginCellEdit", 3, 2, VK_LBUTTON}}));
  EXPECT_TRUE(SelectionIs({2, 2, 3, 2}));
  EXPECT_TRUE(Notifications().empty());
  EXPECT_EQ(grid.m_nMouseState, MS_NONE);
}

TEST_F(GridMouseTest, DoubleClickEditsTheCellTheFirstClickMadeCurrent) {
  RecordingGrid& grid = MakeMouseGrid();
  ClickCell(2, 2);
  grid.calls.clear();
  const CPoint p = Centre(4, 4);
  m_headless->DoubleClick(Hwnd(), p.x, p.y);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(4, 4));
  EXPECT_EQ(grid.calls, (std::vector<GridCall>{{"BeginCellEdit", 4, 4, VK_LBUTTON}}));

  grid.calls.clear();
  m_headless->Advance(1000);
  m_headless->DoubleClick(Hwnd(), 150, 10);  // a heading
  EXPECT_TRUE(grid.calls.empty());
}

// The keyboard moves the current cell between the two clicks of a double
// click: the second press still edits the cell under the pointer.
TEST_F(GridMouseTest, DoubleClickEditsTheCellUnderThePointerAfterTheKeyboardMoved) {
  RecordingGrid& grid = MakeMouseGrid();
  const CPoint p = Centre(2, 2);
  m_headless->Click(Hwnd(), p.x, p.y);
  PressKey(VK_DOWN);
  ASSERT_EQ(grid.GetCurrentCell(), CGridCellRef(3, 2));
  grid.calls.clear();

  m_headless->Click(Hwnd(), p.x, p.y);  // the second click of a double click
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(2, 2));
  EXPECT_TRUE(SelectionIs({2, 2, 2, 2}));
  EXPECT_EQ(grid.calls, (std::vector<GridCall>{{"BeginCellEdit", 2, 2, VK_LBUTTON}}));
  EXPECT_FALSE(m_headless->MouseCaptured());
  EXPECT_EQ(grid.m_nMouseState, MS_NONE);
}

// ---- Drags -------------------------------------------------------------------

TEST_F(GridMouseTest, DragSelectsTheBlockAndMovesTheCurrentCellAlong) {
  RecordingGrid& grid = MakeMouseGrid();
  DownAt(2, 2);
  EXPECT_TRUE(m_headless->MouseCaptured());
  MoveTo(3, 3);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(3, 3));
  MoveTo(4, 4);
  EXPECT_TRUE(SelectionIs({2, 2, 4, 4}));

  // Over a heading the block and the current cell stay.
  m_headless->MouseMove(Hwnd(), Centre(4, 4).x, 10);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(4, 4));
  EXPECT_TRUE(SelectionIs({2, 2, 4, 4}));

  MoveTo(3, 1);
  UpAt(3, 1);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(3, 1));
  EXPECT_TRUE(SelectionIs({2, 1, 3, 2}));
  EXPECT_FALSE(m_headless->MouseCaptured());
  EXPECT_EQ(grid.m_nScrollTimer, 0u);
  EXPECT_EQ(grid.m_nMouseState, MS_NONE);
  EXPECT_EQ(m_commands.size(), 1u);
  EXPECT_TRUE(grid.calls.empty());
}

TEST_F(GridMouseTest, PointerIsAnArrowOverTheCells) {
  RecordingGrid& grid = MakeMouseGrid();
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  EXPECT_EQ(grid.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
  EXPECT_EQ(m_headless->CursorShape(), kArrowCursor);

  DownAt(2, 2);
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  UpAt(2, 2);
  EXPECT_EQ(m_headless->CursorShape(), kArrowCursor);
}

// ---- Auto-scroll ---------------------------------------------------------------

// 30 rows of 20 and 12 columns of 60; the client area (300 by 120 between
// the bars) shows 5 body rows and 4 body columns.
class GridAutoScrollTest : public GridMouseTest {
 protected:
  RecordingGrid& MakeScrollingGrid() { return MakeInputGrid(30, 12, 20, 60, 316, 136); }
  int VPos() { return m_grid->ReadScrollPos(SB_VERT, FALSE); }
};

TEST_F(GridAutoScrollTest, DragBelowTheWindowScrollsOneRowPerTick) {
  RecordingGrid& grid = MakeScrollingGrid();
  DownAt(2, 2);
  const int x = Centre(2, 2).x;
  m_headless->MouseMove(Hwnd(), x, 120 + 30);

  m_headless->Advance(24);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(2, 2));

  int lastPos = VPos();
  for (int row = 3; row <= 29; ++row) {
    m_headless->Advance(row == 3 ? 1 : 25);
    ASSERT_EQ(grid.GetCurrentCell(), CGridCellRef(row, 2));
    EXPECT_TRUE(grid.IsCellShown(row, 2));
    EXPECT_GE(VPos(), lastPos);
    lastPos = VPos();
    const CGridCellSpan span = grid.GetSelectedSpan();
    EXPECT_EQ(span.nMinRow, 2);
    EXPECT_GE(span.nMaxRow, row - 1);
    EXPECT_TRUE(SelectionIs({2, 2, span.nMaxRow, 2}));
  }
  EXPECT_EQ(grid.GetFirstScrolledCell().nRow, 25);

  // At the last row the ticks change nothing, and after the release none come.
  m_headless->Advance(100);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(29, 2));
  m_headless->MouseUp(Hwnd(), x, 60);
  EXPECT_EQ(grid.m_nScrollTimer, 0u);
  const CGridCellSpan after = grid.GetSelectedSpan();
  m_headless->Advance(100);
  EXPECT_EQ(grid.GetSelectedSpan(), after);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(29, 2));
}

// The drag starts at (8, 6) with the view scrolled to rows 6-10 and columns
// 5-8; one tick moves the current cell one step towards the pointer, on
// both axes at once when it is beyond a corner.
struct TickCase {
  const char* name;
  int x;
  int y;
  CGridCellRef current;
};

class GridAutoScrollTickTest : public GridAutoScrollTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(GridAutoScrollTickTest, MovesTowardsThePointer) {
  RecordingGrid& grid = MakeScrollingGrid();
  grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  grid.SendMessage(WM_HSCROLL, SB_PAGEDOWN, 0);
  ASSERT_EQ(grid.GetFirstScrolledCell(), CGridCellRef(6, 5));
  DownAt(8, 6);
  m_headless->MouseMove(Hwnd(), GetParam().x, GetParam().y);
  m_headless->Advance(25);
  EXPECT_EQ(grid.GetCurrentCell(), GetParam().current);
  m_headless->MouseUp(Hwnd(), GetParam().x, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, GridAutoScrollTickTest,
    ::testing::Values(TickCase{"Below", 150, 160, {9, 6}}, TickCase{"AboveInTheHeadingRow", 150, 5, {7, 6}},
                      TickCase{"Right", 340, 70, {8, 7}}, TickCase{"LeftInTheHeadingColumn", 10, 70, {8, 5}},
                      TickCase{"BelowAndRight", 340, 160, {9, 7}}, TickCase{"Inside", 150, 70, {8, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridAutoScrollTest, LosingTheCaptureStopsTheTimerButNotTheDrag) {
  RecordingGrid& grid = MakeScrollingGrid();
  DownAt(2, 2);
  m_headless->MouseMove(Hwnd(), 150, 160);
  SetCapture(m_parent);
  EXPECT_EQ(grid.m_nScrollTimer, 0u);

  m_headless->Advance(100);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(2, 2));
  EXPECT_EQ(grid.m_nMouseState, MS_PICK_BLOCK);
  ReleaseCapture();
}

}  // namespace
