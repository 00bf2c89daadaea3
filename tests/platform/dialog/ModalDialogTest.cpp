// Modal dialogs through the nested loop and the real input path: how they
// end, the owner's state, Tab order, arrows in a group, the default button
// and where the focus starts.
#include "DialogFixture.h"

namespace kel::test {
namespace {

// Two fields, OK (the default) and Cancel, listed in an order that differs
// from their places on the screen, with items Tab must pass over.
DLGTEMPLATE FieldsTemplate() {
  // Listed order gives the Tab order 101, OK, 102, Cancel. Going by height on the screen, Cancel
  // at y 24 would come before field 102 at y 60, so a walk by position would show. Button 103 is
  // disabled and field 104 lacks WS_VISIBLE, so neither may take the focus.
  return ModalTemplate("Fields", 200, 90,
                       {
                           {WC_STATIC, "Name:", IDC_STATIC, 7, 9, 30, 8, kVisible | SS_LEFT},
                           {WC_EDIT, "", 101, 40, 7, 80, 14, kEdit},
                           {WC_BUTTON, "OK", IDOK, 143, 7, 50, 14, kDefPush},
                           {WC_EDIT, "", 102, 40, 60, 80, 14, kEdit},
                           {WC_BUTTON, "Off", 103, 143, 44, 50, 14, kPush | WS_DISABLED},
                           {WC_EDIT, "", 104, 40, 44, 80, 14, WS_BORDER | WS_TABSTOP},  // not visible
                           {WC_BUTTON, "Cancel", IDCANCEL, 143, 24, 50, 14, kPush},
                       });
}

// A dialog over a template held by the test, which keeps it in a local until DoModal has returned.
// The optional m_onInit hook lets a test change the dialog before its first wait.
class FieldsDlg : public CDialog {
 public:
  explicit FieldsDlg(const DLGTEMPLATE* t, CWnd* pParent) { InitModalIndirect(t, pParent); }
  std::function<void(FieldsDlg&)> m_onInit;
  BOOL OnInitDialog() override {
    // The base class goes first, so the hook finds the dialog already initialised. Returning TRUE
    // leaves the starting focus to the dialog manager, which puts it on the first tab stop.
    CDialog::OnInitDialog();
    if (m_onInit) m_onInit(*this);
    return TRUE;
  }
};

struct EndCase {
  const char* how;
  INT_PTR result;
};

class ModalEndTest : public DialogTest, public ::testing::WithParamInterface<EndCase> {};

// The one scripted step looks at the owner while the nested loop runs, then ends the dialog.
// Afterwards the owner must be enabled and active again, and the CDialog must no longer hold a
// window handle.
TEST_P(ModalEndTest, NestedLoopReturnsTheButtonAndGivesTheOwnerBack) {
  const DLGTEMPLATE t = FieldsTemplate();
  FieldsDlg dlg(&t, CWnd::FromHandle(m_parent));
  bool ownerDisabledMeanwhile = false;
  const std::string how = GetParam().how;
  Script({[&] {
    ownerDisabledMeanwhile = !::IsWindowEnabled(m_parent);
    EXPECT_EQ(::GetActiveWindow(), dlg.m_hWnd);
    // "close" is not a key name: it asks for the window to be closed through InputClose, and must
    // give the same IDCANCEL as Escape.
    if (how == "close")
      InputClose(dlg.m_hWnd);
    else
      Press(how);
  }});
  EXPECT_EQ(dlg.DoModal(), GetParam().result);
  EXPECT_TRUE(ScriptDone());
  EXPECT_TRUE(ownerDisabledMeanwhile);
  EXPECT_TRUE(::IsWindowEnabled(m_parent));
  EXPECT_EQ(::GetActiveWindow(), m_parent);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Keys, ModalEndTest,
                         ::testing::Values(EndCase{"Return", IDOK}, EndCase{"Escape", IDCANCEL},
                                           EndCase{"close", IDCANCEL}));

TEST_F(DialogTest, TabFollowsTheTemplateOverVisibleEnabledTabStops) {
  const DLGTEMPLATE t = FieldsTemplate();
  FieldsDlg dlg(&t, CWnd::FromHandle(m_parent));
  std::vector<int> forward, backward;
  Script({[&] {
            // The starting focus is recorded before the first Tab, so four presses give five
            // entries and the last one shows the wrap back to 101. The backward walk then starts
            // from 101, and its first entry is already Cancel.
            forward.push_back(FocusId());
            for (int i = 0; i < 4; ++i) {
              Press("Tab");
              forward.push_back(FocusId());
            }
            for (int i = 0; i < 4; ++i) {
              Press("shift+Tab");
              backward.push_back(FocusId());
            }
          },
          Keys("Escape")});
  dlg.DoModal();
  EXPECT_EQ(forward, (std::vector<int>{101, IDOK, 102, IDCANCEL, 101}));
  EXPECT_EQ(backward, (std::vector<int>{IDCANCEL, 102, IDOK, 101}));
}

TEST_F(DialogTest, EnterPressesTheFocusedPushButtonWhichShowsAsTheDefault) {
  const DLGTEMPLATE t = FieldsTemplate();
  FieldsDlg dlg(&t, CWnd::FromHandle(m_parent));
  // The button type is a number in the low style bits, not a set of flags, so the masked value is
  // compared as a whole.
  auto isDefault = [&](int id) {
    return (::GetWindowLongPtr(::GetDlgItem(dlg.m_hWnd, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  };
  bool okDefaultInField = false, cancelDefaultOnIt = false, okPlainThen = false, okBackAfter = false;
  Script({[&] {
    okDefaultInField = isDefault(IDOK);
    // GotoDlgCtrl needs the dialog's window, so the moves are made inside the step. On Cancel the
    // default look must leave OK, and in a field it must return to OK.
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDCANCEL));
    cancelDefaultOnIt = isDefault(IDCANCEL);
    okPlainThen = !isDefault(IDOK);
    dlg.GotoDlgCtrl(dlg.GetDlgItem(102));
    okBackAfter = isDefault(IDOK) && !isDefault(IDCANCEL);
    // The focus goes back to Cancel before Return. From field 102 the same key would press OK, and
    // DoModal would return IDOK.
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDCANCEL));
    Press("Return");
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(okDefaultInField);
  EXPECT_TRUE(cancelDefaultOnIt);
  EXPECT_TRUE(okPlainThen);
  EXPECT_TRUE(okBackAfter);
}

TEST_F(DialogTest, EnterWithADisabledDefaultButtonBeepsAndKeepsTheDialog) {
  const DLGTEMPLATE t = FieldsTemplate();
  FieldsDlg dlg(&t, CWnd::FromHandle(m_parent));
  // The default is set from the hook because SetDefID needs an existing window. Button 103 is the
  // disabled one, so Return has nothing it may press.
  dlg.m_onInit = [](FieldsDlg& d) { d.SetDefID(103); };
  bool stillOpen = false;
  int beeps = 0;
  Script({[&] {
            // The variable first holds the count before Return and then becomes the difference, so
            // beeps made earlier do not matter: from 2 before to 3 after gives 1.
            beeps = m_headless->Beeps();
            Press("Return");
            stillOpen = ::IsWindowVisible(dlg.m_hWnd);
            beeps = m_headless->Beeps() - beeps;
          },
          Keys("Escape")});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(beeps, 1);
}

// Three radio buttons of one group (the first starts it), then a field that
// starts the next group.
DLGTEMPLATE RadioTemplate() {
  // Only the first radio button is a tab stop. WS_GROUP on field 204 ends the radio group, so the
  // arrows must wrap among 201 to 203.
  return ModalTemplate("Radios", 150, 80,
                       {
                           {WC_BUTTON, "One", 201, 7, 7, 60, 10, kVisible | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
                           {WC_BUTTON, "Two", 202, 7, 20, 60, 10, kVisible | BS_AUTORADIOBUTTON},
                           {WC_BUTTON, "Three", 203, 7, 33, 60, 10, kVisible | BS_AUTORADIOBUTTON},
                           {WC_EDIT, "", 204, 7, 50, 60, 14, kEdit | WS_GROUP},
                           {WC_BUTTON, "OK", IDOK, 90, 7, 50, 14, kDefPush | WS_GROUP},
                       });
}

// Records each radio click in order and exchanges the chosen button as an index counted from 201,
// so 0 stands for 201 and 2 for 203.
class RadioDlg : public CDialog {
 public:
  explicit RadioDlg(const DLGTEMPLATE* t, CWnd* pParent) { InitModalIndirect(t, pParent); }
  int m_nChoice = 0;
  std::vector<int> m_clicked;
  void DoDataExchange(CDataExchange* pDX) override { DDX_Radio(pDX, 201, m_nChoice); }
  const MessageMap* GetMessageMap() const override {
    // The map is a static local because the caller gets a pointer to it. It names CDialog as the
    // base, and one entry sends clicks from 201 to 203 to OnRadio with the button's ID.
    static const MessageMap map =
        MessageMap::Of<RadioDlg, CDialog>(OnControlRange(BN_CLICKED, 201, 203, &RadioDlg::OnRadio));
    return &map;
  }
  void OnRadio(UINT nID) { m_clicked.push_back(static_cast<int>(nID)); }
};

// From 201 three Downs give 202, 203 and, by wrapping, 201. Up wraps back to 203, and Right acts
// like Down and wraps to 201. Every arrow also clicks the button it reaches, so m_clicked equals
// the focus list without its starting entry.
TEST_F(DialogTest, ArrowsMoveAndCheckWithinTheRadioGroup) {
  const DLGTEMPLATE t = RadioTemplate();
  RadioDlg dlg(&t, CWnd::FromHandle(m_parent));
  std::vector<int> focus;
  Script({[&] {
    focus.push_back(FocusId());
    for (const char* key : {"Down", "Down", "Down", "Up", "Right"}) {
      Press(key);
      focus.push_back(FocusId());
    }
    Press("Return");
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(focus, (std::vector<int>{201, 202, 203, 201, 203, 201}));
  EXPECT_EQ(dlg.m_clicked, (std::vector<int>{202, 203, 201, 203, 201}));
  EXPECT_EQ(dlg.m_nChoice, 0) << "DDX_Radio reads the checked button's index";
}

// A plain dialog procedure: WM_INITDIALOG puts the focus on field 102 and
// answers with the value the test chooses.
INT_PTR FocusingProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  // For this message lParam is the value handed to DialogBoxIndirectParam, which lets the test
  // choose the answer.
  if (msg == WM_INITDIALOG) {
    ::SetFocus(::GetDlgItem(hDlg, 102));
    return lParam;
  }
  // Escape reaches the procedure as a command with IDCANCEL. Ending with 1 sets the return value
  // that the test expects in both rounds.
  if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    ::EndDialog(hDlg, 1);
    return TRUE;
  }
  return FALSE;
}

TEST_F(DialogTest, FocusStartsOnTheFirstTabStopUnlessInitDialogPlacedIt) {
  const DLGTEMPLATE t = FieldsTemplate();
  // TRUE asks the dialog manager to set the default focus, so 101 replaces the 102 chosen by the
  // procedure. FALSE keeps 102.
  for (LPARAM answer : {TRUE, FALSE}) {
    int focus = 0;
    Script({[&] {
      focus = FocusId();
      Press("Escape");
    }});
    EXPECT_EQ(::DialogBoxIndirectParam(nullptr, &t, m_parent, &FocusingProc, answer), 1);
    EXPECT_EQ(focus, answer ? 101 : 102) << "WM_INITDIALOG answered " << answer;
  }
}

TEST_F(DialogTest, TemplateWithAnUnknownClassFailsWithoutTouchingTheOwner) {
  DLGTEMPLATE t = FieldsTemplate();
  // The bad item comes last, after the valid ones. No script is set, as the loop must not start:
  // if it waited, RunNextStep would fail the test and end the dialog with -2 instead of -1.
  t.items.push_back({"NoSuchClass", "", 300, 0, 0, 10, 10, kVisible});
  FieldsDlg dlg(&t, CWnd::FromHandle(m_parent));
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_TRUE(::IsWindowEnabled(m_parent));
  EXPECT_EQ(dlg.m_hWnd, nullptr);
}

class ComboDlg : public CDialog {
 public:
  explicit ComboDlg(const DLGTEMPLATE* t, CWnd* pParent) { InitModalIndirect(t, pParent); }
  CString m_strState;
  BOOL OnInitDialog() override {
    // The list is filled before the base class runs, because CDialog::OnInitDialog makes the first
    // data exchange, which needs the items in place. Without CBS_SORT they keep this order, so
    // "AR" is the third.
    for (const char* item : {"AL", "AK", "AR", "AZ", "CA"})
      SendDlgItemMessage(601, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    return CDialog::OnInitDialog();
  }
  void DoDataExchange(CDataExchange* pDX) override { DDX_CBString(pDX, 601, m_strState); }
};

TEST_F(DialogTest, DropDownListOpensWithAltDownAndTakesAClickInsideADialog) {
  const DLGTEMPLATE t = ModalTemplate(
      "States", 160, 90,
      {
          {WC_COMBOBOX, "", 601, 7, 7, 80, 60, kVisible | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL},
          {WC_BUTTON, "OK", IDOK, 103, 7, 50, 14, kDefPush},
          {WC_BUTTON, "Cancel", IDCANCEL, 103, 24, 50, 14, kPush},
      });
  ComboDlg dlg(&t, CWnd::FromHandle(m_parent));
  HWND combo = nullptr;
  bool droppedByKey = false, closedByEscape = false, openAfterEscape = false, closedByClick = false;
  // The whole exchange runs in one step, since each key and click is handled before the call
  // returns and the list's state can be read straight after it.
  Script({[&] {
    combo = ::GetDlgItem(dlg.m_hWnd, 601);
    EXPECT_TRUE(::IsChild(combo, ::GetFocus())) << "the field of the first tab stop has the focus";
    Press("alt+Down");
    droppedByKey = ::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
    Press("Escape");  // closes the list, not the dialog
    closedByEscape = ::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) == 0;
    openAfterEscape = ::IsWindowVisible(dlg.m_hWnd) != FALSE;
    Press("alt+Down");
    // Both rectangles are in screen coordinates, as the mouse calls below expect. With an item
    // height of 13, the click lands 2 + 26 + 6 = 34 pixels below the field, in the middle of the
    // third item.
    RECT list{};
    ::SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
    const int itemHeight = static_cast<int>(::SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
    RECT field{};
    ::GetWindowRect(combo, &field);
    // The third item of the dropped list, below the field.
    const POINT at{(list.left + list.right) / 2, field.bottom + 2 + itemHeight * 2 + itemHeight / 2};
    m_headless->MouseMoveScreen(at);
    m_headless->MouseButtonScreen(at, MouseButton::Left, true);
    m_headless->MouseButtonScreen(at, MouseButton::Left, false);
    closedByClick = ::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) == 0;
    // With the list closed, Return presses OK again. The exchange made on OK then copies the
    // clicked text into m_strState.
    Press("Return");
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(droppedByKey);
  EXPECT_TRUE(closedByEscape);
  EXPECT_TRUE(openAfterEscape);
  EXPECT_TRUE(closedByClick);
  EXPECT_EQ(dlg.m_strState, "AR");
}

}  // namespace
}  // namespace kel::test
