// Cell accessors, cell creation and emptying, the typed values of check-box
// and drop-list cells, and ClearCellValues.
#include "GridCtrl.h"
#include "interaction/DropList.h"

#include <platform/Controls.h>
#include <platform/User.h>

CGridCellData* CGridCtrl::LookupCell(int row, int col) const {
  if (row < 0 || row >= m_nNumRows || col < 0 || col >= m_nNumCols) return nullptr;
  if (row >= m_aRows.GetSize()) return nullptr;
  CGridRowData* pRow = m_aRows[row];
  if (pRow == nullptr || col >= pRow->GetSize()) return nullptr;
  return pRow->GetCell(col);
}

// ---- Creation and emptying -------------------------------------------------

CGridCellData* CGridCtrl::NewCell(int row, int col) {
  auto* pCell = new CGridCellData;
  // Cells below the heading row take the text layout of the cell above.
  if (row > 0 && col >= 0 && col < m_nNumCols) pCell->nFormat = GetCellFormat(row - 1, col);
  pCell->lfFont = m_lfGridFont;
  return pCell;
}

void CGridCtrl::EmptyCell(CGridCellData* pCell, int row, int col) {
  SetCellState(row, col, 0);
  if (pCell != nullptr) pCell->strText.Empty();
}

// ---- Several attributes at once --------------------------------------------

BOOL CGridCtrl::SetCellInfo(const CGridCellInfo* pInfo) {
  if (pInfo == nullptr) return FALSE;
  CGridCellData* pCell = LookupCell(pInfo->iRow, pInfo->iColumn);
  if (pCell == nullptr) return FALSE;
  const UINT mask = pInfo->nMask & 0xFF;
  if (mask & CIM_TEXT) {
    pCell->strText = pInfo->strText;
    m_accessible.CellChanged(pInfo->iRow, pInfo->iColumn, EVENT_OBJECT_VALUECHANGE);
  }
  if (mask & CIM_DATA) pCell->lParam = pInfo->lParam;
  if (mask & CIM_IMAGE) pCell->iImage = pInfo->iImage;
  // Stored as given: the selection map is kept only by SetCellState.
  if (mask & CIM_STATE) pCell->nState = pInfo->nState;
  if (mask & CIM_FORMAT) pCell->nFormat = pInfo->nFormat;
  if (mask & CIM_BACKCOLOR) pCell->crBack = pInfo->crBack;
  if (mask & CIM_TEXTCOLOR) pCell->crText = pInfo->crText;
  if (mask & CIM_FONT) pCell->lfFont = pInfo->lfFont;
  return TRUE;
}

BOOL CGridCtrl::GetCellInfo(CGridCellInfo* pInfo) {
  if (pInfo == nullptr) return FALSE;
  const CGridCellData* pCell = LookupCell(pInfo->iRow, pInfo->iColumn);
  if (pCell == nullptr) return FALSE;
  const UINT mask = pInfo->nMask & 0xFF;
  if (mask & CIM_TEXT) pInfo->strText = GetCellText(pInfo->iRow, pInfo->iColumn);
  if (mask & CIM_DATA) pInfo->lParam = pCell->lParam;
  if (mask & CIM_IMAGE) pInfo->iImage = pCell->iImage;
  if (mask & CIM_STATE) pInfo->nState = pCell->nState;
  if (mask & CIM_FORMAT) pInfo->nFormat = pCell->nFormat;
  if (mask & CIM_BACKCOLOR) pInfo->crBack = pCell->crBack;
  if (mask & CIM_TEXTCOLOR) pInfo->crText = pCell->crText;
  if (mask & CIM_FONT) pInfo->lfFont = pCell->lfFont;
  return TRUE;
}

// ---- Single attributes -----------------------------------------------------

BOOL CGridCtrl::SetCellText(int row, int col, const char* text) {
  CGridCellData* pCell = LookupCell(row, col);
  if (pCell == nullptr) return FALSE;
  pCell->strText = text != nullptr ? text : "";
  RECT box;
  if (IsCellShown(row, col) && GetCellBox(row, col, &box)) InvalidateRect(&box, TRUE);
  m_accessible.CellChanged(row, col, EVENT_OBJECT_VALUECHANGE);
  return TRUE;
}

CString CGridCtrl::GetCellText(int row, int col) const {
  const CGridCellData* pCell = LookupCell(row, col);
  return pCell != nullptr ? pCell->strText : CString();
}

int CGridCtrl::GetCellImage(int row, int col) const {
  const CGridCellData* pCell = LookupCell(row, col);
  return pCell != nullptr ? pCell->iImage : -1;
}

BOOL CGridCtrl::SetCellState(int row, int col, UINT state) {
  CGridCellData* pCell = LookupCell(row, col);
  if (pCell == nullptr) return FALSE;
  const bool wasSelected = (pCell->nState & CST_SELECTED) != 0;
  const bool isSelected = (state & CST_SELECTED) != 0;
  if (wasSelected && !isSelected) {
    m_mapSelected.RemoveKey(GridCellKey(row, col));  // the last one releases the map's storage
  } else if (!wasSelected && isSelected) {
    m_mapSelected.SetAt(GridCellKey(row, col), CGridCellRef(row, col));
  }
  pCell->nState = state;
  return TRUE;
}

UINT CGridCtrl::GetCellState(int row, int col) const {
  const CGridCellData* pCell = LookupCell(row, col);
  return pCell != nullptr ? pCell->nState : 0;
}

UINT CGridCtrl::GetCellFormat(int row, int col) const {
  const CGridCellData* pCell = LookupCell(row, col);
  return pCell != nullptr ? pCell->nFormat : 0;
}

void CGridCtrl::SetCellType(int row, int col, int type) {
  if (CGridCellData* pCell = LookupCell(row, col)) pCell->nCellType = type;
}

int CGridCtrl::GetCellType(int row, int col) const {
  const CGridCellData* pCell = LookupCell(row, col);
  return pCell != nullptr ? pCell->nCellType : CELLTYPE_EDITABLE;
}

void CGridCtrl::SetCellControl(int row, int col, CWnd* pControl) {
  CGridCellData* pCell = LookupCell(row, col);
  if (pCell == nullptr) return;
  pCell->pControl = pControl;
  if (pControl != nullptr)
    m_setControlCells.insert({col, row});
  else
    m_setControlCells.erase({col, row});
}

CWnd* CGridCtrl::GetCellControl(int row, int col) const {
  const CGridCellData* pCell = LookupCell(row, col);
  return pCell != nullptr ? pCell->pControl : nullptr;
}

BOOL CGridCtrl::SetCellBackColor(int row, int col, COLORREF color) {
  CGridCellData* pCell = LookupCell(row, col);
  if (pCell == nullptr) return FALSE;
  pCell->crBack = color;
  return TRUE;
}

COLORREF CGridCtrl::GetCellBackColor(int row, int col) const {
  const CGridCellData* pCell = LookupCell(row, col);
  return pCell != nullptr ? pCell->crBack : 0;
}

BOOL CGridCtrl::SetCellTextColor(int row, int col, COLORREF color) {
  CGridCellData* pCell = LookupCell(row, col);
  if (pCell == nullptr) return FALSE;
  pCell->crText = color;
  return TRUE;
}

BOOL CGridCtrl::SetCellFont(int row, int col, const LOGFONT* pFont) {
  CGridCellData* pCell = LookupCell(row, col);
  if (pCell == nullptr || pFont == nullptr) return FALSE;
  pCell->lfFont = *pFont;
  return TRUE;
}

LOGFONT* CGridCtrl::GetCellFont(int row, int col) {
  CGridCellData* pCell = LookupCell(row, col);
  return pCell != nullptr ? &pCell->lfFont : &m_lfGridFont;
}

// ---- Typed values ----------------------------------------------------------
// The callers choose the operation by the cell type; these look only at
// whether the cell has a control.

void CGridCtrl::SetCheckValue(int row, int col, BYTE check) {
  CWnd* pControl = GetCellControl(row, col);
  if (pControl == nullptr) return;
  pControl->SendMessage(BM_SETCHECK, check, 0);
}

CString CGridCtrl::GetCheckValue(int row, int col) const {
  CWnd* pControl = GetCellControl(row, col);
  if (pControl == nullptr) return CString("No");
  // The indeterminate state (2) reads as checked.
  return LOBYTE(static_cast<DWORD_PTR>(pControl->SendMessage(BM_GETCHECK, 0, 0))) != 0 ? CString("Yes")
                                                                                        : CString("No");
}

void CGridCtrl::SetListValue(int row, int col, CString text) {
  CWnd* pControl = GetCellControl(row, col);
  if (pControl == nullptr) return;
  kel::SelectListItemByText(pControl, text);
}

CString CGridCtrl::GetListValue(int row, int col) const {
  CWnd* pControl = GetCellControl(row, col);
  if (pControl == nullptr) return CString();
  return kel::SelectedListItemText(pControl);
}

void CGridCtrl::ClearCellValues() {
  const CViewScope view(*this);
  for (int j = m_nNumFixedCols; j < m_nNumCols; ++j) {
    // Row 0 holds the headings whatever the fixed-row count.
    for (int i = 1; i < m_nNumRows; ++i) {
      const int type = GetCellType(i, j);
      if (ClearControlValue(i, j)) continue;
      if (type == CELLTYPE_EDITABLE && CanEditCell(i, j)) {
        NotifyParent(i, j, LVN_BEGINLABELEDIT);
        SetCellText(i, j, "");
        MarkModified(TRUE, i, j);
        NotifyParent(i, j, LVN_ENDLABELEDIT);
        RepaintCell(i, j);
      }
    }
  }
}
