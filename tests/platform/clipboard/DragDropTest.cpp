/*
 * Plays whole drags against a small window tree and checks which drop target hears of them, in
 * what order, at which client coordinates and with what final effect. The fixture builds three
 * nested windows on a headless backend, a test registers a recording target on one of them, and
 * kel::DeliverDrop runs the drag at a screen point. The target logs its callbacks by name, so a
 * test compares the complete sequence as well as the returned effect. Registration itself is
 * checked last, including what happens when a window goes away.
 */
#include <gtest/gtest.h>
#include <platform/Clipboard.h>
#include <platform/DragDrop.h>
#include <platform/HeadlessBackend.h>
#include <platform/Messages.h>
#include <platform/User.h>

#include <string>
#include <vector>

namespace {

// Records every call; answers with a fixed effect and drop result.
class RecordingTarget : public IDropTarget {
 public:
  DWORD answer = DROPEFFECT_NONE;
  DWORD scrollAnswer = DROPEFFECT_NONE;
  std::vector<std::string> calls;
  POINT lastPoint{};
  std::string droppedText;
  bool sawText = false;

  DWORD DragEnter(HWND, const IDropData& data, DWORD keyState, POINT point) override {
    Record("enter", point);
    sawText = data.IsDataAvailable(CF_TEXT);
    // Record has just pushed the entry, so the suffix lands on it and a Ctrl drag logs
    // "enter+ctrl".
    if (keyState & MK_CONTROL) calls.back() += "+ctrl";
    return answer;
  }
  DWORD DragOver(HWND, const IDropData&, DWORD, POINT point) override {
    Record("over", point);
    return answer;
  }
  void DragLeave(HWND) override { calls.push_back("leave"); }
  BOOL Drop(HWND, const IDropData& data, DWORD effect, POINT point) override {
    Record("drop", point);
    // A null block means no text was offered, and droppedText then stays empty. Otherwise the text
    // is copied while the block is locked, and the receiver frees the block.
    if (HGLOBAL mem = data.GetGlobalData(CF_TEXT)) {
      droppedText = static_cast<const char*>(GlobalLock(mem));
      GlobalUnlock(mem);
      GlobalFree(mem);
    }
    // Only a copy is accepted here, so a target answering DROPEFFECT_MOVE agrees to the drag but
    // refuses the drop.
    return effect == DROPEFFECT_COPY;
  }
  DWORD DragScroll(HWND, DWORD, POINT point) override {
    Record("scroll", point);
    return scrollAnswer;
  }

 private:
  void Record(const char* what, POINT point) {
    calls.push_back(what);
    lastPoint = point;
  }
};

class DragDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kel::HeadlessBackend::Install();
    // On the screen the top window covers (100,50) to (400,250), the child starts at (120,60) and
    // ends at (220,140), and the inner window starts at (125,65). The points used in the tests
    // depend on these numbers.
    m_top = CreateWindowEx(0, "STATIC", "top", WS_POPUP | WS_VISIBLE, 100, 50, 300, 200, nullptr, nullptr, nullptr,
                           nullptr);
    m_child = CreateWindowEx(0, "STATIC", "child", WS_CHILD | WS_VISIBLE, 20, 10, 100, 80, m_top,
                             reinterpret_cast<HMENU>(7), nullptr, nullptr);
    m_inner =
        CreateWindowEx(0, "STATIC", "inner", WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, m_child, nullptr, nullptr, nullptr);
  }
  void TearDown() override { DestroyWindow(m_top); }

  HWND m_top = nullptr, m_child = nullptr, m_inner = nullptr;
};

TEST_F(DragDropTest, RegisteredAncestorIsAskedInItsClientCoordinates) {
  RecordingTarget target;
  ASSERT_EQ(RegisterDragDrop(m_child, &target), 0);
  // The question covers the windows below too: only the child is registered, yet the top window
  // answers yes.
  EXPECT_TRUE(kel::HasDropTarget(m_top));
  const std::string text = "dragged";
  // (130, 70) on the screen is (10, 10) in the child's client area, over `inner`.
  EXPECT_EQ(kel::DeliverDrop(POINT{130, 70}, &text, MK_CONTROL), DROPEFFECT_NONE);
  // The target answered DROPEFFECT_NONE, so the drag ends in "leave" and Drop is not called.
  const std::vector<std::string> refused = {"enter+ctrl", "scroll", "over", "leave"};
  EXPECT_EQ(target.calls, refused);
  EXPECT_EQ(target.lastPoint.x, 10);
  EXPECT_EQ(target.lastPoint.y, 10);
  EXPECT_TRUE(target.sawText);

  target.calls.clear();
  target.answer = DROPEFFECT_COPY;
  EXPECT_EQ(kel::DeliverDrop(POINT{130, 70}, &text, 0), DROPEFFECT_COPY);
  const std::vector<std::string> taken = {"enter", "scroll", "over", "drop"};
  EXPECT_EQ(target.calls, taken);
  EXPECT_EQ(target.droppedText, "dragged");

  // A target that refuses the drop itself has taken nothing.
  target.answer = DROPEFFECT_MOVE;
  EXPECT_EQ(kel::DeliverDrop(POINT{130, 70}, &text, 0), DROPEFFECT_NONE);
}

TEST_F(DragDropTest, NonTextAndUnregisteredPlacesAreRefused) {
  RecordingTarget target;
  target.answer = DROPEFFECT_COPY;
  ASSERT_EQ(RegisterDragDrop(m_child, &target), 0);
  // With no text the target is still asked and still takes the drop; it just finds no CF_TEXT.
  EXPECT_EQ(kel::DeliverDrop(POINT{130, 70}, nullptr, 0), DROPEFFECT_COPY);
  EXPECT_FALSE(target.sawText);
  EXPECT_TRUE(target.droppedText.empty());

  target.calls.clear();
  const std::string text = "x";
  EXPECT_EQ(kel::DeliverDrop(POINT{390, 240}, &text, 0), DROPEFFECT_NONE) << "over the top-level, outside the child";
  EXPECT_TRUE(target.calls.empty());
}

TEST_F(DragDropTest, RegistrationRules) {
  RecordingTarget target;
  EXPECT_EQ(RegisterDragDrop(m_child, nullptr), DRAGDROP_E_INVALIDHWND);
  EXPECT_EQ(RevokeDragDrop(m_child), DRAGDROP_E_NOTREGISTERED);
  ASSERT_EQ(RegisterDragDrop(m_child, &target), 0);
  EXPECT_EQ(RegisterDragDrop(m_child, &target), DRAGDROP_E_ALREADYREGISTERED);
  EXPECT_EQ(RevokeDragDrop(m_child), 0);
  EXPECT_FALSE(kel::HasDropTarget(m_top));

  // A window destroyed without revoking takes its registration with it.
  ASSERT_EQ(RegisterDragDrop(m_inner, &target), 0);
  // The handle value is kept to show that a destroyed window can't be registered again.
  HWND inner = m_inner;
  DestroyWindow(inner);
  EXPECT_FALSE(kel::HasDropTarget(m_top));
  EXPECT_EQ(RegisterDragDrop(inner, &target), DRAGDROP_E_INVALIDHWND);
}

}  // namespace
