/*
 * Checks how a CWnd object and its window stay bound from creation to destruction. A probe class
 * logs its virtual hooks and message handlers as they run, and the tests compare that log with the
 * expected order. Others use plain CWnd objects and windows made outside the framework to check
 * handle lookup, temporary wrappers, attaching and detaching. Who owns what matters throughout: a
 * window may outlive its object, and a self-deleting object ends with its window.
 */
#include "platform/framework/FrameworkFixture.h"

#include <algorithm>

namespace kel::test {
namespace {

class LifeProbe : public CWnd {
 public:
  explicit LifeProbe(Log* log, bool selfDelete = false) : m_log(log), m_bSelfDelete(selfDelete) {}
  ~LifeProbe() override { ++s_deleted; }
  // Shared by all probes in the process and never reset by itself, so a test that counts deletions
  // sets it to zero first.
  static inline int s_deleted = 0;

  const MessageMap* GetMessageMap() const override {
    static const MessageMap map = MessageMap::Of<LifeProbe, CWnd>(
        On<WM_NCCREATE>(&LifeProbe::OnNcCreate), On<WM_CREATE>(&LifeProbe::OnCreate),
        On<WM_DESTROY>(&LifeProbe::OnDestroy), On<WM_NCDESTROY>(&LifeProbe::OnNcDestroy));
    return &map;
  }
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    // Callers do not ask for a border, so finding one on the window proves that the changed
    // structure was used.
    cs.style |= WS_BORDER;
    return CWnd::PreCreateWindow(cs);
  }
  void PreSubclassWindow() override { m_log->push_back("PreSubclassWindow"); }
  void PostNcDestroy() override {
    m_log->push_back(m_hWnd == nullptr ? "PostNcDestroy detached" : "PostNcDestroy attached");
    // No member may be touched after this, so the log entry comes first. The flag is only for
    // probes made with new.
    if (m_bSelfDelete) delete this;
  }

  BOOL OnNcCreate(LPCREATESTRUCT cs) {
    m_log->push_back(std::string("NcCreate ") + cs->lpszName);
    return CWnd::OnNcCreate(cs);
  }
  int OnCreate(LPCREATESTRUCT cs) {
    m_log->push_back("Create");
    // A non-zero result skips the base class; -1 makes WM_CREATE fail, which makes Windows destroy
    // the half-made window.
    return m_nCreateResult != 0 ? m_nCreateResult : CWnd::OnCreate(cs);
  }
  void OnDestroy() { m_log->push_back("Destroy"); }
  void OnNcDestroy() {
    // Logged before the base call because, as in MFC, that call leads on to PostNcDestroy, where a
    // self-deleting probe is gone.
    m_log->push_back("NcDestroy");
    CWnd::OnNcDestroy();
  }

  Log* m_log;
  bool m_bSelfDelete;
  int m_nCreateResult = 0;
};

TEST_F(FrameworkTest, CreationRunsTheObjectsOwnMapFromTheFirstMessage) {
  Log log;
  LifeProbe wnd(&log);
  ASSERT_TRUE(wnd.CreateEx(0, m_class, "probe", WS_OVERLAPPED, CRect(0, 0, 100, 80), nullptr, 0));
  // PreSubclassWindow ahead of NcCreate shows that the object is bound before the window gets its
  // first message.
  EXPECT_EQ(log, (Log{"PreSubclassWindow", "NcCreate probe", "Create"}));
  EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
  EXPECT_TRUE(wnd.GetStyle() & WS_BORDER) << "PreCreateWindow's style was used";
  wnd.DestroyWindow();
  EXPECT_EQ(log.back(), "PostNcDestroy detached");
}

TEST_F(FrameworkTest, CreateFailsWhenOnCreateRefusesAndLeavesNoBinding) {
  Log log;
  LifeProbe wnd(&log);
  wnd.m_nCreateResult = -1;
  EXPECT_FALSE(wnd.CreateEx(0, m_class, "refused", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
  EXPECT_EQ(wnd.m_hWnd, nullptr);
}

TEST_F(FrameworkTest, CreateWithUnknownClassFailsWithoutEndingTheObject) {
  Log log;
  LifeProbe wnd(&log, false);
  EXPECT_FALSE(wnd.Create("NoSuchClass", "", WS_CHILD, CRect(0, 0, 10, 10), nullptr, 1));
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_TRUE(log.empty()) << "no PostNcDestroy for a window that never existed";
  // The next window this thread creates is not taken by the stale hook.
  HWND other = CreateForeign(nullptr, 0, WS_OVERLAPPED);
  EXPECT_EQ(CWnd::FromHandlePermanent(other), nullptr);
  ::DestroyWindow(other);
}

TEST_F(FrameworkTest, DestroyingTheParentDeletesSelfOwningChildrenAfterNcDestroy) {
  Log parentLog, childLog;
  LifeProbe parent(&parentLog);
  ASSERT_TRUE(parent.CreateEx(0, m_class, "parent", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
  // Clears deletions counted by earlier tests. The parent is on the stack and still alive at the
  // check, so 3 can only mean the children.
  LifeProbe::s_deleted = 0;
  std::vector<HWND> children;
  for (int i = 0; i < 3; ++i) {
    auto* child = new LifeProbe(&childLog, true);
    ASSERT_TRUE(child->Create(m_class, "child", WS_VISIBLE, CRect(0, 0, 20, 20), &parent, 10 + i));
    // Handles are kept instead of pointers, because the objects no longer exist once the parent is
    // destroyed.
    children.push_back(child->m_hWnd);
  }
  // Drops the creation entries, leaving 3 children times 3 steps, or 9 entries.
  childLog.clear();
  parent.DestroyWindow();

  EXPECT_EQ(LifeProbe::s_deleted, 3);
  for (HWND h : children) {
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
  }
  EXPECT_EQ(parent.m_hWnd, nullptr);
  // Each child: WM_DESTROY, WM_NCDESTROY, then PostNcDestroy once detached.
  for (const char* step : {"Destroy", "NcDestroy", "PostNcDestroy detached"}) {
    EXPECT_EQ(std::count(childLog.begin(), childLog.end(), step), 3) << step;
  }
  ASSERT_EQ(childLog.size(), 9u);
  EXPECT_EQ(childLog.front(), "Destroy");
  EXPECT_EQ(childLog.back(), "PostNcDestroy detached");
}

TEST_F(FrameworkTest, DestructorDestroysAnAttachedWindow) {
  HWND hWnd = nullptr;
  {
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, m_class, "", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    // Copied out because the object ends with this scope, while its window is still attached.
    hWnd = wnd.m_hWnd;
  }
  EXPECT_FALSE(::IsWindow(hWnd));
}

TEST_F(FrameworkTest, FromHandleWrapsAForeignWindowTemporarily) {
  HWND foreign = CreateForeign(nullptr, 0, WS_OVERLAPPED);
  CWnd* temp = CWnd::FromHandle(foreign);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->m_hWnd, foreign);
  EXPECT_EQ(CWnd::FromHandle(foreign), temp) << "one wrapper per handle until idle time";
  EXPECT_EQ(CWnd::FromHandlePermanent(foreign), nullptr);
  EXPECT_EQ(temp->SendMessage(WM_USER), 1000 + WM_USER) << "the wrapper talks to the real window";
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

  // The temp pointer must not be used after this; the test goes on with the raw handle.
  CWnd::DeleteTempMap();
  EXPECT_TRUE(::IsWindow(foreign)) << "freeing a wrapper leaves the window alone";

  CWnd owner;
  ASSERT_TRUE(owner.Attach(foreign));
  EXPECT_EQ(CWnd::FromHandle(foreign), &owner);
  EXPECT_FALSE(CWnd().Attach(foreign)) << "a window has one permanent object";
  // Detaching hands the window back; otherwise the owner's destructor would destroy it as well.
  EXPECT_EQ(owner.Detach(), foreign);
  EXPECT_EQ(CWnd::FromHandlePermanent(foreign), nullptr);
  ::DestroyWindow(foreign);
}

}  // namespace
}  // namespace kel::test
