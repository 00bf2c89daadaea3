// The column heading dialog run modally through the real input path:
// walking the columns, editing heading, data type and width, the drop list
// data dialog opened from "Items", what lands in the column list, the focus
// timers on the virtual clock, the range check of the column number, and
// the columns reaching the grid of a control made from the saved properties.
#include "designtime/ColumnHeadingDlg.h"

#include "control/KelGridCtrl.h"
#include "designtime/DropListDataDlg.h"

#include "ColumnDialogsFixture.h"
#include "LiveControls.h"

#include <platform/PropExchange.h>

#include <string>
#include <vector>

namespace kel::test {
namespace {

using res::IDC_COLUMN_DATA_TYPE;
using res::IDC_COLUMN_HEADING;
using res::IDC_COLUMN_ITEMS;
using res::IDC_COLUMN_NEXT;
using res::IDC_COLUMN_NUMBER;
using res::IDC_COLUMN_PREVIOUS;
using res::IDC_COLUMN_WIDTH;
using res::IDC_DROPLIST_ITEMS;

using Items = std::vector<std::string>;

// A plain copy of one column, so that whole lists can be compared with == and printed when they
// differ. The tests fill it by position: id, heading, width, type, items. Width comes before type
// here, while AddCol takes type before width, and both are integers, so a swap would still
// compile. The defaulted == takes in a new field by itself, but PrintTo has to be extended by
// hand.
struct Col {
  short id;
  std::string heading;
  short width;
  int type;
  Items items;
  bool operator==(const Col&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// Col. PrintToString quotes the heading and escapes its line feeds, which keeps a heading of two
// lines on one line of the failure message.
void PrintTo(const Col& c, std::ostream* os) {
  *os << "{" << c.id << ", " << ::testing::PrintToString(c.heading) << ", w " << c.width << ", type " << c.type << ", "
      << ::testing::PrintToString(c.items) << "}";
}

// GetNext returns the element at pos and moves pos on, which is why the loop has no step of its
// own. The strings are copied, so a snapshot taken in the middle of a script does not change when
// later moves write to the list.
std::vector<Col> Cols(const CDescList& list) {
  std::vector<Col> out;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    const CColumnDesc* d = list.GetNext(pos);
    Items items;
    for (INT_PTR i = 0; i < d->m_items.GetSize(); ++i) items.emplace_back(d->m_items[i].GetString());
    out.push_back(Col{d->m_nId, d->m_strHeading.GetString(), d->m_nWidth, d->m_nCellType, items});
  }
  return out;
}

// The id is the count before the append, so ids run 0, 1, 2 and equal the position in the list,
// which the expected Col values rely on. AddTail hands the pointer to the list, and the tests
// never delete it. The default width of 67 is also what the dialog shows for a column without a
// record.
void AddCol(CDescList& list, const char* heading, int type = 0, short width = 67, const Items& items = {}) {
  auto* d = new CColumnDesc(static_cast<short>(list.GetCount()));
  d->m_strHeading = heading;
  d->m_nCellType = type;
  d->m_nWidth = width;
  for (const std::string& item : items) d->m_items.Add(item.c_str());
  list.AddTail(d);
}

class ColumnHeadingDlgTest : public ColumnDialogsTest {
 protected:
  // A dialog over m_list with nCols columns, owned by the fixture's window.
  void Prepare(CColumnHeadingDlg& dlg, int nCols) {
    // The parent makes the dialog an owned window of m_parent, and Top() follows that ownership to
    // find the items. Without it, Click and Field would look in the wrong window.
    dlg.m_pParentWnd = CWnd::FromHandle(m_parent);
    // The count is independent of the length of the list: tests pass more columns than there are
    // records, or none at all, to reach the edges of the walk.
    dlg.m_nColumnCount = nCols;
    dlg.m_pColumnList = &m_list;
  }

  // Clicks the data type entry (0 "Editable", 1 "Checkbox", 2 "Listbox").
  void SelectType(int index) {
    // The rectangle comes back in client coordinates of the list box, and its centre is clicked
    // there. A real click also notifies the dialog, which LB_SETCURSEL would not do, and the state
    // of "Items" depends on the dialog hearing of the change.
    HWND list = Item(IDC_COLUMN_DATA_TYPE);
    RECT rc{};
    ASSERT_EQ(::SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc)), LB_OKAY);
    m_headless->Click(list, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    // Reading the selection back reports a click that missed here, and not as a puzzling column
    // value at the end of the test.
    ASSERT_EQ(SelectedType(), index);
  }
  // With nothing selected LB_GETCURSEL gives LB_ERR, which is -1. The test with the unknown cell
  // type expects exactly that value.
  int SelectedType() const { return static_cast<int>(::SendMessage(Item(IDC_COLUMN_DATA_TYPE), LB_GETCURSEL, 0, 0)); }

 public:
  // Public because the free PrintTo below has to name this type. Number and width stay strings, so
  // the comparison is with the text on the screen and not with a parsed value.
  struct Shown {
    std::string number, heading;
    int type;
    std::string width;
    bool items, previous, next;
    bool operator==(const Shown&) const = default;
  };

 protected:
  // The items are looked up in the dialog on top, so this is meaningful only while the column
  // dialog is that one, not while the drop list dialog runs over it.
  Shown Showing() const {
    return Shown{Field(IDC_COLUMN_NUMBER), Field(IDC_COLUMN_HEADING), SelectedType(),
                 Field(IDC_COLUMN_WIDTH),  Enabled(IDC_COLUMN_ITEMS), Enabled(IDC_COLUMN_PREVIOUS),
                 Enabled(IDC_COLUMN_NEXT)};
  }

  // The dialog gets the address of this list and writes into it during the walk. As a fixture
  // member it outlives the dialog, which is a local of the test body.
  CDescList m_list;
};

void PrintTo(const ColumnHeadingDlgTest::Shown& s, std::ostream* os) {
  *os << "{col " << s.number << ", " << ::testing::PrintToString(s.heading) << ", type " << s.type << ", w " << s.width
      << ", items " << s.items << ", previous " << s.previous << ", next " << s.next << "}";
}

// The walk goes 0, 1, 2, 1, 0 and notes five states, the first before any click. Each move saves
// the column it leaves and OK saves the last one, so every column is written back at least once.
// The list must still equal its copy: the line feed survives being shown as backslash and n, and
// the trailing blanks of "C  " are kept.
TEST_F(ColumnHeadingDlgTest, WalkingShowsEachColumnAndSavesItUnchanged) {
  AddCol(m_list, "Employer", 0, 120);
  AddCol(m_list, "Statutory", 1, 50);
  AddCol(m_list, "Gross\nPay", 2, 80, {"A", "B", "C  "});
  const std::vector<Col> before = Cols(m_list);
  CColumnHeadingDlg dlg;
  Prepare(dlg, 3);
  std::vector<Shown> seen;
  // The steps have to be queued before DoModal, which returns only once the dialog is closed. Each
  // entry of the list serves one modal loop, so a dialog or message box opened from a step needs
  // an entry of its own after it.
  Script({[&] {
    seen.push_back(Showing());
    for (int id : {IDC_COLUMN_NEXT, IDC_COLUMN_NEXT, IDC_COLUMN_PREVIOUS, IDC_COLUMN_PREVIOUS}) {
      Click(id);
      seen.push_back(Showing());
    }
    Click(IDOK);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const std::vector<Shown> expected = {
      {"0", "Employer", 0, "120", false, false, true},  {"1", "Statutory", 1, "50", false, true, true},
      {"2", "Gross\\nPay", 2, "80", true, true, false}, {"1", "Statutory", 1, "50", false, true, true},
      {"0", "Employer", 0, "120", false, false, true},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(Cols(m_list), before);
}

TEST_F(ColumnHeadingDlgTest, TypedHeadingsWidthsAndTypesAreWrittenAtEachMove) {
  for (int i = 0; i < 3; ++i) AddCol(m_list, "old");
  CColumnHeadingDlg dlg;
  Prepare(dlg, 3);
  std::vector<Col> afterFirstMove;
  std::string shownOnReturn;
  Script({[&] {
    // Retype requires the focus on its field, and the heading field gets it from the 100 ms timer.
    // Running the timer out first also keeps it from pulling the focus out of the width field
    // later.
    SettleFocus();
    Retype(IDC_COLUMN_HEADING, "Gross\\nPay");
    SelectType(1);
    ClickAndRetype(IDC_COLUMN_WIDTH, "95");
    Click(IDC_COLUMN_NEXT);
    // Taken between two moves, to show that columns 1 and 2 are still untouched after column 0 has
    // been saved.
    afterFirstMove = Cols(m_list);
    SettleFocus();
    Retype(IDC_COLUMN_HEADING, "Box\\n12\\na");
    // A typed width of 0 is stored as 0 and not replaced by the default of 67.
    ClickAndRetype(IDC_COLUMN_WIDTH, "0");
    Click(IDC_COLUMN_NEXT);
    Click(IDC_COLUMN_PREVIOUS);
    shownOnReturn = Field(IDC_COLUMN_HEADING);
    Click(IDC_COLUMN_NEXT);
    SettleFocus();
    // Stored as "A\n\n": the first backslash takes the B with it and becomes a line feed, and the
    // last one becomes a line feed with nothing to take.
    Retype(IDC_COLUMN_HEADING, "A\\B\\");  // any character after a backslash, and none
    Press("Return");                       // the default button "Next>>" is disabled on the last column
    Click(IDOK);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(afterFirstMove,
            (std::vector<Col>{{0, "Gross\nPay", 95, 1, {}}, {1, "old", 67, 0, {}}, {2, "old", 67, 0, {}}}))
      << "a move saves only the column it leaves";
  EXPECT_EQ(shownOnReturn, "Box\\n12\\na");
  EXPECT_EQ(Cols(m_list),
            (std::vector<Col>{{0, "Gross\nPay", 95, 1, {}}, {1, "Box\n12\na", 0, 0, {}}, {2, "A\n\n", 67, 0, {}}}));
}

TEST_F(ColumnHeadingDlgTest, LineFeedsAreShownAsBackslashNAndEveryBackslashEscapeBecomesOne) {
  const struct {
    const char* stored;
    const char* shown;
  } escapes[] = {{"Gross\nPay", "Gross\\nPay"}, {"\nA\n\nB\n", "\\nA\\n\\nB\\n"}, {"plain", "plain"}, {"", ""}};
  for (const auto& c : escapes) EXPECT_EQ(CColumnHeadingDlg::EscapeLineFeeds(c.stored), c.shown);
  // The text is read from left to right and a backslash uses up the character after it. Two
  // backslashes and an n therefore give a line feed and a plain n, since the second backslash is
  // already spent. In UTF-8 é has two bytes, 日 and € three, 😀 four; removing just one byte would
  // leave a broken character in the heading.
  const struct {
    const char* typed;
    const char* stored;
  } unescapes[] = {{"Gross\\nPay", "Gross\nPay"},
                   {"a\\nb\\nc", "a\nb\nc"},
                   {"A\\B", "A\n"},
                   {"end\\", "end\n"},
                   {"\\\\n", "\nn"},
                   {"no escape", "no escape"},
                   // a backslash takes a whole character of several bytes
                   {"Pay\\é", "Pay\n"},
                   {"\\日本", "\n本"},
                   {"x\\€\\😀y", "x\n\ny"}};
  for (const auto& c : unescapes) EXPECT_EQ(CColumnHeadingDlg::UnescapeLineFeeds(c.typed), c.stored) << c.typed;
}

// The same rule through the keyboard. The backslash takes the two bytes of ä and leaves the €
// after it whole, while ö and ß, which follow no backslash, stay as typed.
TEST_F(ColumnHeadingDlgTest, ABackslashBeforeATypedAccentedLetterLeavesWholeCharacters) {
  AddCol(m_list, "old");
  CColumnHeadingDlg dlg;
  Prepare(dlg, 1);
  Script({[&] {
    SettleFocus();
    Retype(IDC_COLUMN_HEADING, "Größe\\ä€");
    Click(IDOK);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Cols(m_list), (std::vector<Col>{{0, "Größe\n€", 67, 0, {}}}));
}

TEST_F(ColumnHeadingDlgTest, ItemsOpensTheDropListDialogWithTheColumnsItemsAndOkSavesThePickedList) {
  AddCol(m_list, "Filing", 2, 70, {"A", "B", "C"});
  AddCol(m_list, "Other");
  CColumnHeadingDlg dlg;
  Prepare(dlg, 2);
  std::string itemsShown, itemsShownAgain;
  // The start values are the opposite of what is expected, so a step that never ran fails the test
  // instead of passing by chance.
  bool marked = true, markedAgain = false;
  std::vector<Col> afterItems;
  Shown shownAfterItems{}, shownOnReturn{};
  Script({[&] {
            SettleFocus();
            Retype(IDC_COLUMN_HEADING, "Answer\\n1");
            ClickAndRetype(IDC_COLUMN_WIDTH, "44");
            Click(IDC_COLUMN_ITEMS);  // runs the next steps in its own loop
            // Click returns only after the drop list dialog has closed, so this already sees the
            // picked list. It also sees the heading and width typed before, since "Items" saves
            // the fields of the column as well.
            afterItems = Cols(m_list);
            shownAfterItems = Showing();
            Click(IDC_COLUMN_NEXT);
            Click(IDC_COLUMN_PREVIOUS);
            shownOnReturn = Showing();
            Click(IDC_COLUMN_ITEMS);
            Click(IDOK);
          },
          [&] {
            // Each item is shown with a CR LF after it, the last one included, so three items make
            // three complete lines.
            itemsShown = Field(IDC_DROPLIST_ITEMS);
            marked = Checked(res::IDC_DROPLIST_YES_OR_NO);
            Click(res::IDC_DROPLIST_YES_OR_NO);
            Click(IDOK);
          },
          [&] {
            itemsShownAgain = Field(IDC_DROPLIST_ITEMS);
            markedAgain = Checked(res::IDC_DROPLIST_YES_OR_NO);
            // Picks a different list and then cancels. The column must still have "Yes" and "No "
            // at the end, the blank in "No " included.
            Click(res::IDC_DROPLIST_STATES);
            Press("Escape");  // Cancel keeps the column's items
          }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(itemsShown, "A\r\nB\r\nC\r\n");
  EXPECT_FALSE(marked);
  const Col answer{0, "Answer\n1", 44, 2, {"Yes", "No "}};
  EXPECT_EQ(afterItems, (std::vector<Col>{answer, {1, "Other", 67, 0, {}}})) << "saved at once, with the fields";
  EXPECT_EQ(shownAfterItems, (Shown{"0", "Answer\\n1", 2, "44", true, false, true})) << "the fields keep their text";
  EXPECT_EQ(shownOnReturn, (Shown{"0", "Answer\\n1", 2, "44", true, false, true}));
  EXPECT_EQ(itemsShownAgain, "Yes\r\nNo \r\n");
  EXPECT_TRUE(markedAgain);
  EXPECT_EQ(Cols(m_list), (std::vector<Col>{answer, {1, "Other", 67, 0, {}}}));
}

// In the items field Return breaks the line instead of pressing a button. The typed text is "One",
// an empty line and "  Two  ": the empty line gives no item, and the blanks around "Two" are kept.
TEST_F(ColumnHeadingDlgTest, TypedItemsBecomeTheColumnsItemsTheLastLineWithoutALineEndToo) {
  AddCol(m_list, "Kind");
  CColumnHeadingDlg dlg;
  Prepare(dlg, 1);
  bool itemsBefore = true, itemsAfter = false;
  // The expected text is empty, so another start value is needed to tell a field that was read
  // from one that was not.
  std::string fieldAtOpening = "unset";
  Script({[&] {
            itemsBefore = Enabled(IDC_COLUMN_ITEMS);
            SelectType(2);
            itemsAfter = Enabled(IDC_COLUMN_ITEMS);
            Click(IDC_COLUMN_ITEMS);
            Click(IDOK);
          },
          [&] {
            fieldAtOpening = Field(IDC_DROPLIST_ITEMS);
            SettleFocus();
            m_headless->Type("One");
            Press("Return");
            Press("Return");
            m_headless->Type("  Two  ");
            Click(IDOK);
          }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(itemsBefore);
  EXPECT_TRUE(itemsAfter) << "\"Listbox\" enables \"Items\"";
  EXPECT_EQ(fieldAtOpening, "");
  EXPECT_EQ(Cols(m_list), (std::vector<Col>{{0, "Kind", 67, 2, {"One", "  Two  "}}}));
}

// Text copied on Linux ends its lines with LF alone; pasted into the items
// field, each line is still one item, with no line break inside.
TEST_F(ColumnHeadingDlgTest, PastedItemsWithLineFeedsBecomeOneItemPerLine) {
  AddCol(m_list, "Kind", 2, 67, {"Old"});
  CColumnHeadingDlg dlg;
  Prepare(dlg, 1);
  Script({[&] {
            Click(IDC_COLUMN_ITEMS);
            Click(IDOK);
          },
          [&] {
            SettleFocus();
            // Selects the old text, so the paste replaces "Old" instead of adding to it.
            Press("ctrl+a");
            // Mixes LF, an empty line, CR LF and a final LF. Four items come out: the empty line
            // and the end of the text add none, no CR is left on "Head of household", and "Married
            // " keeps its blank.
            m_headless->SetClipboardText("Single\nMarried \n\nHead of household\r\nWidow\n");
            Press("ctrl+v");
            Click(IDOK);
          }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Cols(m_list), (std::vector<Col>{{0, "Kind", 67, 2, {"Single", "Married ", "Head of household", "Widow"}}}));
}

// Column 1 has no items of its own, so once switched to "Listbox" it is saved with X and "Y " from
// column 0, shown before it. Column 2 has P, but is saved without items because its type is now
// "Checkbox". Escape undoes neither, since both were written by the moves.
TEST_F(ColumnHeadingDlgTest, ItemsOfTheLastListColumnShownGoToAColumnSwitchedToListboxAndOtherTypesLoseThem) {
  AddCol(m_list, "List", 2, 67, {"X", "Y "});
  AddCol(m_list, "Edit");
  AddCol(m_list, "Other list", 2, 67, {"P"});
  CColumnHeadingDlg dlg;
  Prepare(dlg, 3);
  Script({[&] {
    Click(IDC_COLUMN_NEXT);
    SelectType(2);
    Click(IDC_COLUMN_NEXT);  // column 1 takes the items of column 0
    SelectType(1);
    Click(IDC_COLUMN_PREVIOUS);  // column 2 loses its items
    Press("Escape");
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(Cols(m_list),
            (std::vector<Col>{
                {0, "List", 67, 2, {"X", "Y "}}, {1, "Edit", 67, 2, {"X", "Y "}}, {2, "Other list", 67, 1, {}}}));
}

TEST_F(ColumnHeadingDlgTest, TheKeyboardAloneChoosesTheTypeAndReturnWalksOnWithNext) {
  AddCol(m_list, "a");
  AddCol(m_list, "b");
  CColumnHeadingDlg dlg;
  Prepare(dlg, 2);
  std::vector<bool> itemsEnabled;
  std::string columnAfterReturn;
  Script({[&] {
    SettleFocus();
    Press("Tab");  // from the heading field past "Next>>" ("<<Previous" is disabled)
    Press("Tab");
    ASSERT_EQ(FocusId(), IDC_COLUMN_DATA_TYPE);
    // From "Editable", Down selects "Checkbox" and then "Listbox", and the Up below goes back to
    // "Checkbox". Hence "Items" is off, on, off, and column 0 is saved with type 1.
    for (int i = 0; i < 2; ++i) {
      Press("Down");
      itemsEnabled.push_back(Enabled(IDC_COLUMN_ITEMS));
    }
    Press("Up");
    itemsEnabled.push_back(Enabled(IDC_COLUMN_ITEMS));
    Press("Return");
    columnAfterReturn = Field(IDC_COLUMN_NUMBER);
    Press("Escape");
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(itemsEnabled, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(columnAfterReturn, "1");
  EXPECT_EQ(Cols(m_list), (std::vector<Col>{{0, "a", 67, 1, {}}, {1, "b", 67, 0, {}}}));
}

// Five records, but a count of seven: columns 5 and 6 start without a record. The move away from
// column 5 appends it, and OK appends column 6 although nothing was typed there. Both get their
// column number as id.
TEST_F(ColumnHeadingDlgTest, ColumnsPastTheEndOfTheListShowDefaultsAndAreAppendedWhenSaved) {
  for (int i = 0; i < 5; ++i) AddCol(m_list, "c", 1, 30);
  CColumnHeadingDlg dlg;
  Prepare(dlg, 7);
  Shown pastEnd{};
  Script({[&] {
    for (int i = 0; i < 5; ++i) Click(IDC_COLUMN_NEXT);
    pastEnd = Showing();
    SelectType(2);
    // Nothing opens, so the script has no second entry. The column is later saved as a list box
    // with no items.
    Click(IDC_COLUMN_ITEMS);  // no record yet: nothing opens
    SettleFocus();
    Retype(IDC_COLUMN_HEADING, "Sixth");
    Click(IDC_COLUMN_NEXT);
    Click(IDOK);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(pastEnd, (Shown{"5", "", 0, "67", false, true, true}));
  const std::vector<Col> cols = Cols(m_list);
  // An assertion that stops the test, because the lines below index up to element 6.
  ASSERT_EQ(cols.size(), 7u);
  EXPECT_EQ(cols[4], (Col{4, "c", 30, 1, {}}));
  EXPECT_EQ(cols[5], (Col{5, "Sixth", 67, 2, {}}));
  EXPECT_EQ(cols[6], (Col{6, "", 67, 0, {}}));
}

// Where "Next>>" and "<<Previous" stand after each move, for counts the page
// may hand over, including those that let the walk run past the end.
class ColumnWalkTest : public ColumnHeadingDlgTest, public ::testing::WithParamInterface<WalkCase> {};

// The states are noted after each move, so the one at opening is not in the string. With four
// columns "NNNPN" visits 1, 2, 3, 2, 3, and "Next>>" is off at both visits to 3. With a count of
// one, two clicks on "Next>>" reach column 2 and the button is still on.
TEST_P(ColumnWalkTest, ButtonsFollowTheColumnShown) {
  const WalkCase& c = GetParam();
  CColumnHeadingDlg dlg;
  Prepare(dlg, c.count);
  std::string buttons, lastColumn;
  Script({[&] {
    buttons = WalkButtons(c.moves, IDC_COLUMN_NEXT, IDC_COLUMN_PREVIOUS);
    lastColumn = Field(IDC_COLUMN_NUMBER);
    Press("Escape");
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(buttons, c.buttonsAfter);
  EXPECT_EQ(lastColumn, c.lastShown);
}

// WalkCaseName turns the name of the case into the end of the test name, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Counts, ColumnWalkTest,
                         ::testing::Values(WalkCase{"TwoColumns", 2, "NP", "Pn pN", "0"},
                                           WalkCase{"FourColumns", 4, "NNNPN", "PN PN Pn PN Pn", "3"},
                                           // Nothing disables "Next>>" at opening.
                                           WalkCase{"OneColumn", 1, "NN", "PN PN", "2"},
                                           WalkCase{"NoColumns", 0, "NNPP", "PN PN PN pN", "0"}),
                         WalkCaseName);

// There is no undo for the walk: a move writes straight into the list, so Cancel can drop only
// what was typed into the column on the screen. Columns 0 and 1 keep "A" and "B", and column 2 is
// still "c".
TEST_F(ColumnHeadingDlgTest, CancelKeepsWhatTheMovesSavedAndDropsTheColumnShown) {
  for (const char* h : {"a", "b", "c"}) AddCol(m_list, h);
  CColumnHeadingDlg dlg;
  Prepare(dlg, 3);
  Script({[&] {
    SettleFocus();
    Retype(IDC_COLUMN_HEADING, "A");
    Click(IDC_COLUMN_NEXT);
    SettleFocus();
    Retype(IDC_COLUMN_HEADING, "B");
    SelectType(1);
    Click(IDC_COLUMN_NEXT);
    SettleFocus();
    Retype(IDC_COLUMN_HEADING, "never saved");
    SelectType(2);
    Click(IDCANCEL);
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(Cols(m_list), (std::vector<Col>{{0, "A", 67, 0, {}}, {1, "B", 67, 1, {}}, {2, "c", 67, 0, {}}}));
}

// Type 7 matches no entry of the list box, so none is selected and the type shown is -1.
// "<<Previous" and "Next>>" each refuse with a message of their own and stay on column 1. OK does
// not refuse: it shows no third box and saves the type as -1.
TEST_F(ColumnHeadingDlgTest, AColumnOfAnUnknownTypeStopsTheMovesWithAMessageAndOkSavesItAsNone) {
  AddCol(m_list, "first");
  AddCol(m_list, "odd", 7, 40);
  CColumnHeadingDlg dlg;
  Prepare(dlg, 3);
  Shown odd{};
  std::string afterRefusals;
  Script({[&] {
            Click(IDC_COLUMN_NEXT);
            odd = Showing();
            Click(IDC_COLUMN_PREVIOUS);
            Click(IDC_COLUMN_NEXT);
            afterRefusals = Field(IDC_COLUMN_NUMBER);
            Click(IDOK);
          },
          Keys("Return"), Keys("Return")});
  // The two Keys entries queued above each close one message box, in the order of the refused
  // clicks.
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(odd, (Shown{"1", "odd", -1, "40", false, true, true}));
  ASSERT_EQ(s_boxes.size(), 2u);
  EXPECT_EQ(s_boxes[0].text, "ERROR SELECT COLUMN");
  EXPECT_EQ(s_boxes[1].text, "Select a column");
  // The low four bits of the type hold the set of buttons; the mask leaves out icon and other
  // flags.
  for (const BoxSeen& box : s_boxes) EXPECT_EQ(box.type & 0xF, static_cast<UINT>(MB_OK));
  EXPECT_EQ(afterRefusals, "1") << "the dialog stays on the column";
  EXPECT_EQ(Cols(m_list), (std::vector<Col>{{0, "first", 67, 0, {}}, {1, "odd", 40, -1, {}}}));
}

// Past column 50 every exchange fails at the column number: the width
// typed there is not read, and OK keeps the dialog open.
TEST_F(ColumnHeadingDlgTest, ColumnNumbersAbove50FailTheRangeCheckAndKeepTheDialogOpen) {
  CColumnHeadingDlg dlg;
  // With a count of 0 "Next>>" is not disabled on the way, so the walk can get past 50.
  Prepare(dlg, 0);
  bool openAfterOk = false;
  int focusAfterOk = 0;
  std::vector<Col> afterOk;
  std::string columnAtEnd;
  Script({[&] {
            // Starts at column 0, so 51 clicks end at column 51. Each click saves the column it
            // leaves, which makes 51 records, and the save of OK adds the one at index 51: 52 in
            // all.
            for (int i = 0; i < 51; ++i) Click(IDC_COLUMN_NEXT);
            ASSERT_EQ(Field(IDC_COLUMN_NUMBER), "51");
            SettleFocus();
            Retype(IDC_COLUMN_HEADING, "late");
            ClickAndRetype(IDC_COLUMN_WIDTH, "99");
            Click(IDOK);  // the save's and OK's own exchange each refuse
            openAfterOk = ::IsWindowVisible(dlg.m_hWnd) != FALSE;
            focusAfterOk = FocusId();
            afterOk = Cols(m_list);
            // The save of this move fails the check too and brings the third message box, but the
            // dialog still goes back to 50. There the number is in range and the next OK closes
            // it.
            Click(IDC_COLUMN_PREVIOUS);
            columnAtEnd = Field(IDC_COLUMN_NUMBER);
            Click(IDOK);
          },
          Keys("Return"), Keys("Return"), Keys("Return")});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(openAfterOk);
  EXPECT_EQ(focusAfterOk, IDC_COLUMN_NUMBER);
  ASSERT_EQ(s_boxes.size(), 3u);
  for (const BoxSeen& box : s_boxes) EXPECT_EQ(box.text, "Please enter an integer between 0 and 50.");
  ASSERT_EQ(afterOk.size(), 52u);
  EXPECT_EQ(afterOk[51], (Col{51, "late", 67, 0, {}})) << "saved with the width it had when shown";
  EXPECT_EQ(columnAtEnd, "50");
  EXPECT_EQ(Cols(m_list).size(), 52u);
}

TEST_F(ColumnHeadingDlgTest, FocusReachesTheHeadingField100msAfterOpeningAndAfterEachMove) {
  AddCol(m_list, "x");
  CColumnHeadingDlg dlg;
  Prepare(dlg, 3);
  std::vector<int> focus;
  bool timerAfterMove = false;
  Script({[&] {
    focus = FocusOverOpeningAndAMove(IDC_COLUMN_NEXT);
    // A second move starts a fresh timer. KillTimer succeeds only if a timer with this id exists
    // on the window, so its result proves that the move set one.
    Click(IDC_COLUMN_NEXT);
    timerAfterMove = ::KillTimer(dlg.m_hWnd, CColumnHeadingDlg::kFocusTimer) != FALSE;
    Press("Escape");
  }});
  dlg.DoModal();
  EXPECT_EQ(CColumnHeadingDlg::kFocusTimer, 233u);
  // At opening the dialog manager's first tab stop has it; once a timer is
  // spent the focus stays where the user puts it.
  EXPECT_EQ(focus, (std::vector<int>{IDOK, IDOK, IDC_COLUMN_HEADING, IDC_COLUMN_NEXT, IDC_COLUMN_NEXT,
                                     IDC_COLUMN_HEADING, IDC_COLUMN_NEXT, IDC_COLUMN_NEXT}));
  EXPECT_TRUE(timerAfterMove);
}

// Prepare is not used because it would set the list. No steps are queued either, as no modal loop
// runs that could take them: DoModal returns -1 and no window is left behind.
TEST_F(ColumnHeadingDlgTest, WithoutAColumnListTheDialogDoesNotOpen) {
  CColumnHeadingDlg dlg;
  dlg.m_pParentWnd = CWnd::FromHandle(m_parent);
  dlg.m_nColumnCount = 3;
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(ColumnHeadingDlgTest, LooksAsDesigned) {
  AddCol(m_list, "Employer");
  AddCol(m_list, "Filing\nstatus", 2, 90, {"Taxpayer", "Spouse  "});
  CColumnHeadingDlg dlg;
  Prepare(dlg, 3);
  Surface shot;
  Script({[&] {
    Click(IDC_COLUMN_NEXT);
    // Lets the heading field take the focus first, so that the picture does not depend on a timer
    // still running. Column 1 of 3 is a list box between two others, so "Items" and both walk
    // buttons are drawn enabled.
    SettleFocus();
    Capture(dlg.m_hWnd, shot);
    Press("Escape");
  }});
  dlg.DoModal();
  EXPECT_TRUE(MatchesGolden(shot, "designtime_column_heading"));
}

// The dialog over a live control's column list: the control's grid and its
// modified flag stay as they were (the page marks the control), and the
// saved columns shape the grid of the next control made from its properties.
class ColumnHeadingControlTest : public ColumnHeadingDlgTest {
 protected:
  // A cell without a control gives an empty list, which fails the comparison instead of crashing.
  // CB_GETLBTEXT is not told the size of the buffer, so items read here must be at most 63 bytes
  // long.
  static std::vector<std::string> DropListItems(CWnd* pControl) {
    std::vector<std::string> items;
    if (pControl == nullptr) return items;
    const int count = static_cast<int>(pControl->SendMessage(CB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
      char text[64] = {};
      pControl->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      items.emplace_back(text);
    }
    return items;
  }
};

TEST_F(ColumnHeadingControlTest, ColumnsReachOnlyTheGridOfTheNextControlObject) {
  LiveControls controls(m_parent);
  CKelGridCtrl* first = controls.Show([](CKelGridCtrl* c) {
    const HRESULT hr = c->InitNew();
    c->m_numRows = 3;
    c->m_numCols = 3;
    for (short i = 0; i < 3; ++i) c->m_columnList.AddTail(new CColumnDesc(i));
    return hr;
  });
  // Cleared after the set-up, so that a flag set during the dialog would show in the check below.
  first->SetModifiedFlag(FALSE);
  CColumnHeadingDlg dlg;
  dlg.m_pParentWnd = CWnd::FromHandle(m_parent);
  dlg.m_nColumnCount = first->m_numCols;
  // The dialog works on the control's own list here, not on m_list, so the saved columns are in
  // the control as soon as they are written.
  dlg.m_pColumnList = &first->m_columnList;
  Script({[&] {
            Click(IDC_COLUMN_NEXT);
            SettleFocus();
            Retype(IDC_COLUMN_HEADING, "Filing\\nstatus");
            SelectType(2);
            Click(IDC_COLUMN_ITEMS);
            Click(IDC_COLUMN_NEXT);
            SelectType(1);
            ClickAndRetype(IDC_COLUMN_WIDTH, "40");
            Click(IDOK);
          },
          [&] {
            Click(res::IDC_DROPLIST_TAXPAYER_SPOUSE);
            Click(IDOK);
          }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(first->IsModified());
  // Row 0 holds the headings. The list of the first control has changed by now, but its grid still
  // shows an empty heading and an editable cell.
  EXPECT_EQ(first->m_grid.GetCellText(0, 1), "");
  EXPECT_EQ(first->m_grid.GetCellType(1, 1), CELLTYPE_EDITABLE);

  PropertyBag bag;
  // The property bag is the only link between the two controls: what the next one shows in its
  // grid must have gone through Save and Load.
  ASSERT_EQ(first->Save(&bag, TRUE), S_OK);
  CKelGridCtrl* next = controls.Show([&](CKelGridCtrl* c) { return c->Load(&bag); });
  EXPECT_EQ(next->m_grid.GetCellText(0, 1), "Filing\nstatus");
  // Starts at 1 because row 0 holds the headings; the cell types apply to the rows below.
  for (int row = 1; row < 3; ++row) {
    EXPECT_EQ(next->m_grid.GetCellType(row, 1), CELLTYPE_LISTBOX);
    EXPECT_EQ(DropListItems(next->m_grid.GetCellControl(row, 1)),
              (std::vector<std::string>{"Taxpayer", "Spouse  ", "Joint   "}));
    EXPECT_EQ(next->m_grid.GetCellType(row, 2), CELLTYPE_CHECKBOX);
  }
  EXPECT_EQ(next->m_grid.GetWidthOfColumn(2), 40);
}

}  // namespace
}  // namespace kel::test
