// Update regions, WM_PAINT and WM_ERASEBKGND, clipping between windows,
// window DCs, scrolling pixels and what reaches the screen.
#include "PaintSupport.h"

#include <platform/Rect.h>
#include <platform/Surface.h>

namespace kel::test {
namespace {

using Paint = WindowTest;

TEST_F(Paint, InvalidationAccumulatesAndBeginPaintGivesItsBoundsOnce) {
  HWND top = TopLevel(200, 100);
  m_headless->Pump();  // the first paint: the class brush's white
  std::vector<PAINTSTRUCT> seen;
  On(top, Painter(RGB(0, 0, 255), &seen));
  ClearLog();
  RECT a{10, 10, 20, 20}, b{50, 30, 60, 40};
  InvalidateRect(top, &a, FALSE);
  InvalidateRect(top, &b, FALSE);
  RECT upd;
  EXPECT_TRUE(GetUpdateRect(top, &upd, FALSE));
  EXPECT_EQ(upd.left, 10);
  EXPECT_EQ(upd.bottom, 40);
  m_headless->Pump();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].rcPaint.left, 10);
  EXPECT_EQ(seen[0].rcPaint.top, 10);
  EXPECT_EQ(seen[0].rcPaint.right, 60);
  EXPECT_EQ(seen[0].rcPaint.bottom, 40);
  EXPECT_EQ(rec().Count(top, WM_ERASEBKGND), 0);  // no erase was asked
  EXPECT_FALSE(GetUpdateRect(top, &upd, FALSE));
  // Only the update region was painted: clipped to it.
  EXPECT_EQ(m_headless->ClientPixel(top, 15, 15), RGB(0, 0, 255));
  EXPECT_EQ(m_headless->ClientPixel(top, 35, 15), RGB(255, 255, 255));
}

TEST_F(Paint, EraseIsSentOnlyWhenAskedAndTheClassBrushFills) {
  HWND top = TopLevel(100, 100);
  m_headless->Pump();
  for (BOOL erase : {FALSE, TRUE}) {
    ClearLog();
    InvalidateRect(top, nullptr, erase);
    UpdateWindow(top);  // paints now, not in the loop
    EXPECT_EQ(rec().Count(top, WM_PAINT), 1);
    EXPECT_EQ(rec().Count(top, WM_ERASEBKGND), erase ? 1 : 0);
  }
  HDC dc = GetDC(top);
  Fill(dc, RECT{0, 0, 100, 100}, RGB(255, 0, 0));
  ReleaseDC(top, dc);
  EXPECT_EQ(m_headless->ClientPixel(top, 5, 5), RGB(255, 0, 0));  // a window DC draws at once
  InvalidateRect(top, nullptr, TRUE);
  m_headless->Pump();  // DefWindowProc paints: erase with COLOR_WINDOW + 1
  EXPECT_EQ(m_headless->ClientPixel(top, 5, 5), GetSysColor(COLOR_WINDOW));
}

TEST_F(Paint, WindowsClipTheirChildrenAndTheSiblingsAboveThem) {
  HWND top = TopLevel(200, 100);
  HWND below = Child(top, 1, {0, 0, 100, 100});
  HWND above = Child(top, 2, {50, 0, 150, 100});
  SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  On(top, Painter(RGB(255, 0, 0)));
  On(below, Painter(RGB(0, 255, 0)));
  On(above, Painter(RGB(0, 0, 255)));
  m_headless->Pump();
  EXPECT_EQ(m_headless->ClientPixel(top, 190, 50), RGB(255, 0, 0));
  EXPECT_EQ(m_headless->ClientPixel(top, 20, 50), RGB(0, 255, 0));
  EXPECT_EQ(m_headless->ClientPixel(top, 70, 50), RGB(0, 0, 255));  // the sibling above wins
  // Repainting the one below, even all of it, leaves the one above intact.
  InvalidateRect(below, nullptr, TRUE);
  UpdateWindow(below);
  EXPECT_EQ(m_headless->ClientPixel(top, 70, 50), RGB(0, 0, 255));
  InvalidateRect(top, nullptr, TRUE);
  UpdateWindow(top);
  EXPECT_EQ(m_headless->ClientPixel(top, 20, 50), RGB(0, 255, 0));
}

TEST_F(Paint, ScrollWindowMovesPixelsNotChildrenAndInvalidatesWhatItUncovers) {
  HWND top = TopLevel(100, 100);
  HWND child = Child(top, 1, {80, 80, 90, 90});
  m_headless->Pump();
  HDC dc = GetDC(top);
  Fill(dc, RECT{0, 0, 100, 10}, RGB(0, 0, 0));  // a black band at the top
  ReleaseDC(top, dc);
  ScrollWindow(top, 0, 20, nullptr, nullptr);
  EXPECT_EQ(m_headless->ClientPixel(top, 5, 25), RGB(0, 0, 0));  // moved down by 20
  RECT child_r;
  GetWindowRect(child, &child_r);
  POINT p{child_r.left, child_r.top};
  ScreenToClient(top, &p);
  EXPECT_EQ(p.x, 80);  // the child did not move
  RECT upd;
  ASSERT_TRUE(GetUpdateRect(top, &upd, FALSE));
  EXPECT_EQ(upd.top, 0);
  EXPECT_EQ(upd.bottom, 20);
}

TEST_F(Paint, OnlyDirtyAreasArePresented) {
  HWND top = TopLevel(100, 100);
  m_headless->Pump();
  m_headless->TakePresentedRects(top);
  HDC dc = GetDC(top);
  RECT box{10, 10, 20, 30};
  Fill(dc, box, RGB(1, 2, 3));
  ReleaseDC(top, dc);
  m_headless->Pump();
  auto rects = m_headless->TakePresentedRects(top);
  ASSERT_FALSE(rects.empty());
  for (const RECT& r : rects) {
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, 100);
  }
  const Surface* shown = m_headless->Presented(top);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(ColorFromPixel(shown->At(15, 15)), RGB(1, 2, 3));
}

// A long run that never takes them keeps a bounded record that still covers
// everything presented.
TEST_F(Paint, UntakenPresentedRectsStayBoundedAndCoverWhatWasPresented) {
  HWND top = TopLevel(100, 100);
  m_headless->Pump();
  m_headless->TakePresentedRects(top);
  for (int i = 0; i < 3000; ++i) {
    HDC dc = GetDC(top);
    const int x = i % 90;
    Fill(dc, RECT{x, 5, x + 2, 7 + i % 50}, RGB(1, 2, 3));
    ReleaseDC(top, dc);
    m_headless->Pump();
  }
  const auto rects = m_headless->TakePresentedRects(top);
  ASSERT_FALSE(rects.empty());
  EXPECT_LE(rects.size(), 1024u);
  RECT all = rects[0];
  for (const RECT& r : rects) UnionRect(&all, &all, &r);
  EXPECT_LE(all.left, 0);
  EXPECT_GE(all.right, 91);
  EXPECT_LE(all.top, 5);
  EXPECT_GE(all.bottom, 56);
}

TEST_F(Paint, HiddenWindowsGetNoPaint) {
  HWND top = TopLevel(100, 100, WS_POPUP);
  InvalidateRect(top, nullptr, TRUE);
  m_headless->Pump();
  EXPECT_EQ(rec().Count(top, WM_PAINT), 0);
  ShowWindow(top, SW_SHOWNA);
  m_headless->Pump();
  EXPECT_EQ(rec().Count(top, WM_PAINT), 1);
}

}  // namespace
}  // namespace kel::test
