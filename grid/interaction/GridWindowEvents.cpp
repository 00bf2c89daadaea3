// What the grid does when its window is resized or shown and when the system
// colours change.
#include "grid/GridCtrl.h"

namespace {

// Taking the focus and recomputing the scroll bars can resize a grid again
// (a bar that appears or goes changes the client area); one level is enough,
// for every grid of the process.
bool g_bInGridSize = false;

// A colour that still follows its system colour takes the new one.
void FollowSystemColor(COLORREF& member, COLORREF cached, COLORREF current) {
  if (member == cached) member = current;
}

}  // namespace

void CGridCtrl::OnSize(UINT nType, int cx, int cy) {
  if (g_bInGridSize || GetSafeHwnd() == nullptr) return;
  g_bInGridSize = true;
  SetFocus();
  CWnd::OnSize(nType, cx, cy);
  RecalcScrollBars();
  // Cells come into view or leave it: their controls are shown or hidden
  // as after a scroll.
  FollowLayoutChange();
  g_bInGridSize = false;
}

void CGridCtrl::OnShowWindow(BOOL bShow, UINT nStatus) {
  CWnd::OnShowWindow(bShow, nStatus);
  if (bShow) Invalidate(TRUE);
}

void CGridCtrl::OnSysColorChange() {
  CWnd::OnSysColorChange();
  const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF btnFace = GetSysColor(COLOR_BTNFACE);
  const COLORREF btnShadow = GetSysColor(COLOR_BTNSHADOW);
  FollowSystemColor(m_crCellText, m_crSysWindowText, windowText);
  FollowSystemColor(m_crCellBack, m_crSysWindow, window);
  FollowSystemColor(m_crOutsideBack, m_crSysBtnShadow, btnShadow);
  FollowSystemColor(m_crHeadingText, m_crSysWindowText, windowText);
  FollowSystemColor(m_crHeadingBack, m_crSysBtnFace, btnFace);
  m_crSysWindowText = windowText;
  m_crSysWindow = window;
  m_crSysBtnFace = btnFace;
  m_crSysBtnShadow = btnShadow;
}
