// The look of the window layer's own drawing, pinned as reference images:
// frames and scroll bars, and windows clipped out of each other's paint.
#include "PaintSupport.h"

#include <platform/Surface.h>

#include "platform/gdi/TestFonts.h"
#include "support/Golden.h"

namespace kel::test {
namespace {

class WindowGolden : public WindowTest {
 protected:
  void SetUp() override {
    UseFixedFonts();
    WindowTest::SetUp();
  }

  ::testing::AssertionResult Shows(HWND topLevel, const std::string& name) {
    m_headless->Pump();
    const Surface* surface = m_headless->Presented(topLevel);
    if (!surface) return ::testing::AssertionFailure() << "nothing presented for " << name;
    return MatchesGolden(*surface, name);
  }

  // A window with a 1-pixel border, a vertical bar showing a quarter of its
  // range and a horizontal bar showing half of it.
  HWND FramedWithBars() {
    HWND top = TopLevel(160, 120, WS_POPUP | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL);
    SCROLLINFO v{sizeof v, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 25, 30, 0};
    SetScrollInfo(top, SB_VERT, &v, TRUE);
    SCROLLINFO h{sizeof h, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 199, 100, 0, 0};
    SetScrollInfo(top, SB_HORZ, &h, TRUE);
    return top;
  }
  POINT OnScreen(HWND hwnd, int windowX, int windowY) {
    RECT wr;
    GetWindowRect(hwnd, &wr);
    return POINT{wr.left + windowX, wr.top + windowY};
  }
};

TEST_F(WindowGolden, BorderAndBothScrollBars) {
  HWND top = FramedWithBars();
  EXPECT_TRUE(Shows(top, "window_border_scrollbars"));
}

TEST_F(WindowGolden, ScrollBarPartsHeldDownLookPressed) {
  HWND top = FramedWithBars();
  m_headless->Pump();
  // The down arrow of the vertical bar: window (150, 94), inside the border.
  m_headless->MouseButtonScreen(OnScreen(top, 150, 94), MouseButton::Left, true);
  EXPECT_TRUE(Shows(top, "window_scrollbar_arrow_pressed"));

  // Sliding off the arrow lifts it; releasing there leaves the bar as it was.
  m_headless->MouseMoveScreen(OnScreen(top, 150, 60));
  m_headless->Pump();
  const Surface before = *m_headless->Presented(top);
  m_headless->MouseButtonScreen(OnScreen(top, 150, 60), MouseButton::Left, false);
  m_headless->Pump();
  EXPECT_TRUE(MatchesGolden(before, "window_border_scrollbars"));

  // The track below the thumb, held down, turns dark up to the down arrow.
  m_headless->MouseButtonScreen(OnScreen(top, 150, 75), MouseButton::Left, true);
  m_headless->Pump();
  const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
  const Surface* held = m_headless->Presented(top);
  EXPECT_EQ(ColorFromPixel(held->At(150, 80)), dark);
  EXPECT_NE(ColorFromPixel(held->At(150, 20)), dark);  // above the thumb: not pressed
  m_headless->MouseButtonScreen(OnScreen(top, 150, 75), MouseButton::Left, false);
  m_headless->Pump();
  EXPECT_NE(ColorFromPixel(m_headless->Presented(top)->At(150, 80)), dark);
}

// The parent fills its whole client area with a pattern; the children (one
// overlapping the other) keep their own paint when the parent repaints.
TEST_F(WindowGolden, ChildrenClippedOutOfTheParentsPaint) {
  HWND top = TopLevel(160, 100);
  HWND lower = Child(top, 1, {16, 14, 96, 64}, WS_CHILD | WS_VISIBLE | WS_BORDER);
  HWND upper = Child(top, 2, {70, 40, 144, 86}, WS_CHILD | WS_VISIBLE | WS_BORDER);
  SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  int parentPaints = 0;
  On(top, PaintWith([&](HDC dc, const RECT& r) {
       ++parentPaints;
       Fill(dc, r, RGB(0, 128, 128));
       HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
       HGDIOBJ old = SelectObject(dc, pen);
       for (int x = -r.bottom; x < r.right; x += 12) {
         MoveToEx(dc, x, 0, nullptr);
         LineTo(dc, x + r.bottom, r.bottom);
       }
       SelectObject(dc, old);
       DeleteObject(pen);
     }));
  HFONT font = MakeFont("MS Sans Serif", -11);
  auto labelled = [font](COLORREF back, const char* text) {
    return PaintWith([=](HDC dc, const RECT& r) {
      Fill(dc, r, back);
      HGDIOBJ old = SelectObject(dc, font);
      SetBkMode(dc, TRANSPARENT);
      RECT box = r;
      DrawText(dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      SelectObject(dc, old);
    });
  };
  On(lower, labelled(RGB(255, 255, 255), "Lower"));
  On(upper, labelled(RGB(192, 192, 192), "Upper"));
  m_headless->Pump();
  // Only the parent paints again: its fill must not reach either child.
  parentPaints = 0;
  InvalidateRect(top, nullptr, TRUE);
  UpdateWindow(top);
  EXPECT_EQ(parentPaints, 1);
  EXPECT_TRUE(Shows(top, "window_children_clipped"));
  DeleteObject(font);
}

}  // namespace
}  // namespace kel::test
