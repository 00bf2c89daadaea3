// Keys and characters: moving the current cell, Shift extending the
// selection, the edit-command shortcuts, Delete, and typing into a cell.
//
// OnKeyDown is also called directly (an ended in-place edit replays its key)
// and through WM_KEYDOWN sent by the auto-scroll timer, so its default
// processing names its own message instead of relying on the one being
// dispatched.
#include "grid/GridCtrl.h"

#include <platform/Keys.h>

#include <algorithm>

namespace {

bool IsKeyHeld(int vk) { return GetKeyState(vk) < 0; }

}  // namespace

void CGridCtrl::BeginCurrentCellEdit(UINT character) {
  // Without a current cell there is nothing to edit; BeginCellEdit would
  // only scroll towards the invalid cell.
  if (!IsValidCell(m_cellCurrent)) return;
  BeginCellEdit(m_cellCurrent.nRow, m_cellCurrent.nCol, character);
}

UINT CGridCtrl::OnGetDlgCode() {
  UINT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
  if (m_bTabKeyMoves && !IsKeyHeld(VK_CONTROL)) code |= DLGC_WANTTAB;
  return code;
}

void CGridCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!IsKeyHeld(VK_CONTROL) && m_nMouseState == MS_NONE && !(m_bTabKeyMoves && nChar == VK_TAB))
    BeginCurrentCellEdit(nChar);
  CWnd::DefWindowProc(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
}

void CGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  auto defaultProcessing = [&] { CWnd::DefWindowProc(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags)); };
  if (!IsValidCell(m_cellCurrent)) {
    defaultProcessing();
    return;
  }

  const bool shift = IsKeyHeld(VK_SHIFT);
  if (IsKeyHeld(VK_CONTROL)) {
    switch (nChar) {
      case 'A':
        OnSelectAll();
        break;
      case 'C':
        CopySelection();
        break;
      case 'V':
        PasteClipboard();
        break;
      case 'X':
        CutSelection();
        break;
      default:
        break;
    }
  }

  const int firstRow = m_nNumFixedRows;
  const int lastRow = m_nNumRows - 1;
  const int firstCol = m_nNumFixedCols;
  const int lastCol = m_nNumCols - 1;
  CGridCellRef next = m_cellCurrent;
  bool wrapped = false;
  auto scrollBy = [this](UINT message, UINT code) { SendMessage(message, MAKEWPARAM(code, 0), 0); };

  switch (nChar) {
    case VK_TAB:
      if (!shift) {
        if (next.nCol < lastCol) {
          ++next.nCol;
        } else if (next.nRow < lastRow) {
          ++next.nRow;
          next.nCol = firstCol;
          wrapped = true;
        } else {
          defaultProcessing();
        }
      } else {
        if (next.nCol > firstCol) {
          --next.nCol;
        } else if (next.nCol == firstCol && next.nRow > firstRow) {
          --next.nRow;
          next.nCol = lastCol;
          wrapped = true;
        } else {
          defaultProcessing();
        }
      }
      break;
    case VK_PRIOR:
    case VK_NEXT: {
      const bool down = nChar == VK_NEXT;
      const int topBefore = GetFirstScrolledCell().nRow;
      scrollBy(WM_VSCROLL, down ? SB_PAGEDOWN : SB_PAGEUP);
      const int scrolledRows = GetFirstScrolledCell().nRow - topBefore;
      if (scrolledRows == 0)
        next.nRow = down ? lastRow : firstRow;
      else
        next.nRow = std::clamp(next.nRow + scrolledRows, firstRow, lastRow);
      break;
    }
    case VK_END:
      scrollBy(WM_VSCROLL, SB_BOTTOM);
      next.nRow = lastRow;
      break;
    case VK_HOME:
      scrollBy(WM_VSCROLL, SB_TOP);
      next.nRow = firstRow;
      break;
    case VK_LEFT:
      if (next.nCol > firstCol) --next.nCol;
      break;
    case VK_UP:
      if (next.nRow > firstRow) --next.nRow;
      break;
    case VK_RIGHT:
      if (next.nCol < lastCol) ++next.nCol;
      break;
    case VK_DOWN:
      if (next.nRow < lastRow) ++next.nRow;
      break;
    case VK_DELETE:
      // Only the text goes: a check or list cell keeps its control's value.
      if (CanEditCell(m_cellCurrent)) {
        const CGridCellRef cell = m_cellCurrent;
        NotifyParent(cell.nRow, cell.nCol, LVN_BEGINLABELEDIT);
        SetCellText(cell.nRow, cell.nCol, "");
        MarkModified(TRUE, cell.nRow, cell.nCol);
        NotifyParent(cell.nRow, cell.nCol, LVN_ENDLABELEDIT);
        RepaintCell(cell);
      }
      break;
    default:
      defaultProcessing();
      break;
  }

  if (next == m_cellCurrent) return;

  if (m_nMouseState == MS_NONE) {
    m_mapPrevSelected.RemoveAll();
    m_nMouseState = MS_PICK_BLOCK;
    if (!shift || nChar == VK_TAB) m_cellAnchor = next;
    ExtendSelectionTo(next);
    m_nMouseState = MS_NONE;
  }
  SetCurrentCell(next.nRow, next.nCol);
  if (IsCellShown(next)) return;

  BringCellIntoView(next.nRow, next.nCol);
  switch (nChar) {
    case VK_LEFT:
      scrollBy(WM_HSCROLL, SB_LINELEFT);
      break;
    case VK_RIGHT:
      scrollBy(WM_HSCROLL, SB_LINERIGHT);
      break;
    case VK_UP:
      scrollBy(WM_VSCROLL, SB_LINEUP);
      break;
    case VK_DOWN:
      scrollBy(WM_VSCROLL, SB_LINEDOWN);
      break;
    case VK_TAB:
      if (!shift && wrapped) {
        scrollBy(WM_VSCROLL, SB_LINEDOWN);
        WriteScrollPos(SB_HORZ, 0, TRUE);
      } else if (!shift) {
        scrollBy(WM_HSCROLL, SB_LINERIGHT);
      } else if (wrapped) {
        scrollBy(WM_VSCROLL, SB_LINEUP);
        WriteScrollPos(SB_HORZ, m_nHorzScrollLimit, TRUE);
      } else {
        scrollBy(WM_HSCROLL, SB_LINELEFT);
      }
      break;
    default:
      break;
  }
  // A wrapping Tab wrote the horizontal position itself: the controls
  // follow as after any scroll.
  if (nChar == VK_TAB && wrapped) RepositionCellControls();
  Invalidate(TRUE);
}
