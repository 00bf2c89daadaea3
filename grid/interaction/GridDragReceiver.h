// CGridDragReceiver: the grid window's drop target. It refuses every drop:
// text dragged over the grid from another program is never taken, and the
// grid is not scrolled during the drag.
#pragma once

#include <platform/OleData.h>

class CGridCtrl;

class CGridDragReceiver : public COleDropTarget {
 public:
  static const CRuntimeClass classCGridDragReceiver;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCGridDragReceiver; }

  CGridDragReceiver() = default;

  // Registers for the grid's window, once; FALSE when registered already,
  // when pGrid is NULL or not a CGridCtrl, or when the registration fails.
  BOOL RegisterGrid(CGridCtrl* pGrid);

  void Revoke() override;
  DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
  void OnDragLeave(CWnd* pWnd) override;
  // The effect shown over the grid: copy with Ctrl held, else move; never
  // DROPEFFECT_SCROLL, so OnDragOver is asked next and refuses.
  DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override;

  CGridCtrl* m_pOwnerGrid = nullptr;
  BOOL m_bTargetRegistered = FALSE;
};
