// The drop list data dialog run modally through the real input path: the
// built-in lists filling the field, typed items, the button marked at
// opening, the focus timer on the virtual clock, and its look.
#include "designtime/DropListDataDlg.h"

#include "designtime/BuiltInLists.h"
#include "designtime/ItemsText.h"

#include "ColumnDialogsFixture.h"

#include <string>
#include <vector>

namespace kel::test {
namespace {

using res::IDC_DROPLIST_ITEMS;
using res::IDC_DROPLIST_STATES;

// A script handed to Script runs while DoModal is in progress, so it is set up first, and what it
// sees goes into locals that outlive the dialog and are compared after DoModal returns.
class DropListDataDlgTest : public ColumnDialogsTest {
 protected:
  void Prepare(CDropListDataDlg& dlg) { dlg.m_pParentWnd = CWnd::FromHandle(m_parent); }
  // Gathers the ids of all marked buttons, in the order of BuiltInLists, so that a second mark
  // left in the group shows up as a longer vector. With nothing marked the result is empty.
  std::vector<int> CheckedButtons() const {
    std::vector<int> checked;
    for (const BuiltInList& list : BuiltInLists())
      if (Checked(list.nButtonId)) checked.push_back(list.nButtonId);
    return checked;
  }
};

TEST_F(DropListDataDlgTest, EachButtonReplacesTheFieldByItsListAndOkReturnsIt) {
  CDropListDataDlg dlg;
  Prepare(dlg);
  // Text that belongs to no list, so the first comparison below also proves that a click replaces
  // the field instead of adding to it.
  dlg.SetItemsText("typed by hand\r\n");
  std::vector<std::string> shown;
  std::vector<std::vector<int>> checked;
  Script({[&] {
    for (const BuiltInList& list : BuiltInLists()) {
      Click(list.nButtonId);
      shown.push_back(Field(IDC_DROPLIST_ITEMS));
      checked.push_back(CheckedButtons());
    }
    // The loop ends on whichever list stands last. This click makes the returned text independent
    // of that order.
    Click(IDC_DROPLIST_STATES);
    Click(IDOK);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const auto lists = BuiltInLists();
  ASSERT_EQ(shown.size(), lists.size());
  for (std::size_t i = 0; i < lists.size(); ++i) {
    EXPECT_EQ(shown[i], JoinItems(lists[i].items).GetString()) << lists[i].caption;
    EXPECT_EQ(checked[i], std::vector<int>{lists[i].nButtonId}) << "one button of the group is marked";
  }
  const CString states = dlg.GetItemsText();
  // Eight characters are two whole lines, 2 + 2 for each. The twelve below start with a line end,
  // which proves that APO begins a line of its own, and they end with one after the last item.
  EXPECT_EQ(states.Left(8), "AL\r\nAK\r\n");
  EXPECT_EQ(states.Right(12), "\r\nAPO\r\nFPO\r\n");
  EXPECT_EQ(states, JoinItems(FindBuiltInList(IDC_DROPLIST_STATES)->items));
}

TEST_F(DropListDataDlgTest, TypedLinesAreTakenAsTypedAndEnterStaysInTheField) {
  CDropListDataDlg dlg;
  Prepare(dlg);
  bool stillOpen = false;
  Script({[&] {
    SettleFocus();
    ASSERT_EQ(FocusId(), IDC_DROPLIST_ITEMS);
    m_headless->Type("  Wages ");
    Press("Return");
    m_headless->Type("Tips");
    // Read before the click on OK, while a closed dialog can still be told from an open one.
    stillOpen = ::IsWindow(dlg.m_hWnd) && ::IsWindowVisible(dlg.m_hWnd);
    Click(IDOK);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(stillOpen) << "Return starts a new line, it does not press OK";
  // The spaces around the first line survive, and no line end is added after the last one.
  EXPECT_EQ(dlg.GetItemsText(), "  Wages \r\nTips");
}

// The button marked at opening comes from the first line of the text given,
// which a built-in list's first item may only be part of.
TEST_F(DropListDataDlgTest, TheButtonOfTheListTheItemsSeemToComeFromIsMarkedAtOpening) {
  struct Case {
    std::string text;
    int button;
  };
  std::vector<Case> cases;
  // The full text of a built-in list has to lead back to that list's own button.
  for (const BuiltInList& list : BuiltInLists()) cases.push_back({JoinItems(list.items).GetString(), list.nButtonId});
  // Matching minds the case, so "yes" finds nothing where "Yes" does. "Payroll, ALBANY" is taken
  // for the states because it contains their first item, "AL".
  cases.insert(cases.end(), {
                                {"Yes\r\n", res::IDC_DROPLIST_YES_OR_NO},
                                {"yes\r\n", -1},
                                {"Payroll, ALBANY\r\nOther\r\n", res::IDC_DROPLIST_STATES},
                                {"Due date\r\n", res::IDC_DROPLIST_BOX13_CODES},
                                {"first\r\nAL\r\n", -1},  // only the first line counts
                                {"Taxpayer", -1},         // no line end: nothing is tested
                                {"", -1},
                            });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 24));
    CDropListDataDlg dlg;
    Prepare(dlg);
    dlg.SetItemsText(c.text.c_str());
    // The choice is made by SetItemsText, before there is a window. The script then checks that
    // opening the dialog marks that same button.
    EXPECT_EQ(dlg.m_nPresetButton, c.button);
    std::vector<int> checked;
    std::string field;
    Script({[&] {
      checked = CheckedButtons();
      field = Field(IDC_DROPLIST_ITEMS);
      Press("Escape");
    }});
    dlg.DoModal();
    EXPECT_EQ(checked, c.button == -1 ? std::vector<int>{} : std::vector<int>{c.button});
    EXPECT_EQ(field, c.text);
  }
}

TEST_F(DropListDataDlgTest, FocusReachesTheItemsField100msAfterOpeningOnce) {
  CDropListDataDlg dlg;
  Prepare(dlg);
  std::vector<int> focus;
  bool timerLeft = true;
  Script({[&] {
    focus.push_back(FocusId());
    // 99 ms and then 1 ms put a reading on either side of the 100 ms limit.
    m_headless->Advance(99);
    focus.push_back(FocusId());
    m_headless->Advance(1);
    focus.push_back(FocusId());
    // KillTimer succeeds only for a timer that still exists, so its result tells whether the timer
    // is left over. The focus readings cannot tell, as the field has the focus from the start.
    timerLeft = ::KillTimer(dlg.m_hWnd, CDropListDataDlg::kFocusTimer) != FALSE;
    Click(IDCANCEL);
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(CDropListDataDlg::kFocusTimer, 3422u);
  // The radio buttons are no tab stops: the dialog manager starts at the field.
  EXPECT_EQ(focus, (std::vector<int>{IDC_DROPLIST_ITEMS, IDC_DROPLIST_ITEMS, IDC_DROPLIST_ITEMS}));
  EXPECT_FALSE(timerLeft) << "the timer kills itself";
}

TEST_F(DropListDataDlgTest, LooksAsDesignedCentredOnItsOwner) {
  CDropListDataDlg dlg;
  Prepare(dlg);
  dlg.SetItemsText(JoinItems(FindBuiltInList(res::IDC_DROPLIST_DIVIDENDS)->items));
  Surface shot;
  RECT dialogRect{}, ownerRect{};
  Script({[&] {
    SettleFocus();
    ::GetWindowRect(dlg.m_hWnd, &dialogRect);
    ::GetWindowRect(m_parent, &ownerRect);
    Capture(dlg.m_hWnd, shot);
    Press("Escape");
  }});
  dlg.DoModal();
  // Halving whole pixels rounds, so the two centres may differ by one.
  EXPECT_NEAR((dialogRect.left + dialogRect.right) / 2, (ownerRect.left + ownerRect.right) / 2, 1);
  EXPECT_NEAR((dialogRect.top + dialogRect.bottom) / 2, (ownerRect.top + ownerRect.bottom) / 2, 1);
  EXPECT_TRUE(MatchesGolden(shot, "designtime_drop_list_data"));
}

}  // namespace
}  // namespace kel::test
