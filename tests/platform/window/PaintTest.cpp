// Update regions, WM_PAINT and WM_ERASEBKGND, clipping between windows,
// window DCs, scrolling pixels and what reaches the screen.
#include "PaintSupport.h"

#include <platform/Rect.h>
#include <platform/Surface.h>

#include <cstring>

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

// A window DC puts on the screen what it drew, and no more: a fill, a block
// transfer, nothing at all. What is shown is then what the surface holds.
TEST_F(Paint, OnlyWhatWindowDCsDrewIsPresented) {
  HWND top = TopLevel(100, 100);
  m_headless->Pump();
  m_headless->TakePresentedRects(top);
  struct Case {
    const char* name;
    RECT drawn;  // empty: the DC draws nothing
    bool blit;
  };
  const Case cases[] = {
      {"fill", {10, 10, 20, 30}, false},
      {"block transfer", {40, 50, 75, 60}, true},
      {"nothing", {0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HDC dc = GetDC(top);
    if (c.blit) {
      HDC memory = CreateCompatibleDC(dc);
      HBITMAP bitmap = CreateCompatibleBitmap(dc, 100, 100);
      HGDIOBJ previous = SelectObject(memory, bitmap);
      Fill(memory, RECT{0, 0, 100, 100}, RGB(4, 5, 6));
      BitBlt(dc, c.drawn.left, c.drawn.top, c.drawn.right - c.drawn.left, c.drawn.bottom - c.drawn.top, memory, 0, 0,
             SRCCOPY);
      SelectObject(memory, previous);
      DeleteObject(bitmap);
      DeleteDC(memory);
    } else if (c.drawn.right > c.drawn.left) {
      Fill(dc, c.drawn, RGB(1, 2, 3));
    }
    ReleaseDC(top, dc);
    m_headless->Pump();
    const auto rects = m_headless->TakePresentedRects(top);
    if (c.drawn.right <= c.drawn.left) {
      EXPECT_TRUE(rects.empty());
      continue;
    }
    ASSERT_FALSE(rects.empty());
    for (const RECT& r : rects) {
      EXPECT_GE(r.left, c.drawn.left);
      EXPECT_GE(r.top, c.drawn.top);
      EXPECT_LE(r.right, c.drawn.right);
      EXPECT_LE(r.bottom, c.drawn.bottom);
    }
    const Surface* shown = m_headless->Presented(top);
    ASSERT_NE(shown, nullptr);
    const Surface* surface = TopLevelSurface(top);
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(SamePixels(*shown, *surface));
  }
}

// The screen moves what a scroll moves in the surface. What was drawn but
// not yet shown when the scroll came is shown where it went, and what is
// shown after the next present is what the surface holds.
TEST_F(Paint, ScrolledPixelsMoveOnTheScreenAsInTheSurface) {
  struct Case {
    const char* name;
    int dx, dy;
    bool wholeRows;  // the scrolled area spans the window
  };
  const Case cases[] = {
      {"up, whole rows", 0, -20, true},
      {"down, whole rows", 0, 15, true},
      {"up, part of each row", 0, -12, false},
      {"right", 10, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND top = TopLevel(100, 100);
    m_headless->Pump();
    HDC dc = GetDC(top);
    for (int y = 0; y < 100; y += 10) Fill(dc, RECT{0, y, 100, y + 5}, RGB(y, 100 - y, 7));
    ReleaseDC(top, dc);
    m_headless->Pump();
    dc = GetDC(top);  // drawn, not yet shown
    Fill(dc, RECT{20, 40, 60, 52}, RGB(200, 0, 0));
    ReleaseDC(top, dc);
    const RECT area = c.wholeRows ? RECT{0, 10, 100, 90} : RECT{5, 10, 80, 90};
    ScrollWindow(top, c.dx, c.dy, &area, &area);
    m_headless->Pump();
    const Surface* shown = m_headless->Presented(top);
    const Surface* surface = TopLevelSurface(top);
    ASSERT_TRUE(shown && surface);
    EXPECT_EQ(ColorFromPixel(surface->At(30, 45 + c.dy)), RGB(200, 0, 0));
    EXPECT_TRUE(SamePixels(*shown, *surface));
    DestroyWindow(top);
  }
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
