// Copy, cut, paste and select-all through the edit commands and the
// headless clipboard, and the grid's drop target.
#include <platform/AfxRes.h>
#include <platform/Clipboard.h>
#include <platform/CmdUI.h>
#include <platform/DragDrop.h>
#include <platform/OleData.h>

#include <cstring>
#include <string>
#include <vector>

#include "grid/GridTestSupport.h"

namespace gridtest {
namespace {

// Drag data of a given block: bytes as they are, with or without a NUL.
class BlockData final : public IDropData {
 public:
  explicit BlockData(std::string bytes) : m_bytes(std::move(bytes)) {}
  BOOL IsDataAvailable(UINT format) const override { return format == CF_TEXT ? TRUE : FALSE; }
  HGLOBAL GetGlobalData(UINT format) const override {
    if (format != CF_TEXT) return nullptr;
    // The block is asked for at exactly the size of the bytes, with no terminating NUL added, so a
    // reader has to mind the block's size. It is new on each call, and this class keeps no hold of
    // it.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, m_bytes.size());
    std::memcpy(GlobalLock(block), m_bytes.data(), m_bytes.size());
    GlobalUnlock(block);
    return block;
  }

 private:
  std::string m_bytes;
};

// A 5 x 4 grid with one heading row and column; body cell (r, c) holds
// "rc" until a test changes it.
class GridClipboardTest : public GridWindowTest {
 protected:
  void SetUp() override {
    GridWindowTest::SetUp();
    MakeGrid(5, 4, 1, 1, 400, 300);
    SetUniformSizes(20, 60);
    for (int r = 1; r < 5; ++r)
      for (int c = 1; c < 4; ++c) m_grid->SetCellText(r, c, (std::to_string(r) + std::to_string(c)).c_str());
  }
  void TearDown() override {
    // A test that stops early may leave the clipboard open.
    CloseClipboard();
    GridWindowTest::TearDown();
  }

  // Goes through the grid's command routing, which drops a command that is disabled. Tests that
  // need the operation itself call its method instead.
  void Command(UINT id) { m_grid->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  BOOL CommandEnabled(UINT id) {
    kel::CmdUIState state;
    state.m_nID = id;
    // Asks the grid about the command's state, as a menu does before it shows the item.
    state.DoUpdate(m_grid.get(), FALSE);
    return state.m_bEnabled;
  }
  void SetClipboard(const std::string& text) { ASSERT_TRUE(m_headless->SetClipboardText(text)); }
  std::string Clipboard() {
    std::string text;
    m_headless->GetClipboardText(&text);
    return text;
  }
  // The body rows, each as its cells' texts joined by '|'.
  std::vector<std::string> Body() {
    // Headings are left out, so index 0 is grid row 1: at the start Body()[0] is "11|12|13".
    std::vector<std::string> rows;
    for (int r = 1; r < m_grid->GetNumRows(); ++r) {
      std::string row;
      for (int c = 1; c < m_grid->GetNumCols(); ++c) row += (c > 1 ? "|" : "") + std::string(m_grid->GetCellText(r, c));
      rows.push_back(row);
    }
    return rows;
  }
  void Select(std::initializer_list<std::pair<int, int>> cells) {
    // Adds to the selection and keeps the cell's other state bits; nothing is deselected.
    for (auto [r, c] : cells) m_grid->SetCellState(r, c, m_grid->GetCellState(r, c) | CST_SELECTED);
  }
};

// ---- Copy ------------------------------------------------------------------

TEST_F(GridClipboardTest, CopyWritesTheSelectionAsTabsAndLineFeeds) {
  m_grid->SetCellText(2, 2, "");
  struct Case {
    std::vector<std::pair<int, int>> selected;
    const char* text;
  } cases[] = {
      // A whole block: no TAB or LF at the ends, the empty cell a space.
      {{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}, "11\t12\t13\n21\t \t23"},
      {{{3, 2}}, "32"},
      // Holes in the span stay empty fields.
      {{{1, 1}, {3, 3}}, "11\t\t\n\t\t\n\t\t33"},
      // Heading cells are copied when selected.
      {{{0, 1}, {1, 1}}, " \n11"},
  };
  // The text covers the smallest block around the selected cells. With (1, 1) and (3, 3) that is 3
  // x 3, so each line has two TABs. An unselected cell gives nothing between its TABs, a selected
  // empty one gives a space, which is also why the empty heading cell reads " ".
  for (const Case& c : cases) {
    // Clears the selection of the case before, since Select only adds to it.
    m_grid->SetSelectionSpan(-1, -1, -1, -1);
    for (auto [r, col] : c.selected) Select({{r, col}});
    // A known text beforehand shows that the copy replaced it.
    SetClipboard("before");
    EXPECT_TRUE(CommandEnabled(ID_EDIT_COPY));
    Command(ID_EDIT_COPY);
    EXPECT_EQ(Clipboard(), c.text);
  }
  // Copying is no edit: nothing is announced and nothing marked as modified.
  EXPECT_TRUE(Notifications().empty());
  EXPECT_FALSE(m_grid->m_bAnyModified);
}

TEST_F(GridClipboardTest, CopyWithoutSelectionLeavesTheClipboard) {
  SetClipboard("kept");
  EXPECT_FALSE(CommandEnabled(ID_EDIT_COPY));
  // Both ways in are tried, the command and the direct call, because the command is already
  // stopped by being disabled.
  Command(ID_EDIT_COPY);
  m_grid->CopySelection();
  EXPECT_EQ(m_grid->CreateSelectionSource(), nullptr);
  EXPECT_EQ(Clipboard(), "kept");
}

// ---- Cut -------------------------------------------------------------------

TEST_F(GridClipboardTest, CutCopiesThenEmptiesTheEditableSelectedCells) {
  m_grid->SetCurrentCell(1, 1);
  m_grid->SetSelectionSpan(1, 1, 1, 3);
  m_grid->SetCellState(1, 3, m_grid->GetCellState(1, 3) | CST_READONLY);
  Notifications().clear();
  // Takes away the area still waiting for paint, so that what is invalid at the end comes from the
  // cut.
  TakeUpdateRect();

  EXPECT_TRUE(CommandEnabled(ID_EDIT_CUT));
  Command(ID_EDIT_CUT);
  // The read-only cell is copied with the others; it is merely not emptied.
  EXPECT_EQ(Clipboard(), "11\t12\t13");
  EXPECT_EQ(Body()[0], "||13") << "the read-only cell keeps its text";
  EXPECT_EQ(Body()[1], "21|22|23");

  // Each emptied cell is announced before and after, one at a time.
  const auto& got = Notifications();
  ASSERT_EQ(got.size(), 4u);
  // Two editable cells give two pairs. Which column comes first is left open: each pair must name
  // one cell, and the two pairs different ones.
  for (size_t i = 0; i < got.size(); i += 2) {
    EXPECT_EQ(got[i].code, static_cast<UINT>(LVN_BEGINLABELEDIT));
    EXPECT_EQ(got[i + 1], (Notification{static_cast<UINT>(LVN_ENDLABELEDIT), got[i].row, got[i].col}));
    EXPECT_EQ(got[i].row, 1);
  }
  EXPECT_NE(got[0].col, got[2].col);

  // Emptied cells lose their selection, while the read-only cell, which was passed over, stays
  // selected.
  EXPECT_EQ(m_grid->GetCellState(1, 1), CST_FOCUSED | CST_MODIFIED) << "still the current cell";
  EXPECT_EQ(m_grid->GetCellState(1, 2), CST_MODIFIED);
  EXPECT_EQ(m_grid->GetCellState(1, 3), CST_SELECTED | CST_READONLY);
  EXPECT_TRUE(m_grid->m_bAnyModified);
  // The cells take 4 x 60 = 240 by 5 x 20 = 100 pixels, so this rectangle lies wholly outside
  // them.
  EXPECT_TRUE(IsAreaInvalid(CRect(300, 200, 400, 300))) << "the whole client area, beyond the cells too";
}

TEST_F(GridClipboardTest, CutDoesNothingInAGridThatCannotBeEdited) {
  m_grid->SetSelectionSpan(1, 1, 2, 2);
  m_grid->m_bCellsEditable = FALSE;
  SetClipboard("kept");
  EXPECT_FALSE(CommandEnabled(ID_EDIT_CUT));
  // Called directly, since the disabled command would not get this far: the methods themselves
  // must heed the flag.
  m_grid->CutSelection();
  m_grid->ClearSelectedCells();
  EXPECT_EQ(Clipboard(), "kept") << "not even the copy";
  EXPECT_EQ(Body()[0], "11|12|13");
  EXPECT_TRUE(Notifications().empty());
}

TEST_F(GridClipboardTest, CutKeepsTheCellsWhenTheClipboardCannotTakeTheirText) {
  m_grid->SetSelectionSpan(1, 1, 1, 2);
  SetClipboard("kept");
  HWND other = CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  // While another window holds the clipboard open the grid cannot write to it. Cutting has to copy
  // first and empty the cells only once that worked, or their text would be lost.
  ASSERT_TRUE(OpenClipboard(other));
  m_grid->CutSelection();
  // Closed again before the clipboard is read back.
  CloseClipboard();
  DestroyWindow(other);
  EXPECT_EQ(Clipboard(), "kept");
  EXPECT_EQ(Body()[0], "11|12|13");
  EXPECT_TRUE(Notifications().empty());
}

// ---- Paste -----------------------------------------------------------------

TEST_F(GridClipboardTest, PasteSpreadsTheTextFromTheCurrentCell) {
  // TAB and comma both separate, and a run of them counts as one, so "1,000" fills two cells. A
  // line without values empties the start column and leaves the rest of that row. In the last
  // case, starting at (3, 2), "3" and "4" fall past column 3 and "7" and "8" past row 4, and the
  // table does not grow for them.
  struct Case {
    const char* name;
    std::string text;
    int row, col;
    std::vector<std::string> body;
  } cases[] = {
      {"block", "a\tb\nc\td", 1, 1, {"a|b|13", "c|d|23", "31|32|33", "41|42|43"}},
      {"comma separates", "1,000", 2, 1, {"11|12|13", "1|000|23", "31|32|33", "41|42|43"}},
      {"separator runs are one", "a\t\t,b", 1, 1, {"a|b|13", "21|22|23", "31|32|33", "41|42|43"}},
      {"leading separators skipped", "\t,a", 1, 2, {"11|a|13", "21|22|23", "31|32|33", "41|42|43"}},
      {"values trimmed", "  a \v\t\fb  ", 1, 1, {"a|b|13", "21|22|23", "31|32|33", "41|42|43"}},
      {"trailing LF", "a\tb\n", 1, 1, {"a|b|13", "21|22|23", "31|32|33", "41|42|43"}},
      {"empty middle line empties the start column", "a\n\nb", 1, 2, {"11|a|13", "21||23", "31|b|33", "41|42|43"}},
      {"CR LF as LF", "a\tb\r\nc\td\r\n", 1, 1, {"a|b|13", "c|d|23", "31|32|33", "41|42|43"}},
      {"CR LF after a trailing TAB", "a\tb\t\r\nc\t\r\n\r\nd", 1, 1, {"a|b|13", "c|22|23", "|32|33", "d|42|43"}},
      {"beyond the table dropped", "1\t2\t3\t4\n5\t6\n7\n8", 3, 2, {"11|12|13", "21|22|23", "31|1|2", "41|5|6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes the body, so it is filled afresh before the next.
    for (int r = 1; r < 5; ++r)
      for (int col = 1; col < 4; ++col) m_grid->SetCellText(r, col, (std::to_string(r) + std::to_string(col)).c_str());
    m_grid->SetCurrentCell(c.row, c.col);
    SetClipboard(c.text);
    EXPECT_TRUE(CommandEnabled(ID_EDIT_PASTE));
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Body(), c.body);
  }
  EXPECT_EQ(m_grid->GetNumRows(), 5);
  EXPECT_EQ(m_grid->GetNumCols(), 4);
  EXPECT_EQ(m_grid->GetCellText(0, 1), CString()) << "headings untouched";
}

TEST_F(GridClipboardTest, PastedCellsAreAnnouncedMarkedAndDeselected) {
  m_grid->SetSelectionSpan(1, 1, 2, 3);
  m_grid->SetCurrentCell(1, 2);
  Notifications().clear();
  SetClipboard("a\tb\nc");
  m_grid->PasteClipboard();

  const UINT begin = static_cast<UINT>(LVN_BEGINLABELEDIT), end = static_cast<UINT>(LVN_ENDLABELEDIT);
  // "a" and "b" go to (1, 2) and (1, 3), "c" to (2, 2), back under the start column. A cell's
  // begin and end come together before the next cell begins.
  const std::vector<Notification> want = {{begin, 1, 2}, {end, 1, 2},   {begin, 1, 3},
                                          {end, 1, 3},   {begin, 2, 2}, {end, 2, 2}};
  EXPECT_EQ(Notifications(), want);
  // Pasting takes the selected state away from the cells it fills and marks them as modified.
  EXPECT_EQ(m_grid->GetCellState(1, 2), CST_FOCUSED | CST_MODIFIED);
  EXPECT_EQ(m_grid->GetCellState(2, 2), CST_MODIFIED);
  EXPECT_EQ(m_grid->GetCellState(2, 3), CST_SELECTED) << "not pasted into, still selected";
  EXPECT_TRUE(m_grid->m_bAnyModified);
}

TEST_F(GridClipboardTest, PasteSkipsReadOnlyCellsAndKeepsTheOthersInPlace) {
  m_grid->SetCellState(1, 2, CST_READONLY);
  m_grid->SetCurrentCell(1, 1);
  SetClipboard("a\tb\tc");
  Command(ID_EDIT_PASTE);
  // "b" is used up by the read-only cell rather than moved on to the next one, so "c" still lands
  // in column 3.
  EXPECT_EQ(Body()[0], "a|12|c");

  // A read-only start cell takes nothing, and disables the command.
  m_grid->SetCurrentCell(1, 2);
  EXPECT_FALSE(CommandEnabled(ID_EDIT_PASTE));
  Notifications().clear();
  // The direct call skips the command's check and must refuse the cell by itself.
  m_grid->PasteClipboard();
  EXPECT_EQ(Body()[0], "a|12|c");
  EXPECT_TRUE(Notifications().empty());
}

TEST_F(GridClipboardTest, PasteWithoutCurrentCellStartsAtTheFirstScrolledCell) {
  // Five rows of 100 pixels are more than the 300 of the client area, so the grid can scroll.
  SetUniformSizes(100, 60);
  m_grid->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  ASSERT_EQ(m_grid->GetFirstScrolledCell(), CGridCellRef(2, 1));
  SetClipboard("x");
  // The command needs a current cell; the operation does not.
  EXPECT_FALSE(CommandEnabled(ID_EDIT_PASTE));
  // The command is disabled and is therefore dropped on its way, although the same paste works
  // when called directly.
  Command(ID_EDIT_PASTE);
  EXPECT_EQ(Body()[1], "21|22|23");
  m_grid->PasteClipboard();
  EXPECT_EQ(Body()[1], "x|22|23");
}

TEST_F(GridClipboardTest, NothingIsPastedWithoutTextOrPermission) {
  m_grid->SetCurrentCell(1, 1);
  Notifications().clear();
  SetClipboard("");
  EXPECT_FALSE(CommandEnabled(ID_EDIT_PASTE));
  m_grid->PasteClipboard();

  SetClipboard("x");
  // There is text to paste now, so the flag alone stands in the way.
  m_grid->m_bCellsEditable = FALSE;
  EXPECT_FALSE(CommandEnabled(ID_EDIT_PASTE));
  m_grid->PasteClipboard();
  EXPECT_EQ(Body()[0], "11|12|13");
  EXPECT_TRUE(Notifications().empty());

  m_grid->m_bCellsEditable = TRUE;
  COleDataObject none;
  // Nothing is attached to the data object, so there is no text to be had from it.
  EXPECT_FALSE(m_grid->PasteIntoCells(1, 1, &none));
  EXPECT_FALSE(m_grid->PasteIntoCells(0, 9, &none));
}

TEST_F(GridClipboardTest, PastedTextEndsAtTheFirstNulOrTheBlock) {
  // The length is given because a string made from the literal alone would end at the NUL: a, TAB,
  // b, NUL, c, TAB, d are 7 bytes.
  const BlockData withNul(std::string("a\tb\0c\td", 7));
  const BlockData withoutNul("e\tf");
  COleDataObject data;
  data.Attach(&withNul);
  EXPECT_TRUE(m_grid->PasteIntoCells(1, 1, &data));
  data.Attach(&withoutNul);
  EXPECT_TRUE(m_grid->PasteIntoCells(2, 2, &data));
  // "c" and "d" came after the NUL and are not pasted; from the block without one, "f" is its last
  // byte and nothing beyond it is read.
  EXPECT_EQ(Body()[0], "a|b|13");
  EXPECT_EQ(Body()[1], "21|e|f");
}

TEST_F(GridClipboardTest, CopiedCellsPasteBackUnchanged) {
  // An empty cell makes the round trip because it is copied as a space, which is trimmed on
  // pasting. Without the space, "11\t\t13" would have one run of separators and "13" would land a
  // column too early.
  m_grid->SetCellText(1, 2, "");
  m_grid->SetSelectionSpan(1, 1, 2, 3);
  Command(ID_EDIT_COPY);
  m_grid->SetCurrentCell(3, 1);
  Command(ID_EDIT_PASTE);
  EXPECT_EQ(Body()[2], Body()[0]);
  EXPECT_EQ(Body()[3], Body()[1]);
}

// ---- Select all and the commands' states ------------------------------------

TEST_F(GridClipboardTest, SelectAllSelectsTheBody) {
  EXPECT_TRUE(CommandEnabled(ID_EDIT_SELECT_ALL));
  Command(ID_EDIT_SELECT_ALL);
  EXPECT_EQ(m_grid->GetSelectedSpan(), (CGridCellSpan{1, 1, 4, 3}));
  // 4 body rows by 3 body columns make 12 cells; the headings are not among them.
  EXPECT_EQ(m_grid->m_mapSelected.GetCount(), 12);

  m_grid->SetSelectionSpan(-1, -1, -1, -1);
  m_grid->m_bSelectionEnabled = FALSE;
  EXPECT_FALSE(CommandEnabled(ID_EDIT_SELECT_ALL));
  // The method itself heeds the flag, not just the command's state.
  m_grid->OnSelectAll();
  EXPECT_EQ(m_grid->m_mapSelected.GetCount(), 0);
}

// ---- Drops -----------------------------------------------------------------

TEST_F(GridClipboardTest, DropsAreRefused) {
  CGridDragReceiver& receiver = m_grid->m_dropReceiver;
  EXPECT_TRUE(receiver.m_bTargetRegistered);
  EXPECT_EQ(receiver.m_pOwnerGrid, m_grid.get());
  EXPECT_FALSE(receiver.RegisterGrid(m_grid.get())) << "once only";

  // In client coordinates the point is inside body cell (1, 1), which spans x from 60 and y from
  // 20, so the refusal is not due to a miss.
  POINT onGrid{70, 30};
  ClientToScreen(m_grid->GetSafeHwnd(), &onGrid);
  const std::string text = "dropped\ttext";
  // Tried without and with Ctrl, the move and the copy of a drag.
  for (DWORD keys : {DWORD{0}, DWORD{MK_CONTROL}}) EXPECT_EQ(kel::DeliverDrop(onGrid, &text, keys), DROPEFFECT_NONE);
  EXPECT_EQ(Body()[0], "11|12|13");
  EXPECT_TRUE(Notifications().empty());

  // The effect shown over the grid, which never scrolls it.
  EXPECT_EQ(receiver.OnDragScroll(m_grid.get(), MK_CONTROL, CPoint(5, 5)), DROPEFFECT_COPY);
  EXPECT_EQ(receiver.OnDragScroll(m_grid.get(), 0, CPoint(5, 5)), DROPEFFECT_MOVE);
  // For any window other than its own grid, here the parent, the receiver shows no effect, even
  // with Ctrl held.
  EXPECT_EQ(receiver.OnDragScroll(CWnd::FromHandle(m_parent), MK_CONTROL, CPoint(5, 5)), DROPEFFECT_NONE);

  receiver.Revoke();
  EXPECT_FALSE(receiver.m_bTargetRegistered);
  EXPECT_FALSE(kel::HasDropTarget(m_parent));

  CGridDragReceiver fresh;
  // Registering without a grid fails and leaves the receiver with no owner.
  EXPECT_FALSE(fresh.RegisterGrid(nullptr));
  EXPECT_EQ(fresh.m_pOwnerGrid, nullptr);
}

}  // namespace
}  // namespace gridtest
