// What the headless screen shows: whatever the windows draw, scroll, blink
// or resize between presents, it is what a screen that copies every present
// and moves every scrolled block would show.
#include "PaintSupport.h"

#include <platform/Backend.h>
#include <platform/Surface.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <random>

namespace kel::test {
namespace {

// Passes everything to the headless backend and keeps its own copy of the
// screen the plain way: each present copies its rectangles, each move moves
// pixels.
class CopyingScreen : public Backend {
 public:
  explicit CopyingScreen(HeadlessBackend* inner) : m_inner(inner) {}
  // Ownership comes separately from the pointer given to the constructor: InstallBackend hands
  // back the previous backend only once this one is installed.
  void Own(std::unique_ptr<Backend> inner) { m_owned = std::move(inner); }
  // Null until the first present. The pointer leads into the map and holds until the window is
  // destroyed.
  const Surface* Shown(HWND hwnd) const {
    auto it = m_shown.find(hwnd);
    return it == m_shown.end() ? nullptr : &it->second;
  }

  const char* Name() const override { return m_inner->Name(); }
  SIZE ScreenSize() const override { return m_inner->ScreenSize(); }
  void CreateTopLevel(HWND hwnd, const RECT& r, DWORD style, DWORD ex, HWND owner) override {
    m_inner->CreateTopLevel(hwnd, r, style, ex, owner);
  }
  void DestroyTopLevel(HWND hwnd) override {
    // Drops the copy, so a handle used again later starts with no picture.
    m_shown.erase(hwnd);
    m_inner->DestroyTopLevel(hwnd);
  }
  void ShowTopLevel(HWND hwnd, bool visible, bool activate) override { m_inner->ShowTopLevel(hwnd, visible, activate); }
  void MoveTopLevel(HWND hwnd, const RECT& r) override { m_inner->MoveTopLevel(hwnd, r); }
  void Present(HWND hwnd, const Surface& surface, const std::vector<RECT>& dirty) override {
    Surface& shown = m_shown[hwnd];
    // A new map entry or a change of size starts from a uniform fill, and only the dirty
    // rectangles are copied over it. Old pixels are not kept across a resize.
    if (shown.Width() != surface.Width() || shown.Height() != surface.Height())
      shown.Resize(surface.Width(), surface.Height(), 0xFF000000u);
    // Rectangles are cut to the surface: on one 160 wide, a span from -10 to 170 copies columns 0
    // to 159.
    for (const RECT& r : dirty)
      for (LONG y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, surface.Height()); ++y)
        for (LONG x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, surface.Width()); ++x)
          shown.Set(x, y, surface.At(x, y));
    m_inner->Present(hwnd, surface, dirty);
  }
  bool MovePresented(HWND hwnd, const RECT& destination, int dx, int dy) override {
    // When the inner backend refuses, the copy must stay unmoved too, or the two screens would
    // differ from here on.
    if (!m_inner->MovePresented(hwnd, destination, dx, dy)) return false;
    // The move itself happens inside the check; it has to succeed wherever the inner backend's
    // did.
    EXPECT_TRUE(m_shown[hwnd].MoveRect(destination, dx, dy));
    return true;
  }
  DWORD Now() override { return m_inner->Now(); }
  bool WaitForInput(DWORD timeoutMs) override { return m_inner->WaitForInput(timeoutMs); }
  bool SetClipboardText(const std::string& text) override { return m_inner->SetClipboardText(text); }
  bool GetClipboardText(std::string* text) override { return m_inner->GetClipboardText(text); }
  bool HasClipboardText() override { return m_inner->HasClipboardText(); }
  void SetCursorShape(UINT cursorId) override { m_inner->SetCursorShape(cursorId); }
  void SetMouseCapture(bool on) override { m_inner->SetMouseCapture(on); }

 private:
  HeadlessBackend* m_inner;
  std::unique_ptr<Backend> m_owned;
  std::map<HWND, Surface> m_shown;
};

class PresentedImage : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    auto screen = std::make_unique<CopyingScreen>(m_headless);
    // Taken before the move, which leaves the unique_ptr empty. m_headless still points at the
    // inner backend, so tests drive it directly while the platform's calls pass through the
    // copying one.
    m_screen = screen.get();
    m_screen->Own(InstallBackend(std::move(screen)));
  }

  // The headless screen shows what the copying one does, pixel for pixel.
  void ExpectSameScreen(HWND top, int step) {
    const Surface* expected = m_screen->Shown(top);
    const Surface* shown = m_headless->Presented(top);
    // Either both screens have a picture or neither has; with neither there is nothing to compare.
    ASSERT_EQ(expected == nullptr, shown == nullptr) << "step " << step;
    if (!expected) return;
    // Sizes come first because the row comparison reads the same number of pixels from both
    // surfaces.
    ASSERT_EQ(shown->Width(), expected->Width()) << "step " << step;
    ASSERT_EQ(shown->Height(), expected->Height()) << "step " << step;
    for (int y = 0; y < shown->Height(); ++y)
      ASSERT_EQ(std::memcmp(shown->Row(y), expected->Row(y), sizeof(Pixel) * shown->Width()), 0)
          << "step " << step << ", row " << y;
  }

  CopyingScreen* m_screen = nullptr;
};

TEST_F(PresentedImage, ShowsWhatWasPresentedWhateverIsDrawnScrolledOrResizedBetween) {
  // The fixed seed repeats the same sequence on the same build, so the step number in a failure
  // can be reached again.
  std::mt19937 random(20261222);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  auto color = [&] { return RGB(pick(0, 255), pick(0, 255), pick(0, 255)); };
  auto rect = [&](int w, int h) {
    // Includes empty rectangles and ones partly or wholly outside. For a width of 160, left runs
    // from -10 to 160 and right reaches at most 240.
    const int l = pick(-10, w), t = pick(-10, h);
    return RECT{l, t, l + pick(0, w / 2), t + pick(0, h / 2)};
  };

  HWND top = TopLevel(160, 120);
  HWND child = Child(top, 1, RECT{30, 20, 110, 90});
  COLORREF paintColor = RGB(9, 9, 9);
  // Both painters read paintColor by reference, so a later change shows in whichever paint comes
  // next.
  for (HWND h : {top, child}) On(h, PaintWith([&](HDC dc, const RECT& r) { Fill(dc, r, paintColor); }));
  m_headless->Pump();

  for (int step = 0; step < 1500; ++step) {
    HWND target = pick(0, 1) ? top : child;
    RECT client;
    GetClientRect(target, &client);
    // Out of ten values, drawing, scrolling and the default present get two each, the other
    // actions one.
    switch (pick(0, 9)) {
      case 0:
      case 1: {  // drawn at once, shown at the next present
        HDC dc = GetDC(target);
        Fill(dc, rect(client.right, client.bottom), color());
        // The upper bounds are inclusive, so the point can fall one past the last column or row.
        if (pick(0, 1)) SetPixel(dc, pick(0, client.right), pick(0, client.bottom), color());
        ReleaseDC(target, dc);
        break;
      }
      case 2: {  // painted from an update region
        const RECT r = rect(client.right, client.bottom);
        // Set before UpdateWindow, which runs the painter within the call.
        paintColor = color();
        InvalidateRect(target, &r, FALSE);
        UpdateWindow(target);
        break;
      }
      case 3:
      case 4: {  // scrolled
        const RECT area = pick(0, 2) ? client : rect(client.right, client.bottom);
        const int dx = pick(0, 2) ? 0 : pick(-30, 30), dy = pick(0, 3) ? pick(-30, 30) : 0;
        // The same area is both scrolled and clipped to. Without SW_INVALIDATE no repaint is
        // requested for the uncovered strip.
        ScrollWindowEx(target, dx, dy, &area, &area, nullptr, nullptr, pick(0, 1) ? SW_INVALIDATE : 0);
        break;
      }
      case 5: {  // a blinking caret
        if (pick(0, 1)) {
          CreateCaret(child, nullptr, pick(1, 3), pick(5, 20));
          SetCaretPos(pick(0, 70), pick(0, 60));
          ShowCaret(child);
        } else {
          HideCaret(child);
        }
        break;
      }
      case 6:  // resized now and then
        // About one step in 100, so some 15 times in the run. At the smallest, 80 by 60, the child
        // reaching to 110 by 90 sticks out of its parent.
        if (pick(0, 9) == 0) SetWindowPos(top, nullptr, 0, 0, pick(80, 200), pick(60, 160), SWP_NOMOVE | SWP_NOZORDER);
        break;
      case 7:  // hidden and shown again now and then
        if (pick(0, 19) == 0) ShowWindow(top, IsWindowVisible(top) ? SW_HIDE : SW_SHOWNA);
        break;
      default:
        PresentDirtyWindows();
        break;
    }
    // Also checked between presents: what is drawn but not yet presented must show on neither
    // screen.
    if (pick(0, 3) == 0) ExpectSameScreen(top, step);
    // A failed ASSERT leaves only the helper, so the loop has to stop itself at the first
    // mismatch.
    if (HasFatalFailure()) return;
  }
  // Delivers what is still pending before the last comparison, which step -1 marks.
  m_headless->Pump();
  ExpectSameScreen(top, -1);
}

}  // namespace
}  // namespace kel::test
