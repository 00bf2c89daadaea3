// The left button: presses selecting cells (Shift extending from the current
// cell, Ctrl adding to the selection), drags extending the block, a press on
// the current cell or a double click opening the editor, the click
// notification to the owner after each release; the pointer shape and the
// loss of the capture.
#include "grid/GridCtrl.h"

#include <platform/Keys.h>

namespace {

void SetArrowPointer() { SetCursor(LoadCursor(nullptr, IDC_ARROW)); }

}  // namespace

BOOL CGridCtrl::RecordPress(UINT nFlags, CPoint point) {
  m_ptPressAt = point;
  m_cellPressed = CellAtPoint(point, TRUE);
  if (!IsValidCell(m_cellPressed) || IsHeadingCell(m_cellPressed)) return FALSE;

  // Shift extends from the current cell; with none, the block starts here.
  const bool extend = (nFlags & MK_SHIFT) != 0 && IsValidCell(m_cellCurrent);
  m_cellAnchor = extend ? m_cellCurrent : m_cellPressed;
  return TRUE;
}

void CGridCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!RecordPress(nFlags, point)) return;
  SetFocus();

  if (m_cellPressed == m_cellCurrent) {
    m_nMouseState = MS_EDIT_ON_RELEASE;
    return;
  }

  SetCapture();
  MakePressedCellCurrent(nFlags);
  m_nScrollTimer = static_cast<UINT>(SetTimer(GRID_SCROLL_TIMER_ID, static_cast<UINT>(m_nScrollTimerMs)));
  m_ptMouseAt = point;
}

// The pressed cell becomes current and the block from the anchor to it is
// selected, beside the old selection when Ctrl is held; the mouse is left
// picking a block.
void CGridCtrl::MakePressedCellCurrent(UINT nFlags) {
  SetCurrentCell(-1, -1);
  SetCurrentCell(m_cellPressed.nRow, m_cellPressed.nCol);

  m_mapPrevSelected.RemoveAll();
  if (nFlags & MK_CONTROL) m_mapPrevSelected = m_mapSelected;
  m_nMouseState = MS_PICK_BLOCK;
  ExtendSelectionTo(m_cellPressed);
}

void CGridCtrl::OnMouseMove(UINT nFlags, CPoint point) {
  CRect client;
  GetClientRect(&client);
  // Beyond the window the auto-scroll timer follows the pointer.
  if (!client.PtInRect(point)) return;

  if ((nFlags & MK_LBUTTON) != 0 && m_nMouseState != MS_NONE) {
    if (IsValidCell(m_cellPressed) && m_nMouseState == MS_PICK_BLOCK) {
      const CGridCellRef cell = CellAtPoint(point, TRUE);
      if (!IsValidCell(cell)) return;
      if (!(cell == m_cellCurrent)) {
        ExtendSelectionTo(cell);
        if (!IsHeadingCell(cell)) SetCurrentCell(cell.nRow, cell.nCol);
      }
    }
    m_ptMouseAt = point;
    return;
  }

  if (m_nMouseState != MS_NONE) {
    SetArrowPointer();
    m_nMouseState = MS_NONE;
  }
  m_ptMouseAt = point;
}

void CGridCtrl::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) {
  Default();
  // The grid never confines the pointer, so there is no clipping to lift.
  if (GetCapture() == this) {
    ReleaseCapture();
    KillTimer(m_nScrollTimer);
    m_nScrollTimer = 0;
  }

  if (m_nMouseState == MS_EDIT_ON_RELEASE) BeginCurrentCellEdit(VK_LBUTTON);
  m_nMouseState = MS_NONE;
  SetArrowPointer();

  // A press on a heading changed nothing but still counts as a click.
  if (!IsValidCell(m_cellPressed)) return;
  CWnd* pReceiver = GetOwner();
  HWND receiver = kel::HwndOf(pReceiver);
  if (receiver == nullptr || !::IsWindow(receiver)) return;
  ::PostMessage(receiver, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), BN_CLICKED),
                reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

// The second press of a double click arrives as this message alone. It
// acts on the cell under the pointer, which the press would have made
// current: the keyboard may have moved the current cell since the first.
void CGridCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (m_nMouseState == MS_NONE && RecordPress(nFlags, point)) {
    SetFocus();
    if (!(m_cellPressed == m_cellCurrent)) {
      MakePressedCellCurrent(nFlags);
      m_nMouseState = MS_NONE;
    }
    BeginCurrentCellEdit(VK_LBUTTON);
  }
  Default();
}

BOOL CGridCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest == static_cast<UINT>(HTCLIENT)) {
    SetArrowPointer();
    return TRUE;
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CGridCtrl::OnCaptureChanged(CWnd* pWnd) {
  if (pWnd != this && m_nScrollTimer != 0) {
    KillTimer(m_nScrollTimer);
    m_nScrollTimer = 0;
  }
  CWnd::OnCaptureChanged(pWnd);
}
