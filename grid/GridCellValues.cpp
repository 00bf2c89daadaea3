// The value of a cell whatever its type, as the host reads and writes it
// and as the clipboard carries it: the text of a text cell, "Yes" or "No"
// for a check cell, the selected item of a list cell.
#include "grid/GridCtrl.h"

#include <platform/Controls.h>

CString CGridCtrl::GetCellValue(int row, int col) const {
  switch (GetCellType(row, col)) {
    case CELLTYPE_CHECKBOX:
      return GetCheckValue(row, col);
    case CELLTYPE_LISTBOX:
      return GetListValue(row, col);
    default:
      return GetCellText(row, col);
  }
}

void CGridCtrl::SetCellValue(int row, int col, const CString& value) {
  switch (GetCellType(row, col)) {
    case CELLTYPE_CHECKBOX:
      // Only "Yes" ticks; anything else unticks.
      SetCheckValue(row, col, value == "Yes" ? BST_CHECKED : BST_UNCHECKED);
      break;
    case CELLTYPE_LISTBOX:
      // A value that names no item leaves the selection as it is.
      SetListValue(row, col, value);
      break;
    default:
      SetCellText(row, col, value);
      break;
  }
}

void CGridCtrl::SetCellValue(int row, int col, LPCTSTR value) {
  if (GetCellType(row, col) == CELLTYPE_EDITABLE) {
    SetCellText(row, col, value);
  } else {
    SetCellValue(row, col, CString(value));
  }
}

BOOL CGridCtrl::ClearControlValue(int row, int col) {
  CWnd* pControl = GetCellControl(row, col);
  if (pControl == nullptr) return FALSE;
  switch (GetCellType(row, col)) {
    case CELLTYPE_CHECKBOX:
      pControl->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
      return TRUE;
    case CELLTYPE_LISTBOX:
      pControl->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      return TRUE;
    default:
      return FALSE;
  }
}
