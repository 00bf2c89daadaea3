// Window and client rectangles, mapping, moving, showing.
#include "WindowTestSupport.h"

namespace kel::test {
namespace {

using Geometry = WindowTest;

// A border takes 1 pixel from each side, a client edge 2, and a scroll bar 16 from the right or
// bottom. With border and both bars the client's right edge is 100 - 1 - 16 = 83 and its bottom 80
// - 1 - 16 = 63.
TEST_F(Geometry, FramesAndScrollBarsAreNonClient) {
  struct Case {
    DWORD style, ex;
    RECT client;  // in window coordinates, for a 100 x 80 window
  } cases[] = {
      {WS_CHILD, 0, {0, 0, 100, 80}},
      {WS_CHILD | WS_BORDER, 0, {1, 1, 99, 79}},
      {WS_CHILD | WS_VSCROLL, 0, {0, 0, 84, 80}},
      {WS_CHILD | WS_HSCROLL, 0, {0, 0, 100, 64}},
      {WS_CHILD | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0, {1, 1, 83, 63}},
      {WS_CHILD, WS_EX_CLIENTEDGE, {2, 2, 98, 78}},
  };
  HWND top = TopLevel(300, 300);
  for (const Case& c : cases) {
    HWND w = Child(top, 1, {10, 20, 110, 100}, c.style | WS_VISIBLE, "Recorder", c.ex);
    RECT cr, wr;
    GetClientRect(w, &cr);
    GetWindowRect(w, &wr);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(cr.right, c.client.right - c.client.left) << std::hex << c.style;
    EXPECT_EQ(cr.bottom, c.client.bottom - c.client.top) << std::hex << c.style;
    // The distance from the window's corner to the client origin is the frame's thickness at the
    // left and top; scroll bars do not add to it.
    EXPECT_EQ(origin.x - wr.left, c.client.left);
    EXPECT_EQ(origin.y - wr.top, c.client.top);
    DestroyWindow(w);
  }
}

TEST_F(Geometry, MappingBetweenClientAndScreen) {
  HWND top = TopLevel(300, 300, WS_POPUP | WS_BORDER | WS_VISIBLE);  // at (10, 20), client at (11, 21)
  HWND child = Child(top, 1, {5, 7, 105, 107}, WS_CHILD | WS_VISIBLE | WS_BORDER);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  EXPECT_EQ(p.x, 10 + 1 + 5 + 1);
  EXPECT_EQ(p.y, 20 + 1 + 7 + 1);
  ScreenToClient(child, &p);
  EXPECT_EQ(p.x, 0);
  POINT pts[2] = {{0, 0}, {3, 4}};
  MapWindowPoints(child, top, pts, 2);
  // The child sits at (5, 7) in top's client area and has a 1-pixel border, so x is 5 + 1 + 0 = 6
  // and, for the second point, y is 7 + 1 + 4 = 12.
  EXPECT_EQ(pts[0].x, 6);
  EXPECT_EQ(pts[1].y, 12);
  RECT wr;
  GetWindowRect(child, &wr);
  // The window's edge lies outside its own border: 10 + 1 + 5 = 16.
  EXPECT_EQ(wr.left, 16);
  EXPECT_EQ(wr.right - wr.left, 100);
  POINT inside{wr.left + 10, wr.top + 10};
  EXPECT_EQ(WindowFromPoint(inside), child);
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{6, 8}), child);
  // A point inside the parent but over no child gives the parent itself.
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{200, 200}), top);
}

TEST_F(Geometry, MovingAndSizingReportTheNewClientSize) {
  HWND top = TopLevel(300, 300);
  HWND child = Child(top, 1, {0, 0, 50, 50}, WS_CHILD | WS_VISIBLE | WS_BORDER);
  ClearLog();
  MoveWindow(child, 10, 10, 80, 60, TRUE);
  const Received* size = rec().Last(child, WM_SIZE);
  ASSERT_NE(size, nullptr);
  // WM_SIZE carries the client size: 80 x 60 less a pixel of border on each side is 78 x 58.
  EXPECT_EQ(LOWORD(size->lParam), 78);
  EXPECT_EQ(HIWORD(size->lParam), 58);
  const Received* move = rec().Last(child, WM_MOVE);
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(LOWORD(move->lParam), 11);  // the client origin in parent coordinates
  ClearLog();
  // SWP_NOSIZE makes the zero width and height count for nothing, so this is a move alone.
  SetWindowPos(child, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(rec().Count(child, WM_SIZE), 0);
  EXPECT_EQ(rec().Count(child, WM_MOVE), 1);
}

TEST_F(Geometry, ShowingAndHidingSendShowWindowOnlyOnChange) {
  HWND top = TopLevel();
  HWND child = Child(top, 1, {0, 0, 50, 50}, WS_CHILD);
  EXPECT_FALSE(IsWindowVisible(child));
  ClearLog();
  // ShowWindow returns whether the window was visible before, hence false and then true. The
  // second call changes nothing and sends no WM_SHOWWINDOW.
  EXPECT_FALSE(ShowWindow(child, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_TRUE(ShowWindow(child, SW_SHOW));
  EXPECT_EQ(rec().Count(child, WM_SHOWWINDOW), 1);
  ShowWindow(top, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(child));  // hidden with its parent, still WS_VISIBLE itself
  EXPECT_TRUE(GetWindowLong(child, GWL_STYLE) & WS_VISIBLE);
  HWND hidden = Child(top, 2, {0, 0, 5, 5}, WS_CHILD);
  // HWND_TOP also raises the window above its sibling, which GetTopWindow confirms.
  SetWindowPos(hidden, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  EXPECT_TRUE(GetWindowLong(hidden, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(GetTopWindow(top), hidden);
}

// The desktop window and the system metrics must agree on the same 1920 x 1080 screen.
TEST_F(Geometry, DesktopIsTheHeadlessScreen) {
  RECT r;
  GetWindowRect(GetDesktopWindow(), &r);
  EXPECT_EQ(r.right, 1920);
  EXPECT_EQ(r.bottom, 1080);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
}

}  // namespace
}  // namespace kel::test
