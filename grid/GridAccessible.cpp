/*
 * Presents the grid as a table to accessibility clients. OnGetObject hands out the grid's
 * m_accessible object, and the queries on it are passed to m_grid, so they answer from the grid's
 * state at that moment. CellChanged works in the other direction and raises a window event for one
 * cell.
 */
#include "grid/GridAccessible.h"

#include "grid/GridCtrl.h"

int CGridAccessible::GetRowCount() { return m_grid.GetNumRows(); }
int CGridAccessible::GetColumnCount() { return m_grid.GetNumCols(); }
int CGridAccessible::GetHeadingRowCount() { return m_grid.GetNumFixedRows(); }
int CGridAccessible::GetHeadingColumnCount() { return m_grid.GetNumFixedCols(); }

CString CGridAccessible::GetCellValue(int row, int col) {
  // Check boxes and list boxes have their own value getters, so the type decides which one to ask;
  // other types are read as text.
  switch (m_grid.GetCellType(row, col)) {
    case CELLTYPE_CHECKBOX:
      return m_grid.GetCheckValue(row, col);
    case CELLTYPE_LISTBOX:
      return m_grid.GetListValue(row, col);
    default:
      return m_grid.GetCellText(row, col);
  }
}

kel::AccessibleTable::CellKind CGridAccessible::GetCellKind(int row, int col) {
  switch (m_grid.GetCellType(row, col)) {
    case CELLTYPE_CHECKBOX:
      return CellKind::CheckBox;
    case CELLTYPE_LISTBOX:
      return CellKind::DropList;
    default:
      return CellKind::Text;
  }
}

bool CGridAccessible::IsCellChecked(int row, int col) {
  // The type is tested first, so a text cell that happens to contain "Yes" does not count as
  // checked.
  return m_grid.GetCellType(row, col) == CELLTYPE_CHECKBOX && m_grid.GetCheckValue(row, col) == "Yes";
}

bool CGridAccessible::IsCellReadOnly(int row, int col) { return !m_grid.CanEditCell(row, col); }

bool CGridAccessible::IsCellSelected(int row, int col) { return (m_grid.GetCellState(row, col) & CST_SELECTED) != 0; }

bool CGridAccessible::GetCellRect(int row, int col, RECT* rect) {
  // Validity comes first, so the two later calls see only existing cells; a valid cell that is not
  // shown has no rectangle and gives false.
  if (!m_grid.IsValidCell(row, col) || !m_grid.IsCellShown(row, col) || !m_grid.GetCellBox(row, col, rect))
    return false;
  // Cell boxes include their last pixel; rectangles here do not.
  ++rect->right;
  // A box with top 10 and bottom 19 covers ten pixels; bottom becomes 20, so bottom minus top is
  // the height.
  ++rect->bottom;
  return true;
}

bool CGridAccessible::GetCurrentCell(int* row, int* col) {
  const CGridCellRef cell = m_grid.GetCurrentCell();
  // Without a valid current cell the answer is false, and row and col are left untouched.
  if (!m_grid.IsValidCell(cell)) return false;
  *row = cell.nRow;
  *col = cell.nCol;
  return true;
}

bool CGridAccessible::SelectCell(int row, int col) {
  // Heading cells are refused before anything changes, so a failed call leaves the current cell
  // and the selection alone.
  if (!m_grid.IsValidCell(row, col) || m_grid.IsHeadingCell(CGridCellRef(row, col))) return false;
  m_grid.SetCurrentCell(row, col);
  m_grid.SetSelectionSpan(row, col, row, col);
  m_grid.BringCellIntoView(row, col);
  return true;
}

void CGridAccessible::ClearSelection() { m_grid.ClearSelection(); }

HWND CGridAccessible::GetCellControl(int row, int col) {
  CWnd* pControl = m_grid.GetCellControl(row, col);
  return pControl != nullptr ? pControl->GetSafeHwnd() : nullptr;
}

bool CGridAccessible::FindCellOfControl(HWND hwnd, int* row, int* col) {
  // The permanent lookup creates no temporary wrapper: a window without its own CWnd object gives
  // null, and so false.
  const CWnd* pControl = CWnd::FromHandlePermanent(hwnd);
  return pControl != nullptr && m_grid.FindCellOfControl(pControl, row, col);
}

void CGridAccessible::CellChanged(int row, int col, DWORD event) {
  // The event needs a window to be raised on, so changes made before it exists are dropped. The
  // child id is computed with the current column count.
  if (m_grid.m_hWnd && m_grid.IsValidCell(row, col))
    NotifyWinEvent(event, m_grid.m_hWnd, OBJID_CLIENT, ChildId(row, col, m_grid.GetNumCols()));
}

LRESULT CGridCtrl::OnGetObject(WPARAM /*wParam*/, LPARAM lParam) {
  // Requests for other object ids keep the default handling.
  if (static_cast<LONG>(lParam) != OBJID_TABLE) return Default();
  // The inner cast converts to the AccessibleTable base before the pointer becomes a number, so
  // the receiver must turn it back into exactly that type. It points into the grid object and is
  // valid only while the grid lives.
  return reinterpret_cast<LRESULT>(static_cast<kel::AccessibleTable*>(&m_accessible));
}
