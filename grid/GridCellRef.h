// Cell references, spans of cells and the map that holds the selection.
#pragma once

#include <platform/Map.h>
#include <platform/Types.h>

// One cell; -1 stands for no row or no column.
struct CGridCellRef {
  int nRow = -1;
  int nCol = -1;

  CGridCellRef() = default;
  CGridCellRef(int row, int col) : nRow(row), nCol(col) {}

  bool operator==(const CGridCellRef& other) const = default;
};

// A rectangle of cells, bounds included.
struct CGridCellSpan {
  int nMinRow = -1;
  int nMinCol = -1;
  int nMaxRow = -1;
  int nMaxCol = -1;

  CGridCellSpan() = default;
  CGridCellSpan(int minRow, int minCol, int maxRow, int maxCol)
      : nMinRow(minRow), nMinCol(minCol), nMaxRow(maxRow), nMaxCol(maxCol) {}

  int GetCellCount() const { return (nMaxCol - nMinCol + 1) * (nMaxRow - nMinRow + 1); }

  bool operator==(const CGridCellSpan& other) const = default;
};

// The selection is keyed by the row in the low and the column in the high
// 16 bits, so it tells rows and columns apart only below 65536.
inline DWORD GridCellKey(int row, int col) { return MAKELONG(static_cast<WORD>(row), static_cast<WORD>(col)); }

constexpr UINT kGridCellRefMapBuckets = 17;
constexpr int kGridCellRefMapBlockSize = 10;

class CGridCellRefMap : public CMap<DWORD, DWORD, CGridCellRef, const CGridCellRef&> {
 public:
  CGridCellRefMap() : CMap(kGridCellRefMapBlockSize) { InitHashTable(kGridCellRefMapBuckets, FALSE); }
};
