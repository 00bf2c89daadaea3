// Cell accessors, cell creation and emptying, the typed values of check-box
// and drop-list cells, and ClearCellValues.
#include "grid/GridCtrl.h"
#include "grid/interaction/GridDropList.h"

#include <platform/Controls.h>
#include <platform/User.h>

#include <cstring>

// ---- Creation and emptying -------------------------------------------------

CGridCellData* CGridCtrl::NewCell(int row, int col) {
  CGridRowData* pRow = row >= 0 && row < m_aRows.GetSize() ? m_aRows[row] : nullptr;
  // The record comes from the row's reserved block if that yields one, otherwise from the heap;
  // DeleteCell asks the row which it was before freeing it. The caller puts the cell into the row.
  CGridCellData* pCell = pRow != nullptr ? pRow->NewCellInBlock(col) : nullptr;
  if (pCell == nullptr) pCell = new CGridCellData;
  // Cells below the heading row take the text layout of the cell above.
  if (row > 0 && col >= 0 && col < m_nNumCols) {
    // The row above must already be filled, so rows are made from the top down: a format in row 4
    // passes to row 5, then from row 5 to row 6.
    if (const CGridCellData* pAbove = LookupCell(row - 1, col)) pCell->nFormat = pAbove->nFormat;
  }
  // New cells share one style that carries the grid font. Its index is kept between calls and
  // looked up again only when the grid font has changed since, which saves a search for each cell
  // of a large grid.
  if (m_nNewCellStyle == CGridCellStyles::kRecordDefaults ||
      std::memcmp(&m_lfNewCellStyleFont, &m_lfGridFont, sizeof(LOGFONT)) != 0) {
    CGridCellStyle style;
    style.lfFont = m_lfGridFont;
    // The grid counts as a user of this index itself, so the entry outlives the cells that use it.
    // The new one is acquired before the old one is released, so a throw leaves a valid index
    // behind.
    const CGridCellStyles::Index index = m_cellStyles.Acquire(style);
    m_cellStyles.Release(m_nNewCellStyle);
    m_nNewCellStyle = index;
    m_lfNewCellStyleFont = m_lfGridFont;
  }
  pCell->nStyle = m_cellStyles.AddUser(m_nNewCellStyle);
  return pCell;
}

void CGridCtrl::EmptyCell(CGridCellData* pCell, int row, int col) {
  // Takes the cell out of the selection. The state is set by position and not through pCell, so
  // the cell must still be in its row; DeleteCell therefore calls this before it clears the slot.
  // Format, type, style and control stay.
  SetCellState(row, col, 0);
  if (pCell != nullptr) pCell->strText.Empty();
}

// ---- Several attributes at once --------------------------------------------

BOOL CGridCtrl::SetCellInfo(const CGridCellInfo* pInfo) {
  if (pInfo == nullptr) return FALSE;
  CGridCellData* pCell = LookupCell(pInfo->iRow, pInfo->iColumn);
  if (pCell == nullptr) return FALSE;
  // Higher bits are dropped: a mask of 0x141 becomes 0x41, which moves the text and the format.
  const UINT mask = pInfo->nMask & 0xFF;
  if (mask & CIM_TEXT) {
    pCell->strText = pInfo->strText;
    m_accessible.CellChanged(pInfo->iRow, pInfo->iColumn, EVENT_OBJECT_VALUECHANGE);
  }
  // Stored as given: the selection is kept only by SetCellState.
  if (mask & CIM_STATE) StoreCellStateApart(pCell, pInfo->iRow, pInfo->iColumn, pInfo->nState);
  if (mask & CIM_FORMAT) pCell->nFormat = pInfo->nFormat;
  if (mask & (CIM_DATA | CIM_IMAGE | CIM_BACKCOLOR | CIM_TEXTCOLOR | CIM_FONT)) {
    // The five shared attributes are changed in one call, so a cell given both colours does not
    // pass through a style with only one of them.
    ChangeCellStyle(pCell, [&](CGridCellStyle& style) {
      if (mask & CIM_DATA) style.lParam = pInfo->lParam;
      if (mask & CIM_IMAGE) style.iImage = pInfo->iImage;
      if (mask & CIM_BACKCOLOR) style.crBack = pInfo->crBack;
      if (mask & CIM_TEXTCOLOR) style.crText = pInfo->crText;
      if (mask & CIM_FONT) style.lfFont = pInfo->lfFont;
    });
  }
  return TRUE;
}

BOOL CGridCtrl::GetCellInfo(CGridCellInfo* pInfo) {
  if (pInfo == nullptr) return FALSE;
  const CGridCellData* pCell = LookupCell(pInfo->iRow, pInfo->iColumn);
  if (pCell == nullptr) return FALSE;
  const UINT mask = pInfo->nMask & 0xFF;
  const CGridCellStyle& style = m_cellStyles.Get(pCell->nStyle);
  // Fields whose mask bit is clear keep what the caller had in them.
  if (mask & CIM_TEXT) pInfo->strText = GetCellText(pInfo->iRow, pInfo->iColumn);
  if (mask & CIM_DATA) pInfo->lParam = style.lParam;
  if (mask & CIM_IMAGE) pInfo->iImage = style.iImage;
  // nState alone would miss a cell of the selected block, which has no CST_SELECTED bit of its
  // own.
  if (mask & CIM_STATE) pInfo->nState = StateOf(pCell, pInfo->iRow, pInfo->iColumn);
  if (mask & CIM_FORMAT) pInfo->nFormat = pCell->nFormat;
  if (mask & CIM_BACKCOLOR) pInfo->crBack = style.crBack;
  if (mask & CIM_TEXTCOLOR) pInfo->crText = style.crText;
  if (mask & CIM_FONT) pInfo->lfFont = style.lfFont;
  return TRUE;
}

// ---- Single attributes -----------------------------------------------------

BOOL CGridCtrl::SetCellText(int row, int col, const char* text) {
  CGridCellData* pCell = LookupCell(row, col);
  if (pCell == nullptr) return FALSE;
  pCell->strText = text != nullptr ? text : "";
  RECT box;
  // Only the repaint depends on the cell being shown; the text is stored and the change announced
  // for a cell scrolled out of view too.
  if (IsCellShown(row, col) && GetCellBox(row, col, &box)) InvalidateRect(&box, TRUE);
  m_accessible.CellChanged(row, col, EVENT_OBJECT_VALUECHANGE);
  return TRUE;
}

CString CGridCtrl::GetCellText(int row, int col) const {
  const CGridCellData* pCell = LookupCell(row, col);
  return pCell != nullptr ? pCell->strText.ToString() : CString();
}

int CGridCtrl::GetCellImage(int row, int col) const {
  const CGridCellData* pCell = LookupCell(row, col);
  // A missing cell gives -1, the same as a cell that has no image.
  return pCell != nullptr ? m_cellStyles.Get(pCell->nStyle).iImage : -1;
}

BOOL CGridCtrl::SetCellState(int row, int col, UINT state) {
  CGridCellData* pCell = LookupCell(row, col);
  if (pCell == nullptr) return FALSE;
  if (m_mapSelected.InBlock(row, col)) {
    // A cell of the block is selected without a bit of its own; taken out,
    // it leaves a hole in the block.
    if (!(state & CST_SELECTED)) m_mapSelected.Remove(row, col);
    // With state 0x03 a block cell stores 0x01 and stays selected through the block; with 0x01 it
    // stores the same value but has just become a hole.
    pCell->nState = state & ~CST_SELECTED;
    return TRUE;
  }
  // Only a change of the cell's own bit touches the selection: going from 0x02 to 0x0A leaves it
  // alone, while 0x02 to 0x08 removes the cell. nState is written last, after the selection has
  // followed.
  const bool wasSelected = (pCell->nState & CST_SELECTED) != 0;
  const bool isSelected = (state & CST_SELECTED) != 0;
  if (wasSelected && !isSelected) {
    m_mapSelected.Remove(row, col);  // the last one releases the storage
  } else if (!wasSelected && isSelected) {
    m_mapSelected.Add(row, col);
  }
  // A changed bit agrees with the selection again.
  if (wasSelected != isSelected && !m_setBitsApart.empty()) m_setBitsApart.erase({row, col});
  pCell->nState = state;
  return TRUE;
}

UINT CGridCtrl::GetCellState(int row, int col) const {
  const CGridCellData* pCell = LookupCell(row, col);
  return pCell != nullptr ? StateOf(pCell, row, col) : 0;
}

UINT CGridCtrl::GetCellFormat(int row, int col) const {
  const CGridCellData* pCell = LookupCell(row, col);
  return pCell != nullptr ? pCell->nFormat : 0;
}

void CGridCtrl::SetCellType(int row, int col, int type) {
  // Only the type changes; the text and any control of the cell stay as they were.
  if (CGridCellData* pCell = LookupCell(row, col)) pCell->nCellType = type;
}

int CGridCtrl::GetCellType(int row, int col) const {
  const CGridCellData* pCell = LookupCell(row, col);
  // A missing cell counts as a text cell, so GetCellValue gives an empty string for it.
  return pCell != nullptr ? pCell->nCellType : CELLTYPE_EDITABLE;
}

void CGridCtrl::SetCellControl(int row, int col, CWnd* pControl) {
  CGridCellData* pCell = LookupCell(row, col);
  if (pCell == nullptr) return;
  // The old link goes first, so passing null just unlinks the control. The control window itself
  // is not destroyed here.
  UnindexCellControl(row, col);
  if (pControl == nullptr) return;
  kel::GuardAllocation([&] {
    // Two indexes are kept in step, one from control to cell and one from cell to control. If the
    // second insertion fails, the first is undone, and the cell is left without a control because
    // its old link is already gone.
    auto placed = m_mapControlCells.emplace(pControl, std::make_pair(row, col));
    try {
      m_mapCellControls[{col, row}] = pControl;
    } catch (...) {
      m_mapControlCells.erase(placed);
      throw;
    }
  });
}

void CGridCtrl::UnindexCellControl(int row, int col) {
  // This key has the column first, while the other index stores the row first: the cell in row 2,
  // column 5 is {5, 2} here and (2, 5) there.
  const auto found = m_mapCellControls.find({col, row});
  if (found == m_mapCellControls.end()) return;
  // One control may be linked to several cells, so only the link to this cell is removed.
  auto [first, last] = m_mapControlCells.equal_range(found->second);
  for (auto it = first; it != last; ++it) {
    if (it->second == std::make_pair(row, col)) {
      m_mapControlCells.erase(it);
      break;
    }
  }
  m_mapCellControls.erase(found);
}

BOOL CGridCtrl::FindCellOfControl(const CWnd* pControl, int* pRow, int* pCol) const {
  // The cast only matches the key type. For a control linked to several cells this gives one of
  // them; when nothing is found, the outputs are left untouched.
  const auto found = m_mapControlCells.find(const_cast<CWnd*>(pControl));
  if (found == m_mapControlCells.end()) return FALSE;
  *pRow = found->second.first;
  *pCol = found->second.second;
  return TRUE;
}

CWnd* CGridCtrl::GetCellControl(int row, int col) const {
  // A grid without controls answers at once, without looking up the cell.
  if (m_mapCellControls.empty() || LookupCell(row, col) == nullptr) return nullptr;
  const auto found = m_mapCellControls.find({col, row});
  return found != m_mapCellControls.end() ? found->second : nullptr;
}

BOOL CGridCtrl::SetCellBackColor(int row, int col, COLORREF color) {
  CGridCellData* pCell = LookupCell(row, col);
  if (pCell == nullptr) return FALSE;
  ChangeCellStyle(pCell, [&](CGridCellStyle& style) { style.crBack = color; });
  return TRUE;
}

COLORREF CGridCtrl::GetCellBackColor(int row, int col) const {
  const CGridCellData* pCell = LookupCell(row, col);
  // A missing cell gives 0, which is also black; a cell without a colour of its own gives
  // CLR_DEFAULT.
  return pCell != nullptr ? m_cellStyles.Get(pCell->nStyle).crBack : 0;
}

BOOL CGridCtrl::SetCellTextColor(int row, int col, COLORREF color) {
  CGridCellData* pCell = LookupCell(row, col);
  if (pCell == nullptr) return FALSE;
  ChangeCellStyle(pCell, [&](CGridCellStyle& style) { style.crText = color; });
  return TRUE;
}

BOOL CGridCtrl::SetCellFont(int row, int col, const LOGFONT* pFont) {
  CGridCellData* pCell = LookupCell(row, col);
  if (pCell == nullptr || pFont == nullptr) return FALSE;
  ChangeCellStyle(pCell, [&](CGridCellStyle& style) { style.lfFont = *pFont; });
  return TRUE;
}

LOGFONT* CGridCtrl::GetCellFont(int row, int col) {
  const CGridCellData* pCell = LookupCell(row, col);
  // For a missing cell the caller gets the grid's own font, so writing through the pointer changes
  // the grid.
  if (pCell == nullptr) return &m_lfGridFont;
  // A copy is handed out because the style may be shared with other cells. The next call for an
  // existing cell overwrites it, so callers that compare two fonts must copy the first.
  m_lfCellFontCopy = m_cellStyles.Get(pCell->nStyle).lfFont;
  return &m_lfCellFontCopy;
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
  // Without a control there is no check state to read, and the cell counts as unchecked.
  if (pControl == nullptr) return CString("No");
  // The indeterminate state (2) reads as checked.
  return LOBYTE(static_cast<DWORD_PTR>(pControl->SendMessage(BM_GETCHECK, 0, 0))) != 0 ? CString("Yes") : CString("No");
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
      // Check and list cells that have a control are done here, without notifying the owner or
      // marking the cell modified.
      if (ClearControlValue(i, j)) continue;
      // A check or list cell without a control also gets this far and is left alone, as are text
      // cells that may not be edited.
      if (type == CELLTYPE_EDITABLE && CanEditCell(i, j)) {
        // Sent before the text goes, so the owner can still read the old value; at the end
        // notification it reads an empty one. The reply is ignored, so the owner cannot stop the
        // clearing.
        NotifyParent(i, j, LVN_BEGINLABELEDIT);
        SetCellText(i, j, "");
        MarkModified(TRUE, i, j);
        NotifyParent(i, j, LVN_ENDLABELEDIT);
        RepaintCell(i, j);
      }
    }
  }
}
