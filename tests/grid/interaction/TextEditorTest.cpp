// In-place text editing: opening the editor with a first character, the keys
// that end it and what they report, walking on to the next cell, alignment,
// growing to fit, the notifications and what the cell keeps.
#include "grid/interaction/CellsTestSupport.h"

#include <platform/Gdi.h>

#include <string>
#include <vector>

using gridtest::CellsTest;
using gridtest::EditEnd;
using gridtest::Notification;
using gridtest::Notifications;

namespace {

// The tests fill a small grid, open an editor through BeginCellEdit or by typing on the grid, and
// then drive it by keys or by moving the focus. Results are read from the end records in m_ends,
// from the parent's notifications and from the text and state of the cell. MakeEditGrid drops
// whatever its own set-up recorded, so the counts start at zero. The message queue is pumped
// before a test checks that a window is gone.
constexpr int kRowHeight = 20;
constexpr int kColWidth = 80;

class TextEditorTest : public CellsTest {
 protected:
  // Six rows and five columns, all on screen, body cells "rNcM", the
  // current cell (2, 2).
  CGridCtrl& MakeEditGrid(int rows = 6) {
    // Five columns of 80 take the full 400 and six rows of 20 take 120 of the 150, so nothing
    // needs scrolling. A larger row count gives that up: 30 rows need 600.
    CGridCtrl& grid = MakeCellsGrid(rows, 5, kRowHeight, kColWidth, 400, 150);
    for (int i = 1; i < rows; ++i)
      for (int j = 1; j < 5; ++j) SetText(i, j, "r" + std::to_string(i) + "c" + std::to_string(j));
    grid.SetCurrentCell(2, 2);
    ForgetRecorded();
    return grid;
  }
  static std::string EditorText(const CGridTextEditor* editor) {
    CString text;
    editor->GetWindowText(text);
    return std::string(text);
  }
  // The label-edit notifications the parent got, in order.
  static std::vector<Notification> LabelEdits() {
    std::vector<Notification> edits;
    for (const Notification& n : Notifications())
      if (n.code == LVN_BEGINLABELEDIT || n.code == LVN_ENDLABELEDIT) edits.push_back(n);
    return edits;
  }
  bool IsModified(int row, int col) const { return (m_grid->GetCellState(row, col) & CST_MODIFIED) != 0; }
};

Notification Begin(int row, int col) { return {LVN_BEGINLABELEDIT, row, col, 0, nullptr}; }
Notification End(int row, int col) { return {LVN_ENDLABELEDIT, row, col, 0, nullptr}; }

// ---- Opening -----------------------------------------------------------------------

struct OpenCase {
  const char* name;
  // Takes a character or a virtual-key code in the same value, and the two ranges overlap: VK_LEFT
  // is 0x25, which is also the code of '%'.
  UINT firstChar;
  const char* text;  // the editor's text once open
};

class TextEditorOpenTest : public TextEditorTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(TextEditorOpenTest, OpensOverTheCellAndTypesOnlyACharacter) {
  const OpenCase& c = GetParam();
  CGridCtrl& grid = MakeEditGrid();

  grid.BeginCellEdit(2, 2, c.firstChar);

  CGridTextEditor* editor = FocusedEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(EditorText(editor), c.text);
  // The start text is the cell's own, without the first character: for 'x' the editor shows xr2c2
  // while this stays r2c2.
  EXPECT_EQ(editor->m_strStartText, "r2c2");
  EXPECT_EQ(editor->GetDlgCtrlID(), 8);
  EXPECT_EQ(editor->GetParent()->GetSafeHwnd(), grid.GetSafeHwnd());
  EXPECT_EQ(editor->GetStyle(), 0x50800080u) << "child, visible, border, auto-scroll, left aligned";
  EXPECT_EQ(PlacedRect(editor), Box(2, 2));
  EXPECT_EQ(grid.GetCellControl(2, 2), editor);
  EXPECT_EQ(LabelEdits(), std::vector<Notification>{Begin(2, 2)});
  EXPECT_TRUE(m_ends.empty());
  // Wanting all keys keeps a dialog's keyboard handling from taking Tab, Return, Escape and the
  // arrows before the editor sees them.
  EXPECT_EQ(editor->SendMessage(WM_GETDLGCODE), DLGC_WANTALLKEYS);
}

// Only the letter and the digit show up in the text, in front of it because the caret starts
// there. At that position a backspace has no character before it to delete.
INSTANTIATE_TEST_SUITE_P(FirstCharacters, TextEditorOpenTest,
                         ::testing::Values(OpenCase{"Letter", 'x', "xr2c2"}, OpenCase{"Digit", '7', "7r2c2"},
                                           OpenCase{"Blank", ' ', "r2c2"}, OpenCase{"Return", VK_RETURN, "r2c2"},
                                           OpenCase{"Tab", VK_TAB, "r2c2"}, OpenCase{"Mouse", VK_LBUTTON, "r2c2"},
                                           OpenCase{"Left", VK_LEFT, "r2c2"}, OpenCase{"Next", VK_NEXT, "r2c2"},
                                           OpenCase{"BackspaceAtTheStart", VK_BACK, "r2c2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextEditorTest, TypingOnTheGridOpensTheEditorWithTheCharacter) {
  CGridCtrl& grid = MakeEditGrid();
  grid.SetFocus();
  // The first letter goes to the grid and opens the editor, which takes the focus, so the second
  // goes straight to the editor. Had the old text been selected on opening, the result would be ab
  // instead of abr2c2.
  Type("ab");
  CGridTextEditor* editor = FocusedEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->m_nCellRow, 2);
  EXPECT_EQ(editor->m_nCellCol, 2);
  EXPECT_EQ(EditorText(editor), "abr2c2") << "inserted at the caret, nothing selected first";
}

TEST_F(TextEditorTest, EscapeAsTheFirstCharacterClosesAtOnceLeavingTheCell) {
  CGridCtrl& grid = MakeEditGrid();
  grid.BeginCellEdit(2, 2, VK_ESCAPE);
  m_headless->Pump();

  EXPECT_EQ(FocusedEditor(), nullptr);
  EXPECT_EQ(::GetFocus(), grid.GetSafeHwnd());
  ASSERT_EQ(m_ends.size(), 1u);
  EXPECT_EQ(m_ends[0].exitKey, VK_ESCAPE);
  EXPECT_EQ(Text(2, 2), "r2c2");
  EXPECT_FALSE(IsModified(2, 2));
  EXPECT_EQ(LabelEdits(), (std::vector<Notification>{Begin(2, 2), End(2, 2)}));
  EXPECT_EQ(grid.GetCellControl(2, 2), nullptr) << "the closed editor is forgotten";
}

TEST_F(TextEditorTest, AlignmentFollowsTheCellFormat) {
  // DT_CENTER and DT_RIGHT are 1 and 2, the same values as ES_CENTER and ES_RIGHT, but a cell with
  // both has 3, which is no edit alignment; right must win and give 2. The vertical flags must not
  // reach the style.
  struct {
    UINT format;
    DWORD align;
  } cases[] = {{0, ES_LEFT},
               {DT_CENTER, ES_CENTER},
               {DT_RIGHT, ES_RIGHT},
               {DT_RIGHT | DT_CENTER, ES_RIGHT},
               {DT_VCENTER | DT_SINGLELINE, ES_LEFT}};
  CGridCtrl& grid = MakeEditGrid();
  for (const auto& c : cases) {
    SetFormat(2, 3, c.format);
    grid.BeginCellEdit(2, 3, VK_RETURN);
    CGridTextEditor* editor = FocusedEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetStyle() & 0x3, c.align) << "format " << c.format;
    // Giving the grid the focus ends this edit, so the next round finds a newly created editor
    // with its own alignment rather than the old one.
    grid.SetFocus();
    m_headless->Pump();
  }
}

struct RefusedCase {
  const char* name;
  int row;
  int col;
};

class TextEditorRefusedTest : public TextEditorTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(TextEditorRefusedTest, OpensNothingAndTellsNobody) {
  const RefusedCase& c = GetParam();
  CGridCtrl& grid = MakeEditGrid();
  grid.SetCellState(3, 3, CST_READONLY);
  grid.BeginCellEdit(c.row, c.col, 'x');
  EXPECT_EQ(FocusedEditor(), nullptr);
  EXPECT_TRUE(Notifications().empty());
  EXPECT_EQ(Text(3, 3), "r3c3");
}

INSTANTIATE_TEST_SUITE_P(Cells, TextEditorRefusedTest,
                         ::testing::Values(RefusedCase{"ReadOnly", 3, 3}, RefusedCase{"NoCurrentCell", -1, -1},
                                           RefusedCase{"RowOutOfRange", 6, 2}, RefusedCase{"ColumnOutOfRange", 2, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextEditorTest, CheckAndListCellsAreOnlyBroughtIntoView) {
  // Thirty rows of 20 need 600 in a client area 150 high, so rows 25 and 26 start out of sight and
  // count as shown only once the grid has scrolled.
  CGridCtrl& grid = MakeEditGrid(30);
  grid.MakeCheckCell(25, 2);
  CStringArray items;
  items.Add("One");
  grid.MakeListCell(26, 3, &items);
  grid.SetFocus();
  ForgetRecorded();

  grid.BeginCellEdit(25, 2, 'x');
  EXPECT_TRUE(grid.IsCellShown(25, 2));
  grid.BeginCellEdit(26, 3, 'x');
  EXPECT_TRUE(grid.IsCellShown(26, 3));
  EXPECT_EQ(FocusedEditor(), nullptr);
  EXPECT_TRUE(LabelEdits().empty());
}

// ---- Ending ------------------------------------------------------------------------

struct EndCase {
  const char* name;
  UINT key;
  bool ctrl;
  UINT exitKey;          // reported in the end record
  CGridCellRef current;  // afterwards
  const char* text;      // of cell (2, 2) afterwards
  bool reopens;          // an editor opens on the current cell
};

class TextEditorEndTest : public TextEditorTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TextEditorEndTest, CommitsReportsTheKeyAndWalksOn) {
  const EndCase& c = GetParam();
  CGridCtrl& grid = MakeEditGrid();
  // Opening with Z puts it in front of the text, so a commit leaves Zr2c2 and a cancel r2c2, which
  // tells the two apart.
  grid.BeginCellEdit(2, 2, 'Z');
  CGridTextEditor* first = FocusedEditor();
  ASSERT_NE(first, nullptr);
  // Kept now because the key destroys the window: first must not be used after PressKey, while the
  // bare handle can still be compared and passed to IsWindow.
  const HWND firstHwnd = first->GetSafeHwnd();

  if (c.ctrl)
    PressKey(c.key, {VK_CONTROL});
  else
    PressKey(c.key);
  m_headless->Pump();

  ASSERT_EQ(m_ends.size(), 1u);
  const EditEnd& end = m_ends[0];
  EXPECT_EQ(end.hwndFrom, firstHwnd);
  EXPECT_EQ(end.idFrom, 8u);
  EXPECT_EQ(end.code, LVN_ENDLABELEDIT);
  EXPECT_EQ(end.row, 2);
  EXPECT_EQ(end.col, 2);
  EXPECT_EQ(end.mask, CIM_TEXT | CIM_DATA);
  EXPECT_EQ(end.exitKey, c.exitKey);
  EXPECT_EQ(Text(2, 2), c.text);
  // The state follows the text, so only the Escape row expects an unmodified cell. The std::string
  // makes this a comparison of characters, not of pointers.
  EXPECT_EQ(IsModified(2, 2), std::string(c.text) != "r2c2");
  EXPECT_EQ(grid.GetCurrentCell(), c.current);
  EXPECT_FALSE(IsWindow(firstHwnd)) << "closed and gone";

  CGridTextEditor* next = FocusedEditor();
  // The end of the old edit is reported before the begin of the next, which is appended below only
  // when the walk reopens.
  std::vector<Notification> edits{Begin(2, 2), End(2, 2)};
  if (c.reopens) {
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(CGridCellRef(next->m_nCellRow, next->m_nCellCol), c.current);
    EXPECT_EQ(EditorText(next), Text(c.current.nRow, c.current.nCol)) << "the walk types nothing";
    EXPECT_TRUE(next->m_bArrowsEndEdit);
    edits.push_back(Begin(c.current.nRow, c.current.nCol));
  } else {
    EXPECT_EQ(next, nullptr);
    EXPECT_EQ(::GetFocus(), grid.GetSafeHwnd());
  }
  EXPECT_EQ(LabelEdits(), edits);
}

// Tab and Right both go one column on, and Ctrl does not lengthen the step of Down. A page down
// from row 2 ends at row 5, the last of the six. Return and Escape stay on the cell and leave no
// editor open.
INSTANTIATE_TEST_SUITE_P(Keys, TextEditorEndTest,
                         ::testing::Values(EndCase{"Return", VK_RETURN, false, VK_RETURN, {2, 2}, "Zr2c2", false},
                                           EndCase{"Escape", VK_ESCAPE, false, VK_ESCAPE, {2, 2}, "r2c2", false},
                                           EndCase{"Tab", VK_TAB, false, VK_TAB, {2, 3}, "Zr2c2", true},
                                           EndCase{"Left", VK_LEFT, false, VK_LEFT, {2, 1}, "Zr2c2", true},
                                           EndCase{"Right", VK_RIGHT, false, VK_RIGHT, {2, 3}, "Zr2c2", true},
                                           EndCase{"Up", VK_UP, false, VK_UP, {1, 2}, "Zr2c2", true},
                                           EndCase{"Down", VK_DOWN, false, VK_DOWN, {3, 2}, "Zr2c2", true},
                                           EndCase{"CtrlDown", VK_DOWN, true, VK_DOWN, {3, 2}, "Zr2c2", true},
                                           EndCase{"NextPage", VK_NEXT, false, VK_NEXT, {5, 2}, "Zr2c2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextEditorTest, LosingTheFocusElsewhereCommitsWithoutMoving) {
  CGridCtrl& grid = MakeEditGrid();
  grid.BeginCellEdit(2, 2, 'q');
  ::SetFocus(m_parent);
  m_headless->Pump();
  ASSERT_EQ(m_ends.size(), 1u);
  // Zero stands for an edit that no key ended; the text is stored all the same.
  EXPECT_EQ(m_ends[0].exitKey, 0u);
  EXPECT_EQ(m_ends[0].text, "qr2c2");
  EXPECT_EQ(Text(2, 2), "qr2c2");
  EXPECT_TRUE(IsModified(2, 2));
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(2, 2));
  EXPECT_EQ(::GetFocus(), m_parent);
}

TEST_F(TextEditorTest, UnchangedTextMarksNothing) {
  CGridCtrl& grid = MakeEditGrid();
  grid.BeginCellEdit(2, 2, VK_RETURN);
  Type("x");
  // Removing the typed x brings the text back to r2c2, so what counts is the final text, not
  // whether keys were pressed.
  PressKey(VK_BACK);
  PressKey(VK_RETURN);
  ASSERT_EQ(m_ends.size(), 1u);
  EXPECT_EQ(Text(2, 2), "r2c2");
  EXPECT_FALSE(IsModified(2, 2));
  EXPECT_FALSE(grid.m_bAnyModified);
}

TEST_F(TextEditorTest, MouseOpenedEditorMovesTheCaretUntilCtrlArrow) {
  CGridCtrl& grid = MakeEditGrid();
  grid.BeginCellEdit(2, 2, VK_LBUTTON);
  CGridTextEditor* editor = FocusedEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->m_bArrowsEndEdit);

  // From the start of the text the caret goes to 1, 2 and back to 1, so the dash lands after the
  // r: r-2c2.
  PressKey(VK_RIGHT);
  PressKey(VK_RIGHT);
  PressKey(VK_LEFT);
  EXPECT_EQ(FocusedEditor(), editor) << "plain arrows move the caret";
  Type("-");
  EXPECT_EQ(EditorText(editor), "r-2c2");

  PressKey(VK_LEFT, {VK_CONTROL});
  ASSERT_EQ(m_ends.size(), 1u);
  EXPECT_EQ(m_ends[0].exitKey, VK_LEFT);
  EXPECT_EQ(Text(2, 2), "r-2c2");
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(2, 1));
  ASSERT_NE(FocusedEditor(), nullptr);
  EXPECT_TRUE(FocusedEditor()->m_bArrowsEndEdit);
}

TEST_F(TextEditorTest, LeftInTheFirstColumnReopensTheSameCell) {
  CGridCtrl& grid = MakeEditGrid();
  grid.SetCurrentCell(3, 1);
  grid.BeginCellEdit(3, 1, 'n');
  const HWND first = ::GetFocus();
  PressKey(VK_LEFT);
  m_headless->Pump();
  EXPECT_EQ(Text(3, 1), "nr3c1");
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(3, 1));
  CGridTextEditor* again = FocusedEditor();
  ASSERT_NE(again, nullptr);
  // A different handle shows that the old edit really ended and a new one began; the new editor
  // therefore starts from the committed nr3c1.
  EXPECT_NE(again->GetSafeHwnd(), first);
  EXPECT_EQ(CGridCellRef(again->m_nCellRow, again->m_nCellCol), CGridCellRef(3, 1));
  EXPECT_EQ(EditorText(again), "nr3c1");
}

TEST_F(TextEditorTest, TabWalksAcrossRowsAndReopensTheLastCell) {
  CGridCtrl& grid = MakeEditGrid();
  grid.SetCurrentCell(4, 4);
  grid.BeginCellEdit(4, 4, VK_RETURN);
  PressKey(VK_TAB);
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(5, 1)) << "the last column wraps to the next row";
  ASSERT_NE(FocusedEditor(), nullptr);
  EXPECT_EQ(FocusedEditor()->m_nCellRow, 5);

  grid.SetCurrentCell(5, 4);
  grid.BeginCellEdit(5, 4, VK_RETURN);
  // Called after opening (5, 4), so the end of the edit in (5, 1) and the begin of this one are
  // not in the list checked at the end.
  ForgetRecorded();
  PressKey(VK_TAB);
  m_headless->Pump();
  EXPECT_EQ(grid.GetCurrentCell(), CGridCellRef(5, 4)) << "the very last cell stays";
  CGridTextEditor* again = FocusedEditor();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(CGridCellRef(again->m_nCellRow, again->m_nCellCol), CGridCellRef(5, 4));
  // Both editors belong to the same cell here. A close that cleared the cell's entry without
  // looking whose it is would lose the new editor.
  EXPECT_EQ(grid.GetCellControl(5, 4), again) << "the old editor's close leaves the new one in the cell";
  EXPECT_EQ(LabelEdits(), (std::vector<Notification>{End(5, 4), Begin(5, 4)}));
}

// ---- Growing -----------------------------------------------------------------------

TEST_F(TextEditorTest, GrowsToTheTextPlusTwoBlanksButNotPastTheGrid) {
  CGridCtrl& grid = MakeEditGrid();
  grid.SetCellText(2, 2, "");
  grid.BeginCellEdit(2, 2, VK_RETURN);
  CGridTextEditor* editor = FocusedEditor();
  ASSERT_NE(editor, nullptr);
  const CRect box = Box(2, 2);
  Type("abc");
  EXPECT_EQ(PlacedRect(editor), box) << "short text fits the cell";

  Type("defghijklmnop");
  CRect grown = box;
  grown.right = box.left + TextWidth(editor->GetSafeHwnd(), "abcdefghijklmnop  ");
  // Guards the next check: if the text still fitted the column of 80, the editor would have no
  // reason to grow and the comparison would prove nothing.
  ASSERT_GT(grown.right, box.right);
  EXPECT_EQ(PlacedRect(editor), grown);

  PressKey(VK_BACK);
  PressKey(VK_BACK);
  EXPECT_EQ(PlacedRect(editor), grown) << "never shrinks";

  // The cell starts about 160 from the left of a grid 400 wide, so sixty more letters cannot fit
  // and the right edge stops at that of the client area.
  Type(std::string(60, 'w'));
  CRect client;
  grid.GetClientRect(&client);
  CRect capped = box;
  capped.right = client.right;
  EXPECT_EQ(PlacedRect(editor), capped);
}

// ---- Lifetime ----------------------------------------------------------------------

TEST_F(TextEditorTest, GridWindowGoingWhileEditingTakesTheEditorWithIt) {
  CGridCtrl& grid = MakeEditGrid();
  grid.BeginCellEdit(2, 2, 'k');
  const HWND editor = ::GetFocus();
  DestroyWindow(m_parent);
  // Cleared because the window is gone and the shared fixture must not go on using the handle.
  m_parent = nullptr;
  m_headless->Pump();
  EXPECT_FALSE(IsWindow(editor));
  // The grid object outlives its window, so it can still be asked, and it must hold no pointer to
  // the destroyed editor.
  EXPECT_EQ(grid.GetCellControl(2, 2), nullptr);
}

}  // namespace
