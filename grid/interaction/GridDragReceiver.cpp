/*
 * Makes the grid a registered OLE drop target that turns all data away; a flag set by RegisterGrid
 * and cleared by Revoke decides whether it may register again.
 */
#include "grid/interaction/GridDragReceiver.h"

#include <platform/Messages.h>

#include "grid/GridCtrl.h"

const CRuntimeClass CGridDragReceiver::classCGridDragReceiver =
    kel::DynamicClass<CGridDragReceiver>("CGridDragReceiver", &COleDropTarget::classCOleDropTarget);

BOOL CGridDragReceiver::RegisterGrid(CGridCtrl* pGrid) {
  if (m_bTargetRegistered || pGrid == nullptr || !pGrid->IsKindOf(&CGridCtrl::classCGridCtrl)) return FALSE;
  // Stays set even if Register fails; the flag is then FALSE, so a later call can try again, with
  // another grid too.
  m_pOwnerGrid = pGrid;
  m_bTargetRegistered = Register(pGrid);
  return m_bTargetRegistered;
}

void CGridDragReceiver::Revoke() {
  m_bTargetRegistered = FALSE;
  COleDropTarget::Revoke();
}

DROPEFFECT CGridDragReceiver::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

DROPEFFECT CGridDragReceiver::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

BOOL CGridDragReceiver::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

void CGridDragReceiver::OnDragLeave(CWnd*) {}

DROPEFFECT CGridDragReceiver::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint) {
  if (pWnd == nullptr || m_pOwnerGrid == nullptr || pWnd->GetSafeHwnd() != m_pOwnerGrid->GetSafeHwnd())
    return DROPEFFECT_NONE;
  // Other key bits don't matter: Ctrl with the left button is 8 + 1 = 9, and 9 & 8 gives copy.
  return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}
