// Cell references, spans of cells and the key of a cell in the selection.
#pragma once

#include <platform/Types.h>

// One cell; -1 stands for no row or no column.
struct CGridCellRef {
  int nRow = -1;
  int nCol = -1;

  constexpr CGridCellRef() = default;
  constexpr CGridCellRef(int row, int col) : nRow(row), nCol(col) {}

  bool operator==(const CGridCellRef& other) const = default;
};

// A rectangle of cells, bounds included.
struct CGridCellSpan {
  int nMinRow = -1;
  int nMinCol = -1;
  int nMaxRow = -1;
  int nMaxCol = -1;

  constexpr CGridCellSpan() = default;
  constexpr CGridCellSpan(int minRow, int minCol, int maxRow, int maxCol)
      : nMinRow(minRow), nMinCol(minCol), nMaxRow(maxRow), nMaxCol(maxCol) {}

  int GetCellCount() const { return (nMaxCol - nMinCol + 1) * (nMaxRow - nMinRow + 1); }
  bool Contains(int row, int col) const { return row >= nMinRow && row <= nMaxRow && col >= nMinCol && col <= nMaxCol; }

  bool operator==(const CGridCellSpan& other) const = default;
};

// The key of a cell in the selection: the row in the low and the column in
// the high 16 bits, telling rows and columns apart only below 65536.
inline DWORD GridCellKey(int row, int col) { return MAKELONG(static_cast<WORD>(row), static_cast<WORD>(col)); }

// The bucket count the selection reports (GetHashTableSize).
constexpr UINT kGridCellRefMapBuckets = 17;
