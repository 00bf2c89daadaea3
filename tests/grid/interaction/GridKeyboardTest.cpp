// Keys on the grid, typed through the headless backend: moving the current
// cell, Shift extending the selection, scrolling to the cell, Delete, the
// edit-command shortcuts, typing into a cell and the dialog code.
#include "grid/interaction/InputTestSupport.h"

#include <string>
#include <vector>

using gridtest::GridCall;
using gridtest::GridInputTest;
using gridtest::Notification;
using gridtest::Notifications;
using gridtest::RecordingGrid;

namespace {

// The defaulted flags let a table row write {VK_DOWN} for a plain key, while the two helpers below
// set exactly one modifier.
struct Stroke {
  UINT vk;
  bool shift = false;
  bool ctrl = false;
};

Stroke Shift(UINT vk) { return {vk, true, false}; }
Stroke Ctrl(UINT vk) { return {vk, false, true}; }

class GridKeyboardTest : public GridInputTest {
 protected:
  // Shift is tested first, so a stroke with both flags set would be pressed with Shift alone;
  // neither helper builds such a stroke.
  void Press(const Stroke& s) {
    if (s.shift)
      PressKey(s.vk, {VK_SHIFT});
    else if (s.ctrl)
      PressKey(s.vk, {VK_CONTROL});
    else
      PressKey(s.vk);
  }
};

// ---- Movement and selection ------------------------------------------------

// Eight rows and six columns, all on screen: body rows 1-7, body columns 1-5.
struct MoveCase {
  // Becomes the suffix of the generated test name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char* name;
  CGridCellRef start;  // clicked first
  // Strokes pressed after the click and before the recording is cleared, so they shape the
  // selection without adding to the expected notifications.
  std::vector<Stroke> before;
  Stroke key;
  CGridCellRef current;
  // Given as first row, first column, last row, last column, whichever way the block was extended.
  CGridCellSpan selection;
};

class GridKeyMoveTest : public GridKeyboardTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(GridKeyMoveTest, MovesTheCurrentCellAndSelection) {
  const MoveCase& c = GetParam();
  // Eight rows of 20 take 160 of the 200 and six columns of 60 take 360 of the 400, so no key has
  // anything to scroll.
  RecordingGrid& grid = MakeInputGrid(8, 6, 20, 60, 400, 200);
  ClickCell(c.start.nRow, c.start.nCol);
  for (const Stroke& s : c.before) Press(s);
  // Read after the preparatory strokes, because the tested key leaves this cell and not
  // necessarily the clicked one.
  const CGridCellRef before = grid.GetCurrentCell();
  ForgetRecorded();

  Press(c.key);

  EXPECT_EQ(grid.GetCurrentCell(), c.current);
  EXPECT_TRUE(SelectionIs(c.selection));
  // LVN_ITEMCHANGING names the cell being left and LVN_ITEMCHANGED the cell reached; a key that
  // stays put must send neither. In ShiftDownTwiceSelectsThreeCells the first stroke has already
  // moved to (3, 2), so the pair expected is (3, 2) and then (4, 2).
  std::vector<Notification> expected;
  if (!(before == c.current))
    expected = {{LVN_ITEMCHANGING, before.nRow, before.nCol}, {LVN_ITEMCHANGED, c.current.nRow, c.current.nCol}};
  EXPECT_EQ(Notifications(), expected);
  EXPECT_EQ(grid.GetFirstScrolledCell(), CGridCellRef(1, 1)) << "nothing may scroll";
  // No movement key may open the editor or run an edit command.
  EXPECT_TRUE(grid.calls.empty());
}

// The selection depends on where the anchor lies. In ShiftExtendsABlockFromTheAnchor the click on
// (4, 4) sets it, Shift+Up reaches (3, 4) and Shift+Left (3, 3), which gives the block 3, 3 to 4,
// 4. A plain move or Tab, with or without Shift, drops the block and selects just the new cell.
INSTANTIATE_TEST_SUITE_P(
    Keys, GridKeyMoveTest,
    ::testing::Values(
        MoveCase{"DownMovesOneRow", {2, 2}, {}, {VK_DOWN}, {3, 2}, {3, 2, 3, 2}},
        MoveCase{"UpMovesOneRow", {3, 3}, {}, {VK_UP}, {2, 3}, {2, 3, 2, 3}},
        MoveCase{"LeftMovesOneColumn", {2, 3}, {}, {VK_LEFT}, {2, 2}, {2, 2, 2, 2}},
        MoveCase{"RightMovesOneColumn", {2, 3}, {}, {VK_RIGHT}, {2, 4}, {2, 4, 2, 4}},
        MoveCase{"UpOnFirstRowStays", {1, 2}, {}, {VK_UP}, {1, 2}, {1, 2, 1, 2}},
        MoveCase{"DownOnLastRowStays", {7, 2}, {}, {VK_DOWN}, {7, 2}, {7, 2, 7, 2}},
        MoveCase{"LeftInFirstColumnStays", {2, 1}, {}, {VK_LEFT}, {2, 1}, {2, 1, 2, 1}},
        MoveCase{"RightInLastColumnStays", {2, 5}, {}, {VK_RIGHT}, {2, 5}, {2, 5, 2, 5}},
        MoveCase{"CtrlPlaysNoPartInMoves", {2, 2}, {}, Ctrl(VK_DOWN), {3, 2}, {3, 2, 3, 2}},
        MoveCase{"TabMovesRight", {2, 2}, {}, {VK_TAB}, {2, 3}, {2, 3, 2, 3}},
        MoveCase{"TabInLastColumnWraps", {2, 5}, {}, {VK_TAB}, {3, 1}, {3, 1, 3, 1}},
        MoveCase{"TabOnLastCellStays", {7, 5}, {}, {VK_TAB}, {7, 5}, {7, 5, 7, 5}},
        MoveCase{"ShiftTabMovesLeftWithoutExtending", {3, 3}, {}, Shift(VK_TAB), {3, 2}, {3, 2, 3, 2}},
        MoveCase{"ShiftTabInFirstColumnWrapsBack", {3, 1}, {}, Shift(VK_TAB), {2, 5}, {2, 5, 2, 5}},
        MoveCase{"ShiftTabOnFirstCellStays", {1, 1}, {}, Shift(VK_TAB), {1, 1}, {1, 1, 1, 1}},
        MoveCase{"HomeMovesOnlyTheRow", {5, 3}, {}, {VK_HOME}, {1, 3}, {1, 3, 1, 3}},
        MoveCase{"CtrlHomeMovesOnlyTheRow", {5, 3}, {}, Ctrl(VK_HOME), {1, 3}, {1, 3, 1, 3}},
        MoveCase{"EndMovesOnlyTheRow", {2, 3}, {}, {VK_END}, {7, 3}, {7, 3, 7, 3}},
        MoveCase{"CtrlEndMovesOnlyTheRow", {2, 3}, {}, Ctrl(VK_END), {7, 3}, {7, 3, 7, 3}},
        MoveCase{"PageDownWithoutScrollGoesToLastRow", {2, 4}, {}, {VK_NEXT}, {7, 4}, {7, 4, 7, 4}},
        MoveCase{"PageUpWithoutScrollGoesToFirstRow", {5, 4}, {}, {VK_PRIOR}, {1, 4}, {1, 4, 1, 4}},
        MoveCase{"ShiftDownTwiceSelectsThreeCells", {2, 2}, {Shift(VK_DOWN)}, Shift(VK_DOWN), {4, 2}, {2, 2, 4, 2}},
        MoveCase{"ShiftExtendsABlockFromTheAnchor", {4, 4}, {Shift(VK_UP)}, Shift(VK_LEFT), {3, 3}, {3, 3, 4, 4}},
        MoveCase{"ShiftHomeExtendsToTheFirstRow", {4, 2}, {}, Shift(VK_HOME), {1, 2}, {1, 2, 4, 2}},
        MoveCase{"PlainMoveAfterShiftSelectsOneCell",
                 {2, 2},
                 {Shift(VK_DOWN), Shift(VK_DOWN)},
                 {VK_DOWN},
                 {5, 2},
                 {5, 2, 5, 2}},
        MoveCase{"ShiftMoveThatStaysKeepsTheBlock", {2, 4}, {Shift(VK_RIGHT)}, Shift(VK_RIGHT), {2, 5}, {2, 4, 2, 5}},
        MoveCase{"ShiftTabAfterABlockStartsAfresh", {2, 2}, {Shift(VK_DOWN)}, Shift(VK_TAB), {3, 1}, {3, 1, 3, 1}},
        MoveCase{"OtherKeysMoveNothing", {2, 2}, {}, {VK_F2}, {2, 2}, {2, 2, 2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridKeyboardTest, KeysWithoutACurrentCellDoNothing) {
  RecordingGrid& grid = MakeInputGrid(8, 6, 20, 60, 400, 200);
  // The grid is never clicked, so these strokes arrive while no cell is current. One loop can
  // cover them because none may set a current cell for the next.
  for (const Stroke& s :
       {Stroke{VK_DOWN}, Stroke{VK_TAB}, Stroke{VK_END}, Stroke{VK_DELETE}, Ctrl('A'), Ctrl('C'), Ctrl('V'), Ctrl('X')})
    Press(s);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef());
  // With nothing selected the span is expected with its last row and column below the first ones.
  EXPECT_TRUE(SelectionIs({0, 0, -1, -1}));
  EXPECT_TRUE(Notifications().empty());
  EXPECT_TRUE(grid.calls.empty());
}

// While a drag selects, keys move the current cell but leave the selection
// to the mouse.
TEST_F(GridKeyboardTest, KeysDuringADragLeaveTheSelectionAlone) {
  RecordingGrid& grid = MakeInputGrid(8, 6, 20, 60, 400, 200);
  const CPoint p = Centre(2, 2);
  // The button stays down across the key press, which keeps the drag going; the press itself has
  // selected (2, 2).
  m_headless->MouseDown(Hwnd(), p.x, p.y);
  PressKey(VK_DOWN);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(3, 2));
  EXPECT_TRUE(SelectionIs({2, 2, 2, 2}));
  // Ends the drag, so the button is not left held in the backend.
  m_headless->MouseUp(Hwnd(), p.x, p.y);
}

// ---- Scrolling to the new cell ---------------------------------------------

// 30 rows of 20 and 12 columns of 60; with both bars the client area shows
// the heading row and column and exactly 5 body rows and 4 body columns.
class GridKeyScrollTest : public GridKeyboardTest {
 protected:
  // The sizes add up as 60 for the heading column, 240 for four body columns and 16 for the
  // vertical bar, then 20, 100 and 16 downwards. The client rectangle is checked because the rows
  // and columns expected by the tests below rest on exactly this view.
  RecordingGrid& MakeScrollingGrid() {
    RecordingGrid& grid = MakeInputGrid(30, 12, 20, 60, 60 + 240 + 16, 20 + 100 + 16);
    CRect client;
    grid.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 300, 120));
    return grid;
  }
  int VPos() { return m_grid->ReadScrollPos(SB_VERT, FALSE); }
  int HPos() { return m_grid->ReadScrollPos(SB_HORZ, FALSE); }
  // A scroll bar with a page cannot reach nMax: its last position is nMax less the page plus one.
  // A range ending at 99 with a page of 10 stops at 90.
  int LastHPos() {
    SCROLLINFO info{};
    // GetScrollInfo needs the structure size and the mask filled in before the call.
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(Hwnd(), SB_HORZ, &info);
    return info.nMax - static_cast<int>(info.nPage) + 1;
  }
};

TEST_F(GridKeyScrollTest, PageKeysMoveByTheRowsScrolled) {
  RecordingGrid& grid = MakeScrollingGrid();
  ClickCell(2, 2);

  // Five body rows show, so the first scrolled row goes from 1 to 6 and the current cell moves by
  // the same five, from 2 to 7. It keeps its place in the view.
  PressKey(VK_NEXT);
  EXPECT_EQ(grid.GetFirstScrolledCell().nRow, 6);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(7, 2));
  PressKey(VK_NEXT);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(12, 2));
  PressKey(VK_PRIOR);
  EXPECT_EQ(grid.GetFirstScrolledCell().nRow, 6);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(7, 2));
  EXPECT_TRUE(SelectionIs({7, 2, 7, 2}));
}

TEST_F(GridKeyScrollTest, PageKeysAtAnEndJumpToTheLastOrFirstRow) {
  RecordingGrid& grid = MakeScrollingGrid();
  ClickCell(3, 2);
  PressKey(VK_END);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(29, 2));
  // Kept to show that Page Down from row 27 leaves the view alone: with no rows left to scroll,
  // the key jumps to row 29 instead of moving by a page.
  const int bottom = VPos();
  EXPECT_GT(bottom, 0);
  PressKey(VK_UP);
  PressKey(VK_UP);
  PressKey(VK_NEXT);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(29, 2));
  EXPECT_EQ(VPos(), bottom);

  PressKey(VK_HOME);
  EXPECT_EQ(VPos(), 0);
  // Two steps down reach row 3 with the view still at the top, so Page Up has nothing to scroll
  // and goes straight to row 1.
  PressKey(VK_DOWN);
  PressKey(VK_DOWN);
  PressKey(VK_PRIOR);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(1, 2));
}

// A move to a cell off screen brings it into view and scrolls one more line
// the way the key points; the whole area is then repainted.
TEST_F(GridKeyScrollTest, MovingOffScreenScrollsTheCellInAndOneLineMore) {
  RecordingGrid& grid = MakeScrollingGrid();
  // Row 5 and column 4 are the last ones in view, so a single step down or right leaves it.
  ClickCell(5, 4);
  // Discards the area the click left to be repainted, so the later reading holds only what the key
  // invalidated.
  TakeUpdateRect();

  // Sent rather than typed, so that no paint runs before the area is read.
  grid.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(6, 4));
  // Showing row 6 needs rows 2-6 in view; the extra line makes that rows 3-7.
  EXPECT_EQ(grid.GetFirstScrolledCell(), CGridCellRef(3, 1));
  EXPECT_EQ(TakeUpdateRect(), CRect(0, 0, 300, 120));

  PressKey(VK_RIGHT);
  // The same holds sideways: column 5 needs columns 2-5, and one more gives 3-6. Rows stay as they
  // were.
  EXPECT_EQ(grid.GetFirstScrolledCell(), CGridCellRef(3, 3));
  EXPECT_TRUE(grid.IsCellShown(grid.GetCurrentCell()));

  // A move within the view scrolls nothing.
  PressKey(VK_LEFT);
  EXPECT_EQ(grid.GetFirstScrolledCell(), CGridCellRef(3, 3));
}

TEST_F(GridKeyScrollTest, TabWrapsToTheOtherEndOfTheNextOrPreviousRow) {
  RecordingGrid& grid = MakeScrollingGrid();
  // Column 11 is outside the first view of columns 1-4, so it must be scrolled in before it can be
  // clicked.
  grid.SendMessage(WM_HSCROLL, SB_RIGHT, 0);
  ClickCell(5, 11);

  PressKey(VK_TAB);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(6, 1));
  EXPECT_EQ(HPos(), 0);
  EXPECT_TRUE(grid.IsCellShown(6, 1));

  PressKey(VK_TAB, {VK_SHIFT});
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(5, 11));
  // Going back to the last column must take the bar to its furthest position, just as wrapping
  // forward took it to 0.
  EXPECT_EQ(HPos(), LastHPos());
  EXPECT_TRUE(grid.IsCellShown(5, 11));
  EXPECT_TRUE(SelectionIs({5, 11, 5, 11}));
}

// ---- Delete ------------------------------------------------------------------

struct DeleteCase {
  const char* name;
  const char* text;
  bool readOnly;
  // The switch for the whole grid; it and the cell's own read-only state each block Delete by
  // themselves.
  bool cellsEditable;
  int cellType;
  // Whether Delete takes effect. The text, both modified flags and the notifications are all
  // judged by it.
  bool empties;
};

class GridDeleteKeyTest : public GridKeyboardTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(GridDeleteKeyTest, EmptiesAnEditableCellWithItsNotifications) {
  const DeleteCase& c = GetParam();
  RecordingGrid& grid = MakeInputGrid(5, 5, 20, 60, 400, 200);
  grid.SetCellText(2, 3, c.text);
  grid.SetCellType(2, 3, c.cellType);
  // The flag is added to the state already there, so the cell's other state bits survive.
  if (c.readOnly) grid.SetCellState(2, 3, grid.GetCellState(2, 3) | CST_READONLY);
  grid.m_bCellsEditable = c.cellsEditable;
  ClickCell(2, 3);
  ForgetRecorded();

  PressKey(VK_DELETE);

  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(2, 3));
  EXPECT_EQ(std::string(grid.GetCellText(2, 3)), c.empties ? "" : c.text);
  // The cases that refuse Delete expect both flags clear, so filling the cell in the setup must
  // not count as a modification either.
  EXPECT_EQ((grid.GetCellState(2, 3) & CST_MODIFIED) != 0, c.empties);
  EXPECT_EQ(grid.m_bAnyModified != FALSE, c.empties);
  std::vector<Notification> expected;
  // Delete announces itself as a complete edit, begin before end, on the emptied cell. An already
  // empty cell gets the same pair.
  if (c.empties) expected = {{LVN_BEGINLABELEDIT, 2, 3}, {LVN_ENDLABELEDIT, 2, 3}};
  EXPECT_EQ(Notifications(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, GridDeleteKeyTest,
    ::testing::Values(DeleteCase{"TextCell", "wages", false, true, CELLTYPE_EDITABLE, true},
                      DeleteCase{"EmptyCellIsStillMarked", "", false, true, CELLTYPE_EDITABLE, true},
                      DeleteCase{"CheckCellLosesOnlyItsText", "Yes", false, true, CELLTYPE_CHECKBOX, true},
                      DeleteCase{"ReadOnlyCell", "wages", true, true, CELLTYPE_EDITABLE, false},
                      DeleteCase{"GridNotEditable", "wages", false, false, CELLTYPE_EDITABLE, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Edit commands and typing ----------------------------------------------

struct ShortcutCase {
  // The capital letter doubles as the virtual key code.
  UINT letter;
  // Name under which RecordingGrid logs the command, and also the test name suffix.
  const char* call;
};

class GridShortcutTest : public GridKeyboardTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(GridShortcutTest, CtrlLetterRunsItsCommandAndMovesNothing) {
  RecordingGrid& grid = MakeInputGrid(5, 5, 20, 60, 400, 200);
  ClickCell(2, 2);
  ForgetRecorded();

  PressKey(GetParam().letter, {VK_CONTROL});

  EXPECT_EQ(grid.calls, (std::vector<GridCall>{{GetParam().call}}));
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(2, 2));
  EXPECT_TRUE(Notifications().empty());

  // The letter alone is typed into the cell instead.
  grid.calls.clear();
  // Typing takes a character rather than a key code, so 'C' is turned into 'c' by its distance
  // from 'A'.
  const char typed = static_cast<char>(GetParam().letter - 'A' + 'a');
  m_headless->Type(std::string(1, typed));
  EXPECT_EQ(grid.calls, (std::vector<GridCall>{{"BeginCellEdit", 2, 2, static_cast<UINT>(typed)}}));
}

INSTANTIATE_TEST_SUITE_P(Letters, GridShortcutTest,
                         ::testing::Values(ShortcutCase{'A', "OnSelectAll"}, ShortcutCase{'C', "CopySelection"},
                                           ShortcutCase{'V', "PasteClipboard"}, ShortcutCase{'X', "CutSelection"}),
                         [](const auto& info) { return std::string(info.param.call); });

TEST_F(GridKeyboardTest, TypedCharactersOpenTheEditorOnTheCurrentCell) {
  RecordingGrid& grid = MakeInputGrid(5, 5, 20, 60, 400, 200);
  ClickCell(2, 2);
  ForgetRecorded();

  m_headless->Type("7");
  // Enter, Escape and Backspace also produce characters, 13, 27 and 8, and these open the editor
  // just as a printable one does.
  PressKey(VK_RETURN);
  PressKey(VK_ESCAPE);
  PressKey(VK_BACK);
  m_headless->Type(" ");
  EXPECT_EQ(grid.calls, (std::vector<GridCall>{{"BeginCellEdit", 2, 2, '7'},
                                               {"BeginCellEdit", 2, 2, 13},
                                               {"BeginCellEdit", 2, 2, 27},
                                               {"BeginCellEdit", 2, 2, 8},
                                               {"BeginCellEdit", 2, 2, ' '}}));
}

TEST_F(GridKeyboardTest, TabTypesNothingWhileItMovesTheCell) {
  RecordingGrid& grid = MakeInputGrid(5, 5, 20, 60, 400, 200);
  ClickCell(2, 2);
  ForgetRecorded();

  PressKey(VK_TAB);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(2, 3));
  EXPECT_TRUE(grid.calls.empty());

  // Without Tab moving, the tab character reaches the cell it moved to.
  grid.m_bTabKeyMoves = FALSE;
  PressKey(VK_TAB);
  // The key press still moves the cell with the flag off, from (2, 3) to (2, 4). What differs is
  // that character 9 is no longer swallowed and opens the editor there.
  EXPECT_EQ(grid.calls, (std::vector<GridCall>{{"BeginCellEdit", 2, 4, 9}}));
}

TEST_F(GridKeyboardTest, NothingOpensTheEditorWithCtrlHeldDuringADragOrWithoutACell) {
  RecordingGrid& grid = MakeInputGrid(5, 5, 20, 60, 400, 200);
  // Typed before the first click, while no cell is current.
  m_headless->Type("a");
  ClickCell(2, 2);

  m_headless->KeyDown(VK_CONTROL);
  m_headless->Type("b");
  m_headless->KeyUp(VK_CONTROL);

  // The drag starts on a cell other than the current (2, 2), since a press on the current cell
  // would open the editor on release and spoil the check.
  const CPoint p = Centre(3, 3);
  m_headless->MouseDown(Hwnd(), p.x, p.y);
  m_headless->Type("c");
  m_headless->MouseUp(Hwnd(), p.x, p.y);
  EXPECT_TRUE(grid.calls.empty());
}

TEST_F(GridKeyboardTest, DialogCodeAsksForTabOnlyWhileTabMovesAndCtrlIsUp) {
  RecordingGrid& grid = MakeInputGrid(5, 5, 20, 60, 400, 200);
  // The two codes differ only in bit 0x02, DLGC_WANTTAB, which asks the dialog to leave Tab to the
  // grid. Without it, Tab goes on to move between controls.
  EXPECT_EQ(grid.SendMessage(WM_GETDLGCODE), 0x83);
  m_headless->KeyDown(VK_CONTROL);
  EXPECT_EQ(grid.SendMessage(WM_GETDLGCODE), 0x81);
  // Ctrl is released before the flag is cleared, so the last reading depends on the flag alone.
  m_headless->KeyUp(VK_CONTROL);
  grid.m_bTabKeyMoves = FALSE;
  EXPECT_EQ(grid.SendMessage(WM_GETDLGCODE), 0x81);
}

}  // namespace
