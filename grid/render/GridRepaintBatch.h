// CGridCtrl::CRepaintBatch: while one lives, the grid's repaints through a
// window DC (RepaintRow, RepaintColumn, RepaintCell without a DC) share one
// DC, got when the first of them needs it and released at the end, instead
// of a GetDC/ReleaseDC each. Every repaint still starts from a fresh window
// DC's state. A repaint drawn from inside another one gets a DC of its own.
#pragma once

#include "grid/GridCtrl.h"

#include <platform/DC.h>

class CGridCtrl::CRepaintBatch {
 public:
  explicit CRepaintBatch(CGridCtrl& grid);
  ~CRepaintBatch();
  CRepaintBatch(const CRepaintBatch&) = delete;
  CRepaintBatch& operator=(const CRepaintBatch&) = delete;

  // The shared DC of `hwnd`, in a fresh DC's state, until Release; NULL
  // when another repaint holds it, the window is not the batch's, or no DC
  // can be had.
  CDC* Acquire(HWND hwnd);
  void Release() { m_bHeld = false; }

 private:
  CGridCtrl& m_grid;
  CRepaintBatch* m_pOuter;
  HWND m_hwnd;
  CDC m_dc;
  int m_nFreshState = 0;  // the SaveDC level of the fresh state
  bool m_bHeld = false;
  bool m_bDrawnOn = false;
};
