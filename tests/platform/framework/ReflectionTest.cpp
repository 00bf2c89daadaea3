/*
 * Checks that a notification sent to a parent window is offered first to the control it came from.
 * Parent and control write to the parent's log, so one sequence shows who ran and in what order.
 * Tests send the message straight to the parent, naming the child window, and read the answer from
 * SendMessage. The child window starts without an object; a test attaches one by subclassing and
 * detaches it before that object is destroyed.
 */
#include "platform/framework/FrameworkFixture.h"

namespace kel::test {
namespace {

constexpr int kChildId = 7;

class ParentProbe : public CWnd {
 public:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map =
        MessageMap::Of<ParentProbe, CWnd>(OnControl(BN_CLICKED, kChildId, &ParentProbe::OnChildClicked),
                                          OnNotifyCode(NM_CLICK, kChildId, &ParentProbe::OnChildNotify));
    return &map;
  }
  void OnChildClicked() { m_log.push_back("parent clicked"); }
  // The result 5 differs from the child's 9, so the value SendMessage returns tells which handler
  // answered.
  void OnChildNotify(NMHDR*, LRESULT* pResult) {
    m_log.push_back("parent notify");
    *pResult = 5;
  }
  Log m_log;
};

class ReflectingChild : public CWnd {
 public:
  explicit ReflectingChild(BOOL bLetParentSee) : m_bLetParentSee(bLetParentSee) {}
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map = MessageMap::Of<ReflectingChild, CWnd>(
        OnControlReflectEx(BN_CLICKED, &ReflectingChild::OnClicked),
        OnNotifyReflect(NM_CLICK, &ReflectingChild::OnClick), OnCtlColorReflect(&ReflectingChild::CtlColor));
    return &map;
  }
  BOOL OnClicked() {
    m_log->push_back("child clicked");
    // The return value means "handled": with m_bLetParentSee TRUE this gives FALSE, and the
    // parent's own entry runs next.
    return !m_bLetParentSee;
  }
  void OnClick(NMHDR* pNMHDR, LRESULT* pResult) {
    m_log->push_back("child notify " + std::to_string(pNMHDR->idFrom));
    *pResult = 9;
  }
  HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) {
    // A null brush declines the message.
    if (nCtlColor != CTLCOLOR_STATIC) return nullptr;
    pDC->SetBkMode(TRANSPARENT);
    return m_brush;
  }
  BOOL m_bLetParentSee;
  // Must be set before a click or notification is reflected, since those handlers use it
  // unchecked. The colour test can leave it null because CtlColor does not log.
  Log* m_log = nullptr;
  CBrush m_brush{RGB(1, 2, 3)};
};

class ReflectionTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    ASSERT_TRUE(m_probe.CreateEx(0, m_class, "", WS_OVERLAPPED, CRect(0, 0, 200, 100), nullptr, 0));
    m_hChild = CreateForeign(m_probe.m_hWnd, kChildId);
  }
  LRESULT Click() {
    // The low word carries the control id and the high word the code; BN_CLICKED is 0, so wParam
    // is simply 7.
    return ::SendMessage(m_probe.m_hWnd, WM_COMMAND, MAKEWPARAM(kChildId, BN_CLICKED),
                         reinterpret_cast<LPARAM>(m_hChild));
  }
  LRESULT Notify() {
    // A header on the stack is enough because SendMessage returns only after the message is
    // handled.
    NMHDR hdr{m_hChild, kChildId, NM_CLICK};
    return ::SendMessage(m_probe.m_hWnd, WM_NOTIFY, kChildId, reinterpret_cast<LPARAM>(&hdr));
  }
  ParentProbe m_probe;
  HWND m_hChild = nullptr;
};

TEST_F(ReflectionTest, ControlThatHandlesItsNotificationHidesItFromTheParent) {
  ReflectingChild child(FALSE);
  child.m_log = &m_probe.m_log;
  ASSERT_TRUE(child.SubclassWindow(m_hChild));
  Click();
  EXPECT_EQ(Notify(), 9);
  EXPECT_EQ(m_probe.m_log, (Log{"child clicked", "child notify 7"}));
  child.UnsubclassWindow();
}

TEST_F(ReflectionTest, ParentHandlesWhatTheControlLeaves) {
  struct Case {
    const char* name;
    bool attach;
    BOOL letParentSee;
    Log expected;
  };
  const Case cases[] = {
      {"no object on the control", false, FALSE, {"parent clicked", "parent notify"}},
      {"_EX handler answering FALSE", true, TRUE, {"child clicked", "parent clicked", "child notify 7"}},
  };
  for (const Case& c : cases) {
    // The parent probe serves both cases, so entries of the previous one have to go.
    m_probe.m_log.clear();
    ReflectingChild child(c.letParentSee);
    child.m_log = &m_probe.m_log;
    if (c.attach) {
      ASSERT_TRUE(child.SubclassWindow(m_hChild));
    }
    Click();
    LRESULT notifyResult = Notify();
    EXPECT_EQ(m_probe.m_log, c.expected) << c.name;
    // In the second case the click reaches the parent but the notification does not: the plain
    // reflect entry has no return value to pass it on, so the child's 9 stands.
    EXPECT_EQ(notifyResult, c.attach ? 9 : 5) << c.name;
    if (c.attach) child.UnsubclassWindow();
  }
}

TEST_F(ReflectionTest, ReflectedColourMessageAnswersForTheControl) {
  ReflectingChild child(FALSE);
  ASSERT_TRUE(child.SubclassWindow(m_hChild));
  HDC hdc = ::GetDC(m_probe.m_hWnd);
  LRESULT brush = ::SendMessage(m_probe.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc),
                                reinterpret_cast<LPARAM>(m_hChild));
  EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), child.m_brush.m_hObject);
  EXPECT_EQ(::GetBkMode(hdc), TRANSPARENT);
  // A kind the control declines goes to the parent's default processing.
  LRESULT other =
      ::SendMessage(m_probe.m_hWnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(m_hChild));
  EXPECT_NE(reinterpret_cast<HBRUSH>(other), child.m_brush.m_hObject);
  ::ReleaseDC(m_probe.m_hWnd, hdc);
  child.UnsubclassWindow();
}

}  // namespace
}  // namespace kel::test
