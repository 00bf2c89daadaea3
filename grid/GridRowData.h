// One row of the cell table: one cell pointer per column. The row also
// holds one block with room for a record per column it was made with, in
// which the grid's NewCell places the row's cells: a row costs three
// allocations, not one per cell.
#pragma once

#include <platform/Array.h>

#include "CellData.h"

class CGridRowData : public CObArray {
 public:
  CGridRowData() = default;
  ~CGridRowData() override;
  CGridRowData(const CGridRowData&) = delete;
  CGridRowData& operator=(const CGridRowData&) = delete;

  CGridCellData* GetCell(int col) const { return static_cast<CGridCellData*>(GetAt(col)); }

  // Room for the records of columns [0, count); only for a row without any.
  void ReserveCellBlock(int count);
  // A new record in the block's place for `col`, or NULL when the block has
  // no place for it or the place is taken by the cell in that column.
  CGridCellData* NewCellInBlock(int col);
  // Destroys a record of the block and returns TRUE; FALSE for any other.
  BOOL DeleteCellInBlock(CGridCellData* pCell);

 private:
  CGridCellData* m_pBlock = nullptr;
  int m_nBlockSize = 0;
};
