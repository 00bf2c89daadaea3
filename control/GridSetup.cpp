// The one-time grid set-up of the first draw, and the release of the
// descriptor lists.
#include "control/KelGridCtrl.h"

#include <platform/Gdi.h>
#include <platform/User.h>

namespace {

constexpr UINT kGridControlId = 3424;
constexpr COLORREF kHeadingBack = 0x00C0C0C0;  // grey
constexpr COLORREF kBodyBack = 0x00C8FFFF;     // light yellow
constexpr COLORREF kCellBack = 0x00E0FFFF;     // pale yellow, for cells without a colour of their own
constexpr COLORREF kCellText = 0x00000000;
constexpr int kWindowlessExtent = 250;

}  // namespace

void CKelGridCtrl::InitGrid() {
  // First, so that a draw during the set-up does not start it again.
  m_bGridCreated = TRUE;

  CRect rect(0, 0, kWindowlessExtent, kWindowlessExtent);
  if (GetSafeHwnd() != nullptr) GetClientRect(&rect);

  // Without a window of its own the grid window can not be made; the set-up
  // still prepares the grid object.
  m_grid.Create(rect, this, kGridControlId, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
  m_grid.m_crCellBack = kCellBack;

  m_grid.SetNumRows(m_numRows);
  m_grid.SetNumCols(m_numCols);
  m_grid.SetNumFixedCols(m_colZeroIsFixed ? 1 : 0);
  m_grid.SetHeightOfRow(0, m_fixedColHeight);

  for (int col = 0; col < m_numCols; ++col) {
    for (int row = 0; row < m_numRows; ++row) {
      const bool heading = row == 0 || (col == 0 && m_colZeroIsFixed);
      m_grid.SetCellBackColor(row, col, heading ? kHeadingBack : kBodyBack);
      m_grid.SetCellTextColor(row, col, kCellText);
    }
  }

  for (int col = 0; col < m_numCols; ++col) {
    const CColumnDesc* pDesc = m_columnList.GetRecordAt(col);
    if (pDesc == nullptr) continue;
    SetHeadingCell(0, col, pDesc->m_strHeading);
    m_grid.SetWidthOfColumn(col, pDesc->m_nWidth);
  }
  // Every width is set before the first control is made: a width changed
  // later would move the controls made so far onto their bare cell boxes.
  for (int col = 0; col < m_numCols; ++col) {
    CColumnDesc* pDesc = m_columnList.GetRecordAt(col);
    if (pDesc == nullptr) continue;
    // Body cells of check and list columns get their controls; the heading
    // row never does.
    for (int row = 1; row < m_numRows; ++row) {
      if (pDesc->m_nCellType == CELLTYPE_LISTBOX)
        m_grid.MakeListCell(row, col, &pDesc->m_items);
      else if (pDesc->m_nCellType == CELLTYPE_CHECKBOX)
        m_grid.MakeCheckCell(row, col);
    }
  }

  if (!m_colZeroIsFixed) return;
  for (int row = 0; row < m_numRows; ++row) {
    const CRowDesc* pDesc = m_rowList.GetRecordAt(row);
    if (pDesc != nullptr) SetHeadingCell(row, 0, pDesc->m_strHeading);
  }
}

// A read-only heading centred horizontally; the heading may break over lines.
void CKelGridCtrl::SetHeadingCell(int row, int col, const CString& heading) {
  m_grid.SetCellText(row, col, heading);
  CGridCellInfo info;
  info.iRow = row;
  info.iColumn = col;
  info.nMask = CIM_TEXT | CIM_FORMAT;
  info.strText = heading;
  info.nFormat = DT_CENTER;
  m_grid.SetCellInfo(&info);
  m_grid.SetCellState(row, col, CST_READONLY);
}

void CKelGridCtrl::ClearColumnList() { m_columnList.RemoveAllRecords(); }

void CKelGridCtrl::ClearRowList() { m_rowList.RemoveAllRecords(); }
