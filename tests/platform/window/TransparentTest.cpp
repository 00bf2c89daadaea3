// WS_EX_TRANSPARENT windows: what lies beneath (the parent, the siblings
// below) draws through them, they paint after it, and input that they answer
// with HTTRANSPARENT goes to what lies below.
#include "PaintSupport.h"

#include <platform/Messages.h>

namespace kel::test {
namespace {

constexpr COLORREF kParent = RGB(255, 0, 0);
constexpr COLORREF kLower = RGB(0, 255, 0);
constexpr COLORREF kFrame = RGB(0, 0, 255);
constexpr COLORREF kInner = RGB(255, 255, 0);

// A parent with a transparent frame window and an opaque sibling below it,
// lying across the frame's left edge: the sibling is made later (new windows
// go on top) and the frame is then brought to the top.
class Transparent : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    top = TopLevel(200, 100);
    frame = Child(top, 1, {10, 10, 190, 90}, WS_CHILD | WS_VISIBLE, "Recorder", WS_EX_TRANSPARENT);
    lower = Child(top, 2, {5, 40, 60, 60});
    SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    On(top, Painter(kParent));
    On(lower, Painter(kLower));
    // The frame draws a 1-pixel outline and, while `marked`, a small square.
    On(frame, [this](HWND h, UINT m, WPARAM w, LPARAM l, bool* handled) -> LRESULT {
      if (m == WM_NCHITTEST || m == WM_ERASEBKGND) {
        *handled = true;  // no background of its own, no clicks
        return m == WM_NCHITTEST ? HTTRANSPARENT : TRUE;
      }
      return PaintWith([this](HDC dc, const RECT& r) {
        HBRUSH b = CreateSolidBrush(kFrame);
        FrameRect(dc, &r, b);
        DeleteObject(b);
        if (marked) Fill(dc, RECT{20, 10, 30, 20}, kFrame);
      })(h, m, w, l, handled);
    });
  }
  // The client pixel of the parent at (x, y).
  COLORREF At(int x, int y) { return m_headless->ClientPixel(top, x, y); }
  std::vector<HWND> PaintOrder() {
    std::vector<HWND> out;
    for (const Received& r : rec().log)
      if (r.msg == WM_PAINT) out.push_back(r.hwnd);
    return out;
  }

  HWND top = nullptr, frame = nullptr, lower = nullptr;
  bool marked = false;
};

TEST_F(Transparent, WhatLiesBeneathDrawsThroughAndTheTransparentWindowPaintsLast) {
  HWND inner = Child(frame, 3, {110, 20, 150, 60});  // an opaque child of the frame
  On(inner, Painter(kInner));
  m_headless->Pump();
  EXPECT_EQ(GetWindow(top, GW_CHILD), frame);  // the Z order is left alone
  EXPECT_EQ(PaintOrder(), (std::vector<HWND>{top, lower, frame, inner}));
  EXPECT_EQ(At(40, 50), kLower);    // the sibling below shows through the frame
  EXPECT_EQ(At(100, 20), kParent);  // and so does the parent
  EXPECT_EQ(At(10, 50), kFrame);    // the frame's outline lies over the sibling
  EXPECT_EQ(At(140, 50), kInner);

  // The parent repainting does not draw through the frame's own child.
  InvalidateRect(top, nullptr, TRUE);
  UpdateWindow(top);
  EXPECT_EQ(At(140, 50), kInner);
  EXPECT_EQ(At(40, 50), kLower);
}

TEST_F(Transparent, RepaintingWhatLiesBeneathRepaintsTheTransparentWindowAfterIt) {
  m_headless->Pump();
  for (HWND beneath : {lower, top}) {
    ClearLog();
    InvalidateRect(beneath, nullptr, TRUE);
    m_headless->Pump();
    EXPECT_EQ(PaintOrder(), (std::vector<HWND>{beneath, frame}));
    EXPECT_EQ(At(10, 50), kFrame);
    EXPECT_EQ(At(10, 20), kFrame);
  }
}

TEST_F(Transparent, ErasingTheTransparentWindowRepaintsWhatLiesBeneathIt) {
  marked = true;
  m_headless->Pump();
  EXPECT_EQ(At(35, 25), kFrame);
  marked = false;
  InvalidateRect(frame, nullptr, TRUE);
  m_headless->Pump();
  EXPECT_EQ(At(35, 25), kParent);  // the square is gone, the parent shows again
  EXPECT_EQ(At(40, 50), kLower);
  EXPECT_EQ(At(10, 50), kFrame);
}

TEST_F(Transparent, InputItAnswersWithHtTransparentGoesToWhatLiesBelow) {
  for (BOOL enabled : {TRUE, FALSE}) {
    EnableWindow(frame, enabled);
    m_headless->Pump();
    ClearLog();
    m_headless->Click(top, 40, 50);
    EXPECT_EQ(rec().Count(lower, WM_LBUTTONDOWN), 1) << enabled;
    m_headless->Click(top, 100, 20);
    EXPECT_EQ(rec().Count(top, WM_LBUTTONDOWN), 1) << enabled;
    EXPECT_EQ(rec().Count(frame, WM_LBUTTONDOWN), 0) << enabled;
    POINT p{40, 50};
    ClientToScreen(top, &p);
    EXPECT_EQ(WindowFromPoint(p), lower) << enabled;
  }
}

}  // namespace
}  // namespace kel::test
