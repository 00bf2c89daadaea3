// Cell accessors and their failure values, the selection map kept by
// SetCellState, the typed values of controlled cells and ClearCellValues.
#include "GridTestSupport.h"

#include <platform/Controls.h>
#include <platform/Gdi.h>

#include <cstring>
#include <string>
#include <vector>

using gridtest::GridWindowTest;
using gridtest::Notification;
using gridtest::Notifications;

namespace {

using GridCellsTest = GridWindowTest;

// ---- Failure values --------------------------------------------------------

struct BadCell {
  int row, col;
};

// Each bad cell is a test case of its own, with a fresh grid, so a failure names the position that
// caused it.
class GridBadCellTest : public GridWindowTest, public testing::WithParamInterface<BadCell> {};

TEST_P(GridBadCellTest, AccessorsAnswerWithTheirFailureValuesAndChangeNothing) {
  const auto [row, col] = GetParam();
  CGridCtrl grid(3, 4, 1, 1);
  LOGFONT font = grid.m_lfGridFont;
  // A height unlike the grid font's, so that a refused SetCellFont that still stored the font
  // somewhere would show in the last check.
  font.lfHeight = -40;

  EXPECT_EQ(grid.GetCellText(row, col), "");
  EXPECT_EQ(grid.GetCellImage(row, col), -1);
  EXPECT_EQ(grid.GetCellState(row, col), 0u);
  EXPECT_EQ(grid.GetCellFormat(row, col), 0u);
  // This is also the type of an ordinary text cell, so the answer alone does not tell a caller
  // that the cell is missing.
  EXPECT_EQ(grid.GetCellType(row, col), CELLTYPE_EDITABLE);
  EXPECT_EQ(grid.GetCellControl(row, col), nullptr);
  // The failure value is 0, which is also black. An existing cell without a colour of its own
  // answers CLR_DEFAULT instead.
  EXPECT_EQ(grid.GetCellBackColor(row, col), 0u);
  // The font getter falls back to the address of the grid font, so a caller may use the result
  // without a null test.
  EXPECT_EQ(grid.GetCellFont(row, col), &grid.m_lfGridFont);
  EXPECT_FALSE(grid.SetCellText(row, col, "x"));
  EXPECT_FALSE(grid.SetCellState(row, col, CST_SELECTED));
  EXPECT_FALSE(grid.SetCellBackColor(row, col, 1));
  EXPECT_FALSE(grid.SetCellTextColor(row, col, 1));
  EXPECT_FALSE(grid.SetCellFont(row, col, &font));
  // These two setters report nothing. That they did no harm shows in the answers after them: still
  // "No" and an empty list value.
  grid.SetCellType(row, col, CELLTYPE_LISTBOX);
  grid.SetCellControl(row, col, &grid);
  EXPECT_EQ(grid.GetCheckValue(row, col), "No");
  EXPECT_EQ(grid.GetListValue(row, col), "");

  CGridCellInfo info;
  info.iRow = row;
  info.iColumn = col;
  info.nMask = 0xFF;
  EXPECT_FALSE(grid.SetCellInfo(&info));
  EXPECT_FALSE(grid.GetCellInfo(&info));
  // The refused SetCellState above asked for CST_SELECTED; an entry left here would name a cell
  // that does not exist.
  EXPECT_TRUE(grid.m_mapSelected.IsEmpty());
  EXPECT_EQ(grid.m_lfGridFont.lfHeight, grid.GetCellFont(0, 0)->lfHeight);
}

// The table has 3 rows and 4 columns, so the first four cells lie one step beyond each edge. 70000
// does not fit in 16 bits: cut to its low word it would be 4464.
INSTANTIATE_TEST_SUITE_P(OutsideTheTable, GridBadCellTest,
                         testing::Values(BadCell{-1, 0}, BadCell{0, -1}, BadCell{3, 0}, BadCell{0, 4}, BadCell{-1, -1},
                                         BadCell{70000, 2}));

TEST_F(GridCellsTest, NullRecordsAndMissingCellsAreFailures) {
  CGridCtrl grid(2, 2, 1, 1);
  EXPECT_FALSE(grid.SetCellInfo(nullptr));
  EXPECT_FALSE(grid.GetCellInfo(nullptr));
  EXPECT_FALSE(grid.SetCellFont(1, 1, nullptr));

  // A row or cell slot without a record reads as a missing cell.
  CGridCellData* cell = grid.m_aRows[1]->GetCell(1);
  // The test relies on SetAt not freeing the record it replaces: cell still points to it and goes
  // back into its slot below, before the grid is destroyed.
  grid.m_aRows[1]->SetAt(1, nullptr);
  EXPECT_EQ(grid.GetCellImage(1, 1), -1);
  EXPECT_FALSE(grid.SetCellText(1, 1, "x"));
  grid.m_aRows[1]->SetAt(1, cell);

  CGridRowData* row = grid.m_aRows[1];
  // The same for a whole row: the getters have to test the row pointer before they look for a cell
  // in it. The row is put back afterwards.
  grid.m_aRows[1] = nullptr;
  EXPECT_EQ(grid.GetCellText(1, 0), "");
  EXPECT_EQ(grid.GetCellFont(1, 0), &grid.m_lfGridFont);
  grid.m_aRows[1] = row;
}

// ---- Several attributes at once --------------------------------------------

TEST_F(GridCellsTest, CellInfoMovesOnlyTheMaskedFields) {
  CGridCtrl grid(3, 3, 1, 1);
  CGridCellInfo in;
  in.iRow = 2;
  in.iColumn = 1;
  in.nMask = CIM_TEXT | CIM_BACKCOLOR | CIM_FORMAT | 0x100;  // bits above the low byte mean nothing
  in.strText = "Spouse";
  in.crBack = 0x00C8FFFF;
  in.crText = 0x000000FF;
  in.nFormat = DT_RIGHT;
  in.iImage = 4;
  in.lParam = 77;
  ASSERT_TRUE(grid.SetCellInfo(&in));

  CGridCellInfo out;
  out.iRow = 2;
  out.iColumn = 1;
  out.nMask = 0xFF;
  ASSERT_TRUE(grid.GetCellInfo(&out));
  EXPECT_EQ(out.strText, "Spouse");
  EXPECT_EQ(out.crBack, 0x00C8FFFFu);
  EXPECT_EQ(out.nFormat, static_cast<UINT>(DT_RIGHT));
  // Text colour, image and data word were filled in above but not named in the mask, so the cell
  // still has its defaults.
  EXPECT_EQ(out.crText, CLR_DEFAULT);
  EXPECT_EQ(out.iImage, -1);
  EXPECT_EQ(out.lParam, 0);

  // The same record goes in again with other bits. Its text is still "Spouse" but is not named
  // now, and the values left out the first time are stored this time.
  in.nMask = CIM_DATA | CIM_IMAGE | CIM_TEXTCOLOR | CIM_FONT;
  in.lfFont = grid.m_lfGridFont;
  in.lfFont.lfWeight = 700;
  ASSERT_TRUE(grid.SetCellInfo(&in));
  CGridCellInfo part;
  part.iRow = 2;
  part.iColumn = 1;
  part.nMask = CIM_DATA | CIM_IMAGE;
  part.strText = "untouched";
  ASSERT_TRUE(grid.GetCellInfo(&part));
  EXPECT_EQ(part.lParam, 77);
  EXPECT_EQ(part.iImage, 4);
  EXPECT_EQ(part.strText, "untouched") << "text is copied only when asked for";
  EXPECT_EQ(grid.GetCellFont(2, 1)->lfWeight, 700);
  EXPECT_EQ(grid.GetCellText(2, 1), "Spouse");
}

// A grid whose cells show text made from their position.
class ComputedTextGrid : public CGridCtrl {
 public:
  using CGridCtrl::CGridCtrl;
  // An override that ignores the stored text: row 1, column 2 answers "r1c2" although nothing was
  // set there.
  CString GetCellText(int row, int col) const override {
    CString text;
    text.Format("r%dc%d", row, col);
    return text;
  }
};

// Short texts live inside the cell record and long ones on the heap; a text
// moves between the two as it is rewritten.
TEST_F(GridCellsTest, TextsOfEveryLengthReadBackAsWritten) {
  CGridCtrl grid(3, 3, 1, 1);
  // The order matters. The same two cells take texts that grow and shrink, from 300 bytes to 14,
  // to none, to 40, to 6, so a leftover tail or stale storage from the text before would show.
  const std::string texts[] = {"",
                               "x",
                               std::string(14, 'a'),
                               std::string(15, 'b'),
                               std::string(300, 'c'),
                               std::string(14, 'd'),
                               "",
                               std::string(40, 'e'),
                               "Spouse"};
  for (const std::string& text : texts) {
    ASSERT_TRUE(grid.SetCellText(1, 1, text.c_str()));
    EXPECT_EQ(std::string(grid.GetCellText(1, 1)), text) << text.size() << " bytes by SetCellText";
    // The same text goes into a second cell through SetCellInfo, because the two ways of writing
    // must handle every length alike.
    CGridCellInfo in;
    in.iRow = 2;
    in.iColumn = 2;
    in.nMask = CIM_TEXT;
    in.strText = text.c_str();
    ASSERT_TRUE(grid.SetCellInfo(&in));
    CGridCellInfo out;
    out.iRow = 2;
    out.iColumn = 2;
    out.nMask = CIM_TEXT;
    ASSERT_TRUE(grid.GetCellInfo(&out));
    EXPECT_EQ(std::string(out.strText), text) << text.size() << " bytes by SetCellInfo";
  }
  EXPECT_EQ(grid.GetCellText(1, 2), "") << "a neighbour keeps its own text";
}

// Cells share their colours, image, data word and font while these are the
// same; a change to one cell reaches no other, whichever way it is made.
TEST_F(GridCellsTest, AttributesChangeForOneCellOnly) {
  CGridCtrl grid(4, 4, 1, 1);
  // The nine body cells first get one common colour, so that they have attributes to share. Each
  // change after this must part a single cell from the others.
  for (int i = 1; i < 4; ++i)
    for (int j = 1; j < 4; ++j) grid.SetCellBackColor(i, j, 0x00C8FFFF);
  grid.SetCellBackColor(2, 2, 0x000000FF);
  LOGFONT bold = grid.m_lfGridFont;
  bold.lfWeight = 700;
  grid.SetCellFont(3, 3, &bold);
  CGridCellInfo data;
  data.iRow = 1;
  data.iColumn = 3;
  data.nMask = CIM_DATA | CIM_IMAGE;
  data.lParam = 99;
  data.iImage = 4;
  ASSERT_TRUE(grid.SetCellInfo(&data));
  // A write through the font's address changes no cell.
  grid.GetCellFont(1, 1)->lfWeight = 900;

  for (int i = 1; i < 4; ++i)
    for (int j = 1; j < 4; ++j) {
      // Each attribute has one odd cell: (2,2) for the colour, (3,3) for the font, (1,3) for data
      // word and image. A change that reached a sharing cell would fail at that cell's position.
      SCOPED_TRACE(testing::Message() << "cell " << i << "," << j);
      EXPECT_EQ(grid.GetCellBackColor(i, j), i == 2 && j == 2 ? 0x000000FFu : 0x00C8FFFFu);
      EXPECT_EQ(grid.GetCellFont(i, j)->lfWeight, i == 3 && j == 3 ? 700 : grid.m_lfGridFont.lfWeight);
      CGridCellInfo info;
      info.iRow = i;
      info.iColumn = j;
      info.nMask = CIM_DATA | CIM_IMAGE | CIM_TEXTCOLOR;
      ASSERT_TRUE(grid.GetCellInfo(&info));
      EXPECT_EQ(info.lParam, i == 1 && j == 3 ? 99 : 0);
      EXPECT_EQ(info.iImage, i == 1 && j == 3 ? 4 : -1);
      EXPECT_EQ(info.crText, CLR_DEFAULT);
    }
  EXPECT_EQ(grid.GetCellBackColor(0, 0), CLR_DEFAULT) << "headings were not coloured";
}

TEST_F(GridCellsTest, CellInfoReadsTheTextThroughTheOverridableGetter) {
  ComputedTextGrid grid(3, 3, 1, 1);
  CGridCellInfo info;
  info.iRow = 1;
  info.iColumn = 2;
  info.nMask = CIM_TEXT;
  ASSERT_TRUE(grid.GetCellInfo(&info));
  // No text was stored, so this value can come only from the override: GetCellInfo has to call
  // GetCellText and not read the record itself.
  EXPECT_EQ(info.strText, "r1c2");
}

// ---- State bits and the selection map --------------------------------------

TEST_F(GridCellsTest, SelectedBitKeepsTheSelectionMapInStep) {
  CGridCtrl grid(4, 4, 1, 1);
  ASSERT_TRUE(grid.SetCellState(2, 3, CST_SELECTED | 0x04 | 0x10 | 0x100));
  EXPECT_EQ(grid.GetCellState(2, 3), CST_SELECTED | 0x04u | 0x10u | 0x100u) << "unknown bits are kept";
  ASSERT_EQ(grid.m_mapSelected.GetCount(), 1);
  CGridCellRef ref;
  // The key for row 2, column 3 is 2 + 3 * 65536 = 196610. With the words swapped it would be
  // 131075, so the lookup tells the two orders apart.
  ASSERT_TRUE(grid.m_mapSelected.Lookup(MAKELONG(2, 3), ref)) << "row in the low word, column in the high";
  EXPECT_EQ(ref, CGridCellRef(2, 3));

  ASSERT_TRUE(grid.SetCellState(2, 3, CST_SELECTED | CST_MODIFIED));
  EXPECT_EQ(grid.m_mapSelected.GetCount(), 1) << "setting the bit again adds nothing";
  ASSERT_TRUE(grid.SetCellState(1, 1, CST_SELECTED));
  EXPECT_EQ(grid.m_mapSelected.GetCount(), 2);

  // SetCellState replaces the whole state, so leaving out CST_SELECTED deselects the cell and
  // takes its entry away. The entry for (1,1) remains, and with it the hash table.
  ASSERT_TRUE(grid.SetCellState(2, 3, CST_MODIFIED));
  EXPECT_EQ(grid.m_mapSelected.GetCount(), 1);
  EXPECT_TRUE(grid.m_mapSelected.IsHashTableAllocated());
  ASSERT_TRUE(grid.SetCellState(1, 1, 0));
  EXPECT_TRUE(grid.m_mapSelected.IsEmpty());
  EXPECT_FALSE(grid.m_mapSelected.IsHashTableAllocated()) << "an empty selection holds no storage";
}

TEST_F(GridCellsTest, CellInfoStoresTheStateWithoutTouchingTheSelection) {
  CGridCtrl grid(3, 3, 1, 1);
  CGridCellInfo info;
  info.iRow = 1;
  info.iColumn = 1;
  info.nMask = CIM_STATE;
  info.nState = CST_SELECTED;
  ASSERT_TRUE(grid.SetCellInfo(&info));
  // The cell now reads as selected while the map does not list it. Code that needs the two to
  // agree has to go through SetCellState.
  EXPECT_EQ(grid.GetCellState(1, 1), CST_SELECTED);
  EXPECT_TRUE(grid.m_mapSelected.IsEmpty());
}

TEST_F(GridCellsTest, EmptyCellClearsTextAndStateButNotTheCurrentCell) {
  CGridCtrl& grid = MakeGrid(4, 4, 1, 1, 300, 200);
  grid.SetCellText(2, 2, "text");
  grid.SetCurrentCell(2, 2);
  // The bits are added to the present state, so whatever SetCurrentCell put there is kept.
  // EmptyCell then has to bring the whole state to 0, not just the text.
  grid.SetCellState(2, 2, grid.GetCellState(2, 2) | CST_SELECTED | CST_READONLY);

  // The record and the position are passed separately and must name the same cell: the text and
  // state are in the record, while the selection map is keyed by row and column.
  grid.EmptyCell(grid.m_aRows[2]->GetCell(2), 2, 2);
  EXPECT_EQ(grid.GetCellText(2, 2), "");
  EXPECT_EQ(grid.GetCellState(2, 2), 0u);
  EXPECT_TRUE(grid.m_mapSelected.IsEmpty());
  EXPECT_EQ(grid.m_cellCurrent, CGridCellRef(2, 2));
}

// ---- Setting text ----------------------------------------------------------

TEST_F(GridCellsTest, SettingTextInvalidatesOnlyAShownCell) {
  CGridCtrl& grid = MakeGrid(20, 4, 1, 1, 300, 200);
  SetUniformSizes(20, 60);
  // Drops what making and sizing the grid has invalidated, so that the next reading shows the
  // effect of SetCellText alone.
  TakeUpdateRect();

  ASSERT_TRUE(grid.SetCellText(2, 1, "abc"));
  EXPECT_EQ(grid.GetCellText(2, 1), "abc");
  // Rows are 20 high and columns 60 wide, so cell (2,1) starts at x = 60, y = 40 and its box would
  // end at 120 and 60. One less on each gives 119 and 59.
  EXPECT_EQ(CRect(TakeUpdateRect()), CRect(60, 40, 119, 59)) << "the box, right and bottom edges excluded";

  // Row 15 starts at 15 * 20 = 300, below a window 200 high. The text is stored all the same, but
  // there is nothing to repaint.
  ASSERT_TRUE(grid.SetCellText(15, 1, "below the window"));
  EXPECT_EQ(CRect(TakeUpdateRect()), CRect());
  EXPECT_EQ(grid.GetCellText(15, 1), "below the window");

  // A null text is accepted and empties the cell; it is not a failure.
  ASSERT_TRUE(grid.SetCellText(2, 1, nullptr));
  EXPECT_EQ(grid.GetCellText(2, 1), "");
}

// ---- Typed values ----------------------------------------------------------

// A stand-in for the check-box and drop-list controls: it answers the
// button and combo-box messages the grid sends.
struct FakeControlState {
  LRESULT check = 0;
  // -1 is CB_ERR, the answer of a combo box with nothing selected.
  int selected = -1;
  std::vector<std::string> items;
  // Takes the two setting messages in order of arrival. Queries are not recorded, so the grid may
  // read the control without changing what a test expects here.
  std::vector<UINT> received;
};

// A window procedure is a plain function with no test object at hand, so the state is shared by
// the whole process. SetUp resets it before each test of the fixture.
FakeControlState& Fake() {
  static FakeControlState state;
  return state;
}

LRESULT FakeControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  FakeControlState& s = Fake();
  switch (message) {
    case BM_SETCHECK:
      s.received.push_back(message);
      s.check = static_cast<LRESULT>(wParam);
      return 0;
    case BM_GETCHECK:
      return s.check;
    case CB_GETCOUNT:
      return static_cast<LRESULT>(s.items.size());
    case CB_GETCURSEL:
      return s.selected;
    case CB_SETCURSEL:
      s.received.push_back(message);
      // Clearing the selection sends -1 in an unsigned WPARAM. The step through INT_PTR brings it
      // back as -1.
      s.selected = static_cast<int>(static_cast<INT_PTR>(wParam));
      return s.selected;
    case CB_GETLBTEXTLEN:
      if (wParam >= s.items.size()) return CB_ERR;
      return static_cast<LRESULT>(s.items[wParam].size());
    case CB_GETLBTEXT:
      if (wParam >= s.items.size()) return CB_ERR;
      // The terminating zero is copied too but is not part of the length answered, so the
      // receiving buffer needs CB_GETLBTEXTLEN plus one byte.
      std::memcpy(reinterpret_cast<char*>(lParam), s.items[wParam].c_str(), s.items[wParam].size() + 1);
      return static_cast<LRESULT>(s.items[wParam].size());
    default:
      // Window creation messages end up here as well; CreateWindowEx would fail if WM_NCCREATE
      // were answered with 0.
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

class GridControlledCellTest : public GridWindowTest {
 protected:
  void SetUp() override {
    GridWindowTest::SetUp();
    Fake() = FakeControlState{};
    WNDCLASS wc{};
    // The class outlives a single test and cannot be registered twice under one name, so it is
    // registered only when it is not found.
    if (!GetClassInfo(nullptr, "GridTestFakeControl", &wc)) {
      wc.lpfnWndProc = FakeControlProc;
      wc.lpszClassName = "GridTestFakeControl";
      ASSERT_NE(RegisterClass(&wc), 0);
    }
    // The grid comes first because the control is created as a child of its window.
    MakeGrid(5, 4, 1, 1, 300, 200);
    HWND hwnd = CreateWindowEx(0, "GridTestFakeControl", "", WS_CHILD, 0, 0, 10, 10, m_grid->GetSafeHwnd(),
                               reinterpret_cast<HMENU>(8), nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    m_control.Attach(hwnd);
  }
  void TearDown() override {
    // Detach lets go of the handle without destroying the window, which is a child of the grid's
    // window and goes with it. It has to come before the base class takes the grid down.
    m_control.Detach();
    GridWindowTest::TearDown();
  }

  CWnd m_control;
};

TEST_F(GridControlledCellTest, CheckValueReadsYesForAnyNonZeroLowByte) {
  CGridCtrl& grid = *m_grid;
  EXPECT_EQ(grid.GetCheckValue(2, 1), "No") << "no control";
  grid.SetCheckValue(2, 1, 1);  // no control: nothing to do
  grid.SetCellControl(2, 1, &m_control);

  grid.SetCheckValue(2, 1, 1);
  EXPECT_EQ(Fake().check, 1);
  EXPECT_EQ(grid.GetCheckValue(2, 1), "Yes");
  // Only the low byte counts: 0x100 has a low byte of 0 and reads "No", 0x101 has 1 and reads
  // "Yes". The third state of a check box, 2, reads "Yes" too.
  struct {
    LRESULT state;
    const char* text;
  } cases[] = {{0, "No"}, {1, "Yes"}, {2, "Yes"}, {0x100, "No"}, {0x101, "Yes"}};
  for (const auto& c : cases) {
    Fake().check = c.state;
    EXPECT_EQ(grid.GetCheckValue(2, 1), c.text) << "BM_GETCHECK = " << c.state;
  }
}

TEST_F(GridControlledCellTest, ListValueMatchesItemsWithoutTheirTrailingBlanks) {
  CGridCtrl& grid = *m_grid;
  EXPECT_EQ(grid.GetListValue(3, 2), "") << "no control";
  grid.SetCellControl(3, 2, &m_control);
  // A search for "Spouse" skips the empty item, fails on "spouse" by letter case and on
  // "Taxpayer", and stops at index 3, whose blanks are cut for the comparison. The exact item at 4
  // is not reached.
  Fake().items = {"", "spouse", "Taxpayer", "Spouse  ", "Spouse"};

  EXPECT_EQ(grid.GetListValue(3, 2), "") << "nothing selected";
  grid.SetListValue(3, 2, "Spouse");
  EXPECT_EQ(Fake().selected, 3) << "the first item equal once its blanks are cut";
  EXPECT_EQ(grid.GetListValue(3, 2), "Spouse  ") << "the stored text, blanks included";

  grid.SetListValue(3, 2, "SPOUSE");
  EXPECT_EQ(Fake().selected, 3) << "letter case must match: the selection stays";
  grid.SetListValue(3, 2, "");
  EXPECT_EQ(Fake().selected, 3) << "empty items are skipped";
  grid.SetListValue(3, 2, "Taxpayer");
  EXPECT_EQ(Fake().selected, 2);
}

// ---- ClearCellValues -------------------------------------------------------

TEST_F(GridControlledCellTest, ClearingEmptiesEditableBodyCellsAndResetsControls) {
  CGridCtrl& grid = *m_grid;
  // Down to 3 by 3 and without fixed columns, so that column 0 can be cleared and its special case
  // with the modified mark is seen. Row 0 is still a fixed row.
  grid.SetNumRows(3);
  grid.SetNumCols(3);
  ASSERT_TRUE(grid.SetNumFixedCols(0));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      CString text;
      text.Format("%d%d", i, j);
      grid.SetCellText(i, j, text);
    }
  grid.SetCellState(2, 0, CST_READONLY);
  grid.SetCellControl(1, 1, &m_control);
  grid.SetCellType(1, 1, CELLTYPE_CHECKBOX);
  grid.SetCellControl(2, 2, &m_control);
  grid.SetCellType(2, 2, CELLTYPE_LISTBOX);
  grid.SetCellType(1, 2, CELLTYPE_CHECKBOX);  // a check cell without its control is left alone
  // Both values differ from the cleared ones, 0 and -1, so a reset that did not happen would show.
  Fake().check = 1;
  Fake().selected = 4;
  // Setting up the cells may have left notices behind; the list compared below must hold just
  // those of ClearCellValues.
  Notifications().clear();

  grid.ClearCellValues();

  // Only (1,0) and (2,1) are emptied. Row 0 is passed over, (2,0) is read-only, (1,1) and (2,2)
  // have their controls reset and keep their text, and (1,2) is a check cell without a control.
  const std::vector<std::vector<const char*>> want = {
      {"00", "01", "02"},
      {"", "11", "12"},
      {"20", "", "22"},
  };
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(grid.GetCellText(i, j), want[i][j]) << "cell " << i << "," << j;
  // The check box is in column 1 and the list in column 2, so going column by column resets the
  // check box first.
  EXPECT_EQ(Fake().received, (std::vector<UINT>{BM_SETCHECK, CB_SETCURSEL}));
  EXPECT_EQ(Fake().check, BST_UNCHECKED);
  EXPECT_EQ(Fake().selected, -1);

  // Columns outside, rows inside; each cleared cell between its two notices.
  const std::vector<Notification> notices = {{LVN_BEGINLABELEDIT, 1, 0, 0, nullptr},
                                             {LVN_ENDLABELEDIT, 1, 0, 0, nullptr},
                                             {LVN_BEGINLABELEDIT, 2, 1, 0, nullptr},
                                             {LVN_ENDLABELEDIT, 2, 1, 0, nullptr}};
  EXPECT_EQ(Notifications(), notices);
  EXPECT_TRUE(grid.m_bAnyModified);
  EXPECT_TRUE(grid.GetCellState(2, 1) & CST_MODIFIED);
  EXPECT_FALSE(grid.GetCellState(1, 0) & CST_MODIFIED) << "column 0 never carries its own mark";
  EXPECT_FALSE(grid.GetCellState(1, 1) & CST_MODIFIED) << "control cells are not marked";
}

TEST_F(GridCellsTest, ClearingSkipsFixedColumnsAndRespectsTheEditSwitch) {
  // Two fixed rows but one fixed column: clearing goes by the number of fixed columns, while of
  // the fixed rows it spares just row 0.
  CGridCtrl grid(3, 3, 2, 1);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) grid.SetCellText(i, j, "x");
  grid.ClearCellValues();
  EXPECT_EQ(grid.GetCellText(1, 0), "x") << "fixed column";
  EXPECT_EQ(grid.GetCellText(0, 1), "x") << "row 0";
  EXPECT_EQ(grid.GetCellText(1, 1), "") << "row 1 is cleared although it is a fixed row";
  EXPECT_EQ(grid.GetCellText(2, 2), "");

  // The cell was emptied above and needs a text again, or the check after the second call would
  // prove nothing.
  grid.SetCellText(2, 2, "kept");
  grid.m_bCellsEditable = FALSE;
  grid.ClearCellValues();
  EXPECT_EQ(grid.GetCellText(2, 2), "kept");
}

}  // namespace
