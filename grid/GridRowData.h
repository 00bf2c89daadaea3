// One row of the cell table: one cell pointer per column.
#pragma once

#include <platform/Array.h>

#include "CellData.h"

class CGridRowData : public CObArray {
 public:
  CGridCellData* GetCell(int col) const { return static_cast<CGridCellData*>(GetAt(col)); }
};
