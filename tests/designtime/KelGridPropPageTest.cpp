// The property page in the property frame over a live control, driven
// through the real input path: the lists sized to the counts on opening,
// counts that wait for the apply, refused and filtered fields, the heading
// dialogs opened on the control's own lists, and how the page looks.
#include "designtime/KelGridPropPage.h"

#include "control/KelGridCtrl.h"
#include "designtime/ColumnHeadingDlg.h"
#include "designtime/RowHeadingDlg.h"
#include "resources/ColumnHeadingDialog.h"
#include "resources/DropListDataDialog.h"
#include "resources/PropPageDialog.h"
#include "resources/ResourceIds.h"
#include "resources/RowHeadingDialog.h"

#include "platform/dialog/DialogFixture.h"

#include "support/AllocationFailure.h"

#include <platform/PropertyFrame.h>
#include <platform/Surface.h>

#include <string>
#include <vector>

namespace kel::test {
namespace {

using namespace kel::res;

// A copy of a column record's fields that compares by value and stays valid after the list frees
// the record.
struct Desc {
  short id;
  short width;
  std::string heading;
  bool operator==(const Desc&) const = default;
};

void PrintTo(const Desc& d, std::ostream* os) { *os << "{" << d.id << ", " << d.width << ", \"" << d.heading << "\"}"; }

// GetNext returns the record at pos and moves pos on, to null after the last one, which ends the
// loop. An empty list gives an empty vector.
std::vector<Desc> Descs(const CDescList& list) {
  std::vector<Desc> out;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    const CColumnDesc* d = list.GetNext(pos);
    out.push_back(Desc{d->m_nId, d->m_nWidth, d->m_strHeading.GetString()});
  }
  return out;
}

// Ids and headings count from 0 whatever the list already holds, so it is meant for an empty list:
// n = 2 with "h" gives {0, "h0"} and {1, "h1"}. The list takes over the records, and the tests
// never delete them.
void AddRecords(CDescList& list, int n, const char* prefix) {
  for (int i = 0; i < n; ++i) {
    auto* d = new CColumnDesc(static_cast<short>(i));
    d->m_strHeading = (prefix + std::to_string(i)).c_str();
    list.AddTail(d);
  }
}

// Holds one control for the length of a test and runs the page over it in a property frame. The
// tests set the control's members directly, call RunPage with the steps to play, and look at the
// control afterwards. m_page is set only while RunPage runs, so the helpers that use it belong
// inside the steps.
class PropPageTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The page and the dialogs it opens find their templates by id, so these have to be registered
    // before a page is made.
    RegisterDialogTemplate(nullptr, IDD_PROPPAGE_KELGRID, &PropPageTemplate());
    RegisterDialogTemplate(nullptr, IDD_COLUMNHEADING, &ColumnHeadingTemplate());
    RegisterDialogTemplate(nullptr, IDD_ROWHEADING, &RowHeadingTemplate());
    RegisterDialogTemplate(nullptr, IDD_DROPLISTDATA, &DropListDataTemplate());
    m_ctrl = new CKelGridCtrl;
    // The fixture's own reference, given back in TearDown. It keeps the control alive after the
    // frame has closed, when the tests read its members.
    m_ctrl->ExternalAddRef();
    ASSERT_EQ(m_ctrl->InitNew(), S_OK);
    // Emptied after InitNew so that a test knows the lists' exact content. The counts stay at
    // InitNew's 5 rows and 5 columns, which several tests rely on.
    m_ctrl->ClearColumnList();
    m_ctrl->ClearRowList();
  }
  void TearDown() override {
    m_ctrl->ExternalRelease();
    UnregisterDialogTemplates(nullptr);
    DialogTest::TearDown();
  }

  // The frame with the page over m_ctrl, the script running in its loop.
  INT_PTR RunPage(std::vector<std::function<void()>> steps) {
    // The interface obtained here carries a reference, which is released once the frame has
    // returned. m_page has to be set before the frame runs, because the steps reach the page's
    // fields through it, and is cleared before the release so that it never points to a page that
    // is gone.
    auto* page = new CKelGridPropPage;
    void* p = nullptr;
    EXPECT_EQ(page->ExternalQueryInterface(IID_IPropertyPage, &p), S_OK);
    auto* pageInterface = static_cast<IPropertyPage*>(p);
    m_page = page;
    Script(std::move(steps));
    // With FALSE the control adds no reference for the caller, so there is nothing to release for
    // this pointer.
    IUnknown* objects[] = {m_ctrl->GetIDispatch(FALSE)};
    const INT_PTR result = RunPropertyFrame(m_parent, nullptr, 1, objects, 1, &pageInterface);
    m_page = nullptr;
    pageInterface->Release();
    // A step that never ran would leave its checks undone without a word, so it counts as a
    // failure.
    EXPECT_TRUE(ScriptDone());
    return result;
  }

  HWND PageItem(int id) const { return ::GetDlgItem(m_page->GetSafeHwnd(), id); }
  std::string Field(int id) const { return Text(PageItem(id)); }
  // A click in the centre of item id of the active window or its page.
  void Click(int id) {
    // The active window is either the frame or a dialog or box over it. With the frame active, an
    // item of the page comes first (IDC_PPG_COLS) and otherwise one of the frame's own
    // (ID_APPLY_NOW). With a heading dialog active, IDOK is that dialog's button.
    HWND active = ::GetActiveWindow();
    ClickCentre(active == ::GetParent(m_page->GetSafeHwnd()) && PageItem(id) ? PageItem(id) : ::GetDlgItem(active, id));
  }
  // The click gives the field the focus, and selecting the whole text makes the typing replace the
  // old value instead of adding to it.
  void TypeInto(int id, const char* text) {
    Click(id);
    ::SendMessage(PageItem(id), EM_SETSEL, 0, -1);
    m_headless->Type(text);
  }

  CKelGridCtrl* m_ctrl = nullptr;
  CKelGridPropPage* m_page = nullptr;
};

// The column list is shorter than its count and the row list longer, so one opening shows both
// directions: 5 records grow to 7 and 5 shrink to 3.
TEST_F(PropPageTest, OpeningFillsTheFieldsAndSizesBothListsToTheCounts) {
  m_ctrl->m_numCols = 7;
  m_ctrl->m_numRows = 3;
  m_ctrl->m_fixedColHeight = 32;
  AddRecords(m_ctrl->m_columnList, 5, "c");
  AddRecords(m_ctrl->m_rowList, 5, "r");
  std::vector<std::string> fields;
  EXPECT_EQ(RunPage({[&] {
              for (int id : {IDC_PPG_ROWS, IDC_PPG_COLS, IDC_PPG_FIXED_HEIGHT}) fields.push_back(Field(id));
              fields.push_back(::IsDlgButtonChecked(m_page->GetSafeHwnd(), IDC_PPG_FIXED_COLUMN) ? "fixed" : "");
              EXPECT_EQ(m_page->m_lControlAddress, m_ctrl->GetAddress());
              EXPECT_EQ(FocusId(), IDC_PPG_COLUMN_HEADINGS);
              // Cancelling the frame does not undo the sizing: the lists are compared after this
              // and still have the new lengths.
              Press("Escape");
            }}),
            IDCANCEL);
  EXPECT_EQ(fields, (std::vector<std::string>{"3", "7", "32", "fixed"}));
  // The two appended records take their position as id, 5 and 6, with width 67 and no heading. The
  // five that were there keep their headings.
  EXPECT_EQ(Descs(m_ctrl->m_columnList),
            (std::vector<Desc>{
                {0, 67, "c0"}, {1, 67, "c1"}, {2, 67, "c2"}, {3, 67, "c3"}, {4, 67, "c4"}, {5, 67, ""}, {6, 67, ""}}));
  EXPECT_EQ(Descs(m_ctrl->m_rowList), (std::vector<Desc>{{0, 67, "r0"}, {1, 67, "r1"}, {2, 67, "r2"}}));
}

TEST_F(PropPageTest, ResizeDescListAppendsNumberedRecordsAndFreesFromTheTail) {
  CDescList list;
  AddRecords(list, 2, "h");
  CKelGridPropPage::ResizeDescList(list, 4);
  EXPECT_EQ(Descs(list), (std::vector<Desc>{{0, 67, "h0"}, {1, 67, "h1"}, {2, 67, ""}, {3, 67, ""}}));
  CKelGridPropPage::ResizeDescList(list, 1);
  EXPECT_EQ(Descs(list), (std::vector<Desc>{{0, 67, "h0"}}));
  // A negative count empties the list, just as zero would be expected to leave no records.
  CKelGridPropPage::ResizeDescList(list, -3);
  EXPECT_TRUE(list.IsEmpty());
}

TEST_F(PropPageTest, ATypedCountReachesTheControlOnlyWhenAppliedAndLeavesTheListAlone) {
  AddRecords(m_ctrl->m_columnList, 5, "c");
  short beforeApply = 0;
  INT_PTR listBeforeApply = 0;
  EXPECT_EQ(RunPage({[&] {
                       // Cleared first, so that the flag found set at the end can only come from
                       // the apply.
                       m_ctrl->SetModifiedFlag(FALSE);
                       TypeInto(IDC_PPG_COLS, "9");
                     },
                     [&] {
                       // Read in a step of its own, after the typing has been handled and before
                       // the click on Apply.
                       beforeApply = m_ctrl->m_numCols;
                       listBeforeApply = m_ctrl->m_columnList.GetCount();
                       Click(ID_APPLY_NOW);
                     },
                     [&] { Press("Escape"); }}),
            IDCANCEL);
  EXPECT_EQ(beforeApply, 5);
  EXPECT_EQ(listBeforeApply, 5);
  EXPECT_EQ(m_ctrl->m_numCols, 9);
  EXPECT_EQ(m_ctrl->m_grid.GetNumCols(), 9);
  // The list is fitted to the count when the page opens, not when a count is applied, so it stays
  // at 5 records beside 9 columns.
  EXPECT_EQ(m_ctrl->m_columnList.GetCount(), 5);
  EXPECT_TRUE(m_ctrl->IsModified());
}

// Apply failing at each of its allocations in turn: the counts the control
// holds are the old or the new ones and match its grid, a failure says so
// in a box, and the page stays open.
TEST_F(PropPageTest, ApplyFailingAtEachAllocationLeavesOldOrNewCountsAndSaysSo) {
  int failures = 0;
  // Round n makes the nth allocation of the apply fail. The loop ends with the first round in
  // which the apply finishes without getting as far as allocation n.
  for (std::size_t n = 1;; ++n) {
    bool failed = false;
    bool reported = false;
    bool stillOpen = false;
    RunPage({[&] {
               TypeInto(IDC_PPG_COLS, "9");
               TypeInto(IDC_PPG_ROWS, "7");
             },
             [&] {
               // The check below wants exactly one box, so boxes from earlier rounds must not be
               // counted.
               s_boxes.clear();
               // The button's notification, as a click on it sends it (the
               // failures are for the command, not the synthetic input).
               HWND frame = ::GetParent(m_page->GetSafeHwnd());
               HWND apply = ::GetDlgItem(frame, ID_APPLY_NOW);
               // Turns the failing off even if the scope is left early, so that it cannot reach
               // into later steps.
               kel::test::StopFailingAtScopeEnd stop;
               kel::test::FailAllocationAt(n);
               ::SendMessage(frame, WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), reinterpret_cast<LPARAM>(apply));
               kel::test::StopFailingAllocations();
               failed = kel::test::AllocationFailed();
             },
             [&] {
               reported = s_boxes.size() == 1 && s_boxes[0].text == "Out of memory.";
               // Return is pressed only with the box up. Without one it would go to the frame and
               // press OK, closing the page that has to be found open.
               if (reported) Press("Return");
             },
             [&] {
               stillOpen = ::IsWindowVisible(m_page->GetSafeHwnd());
               Press("Escape");
             }});
    const short cols = m_ctrl->m_numCols, rows = m_ctrl->m_numRows;
    // The two counts are judged separately: 9 columns with 5 rows is a valid outcome of a failure
    // between them. What may not happen is a count that differs from its grid.
    EXPECT_TRUE(cols == 5 || cols == 9) << "allocation " << n << ": " << cols;
    EXPECT_TRUE(rows == 5 || rows == 7) << "allocation " << n << ": " << rows;
    EXPECT_EQ(m_ctrl->m_grid.GetNumCols(), cols) << "allocation " << n;
    EXPECT_EQ(m_ctrl->m_grid.GetNumRows(), rows) << "allocation " << n;
    EXPECT_TRUE(stillOpen) << "allocation " << n;
    if (!failed) {
      EXPECT_EQ(cols, 9);
      EXPECT_EQ(rows, 7);
      break;
    }
    ++failures;
    // A failure that left a count unapplied was reported.
    if (cols != 9 || rows != 7) {
      EXPECT_TRUE(reported) << "allocation " << n;
    }
    // Puts the counts back to 5 and 5, so that the next round again has old values to tell from
    // the new ones.
    ASSERT_EQ(m_ctrl->InitNew(), S_OK);
  }
  // Guards the loop itself: if failures stopped reaching the apply, the first round would pass and
  // end the test at once.
  EXPECT_GT(failures, 10);
}

TEST_F(PropPageTest, OkWritesTheCheckBoxAndADigitsOnlyHeight) {
  EXPECT_EQ(RunPage({[&] {
                       Click(IDC_PPG_FIXED_COLUMN);
                       // The field drops the letter as it is typed, so no message is needed when
                       // OK reads the value.
                       TypeInto(IDC_PPG_FIXED_HEIGHT, "2a5");
                       EXPECT_EQ(Field(IDC_PPG_FIXED_HEIGHT), "25");
                     },
                     [&] { Press("Return"); }}),
            IDOK);
  EXPECT_FALSE(m_ctrl->m_colZeroIsFixed);
  EXPECT_EQ(m_ctrl->m_fixedColHeight, 25);
  EXPECT_EQ(m_ctrl->m_numRows, 5);
}

TEST_F(PropPageTest, ANonNumericRowCountIsRefusedAndTheControlKeepsItsValues) {
  bool stillOpen = false;
  EXPECT_EQ(RunPage({[&] {
                       m_ctrl->SetModifiedFlag(FALSE);
                       TypeInto(IDC_PPG_ROWS, "x");
                       // A valid count typed beside the bad one. It must not reach the control
                       // alone, so the column count is expected to be 5 still.
                       TypeInto(IDC_PPG_COLS, "8");
                     },
                     [&] { Press("Return"); },
                     [&] {
                       ASSERT_EQ(s_boxes.size(), 1u);
                       EXPECT_EQ(s_boxes[0].text, "Please enter an integer.");
                       Press("Return");
                     },
                     [&] {
                       // Closing the box has to lead back to the field that was refused, ready for
                       // correction.
                       stillOpen = ::IsWindowVisible(m_page->GetSafeHwnd()) && FocusId() == IDC_PPG_ROWS;
                       Press("Escape");
                     }}),
            IDCANCEL);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(m_ctrl->m_numRows, 5);
  EXPECT_EQ(m_ctrl->m_numCols, 5);
  EXPECT_FALSE(m_ctrl->IsModified());
}

// A number the field takes but the control refuses (a count beyond its
// 16 bits) is reported like a non-number: the frame stays open with the
// focus in the field, and the control keeps its value.
struct RefusedCase {
  const char* name;
  int field;
  // Expected unchanged in the field after the refusal, so that the user can correct it.
  const char* typed;
  int button;  // IDOK by Return, or Apply
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class PropPageRefusedTest : public PropPageTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PropPageRefusedTest, AValueTheControlRefusesKeepsTheFrameOpenWithTheFocusInTheField) {
  const RefusedCase& c = GetParam();
  bool stillOpen = false;
  std::string fieldAfter;
  int countsWhileOpen = 0;
  EXPECT_EQ(RunPage({[&] {
                       m_ctrl->SetModifiedFlag(FALSE);
                       // A valid height that waits behind the refused count. It has to arrive once
                       // the count is corrected.
                       TypeInto(IDC_PPG_FIXED_HEIGHT, "40");
                       TypeInto(c.field, c.typed);
                     },
                     [&] {
                       if (c.button == IDOK)
                         Press("Return");
                       else
                         Click(c.button);
                     },
                     [&] {
                       ASSERT_EQ(s_boxes.size(), 1u);
                       EXPECT_EQ(s_boxes[0].text, "Out of present range.");
                       Press("Return");
                     },
                     [&] {
                       stillOpen = ::IsWindowVisible(m_page->GetSafeHwnd()) && FocusId() == c.field;
                       fieldAfter = Field(c.field);
                       // Both counts in one number: 5 rows and 5 columns give 505, so a change to
                       // either one shows.
                       countsWhileOpen = m_ctrl->m_numRows * 100 + m_ctrl->m_numCols;
                       // Replaces the refused text with a value the control takes. The Return in
                       // the next step then closes the frame with IDOK.
                       TypeInto(c.field, "7");
                     },
                     [&] { Press("Return"); }}),
            IDOK);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(fieldAfter, c.typed);
  EXPECT_EQ(countsWhileOpen, 505);
  // Corrected, the value goes through, and so does what waited behind it.
  EXPECT_EQ(c.field == IDC_PPG_ROWS ? m_ctrl->m_numRows : m_ctrl->m_numCols, 7);
  EXPECT_EQ(m_ctrl->m_fixedColHeight, 40);
}

// A signed 16-bit count runs from -32768 to 32767, so 40000 lies above it and -40000 below. Apply
// is tried as well as OK because both must keep the frame open.
INSTANTIATE_TEST_SUITE_P(Fields, PropPageRefusedTest,
                         ::testing::Values(RefusedCase{"ColsOnOk", IDC_PPG_COLS, "40000", IDOK},
                                           RefusedCase{"ColsOnApply", IDC_PPG_COLS, "40000", ID_APPLY_NOW},
                                           RefusedCase{"RowsOnOk", IDC_PPG_ROWS, "-40000", IDOK}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(PropPageTest, ColumnHeadingsOpensTheDialogOnTheControlsColumnsAndOkMarksTheControl) {
  // With no columns at all the dialog still opens, and its item 203 shows "0".
  m_ctrl->m_numCols = 0;
  std::string caption, shownColumn;
  EXPECT_EQ(RunPage({[&] {
                       m_ctrl->SetModifiedFlag(FALSE);
                       Click(IDC_PPG_COLUMN_HEADINGS);
                     },
                     [&] {
                       caption = Text(::GetActiveWindow());
                       shownColumn = Text(::GetDlgItem(::GetActiveWindow(), 203));
                       // The heading dialog is the active window here, so this presses its OK and
                       // not the frame's.
                       Click(IDOK);
                     },
                     [&] { Press("Escape"); }}),
            IDCANCEL);
  EXPECT_EQ(caption, "Set Column Heading");
  EXPECT_EQ(shownColumn, "0");
  // The frame itself was cancelled, so the mark comes from the heading dialog's OK alone.
  EXPECT_TRUE(m_ctrl->IsModified()) << "OK marks the control even with nothing changed";
}

TEST_F(PropPageTest, RowHeadingsWritesIntoTheControlsRowsAndCancelLeavesItUnmarked) {
  m_ctrl->m_numRows = 3;
  EXPECT_EQ(RunPage({[&] {
                       m_ctrl->SetModifiedFlag(FALSE);
                       Click(IDC_PPG_ROW_HEADINGS);
                     },
                     [&] {
                       // The dialog moves the focus to the heading field after this delay, and the
                       // typing goes wherever the focus is.
                       m_headless->Advance(CRowHeadingDlg::kFocusDelayMs);
                       HWND heading = ::GetDlgItem(::GetActiveWindow(), IDC_ROW_HEADING);
                       ::SendMessage(heading, EM_SETSEL, 0, -1);
                       m_headless->Type("Employer");
                       // Moving on saves the row being left, so the heading is in the control's
                       // list before Cancel is clicked.
                       Click(IDC_ROW_NEXT);
                     },
                     [&] { Click(IDCANCEL); }, [&] { Press("Escape"); }}),
            IDCANCEL);
  // The list has changed, yet the control is not marked, because the heading dialog did not end
  // with OK.
  EXPECT_FALSE(m_ctrl->IsModified());
  // The list was empty before. The page made its three records on opening, from the row count of
  // 3.
  ASSERT_EQ(m_ctrl->m_rowList.GetCount(), 3);
  EXPECT_EQ(m_ctrl->m_rowList.GetRecordAt(0)->m_strHeading, "Employer");
}

TEST_F(PropPageTest, LooksAsDesigned) {
  m_ctrl->m_numRows = 6;
  m_ctrl->m_fixedColHeight = 32;
  Surface shot;
  RunPage({[&] {
    const Surface* presented = m_headless->Presented(::GetActiveWindow());
    ASSERT_NE(presented, nullptr);
    // Copied, because the window whose surface this is goes away with the Escape that follows.
    shot = *presented;
    Press("Escape");
  }});
  EXPECT_TRUE(MatchesGolden(shot, "designtime_property_page"));
}

}  // namespace
}  // namespace kel::test
