// The persistent controls of check and list cells: making them, the virtual
// operations that create them, destroying a control with its cell, and
// forgetting a control whose window went.
#include "grid/GridCtrl.h"
#include "grid/interaction/GridCheckEditor.h"
#include "grid/interaction/GridDropList.h"

#include <platform/Gdi.h>

#include <vector>

namespace {

// The brush of a control follows the colour the cell is painted with.
COLORREF ResolvedCellBack(const CGridCtrl& grid, int row, int col) {
  const COLORREF back = grid.GetCellBackColor(row, col);
  return back == CLR_DEFAULT ? grid.m_crCellBack : back;
}

// A control object whose window could not be made would only answer 0 to
// everything: the cell is better off without it.
template <class Control>
Control* KeepIfCreated(Control* pControl) {
  if (pControl->GetSafeHwnd() != nullptr) return pControl;
  delete pControl;
  return nullptr;
}

// The first steps of making either control: the cell must be valid,
// editable and have a box; the parent hears of it; the cell is read.
BOOL PrepareControlCell(CGridCtrl& grid, int row, int col, CRect* box, CGridCellInfo* info) {
  if (!grid.IsValidCell(row, col) || !grid.CanEditCell(row, col) || !grid.GetCellBox(row, col, box)) return FALSE;
  grid.NotifyParent(row, col, LVN_ITEMCHANGING);
  return grid.GetCellTextAndFormat(row, col, info);
}

}  // namespace

void CGridCtrl::MakeCheckCell(int row, int col) {
  CRect box;
  CGridCellInfo info;
  if (!PrepareControlCell(*this, row, col, &box, &info)) return;
  // The Tab is the first character a check box is made with; it ignores it.
  CGridCheckEditor* pEditor = CreateCheckEditor(&box, BS_CHECKBOX, 8, row, col, "", VK_TAB);
  SetCellControl(row, col, pEditor);
  SetCellType(row, col, CELLTYPE_CHECKBOX);
}

void CGridCtrl::MakeListCell(int row, int col, CStringArray* items) {
  CRect box;
  CGridCellInfo info;
  if (!PrepareControlCell(*this, row, col, &box, &info)) return;
  // Centred cells get a list that is always open.
  const DWORD type = (info.nFormat & DT_RIGHT) == 0 && (info.nFormat & DT_CENTER) != 0 ? CBS_SIMPLE : CBS_DROPDOWN;
  CGridDropList* pList = CreateDropListControl(&box, type, 8, row, col, info.strText, VK_TAB, items);
  SetCellControl(row, col, pList);
  SetCellType(row, col, CELLTYPE_LISTBOX);
}

CGridCheckEditor* CGridCtrl::CreateCheckEditor(CRect* rect, DWORD style, UINT id, int row, int col, LPCTSTR text,
                                               UINT firstChar) {
  return KeepIfCreated(
      new CGridCheckEditor(this, *rect, style, id, text, firstChar, ResolvedCellBack(*this, row, col)));
}

CGridDropList* CGridCtrl::CreateDropListControl(CRect* rect, DWORD style, UINT id, int row, int col, LPCTSTR text,
                                                UINT firstChar, CStringArray* items) {
  return KeepIfCreated(
      new CGridDropList(this, *rect, style, id, items, text, firstChar, ResolvedCellBack(*this, row, col)));
}

// A cell's control lives exactly as long as its cell: left behind, it would
// stay on the screen, clickable, holding a value that no cell reports.
void CGridCtrl::DestroyCellControl(int row, int col) {
  CWnd* pControl = GetCellControl(row, col);
  if (pControl == nullptr) return;
  SetCellControl(row, col, nullptr);
  // The control object deletes itself when its window goes.
  if (pControl->GetSafeHwnd() != nullptr) pControl->DestroyWindow();
}

void CGridCtrl::ForgetCellControl(HWND hWndGrid, CWnd* pControl) {
  CWnd* pWnd = CWnd::FromHandlePermanent(hWndGrid);
  // While a grid is being torn down its object is no longer a grid.
  if (pWnd == nullptr || !pWnd->IsKindOf(&CGridCtrl::classCGridCtrl)) return;
  auto* grid = static_cast<CGridCtrl*>(pWnd);
  int row = -1;
  int col = -1;
  while (grid->FindCellOfControl(pControl, &row, &col)) grid->SetCellControl(row, col, nullptr);
}
