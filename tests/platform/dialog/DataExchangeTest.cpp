// Data exchange: numbers read from fields, the messages and the focus when a
// field is refused, a failed range check keeping a modal dialog open, and
// the other field kinds.
#include "DialogFixture.h"

namespace kel::test {
namespace {

// OK is the default button, so Return in either field starts the exchange, and Escape stands for
// Cancel.
DLGTEMPLATE NumberTemplate() {
  return ModalTemplate("Numbers", 180, 70,
                       {
                           {WC_EDIT, "", 301, 40, 7, 60, 14, kEdit},
                           {WC_EDIT, "", 302, 40, 27, 60, 14, kEdit},
                           {WC_BUTTON, "OK", IDOK, 123, 7, 50, 14, kDefPush},
                           {WC_BUTTON, "Cancel", IDCANCEL, 123, 24, 50, 14, kPush},
                       });
}

// Field 301 is a number from 0 to 50 (as a column number is); field 302 a
// width read after it.
class NumberDlg : public CDialog {
 public:
  explicit NumberDlg(const DLGTEMPLATE* t, CWnd* pParent) { InitModalIndirect(t, pParent); }
  int m_nColumn = 3;
  short m_nWidth = 67;
  // Serves both directions, filling the fields when the dialog opens and reading them on OK. The
  // range check has to follow the DDX_Text of its own field, because a refusal goes to the field
  // exchanged last. A refusal throws out of this method, so a bad 301 leaves 302 unread.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 301, m_nColumn);
    DDV_MinMaxInt(pDX, m_nColumn, 0, 50);
    DDX_Text(pDX, 302, m_nWidth);
  }
};

TEST_F(DialogTest, FailedRangeCheckKeepsTheDialogOpenWithTheFocusInTheField) {
  const DLGTEMPLATE t = NumberTemplate();
  NumberDlg dlg(&t, CWnd::FromHandle(m_parent));
  HWND box = nullptr;
  bool openAfterBox = false;
  DWORD selection = 0;
  // The steps run in turn while a message loop waits: the first in the dialog's loop, the second
  // in that of the message box, the third in the dialog's again. What they see is kept in the
  // locals above and checked after DoModal returns.
  Script({[&] {
            ::SetDlgItemText(dlg.m_hWnd, 301, "51");
            ::SetDlgItemText(dlg.m_hWnd, 302, "90");
            // Starts the focus in the other field, so finding it in 301 later shows that the
            // refusal moved it.
            dlg.GotoDlgCtrl(dlg.GetDlgItem(302));
            Press("Return");  // the message box's loop waits now
          },
          [&] {
            box = ActiveMessageBox();
            Press("Return");  // closes the box; the dialog's loop goes on
          },
          [&] {
            // The owner of a modal message box is disabled while the box is up, so the dialog must
            // be enabled again as well as visible.
            openAfterBox = ::IsWindowVisible(dlg.m_hWnd) && ::IsWindowEnabled(dlg.m_hWnd);
            EXPECT_EQ(FocusId(), 301);
            selection = static_cast<DWORD>(::SendDlgItemMessage(dlg.m_hWnd, 301, EM_GETSEL, 0, 0));
            // The refused "51" is still selected, so the 7 replaces it and the second Return
            // passes the check.
            m_headless->Type("7");
            Press("Return");
          }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_NE(box, nullptr);
  EXPECT_TRUE(openAfterBox);
  EXPECT_EQ(selection, MAKELONG(0, 2)) << "the refused text is selected";
  ASSERT_EQ(s_boxes.size(), 1u);
  EXPECT_EQ(s_boxes[0].text, "Please enter an integer between 0 and 50.");
  EXPECT_EQ(s_boxes[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_EQ(dlg.m_nColumn, 7);
  EXPECT_EQ(dlg.m_nWidth, 90);
}

TEST_F(DialogTest, NonNumberIsRefusedAndTheExchangeStopsAtThatField) {
  const DLGTEMPLATE t = NumberTemplate();
  NumberDlg dlg(&t, CWnd::FromHandle(m_parent));
  Script({[&] {
            ::SetDlgItemText(dlg.m_hWnd, 301, "12");
            ::SetDlgItemText(dlg.m_hWnd, 302, "wide");
            Press("Return");
          },
          Keys("Return"),
          [&] {
            EXPECT_EQ(FocusId(), 302);
            Press("Escape");
          }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(s_boxes.size(), 1u);
  EXPECT_EQ(s_boxes[0].text, "Please enter an integer.");
  EXPECT_EQ(s_boxes[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
  // Members are written as each field is read, and Cancel does not take that back: the column is
  // 12 although the dialog was cancelled, while the width keeps its initial 67.
  EXPECT_EQ(dlg.m_nColumn, 12) << "fields before the refused one were read";
  EXPECT_EQ(dlg.m_nWidth, 67);
}

// Without a modal box: each refusal is only recorded.
class ExchangeTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Answers at once in place of a real box, so a refusal can be tested with no message loop
    // running.
    SetMessageBoxHandler(&Note);
    m_template = NumberTemplate();
    // A modeless dialog is not shown unless its style asks for it.
    m_template.style |= WS_VISIBLE;
    ASSERT_TRUE(m_dlg.CreateIndirect(&m_template, CWnd::FromHandle(m_parent)));
  }
  void TearDown() override {
    m_dlg.DestroyWindow();
    DialogTest::TearDown();
  }
  static int Note(HWND, LPCTSTR text, LPCTSTR, UINT type) {
    s_boxes.push_back(BoxSeen{text, type});
    return IDOK;
  }
  // Puts text in field 301 and reads it into a T.
  template <class T>
  bool Read(const char* text, T& value) {
    ::SetDlgItemText(m_dlg.m_hWnd, 301, text);
    // TRUE is the saving direction, from the field to the variable.
    CDataExchange dx(&m_dlg, TRUE);
    try {
      DDX_Text(&dx, 301, value);
    } catch (CUserException* e) {
      // The exception is thrown as a pointer, so whoever catches it has to free it with Delete.
      e->Delete();
      return false;
    }
    return true;
  }

  DLGTEMPLATE m_template;
  CDialog m_dlg;
};

struct NumberCase {
  const char* text;
  bool ok;
  // Compared only when ok is true; the zeros of refused cases mean nothing.
  long long value;
};

TEST_F(ExchangeTest, IntegerFieldsAcceptWholeNumbersInTheirTypesRange) {
  // Blanks around the number and a leading sign are accepted; blanks inside it, trailing letters,
  // a lone sign and hexadecimal are refused. 2147483647 is the largest int, so one more is refused
  // too.
  const NumberCase ints[] = {
      {"42", true, 42},         {"  -7 ", true, -7}, {"+5", true, 5}, {"", false, 0},
      {"4x", false, 0},         {"1 2", false, 0},   {"-", false, 0}, {"2147483647", true, 2147483647},
      {"2147483648", false, 0}, {"0x10", false, 0},
  };
  for (const NumberCase& c : ints) {
    // No text in the table yields -99, so finding it afterwards shows the variable was left alone.
    int value = -99;
    EXPECT_EQ(Read(c.text, value), c.ok) << "int from \"" << c.text << "\"";
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
    if (!c.ok) {
      EXPECT_EQ(value, -99) << "a refused field leaves the member: " << c.text;
    }
  }
  // The range comes from the variable's type: a short ends at 32767 and a BYTE at 255, and a UINT
  // takes no negative number.
  short s = 0;
  EXPECT_TRUE(Read("-32768", s));
  EXPECT_FALSE(Read("40000", s));
  BYTE b = 0;
  EXPECT_TRUE(Read("255", b));
  EXPECT_FALSE(Read("256", b));
  UINT u = 0;
  EXPECT_TRUE(Read("4294967295", u));
  EXPECT_FALSE(Read("-1", u));
  long l = 0;
  // Needs a 64-bit long, as the value is far below the 32-bit minimum.
  EXPECT_TRUE(Read("-9000000000", l));
  EXPECT_EQ(l, -9000000000L);
  ASSERT_GE(s_boxes.size(), 3u);
  // The last two boxes come from 256 into the BYTE and -1 into the UINT; the long was accepted and
  // added none.
  EXPECT_EQ(s_boxes[s_boxes.size() - 2].text, "Please enter an integer between 0 and 255.");
  EXPECT_EQ(s_boxes.back().text, "Please enter a positive integer.");
}

TEST_F(ExchangeTest, LoadingWritesFieldsAndRangeChecksOnlyWhenSaving) {
  // 77 lies outside the 0 to 50 checked below, yet it is written to the field and no box appears.
  int column = 77;
  short width = -3;
  CDataExchange load(&m_dlg, FALSE);
  DDX_Text(&load, 301, column);
  DDV_MinMaxInt(&load, column, 0, 50);
  DDX_Text(&load, 302, width);
  EXPECT_EQ(Text(::GetDlgItem(m_dlg.m_hWnd, 301)), "77");
  EXPECT_EQ(Text(::GetDlgItem(m_dlg.m_hWnd, 302)), "-3");
  EXPECT_TRUE(s_boxes.empty());
}

TEST_F(ExchangeTest, CheckBoxesRadioButtonsAndListsExchangeTheirState) {
  HWND hDlg = m_dlg.m_hWnd;
  auto make = [&](const char* cls, DWORD style, int id) {
    HWND h = ::CreateWindowEx(0, cls, "x", WS_CHILD | WS_VISIBLE | style, 0, 0, 60, 60, hDlg,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    return h;
  };
  make(WC_BUTTON, BS_AUTOCHECKBOX, 401);
  // WS_GROUP here opens the radio group and on 405 closes it. The exchange numbers the buttons
  // between them from 0, so 402, 403 and 404 are 0, 1 and 2.
  make(WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, 402);
  make(WC_BUTTON, BS_AUTORADIOBUTTON, 403);
  make(WC_BUTTON, BS_AUTORADIOBUTTON, 404);
  make(WC_EDIT, WS_GROUP, 405);
  HWND list = make(WC_LISTBOX, LBS_NOTIFY, 406);
  for (const char* item : {"Editable", "Checkbox", "Listbox"})
    ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));

  // Radio 2 stands for button 404, and the text selects the list's third row, index 2.
  int check = BST_CHECKED, radio = 2, index = 1;
  CString text = "Listbox";
  {
    CDataExchange load(&m_dlg, FALSE);
    DDX_Check(&load, 401, check);
    DDX_Radio(&load, 402, radio);
    DDX_LBString(&load, 406, text);
  }
  EXPECT_EQ(::IsDlgButtonChecked(hDlg, 401), BST_CHECKED);
  EXPECT_EQ(::IsDlgButtonChecked(hDlg, 404), BST_CHECKED);
  EXPECT_EQ(::IsDlgButtonChecked(hDlg, 402), BST_UNCHECKED);
  EXPECT_EQ(::SendMessage(list, LB_GETCURSEL, 0, 0), 2);

  ::CheckRadioButton(hDlg, 402, 404, 403);
  ::CheckDlgButton(hDlg, 401, BST_UNCHECKED);
  ::SendMessage(list, LB_SETCURSEL, 0, 0);
  {
    // The controls now differ from all four variables, so the values checked below can only come
    // from the controls: button 403 is radio 1, and row 0 is "Editable".
    CDataExchange save(&m_dlg, TRUE);
    DDX_Check(&save, 401, check);
    DDX_Radio(&save, 402, radio);
    DDX_LBString(&save, 406, text);
    DDX_LBIndex(&save, 406, index);
  }
  EXPECT_EQ(check, BST_UNCHECKED);
  EXPECT_EQ(radio, 1);
  EXPECT_EQ(text, "Editable");
  EXPECT_EQ(index, 0);
}

TEST_F(ExchangeTest, ControlIsSubclassedOnceAndMissingItemsAreReported) {
  CEdit edit;
  CDataExchange dx(&m_dlg, FALSE);
  DDX_Control(&dx, 302, edit);
  EXPECT_EQ(edit.m_hWnd, ::GetDlgItem(m_dlg.m_hWnd, 302));
  EXPECT_EQ(CWnd::FromHandlePermanent(edit.m_hWnd), &edit);
  DDX_Control(&dx, 302, edit);  // already bound: nothing happens
  int value = 0;
  // An id the dialog lacks is a mistake in the program, not in the input, so it has its own
  // exception type instead of the CUserException of a refused field.
  EXPECT_THROW(DDX_Text(&dx, 999, value), CNotSupportedException*);
  // The window lives until TearDown but edit ends with this test, so it has to be detached first.
  edit.UnsubclassWindow();
}

}  // namespace
}  // namespace kel::test
