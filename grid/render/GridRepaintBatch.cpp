/*
 * Lends one lazily fetched window DC to successive repaints and stacks nested batches on the grid,
 * so batches must end in reverse order of their start.
 */
#include "grid/render/GridRepaintBatch.h"

#include <platform/User.h>

CGridCtrl::CRepaintBatch::CRepaintBatch(CGridCtrl& grid)
    : m_grid(grid), m_pOuter(grid.m_pRepaintBatch), m_hwnd(grid.GetSafeHwnd()) {
  m_grid.m_pRepaintBatch = this;
}

CGridCtrl::CRepaintBatch::~CRepaintBatch() {
  m_grid.m_pRepaintBatch = m_pOuter;
  if (HDC hdc = m_dc.Detach()) ::ReleaseDC(m_hwnd, hdc);
}

CDC* CGridCtrl::CRepaintBatch::Acquire(HWND hwnd) {
  if (m_bHeld || hwnd == nullptr || hwnd != m_hwnd) return nullptr;
  if (m_dc.m_hDC == nullptr) {
    HDC hdc = ::GetDC(m_hwnd);
    if (hdc == nullptr) return nullptr;
    m_dc.Attach(hdc);
    m_nFreshState = m_dc.SaveDC();
  } else if (m_bDrawnOn) {
    // Back to the fresh state, kept saved for the next repaint.
    if (m_nFreshState == 0 || !m_dc.RestoreDC(m_nFreshState)) return nullptr;
    m_nFreshState = m_dc.SaveDC();
  }
  // SaveDC gives 0 on failure; such a DC is never lent again, as nothing could bring it back to
  // its fresh state.
  if (m_nFreshState == 0) return nullptr;
  m_bHeld = m_bDrawnOn = true;
  return &m_dc;
}
