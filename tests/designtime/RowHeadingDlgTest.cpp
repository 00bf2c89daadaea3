// The row heading dialog run modally through the real input path: walking
// the rows, editing headings, what lands in the row list, the focus timers
// on the virtual clock, and the headings reaching the grid of a control made
// from the saved properties.
#include "designtime/RowHeadingDlg.h"

#include "control/KelGridCtrl.h"
#include "resources/ResourceIds.h"
#include "resources/RowHeadingDialog.h"

#include "DesignDialogFixture.h"
#include "LiveControls.h"

#include <platform/PropExchange.h>

#include <string>
#include <vector>

namespace kel::test {
namespace {

using res::IDC_ROW_HEADING;
using res::IDC_ROW_NEXT;
using res::IDC_ROW_NUMBER;
using res::IDC_ROW_PREVIOUS;

struct Row {
  short id;
  std::string heading;
  int type;
  bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << "{" << r.id << ", \"" << r.heading << "\", " << r.type << "}";
}

std::vector<Row> Rows(const CDescList& list) {
  std::vector<Row> out;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    const CRowDesc* d = list.GetNext(pos);
    out.push_back(Row{d->m_nId, d->m_strHeading.GetString(), d->m_nCellType});
  }
  return out;
}

void AddRow(CDescList& list, const char* heading, int type = 0) {
  auto* d = new CRowDesc(static_cast<short>(list.GetCount()));
  d->m_strHeading = heading;
  d->m_nCellType = type;
  list.AddTail(d);
}

// What the dialog shows: the row number, the heading, and whether
// "<<Previous" and "Next>>" are enabled.
struct Shown {
  std::string number, heading;
  bool previous, next;
  bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
  *os << "{row " << s.number << ", \"" << s.heading << "\", previous " << s.previous << ", next " << s.next << "}";
}

class RowHeadingDlgTest : public DesignDialogTest {
 protected:
  void SetUp() override {
    DesignDialogTest::SetUp();
    RegisterDialogTemplate(nullptr, IDD_ROWHEADING, &res::RowHeadingTemplate());
  }
  void TearDown() override {
    UnregisterDialogTemplates(nullptr);
    DesignDialogTest::TearDown();
  }

  // A dialog over m_list with nRows rows, owned by the fixture's window.
  void Prepare(CRowHeadingDlg& dlg, int nRows) {
    dlg.m_pParentWnd = CWnd::FromHandle(m_parent);
    dlg.m_nRowCount = nRows;
    dlg.m_pRowList = &m_list;
  }

  // Replaces the heading field's text by typing, with the caret wherever
  // the focus left it.
  void TypeHeading(const std::string& text) { Retype(IDC_ROW_HEADING, text); }

  Shown Showing() const {
    return Shown{Field(IDC_ROW_NUMBER), Field(IDC_ROW_HEADING), Enabled(IDC_ROW_PREVIOUS), Enabled(IDC_ROW_NEXT)};
  }

  CDescList m_list;
};

TEST_F(RowHeadingDlgTest, WalkingFourRowsShowsEachHeadingAndEndsTheButtonsAtBothEnds) {
  for (const char* h : {"Wages", "Tips", "", "Federal tax"}) AddRow(m_list, h);
  CRowHeadingDlg dlg;
  Prepare(dlg, 4);
  std::vector<Shown> seen;
  Script({[&] {
    seen.push_back(Showing());
    for (int i = 0; i < 3; ++i) {
      Click(IDC_ROW_NEXT);
      seen.push_back(Showing());
    }
    Click(IDC_ROW_PREVIOUS);
    seen.push_back(Showing());
    for (int i = 0; i < 2; ++i) {
      Click(IDC_ROW_PREVIOUS);
      seen.push_back(Showing());
    }
    Click(IDOK);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const std::vector<Shown> expected = {
      {"0", "Wages", false, true},       {"1", "Tips", true, true}, {"2", "", true, true},
      {"3", "Federal tax", true, false}, {"2", "", true, true},     {"1", "Tips", true, true},
      {"0", "Wages", false, true},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(Rows(m_list), (std::vector<Row>{{0, "Wages", 0}, {1, "Tips", 0}, {2, "", 0}, {3, "Federal tax", 0}}));
}

// Where "Next>>" and "<<Previous" stand after each move, for counts that the
// page may hand over, including the ones that let the walk run past the end.

class RowWalkTest : public RowHeadingDlgTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(RowWalkTest, ButtonsFollowTheRowShown) {
  const WalkCase& c = GetParam();
  CRowHeadingDlg dlg;
  Prepare(dlg, c.count);
  std::string buttons;
  std::string lastRow;
  Script({[&] {
    buttons = WalkButtons(c.moves, IDC_ROW_NEXT, IDC_ROW_PREVIOUS);
    lastRow = Field(IDC_ROW_NUMBER);
    Press("Escape");
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(buttons, c.buttonsAfter);
  EXPECT_EQ(lastRow, c.lastShown);
}

INSTANTIATE_TEST_SUITE_P(Counts, RowWalkTest,
                         ::testing::Values(WalkCase{"TwoRows", 2, "NP", "Pn pN", "0"},
                                           WalkCase{"ThreeRows", 3, "NNPN", "PN Pn PN Pn", "2"},
                                           // Nothing disables "Next>>" at opening.
                                           WalkCase{"OneRow", 1, "NN", "PN PN", "2"},
                                           WalkCase{"NoRows", 0, "NNPP", "PN PN PN pN", "0"}),
                         WalkCaseName);

TEST_F(RowHeadingDlgTest, TypedHeadingsAreWrittenAtEachMoveAndKeptAsTyped) {
  AddRow(m_list, "old 0");
  AddRow(m_list, "old 1", 2);  // a row record that had another cell type
  m_list.GetRecordAt(1)->m_nId = 9;
  AddRow(m_list, "old 2");
  CRowHeadingDlg dlg;
  Prepare(dlg, 3);
  std::vector<Row> afterFirstMove;
  std::string shownOnReturn;
  Script({[&] {
    SettleFocus();
    TypeHeading("Line 1\\n(a)  ");
    Click(IDC_ROW_NEXT);
    afterFirstMove = Rows(m_list);
    SettleFocus();
    TypeHeading("Box 12");
    Click(IDC_ROW_PREVIOUS);
    shownOnReturn = Field(IDC_ROW_HEADING);
    Click(IDC_ROW_NEXT);
    Click(IDC_ROW_NEXT);
    SettleFocus();
    TypeHeading("never saved");
    Press("Escape");
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(afterFirstMove, (std::vector<Row>{{0, "Line 1\\n(a)  ", 0}, {9, "old 1", 2}, {2, "old 2", 0}}))
      << "a move saves only the row it leaves";
  EXPECT_EQ(shownOnReturn, "Line 1\\n(a)  ");
  // Cancel keeps what the moves saved and drops the row shown.
  EXPECT_EQ(Rows(m_list), (std::vector<Row>{{0, "Line 1\\n(a)  ", 0}, {9, "Box 12", 0}, {2, "old 2", 0}}));
}

TEST_F(RowHeadingDlgTest, OkSavesTheRowShownAndEnterWalksOnWithNext) {
  for (const char* h : {"a", "b", "c"}) AddRow(m_list, h);
  CRowHeadingDlg dlg;
  Prepare(dlg, 3);
  std::string rowAfterEnters;
  int beeps = 0;
  Script({[&] {
            SettleFocus();
            TypeHeading("A");
            Press("Return");
            SettleFocus();
            TypeHeading("B");
            Press("Return");
            rowAfterEnters = Field(IDC_ROW_NUMBER);
            SettleFocus();
            TypeHeading("C");
            beeps = m_headless->Beeps();
            Press("Return");  // "Next>>" is disabled on the last row
            beeps = m_headless->Beeps() - beeps;
          },
          [&] { Click(IDOK); }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(rowAfterEnters, "2");
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(Rows(m_list), (std::vector<Row>{{0, "A", 0}, {1, "B", 0}, {2, "C", 0}}));
}

TEST_F(RowHeadingDlgTest, RowsPastTheEndOfTheListShowEmptyAndAreAppendedWhenSaved) {
  AddRow(m_list, "only");
  CRowHeadingDlg dlg;
  Prepare(dlg, 1);  // "Next>>" stays enabled and leads past the last row
  std::string headingPastEnd;
  Script({[&] {
    Click(IDC_ROW_NEXT);
    headingPastEnd = Field(IDC_ROW_HEADING);
    Click(IDC_ROW_NEXT);
    SettleFocus();
    TypeHeading("third");
    Click(IDOK);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(headingPastEnd, "");
  EXPECT_EQ(Rows(m_list), (std::vector<Row>{{0, "only", 0}, {1, "", 0}, {2, "third", 0}}));
}

TEST_F(RowHeadingDlgTest, FocusReachesTheHeadingField100msAfterOpeningAndAfterEachMove) {
  AddRow(m_list, "x");
  CRowHeadingDlg dlg;
  Prepare(dlg, 3);
  std::vector<int> focus;
  Script({[&] {
    focus = FocusOverOpeningAndAMove(IDC_ROW_NEXT);
    Press("Escape");
  }});
  dlg.DoModal();
  // At opening the dialog manager's first tab stop has it; once a timer is
  // spent the focus stays where the user puts it.
  EXPECT_EQ(focus, (std::vector<int>{IDC_ROW_NUMBER, IDC_ROW_NUMBER, IDC_ROW_HEADING, IDC_ROW_NEXT, IDC_ROW_NEXT,
                                     IDC_ROW_HEADING, IDC_ROW_PREVIOUS, IDC_ROW_PREVIOUS}));
}

TEST_F(RowHeadingDlgTest, OpeningAndMovingSetTheirOwnFocusTimers) {
  CRowHeadingDlg dlg;
  Prepare(dlg, 3);
  bool openTimer = false, moveTimerAtOpening = true, moveTimer = false;
  int focusAfterwards = 0;
  Script({[&] {
    openTimer = ::KillTimer(dlg.m_hWnd, CRowHeadingDlg::kOpenFocusTimer) != FALSE;
    moveTimerAtOpening = ::KillTimer(dlg.m_hWnd, CRowHeadingDlg::kMoveFocusTimer) != FALSE;
    Click(IDC_ROW_NEXT);
    moveTimer = ::KillTimer(dlg.m_hWnd, CRowHeadingDlg::kMoveFocusTimer) != FALSE;
    m_headless->Advance(500);
    focusAfterwards = FocusId();
    Press("Escape");
  }});
  dlg.DoModal();
  EXPECT_EQ(CRowHeadingDlg::kOpenFocusTimer, 1223u);
  EXPECT_EQ(CRowHeadingDlg::kMoveFocusTimer, 223u);
  EXPECT_TRUE(openTimer);
  EXPECT_FALSE(moveTimerAtOpening);
  EXPECT_TRUE(moveTimer);
  EXPECT_EQ(focusAfterwards, IDC_ROW_NEXT) << "with its timers gone nothing moves the focus";
}

TEST_F(RowHeadingDlgTest, WithoutARowListTheDialogDoesNotOpen) {
  CRowHeadingDlg dlg;
  dlg.m_pParentWnd = CWnd::FromHandle(m_parent);
  dlg.m_nRowCount = 3;
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(RowHeadingDlgTest, LooksAsDesigned) {
  AddRow(m_list, "Wages, tips");
  CRowHeadingDlg dlg;
  Prepare(dlg, 4);
  Surface shot;
  Script({[&] {
    SettleFocus();
    Capture(dlg.m_hWnd, shot);
    Press("Escape");
  }});
  dlg.DoModal();
  EXPECT_TRUE(MatchesGolden(shot, "designtime_row_heading"));
}

// The dialog over a live control's row list: the control's grid and its
// modified flag stay as they were (the page marks the control), and the
// saved headings show in column 0 of the next control made from its
// properties.
using RowHeadingControlTest = RowHeadingDlgTest;

TEST_F(RowHeadingControlTest, HeadingsReachOnlyTheFixedColumnOfTheNextControlObject) {
  LiveControls controls(m_parent);
  CKelGridCtrl* first = controls.Show([](CKelGridCtrl* c) {
    const HRESULT hr = c->InitNew();
    c->m_numRows = 3;
    c->m_colZeroIsFixed = TRUE;
    return hr;
  });
  first->SetModifiedFlag(FALSE);
  CRowHeadingDlg dlg;
  dlg.m_pParentWnd = CWnd::FromHandle(m_parent);
  dlg.m_nRowCount = first->m_numRows;
  dlg.m_pRowList = &first->m_rowList;
  Script({[&] {
    Click(IDC_ROW_NEXT);
    SettleFocus();
    TypeHeading("Line\\n2");
    Click(IDOK);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(first->IsModified());
  EXPECT_EQ(first->m_grid.GetCellText(1, 0), "");

  PropertyBag bag;
  ASSERT_EQ(first->Save(&bag, TRUE), S_OK);
  CKelGridCtrl* next = controls.Show([&](CKelGridCtrl* c) { return c->Load(&bag); });
  EXPECT_EQ(next->m_grid.GetCellText(1, 0), "Line\\n2");
  EXPECT_EQ(next->m_grid.GetCellText(0, 0), "");
  // Without a fixed column 0 the row records play no part.
  CKelGridCtrl* unfixed = controls.Show([&](CKelGridCtrl* c) {
    const HRESULT hr = c->Load(&bag);
    c->m_colZeroIsFixed = FALSE;
    return hr;
  });
  EXPECT_EQ(unfixed->m_grid.GetCellText(1, 0), "");
}

}  // namespace
}  // namespace kel::test
