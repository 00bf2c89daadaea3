// Where children show and take clicks: inside their parent's client area
// (and every ancestor's), never over a frame or scroll bar; a new window on
// top of its older siblings; a frame change repainting what it gave back.
#include "PaintSupport.h"

#include <platform/Messages.h>

#include <vector>

namespace kel::test {
namespace {

constexpr COLORREF kTop = RGB(255, 0, 0);
constexpr COLORREF kParent = RGB(0, 255, 0);
constexpr COLORREF kChild = RGB(0, 0, 255);
constexpr COLORREF kOther = RGB(255, 255, 0);

class StackingClipping : public WindowTest {
 protected:
  // The pixels of a row or a column of the top-level client area.
  std::vector<COLORREF> Row(HWND top, int y, int x0, int x1) {
    std::vector<COLORREF> out;
    for (int x = x0; x < x1; ++x) out.push_back(m_headless->ClientPixel(top, x, y));
    return out;
  }
  std::vector<COLORREF> Column(HWND top, int x, int y0, int y1) {
    std::vector<COLORREF> out;
    for (int y = y0; y < y1; ++y) out.push_back(m_headless->ClientPixel(top, x, y));
    return out;
  }
  // The window that a click at (x, y) of `top`'s client area reached.
  HWND ClickedAt(HWND top, int x, int y) {
    ClearLog();
    m_headless->Click(top, x, y);
    for (const Received& r : rec().log)
      if (r.msg == WM_LBUTTONDOWN || r.msg == WM_NCLBUTTONDOWN) return r.hwnd;
    return nullptr;
  }
};

// A grid with scroll bars whose cell control of a partly shown row reaches
// over both bars: the bars look as they do without it, however they are
// repainted, and a click on them is the grid's.
TEST_F(StackingClipping, ChildrenDrawAndAreHitOnlyInsideTheParentsClientArea) {
  // The grid's client area is 104 x 104 at (10, 10); its bars follow it.
  const int hBarY = 10 + 104 + 8, vBarX = 10 + 104 + 8;
  struct Bars {
    std::vector<COLORREF> h, v;
  };
  auto show = [&](bool withControl, auto&& check) {
    HWND top = TopLevel(200, 150);
    HWND grid = Child(top, 1, {10, 10, 130, 130}, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL);
    SetScrollRange(grid, SB_HORZ, 0, 100, FALSE);
    SetScrollRange(grid, SB_VERT, 0, 100, FALSE);
    On(top, Painter(kTop));
    On(grid, Painter(kParent));
    HWND control = withControl ? Child(grid, 8, {60, 60, 140, 140}) : nullptr;
    if (control) On(control, Painter(kChild));
    m_headless->Pump();
    SetScrollPos(grid, SB_HORZ, 50, TRUE);
    SetScrollPos(grid, SB_VERT, 50, TRUE);
    m_headless->Pump();
    check(top, grid, control);
    Bars bars{Row(top, hBarY, 10, 114), Column(top, vBarX, 10, 114)};
    DestroyWindow(top);
    return bars;
  };
  const Bars plain = show(false, [](HWND, HWND, HWND) {});
  const Bars covered = show(true, [&](HWND top, HWND grid, HWND control) {
    EXPECT_EQ(m_headless->ClientPixel(top, 100, 100), kChild);
    EXPECT_EQ(ClickedAt(top, 100, 100), control);
    EXPECT_EQ(ClickedAt(top, 100, hBarY), grid);
    EXPECT_EQ(ClickedAt(top, vBarX, 100), grid);
    // The control repainting itself stays inside the grid's client area.
    InvalidateRect(control, nullptr, TRUE);
    m_headless->Pump();
  });
  EXPECT_EQ(covered.h, plain.h);
  EXPECT_EQ(covered.v, plain.v);
}

// A grandchild that reaches past its grandparent's client area, though not
// past its parent's, shows and is hit only inside both.
TEST_F(StackingClipping, EveryAncestorClipsItsDescendants) {
  HWND top = TopLevel(200, 150);
  HWND outer = Child(top, 1, {10, 10, 110, 110});
  HWND inner = Child(outer, 2, {0, 0, 180, 130});
  HWND leaf = Child(inner, 3, {80, 80, 160, 120});
  On(top, Painter(kTop));
  On(outer, Painter(kParent));
  On(inner, Painter(kOther));
  On(leaf, Painter(kChild));
  m_headless->Pump();
  EXPECT_EQ(m_headless->ClientPixel(top, 100, 100), kChild);
  EXPECT_EQ(m_headless->ClientPixel(top, 130, 100), kTop);
  EXPECT_EQ(m_headless->ClientPixel(top, 100, 125), kTop);
  EXPECT_EQ(ClickedAt(top, 130, 100), top);
  EXPECT_EQ(ClickedAt(top, 100, 100), leaf);
}

// The widened editor over the drop lists of the next columns: made last, it
// is on top, though sibling (tab) order stays creation order; wndTop brings
// an older one back up.
TEST_F(StackingClipping, ANewWindowGoesOnTopOfItsSiblings) {
  HWND top = TopLevel(200, 100);
  HWND list1 = Child(top, 1, {60, 0, 120, 40});
  HWND list2 = Child(top, 2, {120, 0, 180, 40});
  On(top, Painter(kTop));
  On(list1, Painter(kParent));
  On(list2, Painter(kOther));
  m_headless->Pump();
  HWND editor = Child(top, 8, {0, 0, 170, 20});
  On(editor, Painter(kChild));
  m_headless->Pump();
  for (int x : {10, 90, 150}) EXPECT_EQ(m_headless->ClientPixel(top, x, 10), kChild) << x;
  EXPECT_EQ(m_headless->ClientPixel(top, 90, 30), kParent);
  EXPECT_EQ(ClickedAt(top, 150, 10), editor);
  EXPECT_EQ(GetWindow(top, GW_CHILD), list1);
  EXPECT_EQ(GetWindow(list2, GW_HWNDNEXT), editor);

  SetWindowPos(list2, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  m_headless->Pump();
  EXPECT_EQ(m_headless->ClientPixel(top, 150, 10), kOther);
  EXPECT_EQ(m_headless->ClientPixel(top, 90, 10), kChild);
  EXPECT_EQ(ClickedAt(top, 150, 10), list2);
}

// Hiding a scroll bar (a range of 0 to 0) gives its strip to the client
// area, which paints it; so does any frame change that widens the client.
TEST_F(StackingClipping, AHiddenScrollBarsStripIsRepainted) {
  struct Case {
    const char* name;
    void (*hide)(HWND);
  };
  const Case cases[] = {
      {"range 0 to 0", [](HWND w) { SetScrollRange(w, SB_HORZ, 0, 0, TRUE); }},
      {"ShowScrollBar", [](HWND w) { ShowScrollBar(w, SB_HORZ, FALSE); }},
      {"SWP_FRAMECHANGED",
       [](HWND w) {
         SetWindowLongPtr(w, GWL_STYLE, GetWindowLongPtr(w, GWL_STYLE) & ~WS_HSCROLL);
         SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
       }},
  };
  for (const Case& c : cases) {
    HWND top = TopLevel(300, 200);
    HWND grid = Child(top, 1, {0, 0, 300, 200}, WS_CHILD | WS_VISIBLE | WS_HSCROLL);
    SetScrollRange(grid, SB_HORZ, 0, 100, TRUE);
    On(grid, Painter(kParent));
    m_headless->Pump();
    ASSERT_NE(m_headless->ClientPixel(top, 150, 192), kParent) << c.name;
    c.hide(grid);
    m_headless->Pump();
    RECT client{};
    GetClientRect(grid, &client);
    EXPECT_EQ(client.bottom, 200) << c.name;
    for (int x : {1, 20, 150, 290}) EXPECT_EQ(m_headless->ClientPixel(top, x, 192), kParent) << c.name << " at " << x;
    DestroyWindow(top);
  }
}

}  // namespace
}  // namespace kel::test
