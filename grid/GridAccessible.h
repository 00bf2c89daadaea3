// The grid's cells as assistive technology reads them: the grid window hands
// this out for WM_GETOBJECT with OBJID_TABLE.
#pragma once

#include <platform/Accessibility.h>

class CGridCtrl;

class CGridAccessible final : public kel::AccessibleTable {
 public:
  explicit CGridAccessible(CGridCtrl& grid) : m_grid(grid) {}

  int GetRowCount() override;
  int GetColumnCount() override;
  int GetHeadingRowCount() override;
  int GetHeadingColumnCount() override;
  CString GetCellValue(int row, int col) override;
  CellKind GetCellKind(int row, int col) override;
  bool IsCellChecked(int row, int col) override;
  bool IsCellReadOnly(int row, int col) override;
  bool IsCellSelected(int row, int col) override;
  bool GetCellRect(int row, int col, RECT* rect) override;
  bool GetCurrentCell(int* row, int* col) override;
  bool SelectCell(int row, int col) override;
  void ClearSelection() override;
  HWND GetCellControl(int row, int col) override;
  bool FindCellOfControl(HWND hwnd, int* row, int* col) override;

  // Tells assistive technology that the cell's value or its being current changed.
  void CellChanged(int row, int col, DWORD event);

 private:
  CGridCtrl& m_grid;
};
