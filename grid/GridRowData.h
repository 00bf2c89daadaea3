// One row of the cell table: one cell pointer per column. The row also
// holds one block with room for the records of the columns it first grew
// by, in which the grid's NewCell places those cells: a row costs three
// allocations, not one per cell.
#pragma once

#include <platform/Array.h>

#include "grid/GridCellData.h"

class CGridRowData : public CObArray {
 public:
  CGridRowData() = default;
  ~CGridRowData() override;
  CGridRowData(const CGridRowData&) = delete;
  CGridRowData& operator=(const CGridRowData&) = delete;

  CGridCellData* GetCell(int col) const { return static_cast<CGridCellData*>(GetAt(col)); }

  // Room for the records of columns [first, first + count); only for a row
  // without a block.
  void ReserveCellBlock(int first, int count);
  // A new record in the block's place for `col`, or NULL when the block has
  // no place for it or the place is taken by the cell in that column.
  CGridCellData* NewCellInBlock(int col);
  // Destroys a record of the block and returns TRUE; FALSE for any other.
  BOOL DeleteCellInBlock(CGridCellData* pCell);

 private:
  CGridCellData* m_pBlock = nullptr;
  int m_nBlockFirst = 0;
  int m_nBlockSize = 0;
};
