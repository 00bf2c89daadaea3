// Who owns a modal dialog or box and what it gives back: the focus returns
// to the control that had it in the owner, however the dialog ended; a
// dialog without a parent belongs to the active window and opens at its
// template position relative to it, on the screen.
#include "DialogFixture.h"

namespace kel::test {
namespace {

// Two fields and OK (the default) / Cancel: the first tab stop is field 101,
// so a focus that comes back there instead of to 102 shows.
DLGTEMPLATE OwnerTemplate() {
  return ModalTemplate("Owner dialog", 200, 90,
                       {
                           {WC_EDIT, "", 101, 40, 7, 80, 14, kEdit},
                           {WC_EDIT, "", 102, 40, 27, 80, 14, kEdit},
                           {WC_BUTTON, "OK", IDOK, 143, 7, 50, 14, kDefPush},
                           {WC_BUTTON, "Cancel", IDCANCEL, 143, 24, 50, 14, kPush},
                       });
}

DLGTEMPLATE InnerTemplate() {
  DLGTEMPLATE t = ModalTemplate("Inner dialog", 120, 50,
                                {
                                    {WC_BUTTON, "OK", IDOK, 10, 30, 40, 14, kDefPush},
                                    {WC_BUTTON, "Cancel", IDCANCEL, 60, 30, 40, 14, kPush},
                                });
  t.x = 20;
  t.y = 10;
  return t;
}

class TemplateDlg : public CDialog {
 public:
  TemplateDlg(const DLGTEMPLATE* t, CWnd* pParent) { InitModalIndirect(t, pParent); }
  std::function<void(TemplateDlg&)> m_onInit;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (m_onInit) m_onInit(*this);
    return TRUE;
  }
};

struct InnerCase {
  const char* name;
  // Runs the inner dialog or box, no parent given; the script answers it
  // with `key`.
  std::function<void()> run;
  const char* key;
};

class ModalFocusTest : public DialogTest, public ::testing::WithParamInterface<InnerCase> {};

// "Select a column" over the column dialog, or the row dialog cancelled over
// the page: the key the user presses next goes to the field they were in,
// not to the first tab stop (whose Return would press OK).
TEST_P(ModalFocusTest, TheFocusGoesBackToTheControlThatHadIt) {
  const DLGTEMPLATE t = OwnerTemplate();
  TemplateDlg outer(&t, CWnd::FromHandle(m_parent));
  int focusAfter = 0;
  HWND innerOwner = nullptr, outerWindow = nullptr;
  Script({[&] {
            outerWindow = outer.m_hWnd;
            ::SetFocus(::GetDlgItem(outer.m_hWnd, 102));
            GetParam().run();
            focusAfter = ::GetDlgCtrlID(::GetFocus());
            Press("Escape");
          },
          [&] {
            innerOwner = ::GetWindow(::GetActiveWindow(), GW_OWNER);
            Press(GetParam().key);
          }});
  EXPECT_EQ(outer.DoModal(), IDCANCEL);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(innerOwner, outerWindow);
  EXPECT_EQ(focusAfter, 102);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ModalFocusTest,
    ::testing::Values(InnerCase{"DialogCancelled",
                                [] {
                                  const DLGTEMPLATE t = InnerTemplate();
                                  TemplateDlg(&t, nullptr).DoModal();
                                },
                                "Escape"},
                      InnerCase{"DialogConfirmed",
                                [] {
                                  const DLGTEMPLATE t = InnerTemplate();
                                  TemplateDlg(&t, nullptr).DoModal();
                                },
                                "Return"},
                      InnerCase{"MessageBox", [] { ::MessageBox(nullptr, "Select a column", "KelGrid", MB_OK); },
                                "Return"},
                      InnerCase{"AfxMessageBox", [] { AfxMessageBox("Select a column", MB_OK); }, "Return"}),
    [](const ::testing::TestParamInfo<InnerCase>& info) { return std::string(info.param.name); });

// A window that is not a dialog gets its focused child back too.
TEST_F(DialogTest, AFormGetsItsFocusedControlBackAfterABox) {
  HWND field = ::CreateWindowEx(0, OwnerClass(), "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 100, 20, m_parent,
                                reinterpret_cast<HMENU>(7), nullptr, nullptr);
  HWND other = ::CreateWindowEx(0, OwnerClass(), "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 40, 100, 20, m_parent,
                                reinterpret_cast<HMENU>(8), nullptr, nullptr);
  ::SetFocus(other);
  Script({Keys("Return")});
  EXPECT_EQ(::MessageBox(m_parent, "Saved", "KelGrid", MB_OK), IDOK);
  EXPECT_EQ(::GetFocus(), other);
  EXPECT_NE(::GetFocus(), field);
}

// The column dialog opened from the property frame without a parent: it
// belongs to the frame (the active window), not to the form beneath, and
// its template position counts from the frame's client area.
TEST_F(DialogTest, ADialogWithoutAParentBelongsToTheActiveWindowAndOpensBesideIt) {
  const DLGTEMPLATE t = OwnerTemplate();
  TemplateDlg frame(&t, CWnd::FromHandle(m_parent));
  HWND owner = nullptr, frameWindow = nullptr;
  RECT inner{}, frameClient{};
  Script({[&] {
            frameWindow = frame.m_hWnd;
            ::GetClientRect(frame.m_hWnd, &frameClient);
            ::ClientToScreen(frame.m_hWnd, reinterpret_cast<POINT*>(&frameClient));
            const DLGTEMPLATE it = InnerTemplate();
            TemplateDlg(&it, nullptr).DoModal();
            Press("Escape");
          },
          [&] {
            HWND active = ::GetActiveWindow();
            owner = ::GetWindow(active, GW_OWNER);
            ::GetWindowRect(active, &inner);
            Press("Escape");
          }});
  frame.DoModal();
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(owner, frameWindow);
  EXPECT_NE(owner, m_parent);
  // 20 and 10 dialog units from the frame's client origin, and not the
  // screen's corner.
  EXPECT_GT(inner.left, frameClient.left);
  EXPECT_GT(inner.top, frameClient.top);
  EXPECT_LT(inner.left, frameClient.left + 60);
  EXPECT_LT(inner.top, frameClient.top + 40);
}

// Kept on the screen: a template position that would put the dialog past
// the screen's right and bottom edges is pulled back.
TEST_F(DialogTest, ADialogIsKeptOnTheScreen) {
  ::SetWindowPos(m_parent, nullptr, 1700, 1000, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT inner{};
  Script({[&] {
    ::GetWindowRect(::GetActiveWindow(), &inner);
    Press("Escape");
  }});
  const DLGTEMPLATE it = InnerTemplate();
  TemplateDlg(&it, CWnd::FromHandle(m_parent)).DoModal();
  EXPECT_LE(inner.right, 1920);
  EXPECT_LE(inner.bottom, 1080);
  EXPECT_GE(inner.left, 0);
}

}  // namespace
}  // namespace kel::test
