/*
 * Delivers simulated drops at a fixed screen point and checks which COleDropTarget hooks run, in
 * what order and with which arguments. A recording target logs the hooks and copies the dropped
 * text, and its settings decide whether the drag is accepted. The remaining tests cover
 * registration, which ties one target to one window and ends when it is revoked, when the target
 * is destroyed or when the window is.
 */
#include <gtest/gtest.h>
#include <platform/HeadlessBackend.h>
#include <platform/Messages.h>
#include <platform/OleData.h>
#include <platform/User.h>
#include <platform/Wnd.h>

#include <string>
#include <vector>

namespace {

// Records the hooks it is asked; accepts copies when told to, through
// OnDrop or, with `useDropEx`, through OnDropEx.
class RecordingTarget : public COleDropTarget {
 public:
  // Returned from both the enter and the over hook. While it is DROPEFFECT_NONE, the sequence ends
  // in a leave instead of a drop.
  DROPEFFECT answer = DROPEFFECT_NONE;
  bool useDropEx = false;
  std::vector<std::string> calls;
  HWND lastWindow = nullptr;
  CPoint lastPoint;
  std::string dropped;

  DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pData, DWORD keyState, CPoint point) override {
    Record(pWnd, pData->IsDataAvailable(CF_TEXT) ? "enter text" : "enter other", point);
    // Extends the entry just logged, so it has to come after Record.
    if (keyState & MK_CONTROL) calls.back() += " ctrl";
    return answer;
  }
  DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject*, DWORD, CPoint point) override {
    Record(pWnd, "over", point);
    return answer;
  }
  DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD, CPoint point) override {
    Record(pWnd, "scroll", point);
    // The base class decides after the call is logged. Its answer does not end the drag, as the
    // expected sequences show "over" right after "scroll".
    return COleDropTarget::OnDragScroll(pWnd, 0, point);
  }
  // This hook receives no point, so the last one is passed back in and lastPoint keeps its value.
  void OnDragLeave(CWnd* pWnd) override { Record(pWnd, "leave", lastPoint); }
  BOOL OnDrop(CWnd* pWnd, COleDataObject* pData, DROPEFFECT effect, CPoint point) override {
    Record(pWnd, "drop", point);
    Take(pData);
    return effect == DROPEFFECT_COPY;
  }
  DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pData, DROPEFFECT dropDefault, DROPEFFECT dropList,
                      CPoint point) override {
    // The base version leaves the drop to OnDrop, which is why "drop" is logged when useDropEx is
    // off.
    if (!useDropEx) return COleDropTarget::OnDropEx(pWnd, pData, dropDefault, dropList, point);
    Record(pWnd, "dropex", point);
    Take(pData);
    // Only an effect present in both the default and the allowed list is reported.
    return dropDefault & dropList;
  }

 private:
  void Record(CWnd* pWnd, const std::string& what, CPoint point) {
    calls.push_back(what);
    lastWindow = pWnd->GetSafeHwnd();
    lastPoint = point;
  }
  // The block belongs to the caller of GetGlobalData, so it is freed here. The text is read up to
  // its NUL.
  void Take(COleDataObject* pData) {
    if (HGLOBAL block = pData->GetGlobalData(CF_TEXT)) {
      dropped = static_cast<const char*>(GlobalLock(block));
      GlobalUnlock(block);
      GlobalFree(block);
    }
  }
};

class OleDropTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kel::HeadlessBackend::Install();
    m_top = CreateWindowEx(0, "STATIC", "top", WS_POPUP | WS_VISIBLE, 100, 50, 300, 200, nullptr, nullptr, nullptr,
                           nullptr);
    // The popup has no border, so the child's corner lies at (100 + 20, 50 + 10) = (120, 60) on
    // the screen. Changing either position also changes the client point the tests expect.
    m_child =
        CreateWindowEx(0, "STATIC", "child", WS_CHILD | WS_VISIBLE, 20, 10, 100, 80, m_top, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // Destroying the top window takes the child with it.
    if (IsWindow(m_top)) DestroyWindow(m_top);
  }
  // (130, 70) on the screen is (10, 10) in the child's client area.
  DWORD DropOnChild(const std::string* text, DWORD keyState = 0) { return kel::DeliverDrop({130, 70}, text, keyState); }

  HWND m_top = nullptr;
  HWND m_child = nullptr;
};

TEST_F(OleDropTargetTest, DefaultHooksRefuseEveryDrop) {
  COleDropTarget target;
  ASSERT_TRUE(target.Register(CWnd::FromHandle(m_child)));
  EXPECT_EQ(target.GetRegisteredWindow(), m_child);
  const std::string text = "dragged";
  EXPECT_EQ(DropOnChild(&text), DROPEFFECT_NONE);
  EXPECT_EQ(DropOnChild(nullptr), DROPEFFECT_NONE);
}

TEST_F(OleDropTargetTest, HooksGetTheWindowTheDataAndClientPoints) {
  RecordingTarget target;
  ASSERT_TRUE(target.Register(CWnd::FromHandle(m_child)));
  const std::string text = "a\tb";

  EXPECT_EQ(DropOnChild(&text, MK_CONTROL), DROPEFFECT_NONE);
  // The over hook answered DROPEFFECT_NONE, so neither drop hook is asked and the target is told
  // that the drag left.
  EXPECT_EQ(target.calls, (std::vector<std::string>{"enter text ctrl", "scroll", "over", "leave"}));
  EXPECT_EQ(target.lastWindow, m_child);
  EXPECT_EQ(target.lastPoint, CPoint(10, 10));

  target.calls.clear();
  target.answer = DROPEFFECT_COPY;
  EXPECT_EQ(DropOnChild(&text), DROPEFFECT_COPY);
  EXPECT_EQ(target.calls, (std::vector<std::string>{"enter text", "scroll", "over", "drop"}));
  EXPECT_EQ(target.dropped, "a\tb");

  // OnDropEx answers first; OnDrop is then not asked.
  target.calls.clear();
  target.dropped.clear();
  target.useDropEx = true;
  EXPECT_EQ(DropOnChild(&text), DROPEFFECT_COPY);
  EXPECT_EQ(target.calls.back(), "dropex");
  EXPECT_EQ(target.dropped, "a\tb");
}

TEST_F(OleDropTargetTest, OneWindowPerTargetAndOneTargetPerWindow) {
  RecordingTarget first, second;
  EXPECT_FALSE(first.Register(nullptr));
  ASSERT_TRUE(first.Register(CWnd::FromHandle(m_child)));
  // Refused because of the target's own state: the top window itself has no target yet.
  EXPECT_FALSE(first.Register(CWnd::FromHandle(m_top))) << "already serving a window";
  EXPECT_FALSE(second.Register(CWnd::FromHandle(m_child))) << "the window has a target";

  first.Revoke();
  EXPECT_EQ(first.GetRegisteredWindow(), nullptr);
  EXPECT_FALSE(kel::HasDropTarget(m_top));
  const std::string text = "x";
  EXPECT_EQ(DropOnChild(&text), DROPEFFECT_NONE);
  // After Revoke, a drop on the window reaches none of the hooks.
  EXPECT_TRUE(first.calls.empty());
  first.Revoke();  // nothing registered: no effect

  ASSERT_TRUE(second.Register(CWnd::FromHandle(m_child)));
  second.answer = DROPEFFECT_COPY;
  EXPECT_EQ(DropOnChild(&text), DROPEFFECT_COPY);
}

TEST_F(OleDropTargetTest, RegistrationEndsWithTheTargetOrTheWindow) {
  {
    COleDropTarget scoped;
    ASSERT_TRUE(scoped.Register(CWnd::FromHandle(m_child)));
    // The question is put to the top window although the child is the one registered, so child
    // windows count as well.
    EXPECT_TRUE(kel::HasDropTarget(m_top));
  }
  EXPECT_FALSE(kel::HasDropTarget(m_top));

  RecordingTarget target;
  ASSERT_TRUE(target.Register(CWnd::FromHandle(m_child)));
  // Here the window goes first while the target lives on, the reverse of the scoped case above.
  DestroyWindow(m_child);
  EXPECT_FALSE(kel::HasDropTarget(m_top));
  // The target is free to serve another window.
  ASSERT_TRUE(target.Register(CWnd::FromHandle(m_top)));
  target.Revoke();
}

}  // namespace
