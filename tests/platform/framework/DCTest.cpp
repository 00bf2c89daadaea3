/*
 * Checks painting through CPaintDC and the guards that restore a device context. PaintProbe draws
 * in its paint handler and keeps what it saw, and the test then compares single pixels of the
 * headless screen with the expected colours. The second test changes pen, text colour and origin
 * inside a scope and checks that leaving it undoes them all.
 */
#include "platform/framework/FrameworkFixture.h"

namespace kel::test {
namespace {

class PaintProbe : public CWnd {
 public:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map = MessageMap::Of<PaintProbe, CWnd>(On<WM_PAINT>(&PaintProbe::OnPaint),
                                                                   On<WM_ERASEBKGND>(&PaintProbe::OnEraseBkgnd));
    return &map;
  }
  BOOL OnEraseBkgnd(CDC* pDC) {
    m_bErasedWithDC = pDC != nullptr && pDC->m_hDC != nullptr;
    return TRUE;
  }
  void OnPaint() {
    // Construction begins the paint, which is when a pending WM_ERASEBKGND arrives, and
    // destruction ends it and validates the window.
    CPaintDC dc(this);
    m_rcPaint = dc.m_ps.rcPaint;
    dc.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
    m_crBkAfterFill = dc.GetBkColor();
    dc.Draw3dRect(CRect(20, 20, 30, 30), RGB(0, 0, 255), RGB(0, 255, 0));
  }
  CRect m_rcPaint;
  COLORREF m_crBkAfterFill = 0;
  BOOL m_bErasedWithDC = FALSE;
};

TEST_F(FrameworkTest, PaintHandlerDrawsThroughCPaintDC) {
  PaintProbe wnd;
  ASSERT_TRUE(wnd.CreateEx(0, m_class, "", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 60, 60), nullptr, 0));
  wnd.InvalidateRect(nullptr, TRUE);
  // Sends the pending WM_PAINT at once, so the members and pixels can be read on the next lines.
  wnd.UpdateWindow();
  EXPECT_TRUE(wnd.m_bErasedWithDC);
  EXPECT_EQ(wnd.m_rcPaint, CRect(0, 0, 60, 60));
  EXPECT_EQ(wnd.m_crBkAfterFill, RGB(255, 0, 0)) << "FillSolidRect leaves its colour as the background";
  struct Probe {
    int x, y;
    COLORREF color;
  };
  // The 3D rectangle covers 20 to 29 on both axes. The top and left edges are blue, but the
  // corners (29,20) and (20,29) belong to the green right and bottom edges.
  const Probe probes[] = {
      {0, 0, RGB(255, 0, 0)},   {9, 9, RGB(255, 0, 0)},   {20, 20, RGB(0, 0, 255)}, {28, 20, RGB(0, 0, 255)},
      {29, 20, RGB(0, 255, 0)}, {20, 29, RGB(0, 255, 0)}, {29, 29, RGB(0, 255, 0)},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(m_headless->ClientPixel(wnd.m_hWnd, p.x, p.y), p.color) << p.x << "," << p.y;
  }
  EXPECT_NE(m_headless->ClientPixel(wnd.m_hWnd, 10, 10), RGB(255, 0, 0)) << "right and bottom edges excluded";
}

TEST_F(FrameworkTest, ScopedGuardsRestoreTheDCState) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CPen* original = dc.GetCurrentPen();
  ASSERT_NE(original, nullptr);
  HGDIOBJ originalPen = original->m_hObject;
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  {
    // Guards end in reverse order: the pen goes back first, then the saved state with text colour
    // and origin.
    kel::ScopedSaveDC saved(&dc);
    kel::ScopedSelect<CPen> select(&dc, &red);
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetWindowOrg(5, 7);
    EXPECT_EQ(dc.GetCurrentPen(), &red) << "the attached object, not a wrapper";
    EXPECT_EQ(select.Previous()->m_hObject, originalPen);
  }
  EXPECT_EQ(dc.GetCurrentPen()->m_hObject, originalPen);
  EXPECT_NE(dc.GetTextColor(), RGB(1, 2, 3));
  EXPECT_EQ(dc.GetWindowOrg(), CPoint(0, 0));
  // SelectObject hands back the previous object; putting it back works.
  CPen* previous = dc.SelectObject(&red);
  EXPECT_EQ(previous->m_hObject, originalPen);
  // Also leaves red unselected before it is destroyed, which happens before dc since locals go in
  // reverse order.
  EXPECT_EQ(dc.SelectObject(previous), &red);
}

}  // namespace
}  // namespace kel::test
