// In-place text editing: starting an edit, the editor's creation, storing
// the edited text, and the end-of-edit record from the editor.
#include "grid/GridCtrl.h"
#include "grid/interaction/GridTextEditor.h"

#include <platform/Gdi.h>
#include <platform/Keys.h>

void CGridCtrl::BeginCellEdit(int row, int col, UINT character) {
  BringCellIntoView(row, col);
  if (GetCellType(row, col) == CELLTYPE_EDITABLE) OpenTextEditor(row, col, character);
}

void CGridCtrl::OpenTextEditor(int row, int col, UINT firstChar) {
  CRect box;
  if (!IsValidCell(row, col) || !CanEditCell(row, col) || !IsCellShown(row, col) || !GetCellBox(row, col, &box)) return;
  NotifyParent(row, col, LVN_BEGINLABELEDIT);
  CGridCellInfo info;
  if (!GetCellTextAndFormat(row, col, &info)) return;
  DWORD alignment = ES_LEFT;
  if (info.nFormat & DT_RIGHT)
    alignment = ES_RIGHT;
  else if (info.nFormat & DT_CENTER)
    alignment = ES_CENTER;
  CGridTextEditor* pEditor = CreateTextEditor(&box, alignment, 8, row, col, info.strText, firstChar);
  SetCellControl(row, col, pEditor);
  SetCellType(row, col, CELLTYPE_EDITABLE);
}

void CGridCtrl::EndTextEdit() {
  CWnd* focus = GetFocus();
  // The editor ends when it loses the focus, committing its text to its
  // own cell.
  if (focus != nullptr && focus->GetParent() == this && dynamic_cast<CGridTextEditor*>(focus) != nullptr) SetFocus();
}

BOOL CGridCtrl::GetCellTextAndFormat(int row, int col, CGridCellInfo* pInfo) {
  pInfo->iRow = row;
  pInfo->iColumn = col;
  pInfo->nMask = CIM_TEXT | CIM_FORMAT;
  return GetCellInfo(pInfo);
}

CGridTextEditor* CGridCtrl::CreateTextEditor(CRect* rect, DWORD style, UINT id, int row, int col, LPCTSTR text,
                                             UINT firstChar) {
  auto* pEditor = new CGridTextEditor(this, *rect, style, id, row, col, text, firstChar);
  if (pEditor->GetSafeHwnd() != nullptr) return pEditor;
  // Without a window there is no edit and nothing would ever free it.
  delete pEditor;
  return nullptr;
}

void CGridCtrl::CommitEditedText(int row, int col, CString text) {
  const CString old = GetCellText(row, col);
  if (old == text) return;
  MarkModified(TRUE, row, col);
  SetCellText(row, col, text);
}

void CGridCtrl::OnEditorFinished(NMHDR* pNMHDR, LRESULT* pResult) {
  if (GetSafeHwnd() == nullptr || !::IsWindow(GetSafeHwnd())) return;
  // The record lives on the editor's stack: keep copies.
  const auto* record = reinterpret_cast<const NMGRIDEDITEND*>(pNMHDR);
  const int row = record->info.iRow;
  const int col = record->info.iColumn;
  const UINT exitKey = static_cast<UINT>(record->info.lParam);
  CommitEditedText(row, col, record->info.strText);
  InvalidateCellBox(CGridCellRef(row, col));
  NotifyParent(row, col, LVN_ENDLABELEDIT);
  // Tab and the navigation keys walk on: the key moves the current cell as
  // if pressed on the grid, and the next cell opens at once.
  if (exitKey == VK_TAB || (exitKey >= VK_PRIOR && exitKey <= VK_DOWN)) {
    SendMessage(WM_KEYDOWN, exitKey, 0);
    BeginCellEdit(m_cellCurrent.nRow, m_cellCurrent.nCol, exitKey);
  }
  *pResult = 0;
}
