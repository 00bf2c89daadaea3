/*
 * Checks how message boxes are raised and answered, how exceptions leaving a message handler turn
 * into such boxes, and how window classes are registered. The AfxTest fixture puts RecordBox in
 * place of the current box handler, so texts and types gather in g_shown for the tests to read.
 * SetUp empties that shared list and TearDown puts the earlier handler back, so that neither
 * carries over into other tests.
 */
#include "platform/framework/FrameworkFixture.h"

#include <platform/Exceptions.h>

namespace kel::test {
namespace {

struct Shown {
  std::string text;
  UINT type;
};
std::vector<Shown> g_shown;
// Answers IDCANCEL, which is not the default of an MB_OKCANCEL box, so a test can see that the
// caller got the handler's answer.
int RecordBox(HWND, LPCTSTR text, LPCTSTR, UINT type) {
  g_shown.push_back({text, type});
  return IDCANCEL;
}

class AfxTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    g_shown.clear();
    m_previous = kel::SetMessageBoxHandler(&RecordBox);
  }
  void TearDown() override {
    kel::SetMessageBoxHandler(m_previous);
    FrameworkTest::TearDown();
  }
  kel::MessageBoxHandler m_previous = nullptr;
};

TEST_F(AfxTest, MessageBoxGoesToTheHandlerAndIsRecorded) {
  int before = kel::MessageBoxCount();
  EXPECT_EQ(AfxMessageBox("OLE initialization failed.", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(kel::LastMessageBoxText(), "OLE initialization failed.");
  EXPECT_EQ(kel::MessageBoxCount(), before + 1);
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(g_shown[0].type, MB_OKCANCEL);
}

// The MB_DEFBUTTON bits pick a button by position: the second of Abort, Retry, Ignore is IDRETRY.
// Without them the first button counts, and icon bits change nothing.
TEST(DefaultMessageBoxAnswer, IsTheDefaultButtonOfTheType) {
  struct Case {
    UINT type;
    int answer;
  };
  const Case cases[] = {{MB_OK, IDOK},
                        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
                        {MB_YESNO, IDYES},
                        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
                        {MB_RETRYCANCEL | MB_ICONSTOP, IDRETRY}};
  for (const Case& c : cases) EXPECT_EQ(kel::DefaultMessageBoxAnswer(c.type), c.answer) << c.type;
}

class ThrowingProbe : public CWnd {
 public:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map = MessageMap::Of<ThrowingProbe, CWnd>(On<WM_CREATE>(&ThrowingProbe::OnCreate),
                                                                      On<WM_TIMER>(&ThrowingProbe::OnTimer));
    return &map;
  }
  int OnCreate(LPCREATESTRUCT) {
    // Thrown while the window is still being created, so CreateEx has to report failure as well as
    // show the box.
    if (m_bFailCreate) AfxThrowResourceException();
    return 0;
  }
  void OnTimer(UINT_PTR) { AfxThrowMemoryException(); }
  BOOL m_bFailCreate = FALSE;
};

TEST_F(AfxTest, ExceptionFromAHandlerIsReportedToTheUser) {
  ThrowingProbe wnd;
  ASSERT_TRUE(wnd.CreateEx(0, m_class, "", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
  // The exception must not escape through SendMessage; the sender just gets 0.
  EXPECT_EQ(::SendMessage(wnd.m_hWnd, WM_TIMER, 1, 0), 0);
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(g_shown[0].text, "Out of memory.");

  ThrowingProbe failing;
  failing.m_bFailCreate = TRUE;
  EXPECT_FALSE(failing.CreateEx(0, m_class, "", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
  ASSERT_EQ(g_shown.size(), 2u);
  EXPECT_EQ(g_shown[1].text, "A required resource was unavailable.");
}

TEST_F(AfxTest, ReportErrorShowsTheMessageBox) {
  try {
    AfxThrowNotSupportedException();
  } catch (CException* e) {
    e->ReportError(MB_ICONEXCLAMATION);
    // Framework exceptions are thrown by pointer, and whoever catches one without rethrowing must
    // delete it.
    e->Delete();
  }
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(g_shown[0].text, "An unsupported operation was attempted.");
}

// Equal attributes give the same class name, while dropping CS_HREDRAW and the cursor gives a
// different one.
TEST_F(AfxTest, RegisteredWndClassIsReusedForTheSameAttributes) {
  LPCTSTR first = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
  LPCTSTR again = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
  EXPECT_STREQ(first, again);
  WNDCLASS wc{};
  ASSERT_TRUE(::GetClassInfo(AfxGetInstanceHandle(), first, &wc));
  EXPECT_EQ(wc.style, CS_DBLCLKS | CS_HREDRAW);
  EXPECT_STRNE(AfxRegisterWndClass(CS_DBLCLKS), first);
}

}  // namespace
}  // namespace kel::test
