// The window's own scroll bars: clamping, hiding with the range, and the
// mouse on arrows, track and thumb.
#include "WindowTestSupport.h"

#include <functional>

namespace kel::test {
namespace {

using ScrollBars = WindowTest;

TEST_F(ScrollBars, PositionsClampToMaxLessPagePlusOne) {
  HWND top = TopLevel(200, 200, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  struct Case {
    int min, max;
    UINT page;
    int pos, expected;
  } cases[] = {
      {0, 100, 10, 95, 91},
      {0, 100, 10, 91, 91},
      {0, 100, 0, 500, 100},
      {0, 100, 1, 100, 100},
      {0, 100, 10, -5, 0},
      {10, 20, 5, 0, 10},
      {0, 2000000000, 1000, 2100000000, 1999999001},
  };
  for (const Case& c : cases) {
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, c.min, c.max, c.page, c.pos, 0};
    EXPECT_EQ(SetScrollInfo(top, SB_VERT, &si, TRUE), c.expected) << c.max << " " << c.page << " " << c.pos;
    EXPECT_EQ(GetScrollPos(top, SB_VERT), c.expected);
    SCROLLINFO out{sizeof out, SIF_ALL};
    GetScrollInfo(top, SB_VERT, &out);
    EXPECT_EQ(out.nMax, c.max);
    EXPECT_EQ(out.nPage, c.page);
  }
  EXPECT_EQ(SetScrollPos(top, SB_VERT, 5, TRUE), 1999999001);  // the previous position
}

// The client size and both positions in one call, as the single calls
// give them; nothing for a window that is gone.
TEST_F(ScrollBars, ClientViewAnswersAsTheClientRectAndThePositions) {
  HWND top = TopLevel(200, 150, WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL);
  SetScrollRange(top, SB_VERT, 0, 500, FALSE);
  SetScrollRange(top, SB_HORZ, 0, 300, FALSE);
  SetScrollPos(top, SB_VERT, 42, FALSE);
  SetScrollPos(top, SB_HORZ, 7, FALSE);
  for (int pass = 0; pass < 2; ++pass) {
    RECT client;
    GetClientRect(top, &client);
    SIZE size{-1, -1};
    POINT scroll{-1, -1};
    ASSERT_TRUE(kel::GetClientView(top, &size, &scroll));
    EXPECT_EQ(size.cx, client.right);
    EXPECT_EQ(size.cy, client.bottom);
    EXPECT_EQ(scroll.x, GetScrollPos(top, SB_HORZ));
    EXPECT_EQ(scroll.y, GetScrollPos(top, SB_VERT));
    SetScrollRange(top, SB_HORZ, 0, 0, FALSE);  // hides the bar: the client area grows
  }
  EXPECT_TRUE(kel::GetClientView(top, nullptr, nullptr));
  DestroyWindow(top);
  SIZE size{-1, -1};
  EXPECT_FALSE(kel::GetClientView(top, &size, nullptr));
  EXPECT_EQ(size.cx, -1);
}

// The view count moves on with every change of a client area or a scroll
// position, and stays while other things happen to windows.
TEST_F(ScrollBars, ViewGenerationMovesOnWithEveryViewChangeOnly) {
  HWND top = TopLevel(200, 150, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  SetScrollRange(top, SB_VERT, 0, 500, FALSE);
  struct Case {
    const char* what;
    std::function<void()> change;
    bool moves;
  } cases[] = {
      {"a scroll position", [&] { SetScrollPos(top, SB_VERT, 30, FALSE); }, true},
      {"a scroll range", [&] { SetScrollRange(top, SB_VERT, 0, 900, FALSE); }, true},
      {"a size", [&] { SetWindowPos(top, nullptr, 0, 0, 220, 160, SWP_NOMOVE | SWP_NOZORDER); }, true},
      {"a bar hidden", [&] { ShowScrollBar(top, SB_VERT, FALSE); }, true},
      {"an invalidation", [&] { InvalidateRect(top, nullptr, TRUE); }, false},
      {"a title", [&] { SetWindowText(top, "title"); }, false},
      {"a reading", [&] { GetScrollPos(top, SB_VERT); }, false},
      {"a new window", [&] { TopLevel(50, 50); }, true},
  };
  for (const Case& c : cases) {
    const unsigned long long before = kel::ViewGeneration();
    c.change();
    EXPECT_EQ(kel::ViewGeneration() != before, c.moves) << c.what;
  }
}

TEST_F(ScrollBars, ZeroToZeroRangeHidesTheBarAndResizesTheClientArea) {
  HWND top = TopLevel(200, 200, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  RECT r;
  GetClientRect(top, &r);
  EXPECT_EQ(r.right, 184);
  ClearLog();
  SetScrollRange(top, SB_VERT, 0, 0, TRUE);
  EXPECT_FALSE(GetWindowLong(top, GWL_STYLE) & WS_VSCROLL);
  GetClientRect(top, &r);
  EXPECT_EQ(r.right, 200);
  const Received* size = rec().Last(top, WM_SIZE);
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(LOWORD(size->lParam), 200);
  ClearLog();
  SetScrollRange(top, SB_VERT, 0, 50, TRUE);  // and back
  GetClientRect(top, &r);
  EXPECT_EQ(r.right, 184);
  ASSERT_NE(rec().Last(top, WM_SIZE), nullptr);
  EXPECT_EQ(LOWORD(rec().Last(top, WM_SIZE)->lParam), 184);
}

struct ScrollLog {
  std::vector<std::pair<WORD, int>> codes;  // code, position word
  std::vector<int> trackPos;
};

Recorder::Handler Scrolls(ScrollLog* log) {
  return [log](HWND h, UINT m, WPARAM w, LPARAM l, bool*) -> LRESULT {
    if (m == WM_VSCROLL) {
      EXPECT_EQ(l, 0);  // window scroll bars send no control handle
      log->codes.push_back({LOWORD(w), static_cast<SHORT>(HIWORD(w))});
      SCROLLINFO si{sizeof si, SIF_TRACKPOS};
      GetScrollInfo(h, SB_VERT, &si);
      log->trackPos.push_back(si.nTrackPos);
    }
    return 0;
  };
}

// A 20 x 216 window with a vertical bar: arrows 16 px at each end.
class ScrollMouse : public ScrollBars {
 protected:
  void SetUp() override {
    ScrollBars::SetUp();
    top = TopLevel(20, 216, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    SetScrollInfo(top, SB_VERT, &si, TRUE);
    On(top, Scrolls(&log));
  }
  // Points in window coordinates on the bar (x = 4 + 16/2).
  POINT Screen(int y) {
    RECT wr;
    GetWindowRect(top, &wr);
    return POINT{wr.left + 12, wr.top + y};
  }
  HWND top = nullptr;
  ScrollLog log;
};

TEST_F(ScrollMouse, ArrowPressScrollsALineRepeatsWhileHeldAndEnds) {
  m_headless->MouseButtonScreen(Screen(210), MouseButton::Left, true);  // the down arrow
  ASSERT_EQ(log.codes.size(), 1u);
  EXPECT_EQ(log.codes[0].first, SB_LINEDOWN);
  m_headless->Advance(349);
  EXPECT_EQ(log.codes.size(), 1u);  // the first repeat waits
  m_headless->Advance(1 + 50 * 3);
  EXPECT_EQ(log.codes.size(), 5u);  // at 350, 400, 450, 500
  m_headless->MouseButtonScreen(Screen(210), MouseButton::Left, false);
  EXPECT_EQ(log.codes.back().first, SB_ENDSCROLL);
  m_headless->Advance(500);
  EXPECT_EQ(log.codes.back().first, SB_ENDSCROLL);
  EXPECT_EQ(log.codes.size(), 6u);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollMouse, TrackPressesPageTowardsThePointer) {
  m_headless->MouseButtonScreen(Screen(150), MouseButton::Left, true);  // below the thumb
  m_headless->MouseButtonScreen(Screen(150), MouseButton::Left, false);
  ASSERT_EQ(log.codes.size(), 2u);
  EXPECT_EQ(log.codes[0].first, SB_PAGEDOWN);
  EXPECT_EQ(log.codes[1].first, SB_ENDSCROLL);
  SetScrollPos(top, SB_VERT, 90, TRUE);
  log = {};
  m_headless->MouseButtonScreen(Screen(20), MouseButton::Left, true);
  m_headless->MouseButtonScreen(Screen(20), MouseButton::Left, false);
  EXPECT_EQ(log.codes[0].first, SB_PAGEUP);
}

TEST_F(ScrollMouse, ThumbDragTracksWithTrackPosAndEndsWithThumbPosition) {
  // Track 16..200 (184 px), thumb 184 * 10 / 100 = 18 px at the top.
  m_headless->MouseButtonScreen(Screen(20), MouseButton::Left, true);
  EXPECT_TRUE(log.codes.empty());
  m_headless->MouseMoveScreen(Screen(20 + 83));  // half of the 166 px of travel
  ASSERT_FALSE(log.codes.empty());
  EXPECT_EQ(log.codes.back().first, SB_THUMBTRACK);
  EXPECT_EQ(log.codes.back().second, 45);
  EXPECT_EQ(log.trackPos.back(), 45);
  EXPECT_EQ(GetScrollPos(top, SB_VERT), 0);  // the program moves the position, not the bar
  m_headless->MouseMoveScreen(Screen(400));  // beyond the end
  EXPECT_EQ(log.codes.back().second, 90);
  m_headless->MouseButtonScreen(Screen(400), MouseButton::Left, false);
  ASSERT_GE(log.codes.size(), 2u);
  EXPECT_EQ(log.codes[log.codes.size() - 2].first, SB_THUMBPOSITION);
  EXPECT_EQ(log.codes[log.codes.size() - 2].second, 90);
  EXPECT_EQ(log.codes.back().first, SB_ENDSCROLL);
}

}  // namespace
}  // namespace kel::test
