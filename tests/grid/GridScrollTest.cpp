// Scroll bars and scrolling: limits and pages, the scroll codes with the
// strips they invalidate, the wheel, the wheel-lines setting and
// BringCellIntoView.
#include "GridTestSupport.h"

#include <platform/Registry.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using gridtest::GridWindowTest;

namespace {

// One fixed row of 30 and 50 body rows of 20 (1000 pixels), one fixed
// column of 60 and 20 body columns of 40 (800 pixels), in a window whose
// client area is 300 + 60 wide and 300 + 30 high once both bars are shown.
constexpr int kFixedHeight = 30;
// The fixed strips do not scroll, so a page is what they leave of the client area: 360 - 60 = 300
// pixels across and 330 - 30 = 300 down.
constexpr int kFixedWidth = 60;
constexpr int kRowHeight = 20;
constexpr int kColWidth = 40;
constexpr int kClientWidth = 360;
constexpr int kClientHeight = 330;
// Added to both window dimensions in MakeScrollGrid: the client area is 360 x 330 only while both
// bars are shown, and 376 x 346 when neither is.
constexpr int kScrollBar = 16;

// Fixture for the scroll tests. Scroll sends its message synchronously, so position, update area
// and focus can be checked on the next line. The wheel tests differ, since the wheel posts
// messages that still have to be fetched from the queue.
class GridScrollTest : public GridWindowTest {
 protected:
  CGridCtrl& MakeScrollGrid(int rows = 51, int cols = 21) {
    CGridCtrl& grid = MakeGrid(rows, cols, 1, 1, kClientWidth + kScrollBar, kClientHeight + kScrollBar);
    for (int i = 0; i < rows; ++i) grid.SetHeightOfRow(i, i == 0 ? kFixedHeight : kRowHeight);
    for (int j = 0; j < cols; ++j) grid.SetWidthOfColumn(j, j == 0 ? kFixedWidth : kColWidth);
    // The limits follow from the row and column sizes, so they are computed once those are final.
    // The update area the setup leaves behind is then dropped, so a test sees only what its own
    // steps invalidate.
    grid.RecalcScrollBars();
    TakeUpdateRect();
    return grid;
  }

  // The code goes into the low word of wParam and the thumb position into the high word. An lParam
  // of 0 marks the message as coming from the window's own bar and not from a scroll bar control.
  void Scroll(UINT message, WORD code, WORD pos = 0) { m_grid->SendMessage(message, MAKEWPARAM(code, pos), 0); }
  int VPos() { return m_grid->ReadScrollPos(SB_VERT, FALSE); }
  int HPos() { return m_grid->ReadScrollPos(SB_HORZ, FALSE); }
  SCROLLINFO Info(int bar) {
    SCROLLINFO info{};
    // GetScrollInfo needs the size and the mask filled in before the call. The other fields start
    // at 0, so a call that fails shows up as an empty range and page.
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(m_grid->GetSafeHwnd(), bar, &info);
    return info;
  }
};

// ---- Limits and pages ------------------------------------------------------

TEST_F(GridScrollTest, LimitsAndPagesComeFromTheContentBeyondTheFixedStrips) {
  CGridCtrl& grid = MakeScrollGrid();
  CRect client;
  grid.GetClientRect(&client);
  ASSERT_EQ(client, CRect(0, 0, kClientWidth, kClientHeight));

  // Limits are the last pixel, not the size: 50 rows of 20 make 1000 pixels, numbered 0 to 999,
  // and 20 columns of 40 make 800, numbered 0 to 799.
  EXPECT_EQ(grid.m_nVertScrollLimit, 999);
  EXPECT_EQ(grid.m_nHorzScrollLimit, 799);
  const SCROLLINFO v = Info(SB_VERT);
  EXPECT_EQ(v.nMin, 0);
  EXPECT_EQ(v.nMax, 999);
  EXPECT_EQ(v.nPage, 300u);
  const SCROLLINFO h = Info(SB_HORZ);
  EXPECT_EQ(h.nMax, 799);
  EXPECT_EQ(h.nPage, 300u);

  // The highest position is nMax - nPage + 1 = 999 - 300 + 1 = 700, where the last page just fills
  // the body. WriteScrollPos returns the position actually reached, so callers can tell how far a
  // request was cut.
  EXPECT_EQ(grid.WriteScrollPos(SB_VERT, 5000, FALSE), 700) << "the platform keeps the page inside the range";
  EXPECT_EQ(grid.WriteScrollPos(SB_HORZ, -4, FALSE), 0);
}

TEST_F(GridScrollTest, ContentThatFitsHidesBothBars) {
  CGridCtrl& grid = MakeScrollGrid(15, 8);  // 30 + 280 high, 60 + 280 wide
  CRect client;
  grid.GetClientRect(&client);
  EXPECT_EQ(client, CRect(0, 0, kClientWidth + kScrollBar, kClientHeight + kScrollBar));
  EXPECT_EQ(grid.m_nVertScrollLimit, 0);
  EXPECT_EQ(grid.m_nHorzScrollLimit, 0);
  EXPECT_FALSE(grid.GetStyle() & WS_VSCROLL);
  EXPECT_FALSE(grid.GetStyle() & WS_HSCROLL);
}

TEST_F(GridScrollTest, NoRoomBeyondTheFixedStripsLeavesTheBarsAsTheyWere) {
  CGridCtrl& grid = MakeScrollGrid();
  // The fixed row now takes the whole client height of 330, so no pixel is left for a vertical
  // page and a new page size would be 0 or less.
  grid.SetHeightOfRow(0, kClientHeight);
  grid.SetNumRows(60);  // recomputes, and must keep the old settings
  EXPECT_EQ(grid.m_nVertScrollLimit, 999);
  EXPECT_EQ(Info(SB_VERT).nPage, 300u);

  // One direction is blocked at a time. The row gets its old height back before the fixed column
  // takes the full 360 pixels, so the next check concerns the horizontal bar alone.
  grid.SetHeightOfRow(0, kFixedHeight);
  grid.SetWidthOfColumn(0, kClientWidth);
  grid.RecalcScrollBars();
  EXPECT_EQ(grid.m_nHorzScrollLimit, 799);
  EXPECT_EQ(Info(SB_HORZ).nPage, 300u);

  // Wider than the client area: no body column fits whole.
  grid.SetWidthOfColumn(0, kFixedWidth);
  // Only 300 pixels remain beside the fixed column, less than one column of 400. The body is now
  // 20 * 400 = 8000 pixels wide, yet the old limit of 799 stays and does not become 7999.
  for (int j = 1; j < 21; ++j) grid.SetWidthOfColumn(j, 400);
  grid.RecalcScrollBars();
  EXPECT_EQ(grid.m_nHorzScrollLimit, 799);
}

// ---- Scroll codes ----------------------------------------------------------

struct ScrollCase {
  const char* name;
  // Also decides which bar is set up and read back: WM_VSCROLL means the vertical one, anything
  // else the horizontal one.
  UINT message;
  WORD code;
  int start;      // position before
  int want;       // position after
  CRect invalid;  // what waits to be painted afterwards
};

class GridScrollCodeTest : public GridScrollTest, public testing::WithParamInterface<ScrollCase> {};

// Puts the bar at the start position without drawing, drops the pending update area, sends one
// message and compares the new position and the invalid rectangle. An empty rectangle in a case
// means that nothing may be repainted.
TEST_P(GridScrollCodeTest, MovesThePositionAndInvalidatesWhatComesIntoView) {
  const ScrollCase& c = GetParam();
  CGridCtrl& grid = MakeScrollGrid();
  const int bar = c.message == WM_VSCROLL ? SB_VERT : SB_HORZ;
  grid.WriteScrollPos(bar, c.start, FALSE);
  TakeUpdateRect();

  // The tables hold no thumb codes, so the position in the high word must be ignored. 0x7777 lies
  // far beyond the limits of 999 and 799; if it were used, the bar would end up at its last
  // position.
  Scroll(c.message, c.code, 0x7777);
  EXPECT_EQ(grid.ReadScrollPos(bar, FALSE), c.want);
  EXPECT_EQ(CRect(TakeUpdateRect()), c.invalid);
}

// Jumps to either end invalidate the whole client area, fixed strips included. Page scrolls spare
// the strip that does not move with them: the fixed row when paging down or up, the fixed column
// when paging sideways.
const CRect kAll(0, 0, kClientWidth, kClientHeight);
const CRect kBelowFixedRow(0, kFixedHeight, kClientWidth, kClientHeight);
const CRect kRightOfFixedColumn(kFixedWidth, 0, kClientWidth, kClientHeight);

// A line scroll shifts the body by one row of 20 and leaves a strip of that height to paint: 310
// to 330 at the bottom going down, 30 to 50 under the fixed row going up. The strip keeps its full
// height when the position moves less, as from 690 to 700 or from 5 to 0. A page adds or takes 300
// and is then clamped, so 600 + 300 = 900 ends at 700.
INSTANTIATE_TEST_SUITE_P(
    Vertical, GridScrollCodeTest,
    testing::Values(ScrollCase{"LineDownMovesOneRow", WM_VSCROLL, SB_LINEDOWN, 0, 20, {0, 310, 360, 330}},
                    ScrollCase{
                        "LineDownClampedStillScrollsAWholeRow", WM_VSCROLL, SB_LINEDOWN, 690, 700, {0, 310, 360, 330}},
                    ScrollCase{"LineDownAtTheLastPositionDoesNothing", WM_VSCROLL, SB_LINEDOWN, 700, 700, {}},
                    ScrollCase{"LineUpMovesOneRow", WM_VSCROLL, SB_LINEUP, 40, 20, {0, 30, 360, 50}},
                    ScrollCase{"LineUpInsideARowGoesToZero", WM_VSCROLL, SB_LINEUP, 5, 0, {0, 30, 360, 50}},
                    ScrollCase{"LineUpAtTheTopDoesNothing", WM_VSCROLL, SB_LINEUP, 0, 0, {}},
                    ScrollCase{"PageDownMovesAPage", WM_VSCROLL, SB_PAGEDOWN, 20, 320, kBelowFixedRow},
                    ScrollCase{"PageDownStopsAtTheLimit", WM_VSCROLL, SB_PAGEDOWN, 600, 700, kBelowFixedRow},
                    ScrollCase{"PageUpMovesAPage", WM_VSCROLL, SB_PAGEUP, 500, 200, kBelowFixedRow},
                    ScrollCase{"PageUpStopsAtZero", WM_VSCROLL, SB_PAGEUP, 100, 0, kBelowFixedRow},
                    ScrollCase{"PageUpAtTheTopDoesNothing", WM_VSCROLL, SB_PAGEUP, 0, 0, {}},
                    ScrollCase{"TopRepaintsEverything", WM_VSCROLL, SB_TOP, 300, 0, kAll},
                    ScrollCase{"TopAtTheTopDoesNothing", WM_VSCROLL, SB_TOP, 0, 0, {}},
                    ScrollCase{"BottomRepaintsEverything", WM_VSCROLL, SB_BOTTOM, 0, 700, kAll},
                    ScrollCase{"EndScrollDoesNothing", WM_VSCROLL, SB_ENDSCROLL, 100, 100, {}}),
    [](const testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

// The same rules sideways with columns of 40: a line to the right uncovers 320 to 360, a line to
// the left 60 to 100. The last position is 799 - 300 + 1 = 500.
INSTANTIATE_TEST_SUITE_P(
    Horizontal, GridScrollCodeTest,
    testing::Values(ScrollCase{"LineRightMovesOneColumn", WM_HSCROLL, SB_LINERIGHT, 0, 40, {320, 0, 360, 330}},
                    ScrollCase{"LineLeftMovesOneColumn", WM_HSCROLL, SB_LINELEFT, 80, 40, {60, 0, 100, 330}},
                    ScrollCase{"LineLeftAtTheLeftDoesNothing", WM_HSCROLL, SB_LINELEFT, 0, 0, {}},
                    ScrollCase{"PageRightMovesAPage", WM_HSCROLL, SB_PAGERIGHT, 0, 300, kRightOfFixedColumn},
                    ScrollCase{"PageLeftStopsAtZero", WM_HSCROLL, SB_PAGELEFT, 120, 0, kRightOfFixedColumn},
                    ScrollCase{"RightGoesToTheLimit", WM_HSCROLL, SB_RIGHT, 0, 500, kAll},
                    ScrollCase{"LeftGoesToZero", WM_HSCROLL, SB_LEFT, 40, 0, kAll}),
    [](const testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

// Uneven sizes show which row or column sets the step. Going down it is the first shown row: 35
// for row 1, then 12 for row 2, which gives 35 and 47. Going up from 47 it is row 2 again, the one
// just above the edge, and not row 3 with its 20.
TEST_F(GridScrollTest, LineScrollsMoveByTheRowOrColumnAtTheEdge) {
  CGridCtrl& grid = MakeScrollGrid();
  grid.SetHeightOfRow(1, 35);
  grid.SetHeightOfRow(2, 12);
  grid.SetWidthOfColumn(1, 55);
  grid.RecalcScrollBars();

  Scroll(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(VPos(), 35);
  EXPECT_EQ(grid.GetFirstScrolledCell().nRow, 2);
  Scroll(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(VPos(), 47);
  Scroll(WM_VSCROLL, SB_LINEUP);
  EXPECT_EQ(VPos(), 35) << "back by the row above the first shown one";

  Scroll(WM_HSCROLL, SB_LINERIGHT);
  EXPECT_EQ(HPos(), 55);
  // Drops the strips uncovered so far. The step to the left then brings back column 1 with its
  // width of 55, so the strip runs from 60 to 60 + 55 = 115.
  TakeUpdateRect();
  Scroll(WM_HSCROLL, SB_LINELEFT);
  EXPECT_EQ(HPos(), 0);
  EXPECT_EQ(CRect(TakeUpdateRect()), CRect(60, 0, 115, kClientHeight));
}

TEST_F(GridScrollTest, LineScrollMovesThePixelsOfTheBodyOnly) {
  CGridCtrl& grid = MakeScrollGrid();
  grid.SetCellBackColor(2, 1, RGB(255, 0, 0));
  grid.SetCellBackColor(0, 1, RGB(0, 0, 255));
  // The colours must be on the window before it scrolls, because the checks after the scroll read
  // pixels that were moved and not painted anew.
  grid.Invalidate();
  grid.UpdateWindow();
  ASSERT_EQ(m_headless->ClientPixel(grid.GetSafeHwnd(), 70, 55), RGB(255, 0, 0)) << "row 2 at 50..69";

  // No paint is forced after this. Row 2 gets from y 55 to y 35 because the scroll itself copies
  // the body up by 20, while y 15 in the fixed row keeps its blue.
  Scroll(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(m_headless->ClientPixel(grid.GetSafeHwnd(), 70, 35), RGB(255, 0, 0)) << "row 2 moved up a row";
  EXPECT_EQ(m_headless->ClientPixel(grid.GetSafeHwnd(), 70, 15), RGB(0, 0, 255)) << "the heading stays";
}

// The high word of the message has only 16 bits, too few for the positions of a long table, so the
// handler asks the bar for its tracking position. The message carries 40 here, and the grid must
// not go there.
TEST_F(GridScrollTest, ThumbMessagesUseTheTrackingPositionNotTheMessage) {
  CGridCtrl& grid = MakeScrollGrid();
  grid.WriteScrollPos(SB_VERT, 200, FALSE);
  TakeUpdateRect();
  const int track = grid.ReadScrollPos(SB_VERT, TRUE);

  Scroll(WM_VSCROLL, SB_THUMBPOSITION, 40);
  EXPECT_EQ(VPos(), track);
  // What the bar reports as tracking position with no drag going on is left open. Only when it
  // equals the old position can the test demand that nothing is repainted.
  if (track == 200) {
    EXPECT_EQ(CRect(TakeUpdateRect()), CRect()) << "the first shown row did not change";
  }
}

TEST_F(GridScrollTest, ScrollingTakesTheFocus) {
  CGridCtrl& grid = MakeScrollGrid();
  SetFocus(m_parent);
  ASSERT_NE(GetFocus(), grid.GetSafeHwnd());
  // SB_ENDSCROLL moves nothing, so the focus is taken by the scroll message as such and does not
  // depend on a change of position.
  Scroll(WM_VSCROLL, SB_ENDSCROLL);
  EXPECT_EQ(GetFocus(), grid.GetSafeHwnd());
}

// ---- The wheel -------------------------------------------------------------

struct WheelCase {
  const char* name;
  // Value given to m_nWheelLines: -1 stands for a page per notch, 0 turns wheel scrolling off, and
  // other negative values count as very large unsigned numbers.
  int lines;
  // Wheel movement, 120 per notch and positive for up. The sign picks the direction of the posted
  // code.
  short delta;
  WORD code;
  int count;
};

class GridWheelTest : public GridScrollTest, public testing::WithParamInterface<WheelCase> {};

TEST_P(GridWheelTest, PostsOneScrollMessagePerLineOrPage) {
  const WheelCase& c = GetParam();
  CGridCtrl& grid = MakeScrollGrid();
  grid.m_nWheelLines = c.lines;
  MSG stale;
  // Empties the queue first, or messages posted while the grid was set up could be counted as
  // coming from the wheel.
  while (PeekMessage(&stale, grid.GetSafeHwnd(), 0, 0, PM_REMOVE)) {
  }

  // The delta travels in the high word. The cast to WORD keeps its bit pattern, so -240 is sent as
  // 0xFF10 and reads as -240 again when taken as a short.
  grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), MAKELPARAM(10, 10));
  EXPECT_EQ(VPos(), 0) << "nothing scrolls before the posted messages are handled";
  std::vector<WORD> posted;
  MSG msg;
  // The filter spans both scroll messages, so a sideways one would be caught too. The messages are
  // removed but not dispatched, which leaves the grid where it was.
  while (PeekMessage(&msg, grid.GetSafeHwnd(), WM_HSCROLL, WM_VSCROLL, PM_REMOVE)) {
    EXPECT_EQ(msg.message, WM_VSCROLL) << "the wheel never scrolls sideways";
    posted.push_back(LOWORD(msg.wParam));
  }
  // Parentheses matter here: they build a vector of `count` copies of the code, while braces would
  // make a vector of two elements.
  EXPECT_EQ(posted, std::vector<WORD>(static_cast<size_t>(c.count), c.code));
}

// The count is lines * |delta| / 120 rounded down, so 5 lines at -60 give 2.5 and post 2, and 3
// lines at 30 give 0.75 and post none. In page mode it is |delta| / 120, so -200 posts one page.
// The result is capped at the 51 rows of the grid: 3 * 32760 / 120 = 819 becomes 51, and a huge
// setting cannot flood the queue.
INSTANTIATE_TEST_SUITE_P(Table, GridWheelTest,
                         testing::Values(WheelCase{"NotchUpIsThreeLines", 3, 120, SB_LINEUP, 3},
                                         WheelCase{"TwoNotchesDownAreSixLines", 3, -240, SB_LINEDOWN, 6},
                                         WheelCase{"PageModeTwoNotchesUp", -1, 240, SB_PAGEUP, 2},
                                         WheelCase{"PageModeRemainderIsDropped", -1, -200, SB_PAGEDOWN, 1},
                                         WheelCase{"LessThanALinePostsNothing", 3, 30, SB_LINEUP, 0},
                                         WheelCase{"PartOfANotchScrollsWholeLines", 5, -60, SB_LINEDOWN, 2},
                                         WheelCase{"NoWheelLines", 0, -120, SB_LINEDOWN, 0},
                                         WheelCase{"HugeSettingScrollsAtMostEveryRow", 2147483647, -120, SB_LINEDOWN,
                                                   51},
                                         WheelCase{"HugeUnsignedSettingScrollsAtMostEveryRow", -2, 120, SB_LINEUP, 51},
                                         WheelCase{"ManyNotchesScrollAtMostEveryRow", 3, -32760, SB_LINEDOWN, 51}),
                         [](const testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

TEST_F(GridScrollTest, WheelNotchScrollsThreeRowsOnceTheQueueRuns) {
  CGridCtrl& grid = MakeScrollGrid();
  grid.m_nWheelLines = 3;
  grid.SetFocus();
  m_headless->Wheel(grid.GetSafeHwnd(), 100, 100, -120);
  // The notch has only posted three line messages so far. Handling them moves the body by 20 each,
  // to 60, which puts rows 1 to 3 above the edge and row 4 first.
  m_headless->Pump();
  EXPECT_EQ(VPos(), 3 * kRowHeight);
  EXPECT_EQ(grid.GetFirstScrolledCell().nRow, 4);
}

// ---- Scrolling a cell into view --------------------------------------------

TEST_F(GridScrollTest, BringCellIntoViewScrollsByWholeCells) {
  CGridCtrl& grid = MakeScrollGrid();
  // Shown: rows 1..15 (15 cut at 330), columns 1..8 (8 cut at 380 > 360).
  ASSERT_EQ(grid.GetShownSpan(), CGridCellSpan(1, 1, 15, 8));

  // At position 160 column 12 starts at 60 + 7 * 40 = 340 and would end at 380, past the client
  // width of 360. At 200 it starts at 300 and fits. Row 20 needs position 100, where it starts at
  // 30 + 14 * 20 = 310.
  grid.BringCellIntoView(20, 12);
  // Four columns to reach 12, then one more because it is still cut off.
  EXPECT_EQ(HPos(), 5 * kColWidth);
  EXPECT_EQ(VPos(), 5 * kRowHeight) << "row 20 then ends at 329, inside the client area";
  CRect box;
  ASSERT_TRUE(grid.GetCellBox(20, 12, &box));
  CRect client;
  grid.GetClientRect(&client);
  EXPECT_LE(box.right, client.right);
  EXPECT_LE(box.bottom, client.bottom);

  // Going back up and left stops as soon as the cell is shown, so the target becomes the first
  // scrolled cell.
  grid.BringCellIntoView(2, 3);
  EXPECT_EQ(grid.GetFirstScrolledCell(), CGridCellRef(2, 3));

  grid.BringCellIntoView(5, 5);  // already in view
  EXPECT_EQ(grid.GetFirstScrolledCell(), CGridCellRef(2, 3));
}

// ---- Cell controls follow the scroll ---------------------------------------

TEST_F(GridScrollTest, CellControlsAreMovedOverTheirCellsOrHidden) {
  CGridCtrl& grid = MakeScrollGrid();
  // The three cases: a control whose cell is in view at once, one whose cell comes into view only
  // after a page, and one whose cell type keeps it from being placed at all.
  struct Placed {
    int row, col, type;
    CWnd wnd;
  } controls[] = {{2, 1, CELLTYPE_CHECKBOX, {}}, {20, 3, CELLTYPE_LISTBOX, {}}, {3, 2, CELLTYPE_EDITABLE, {}}};
  for (Placed& c : controls) {
    // Created without WS_VISIBLE and with a dummy size of 5 x 5 at the origin, so being visible
    // and lying over a cell can only be the grid's doing.
    HWND hwnd = CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, grid.GetSafeHwnd(), reinterpret_cast<HMENU>(8),
                               nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    c.wnd.Attach(hwnd);
    grid.SetCellControl(c.row, c.col, &c.wnd);
    grid.SetCellType(c.row, c.col, c.type);
  }
  auto placed = [&](Placed& c) {
    // GetWindowRect answers in screen coordinates, while cell boxes count from the grid's client
    // corner, so the rectangle is converted before it is compared.
    CRect rect;
    c.wnd.GetWindowRect(&rect);
    grid.ScreenToClient(&rect);
    return rect;
  };

  Scroll(WM_VSCROLL, SB_ENDSCROLL);  // every scroll ends by placing the controls
  EXPECT_TRUE(controls[0].wnd.IsWindowVisible());
  EXPECT_EQ(placed(controls[0]), CRect(60, 50, 99, 69)) << "over the cell's box";
  EXPECT_FALSE(controls[1].wnd.IsWindowVisible()) << "row 20 is below the window";
  EXPECT_FALSE(controls[2].wnd.IsWindowVisible()) << "a text cell's control is not placed";

  // A page is 300 pixels or 15 rows, so row 16 comes first and row 20 starts four rows below the
  // fixed one, at 110. Column 3 starts at 60 + 2 * 40 = 140. The control of row 2 must be hidden
  // again.
  Scroll(WM_VSCROLL, SB_PAGEDOWN);  // rows 16 to 30 shown
  EXPECT_FALSE(controls[0].wnd.IsWindowVisible());
  EXPECT_TRUE(controls[1].wnd.IsWindowVisible());
  EXPECT_EQ(placed(controls[1]), CRect(140, 30 + 4 * kRowHeight, 179, 30 + 5 * kRowHeight - 1));

  // The cells let go of the windows before they go: these stand-ins do not
  // tell the grid, as the grid's own controls do.
  for (Placed& c : controls) {
    grid.SetCellControl(c.row, c.col, nullptr);
    c.wnd.DestroyWindow();
  }
}

// ---- Wheel lines from the settings store -----------------------------------

class GridWheelLinesTest : public GridWindowTest {
 protected:
  void SetUp() override {
    GridWindowTest::SetUp();
    // A folder of its own: test programs run side by side, and under the
    // sanitizers their objects sit at the same addresses.
    std::string pattern = (std::filesystem::temp_directory_path() / "kelgrid-wheel-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer it is given, so it needs a writable string,
    // and `pattern` holds the real folder name afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
    const char* previous = std::getenv("KELGRID_REGISTRY");
    // Copied before setenv runs, which may invalidate the pointer getenv returned. An empty
    // m_previous tells TearDown to remove the variable again.
    if (previous != nullptr) m_previous = previous;
    setenv("KELGRID_REGISTRY", m_folder.c_str(), 1);
    // Must follow the change of the variable, so that the settings store starts afresh from the
    // new folder. TearDown keeps the same order and deletes the folder only after the reset.
    kel::ResetRegistryForTests();
  }
  void TearDown() override {
    if (m_previous.empty())
      unsetenv("KELGRID_REGISTRY");
    else
      setenv("KELGRID_REGISTRY", m_previous.c_str(), 1);
    kel::ResetRegistryForTests();
    std::filesystem::remove_all(m_folder);
    GridWindowTest::TearDown();
  }
  // Writes the value with exactly the type and byte count given. For text the size has to include
  // the terminating zero, which the callers add.
  void Store(DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                             nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "WheelScrollLines", 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
  }

  std::filesystem::path m_folder;
  std::string m_previous;
};

TEST_F(GridWheelLinesTest, MissingSettingGivesThreeLines) {
  EXPECT_EQ(CGridCtrl::QueryWheelScrollLines(), 3);
  // The constructor takes the setting over itself, so even a grid without a window has it.
  EXPECT_EQ(CGridCtrl(1, 1, 0, 0).m_nWheelLines, 3);
}

// The text is read like an unsigned 32-bit number and then kept as an int. 4294967295 becomes -1,
// 4294967296 stops at the largest value and gives -1 as well instead of wrapping to 0, and -2
// survives the round trip. Leading blanks are skipped and reading stops at the first character
// that is no digit, so "12abc" gives 12.
TEST_F(GridWheelLinesTest, StoredTextIsReadAsAnUnsignedNumber) {
  struct {
    const char* text;
    int want;
  } cases[] = {{"5", 5},   {"0", 0},      {"-1", -1}, {"4294967295", -1}, {"4294967296", -1},
               {"  7", 7}, {"12abc", 12}, {"abc", 0}, {"-2", -2},         {"", 0}};
  for (const auto& c : cases) {
    Store(REG_SZ, c.text, static_cast<DWORD>(std::strlen(c.text) + 1));
    EXPECT_EQ(CGridCtrl::QueryWheelScrollLines(), c.want) << '"' << c.text << '"';
  }
  // Stored before the grid is made, because the grid picks up the setting when it is constructed.
  // The size of 3 is two characters and the terminator.
  Store(REG_SZ, "-1", 3);
  CGridCtrl& grid = MakeGrid(3, 3, 1, 1, 100, 100);
  EXPECT_EQ(grid.m_nWheelLines, -1) << "a page per notch";
}

// A number too large for 32 bits would give -1, as the table above shows. Getting 3 proves that
// the oversized value was rejected as a whole and not cut short and parsed.
TEST_F(GridWheelLinesTest, ValueTooLongForTheBufferGivesThreeLines) {
  const std::string text(200, '9');
  Store(REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
  EXPECT_EQ(CGridCtrl::QueryWheelScrollLines(), 3);
}

}  // namespace
