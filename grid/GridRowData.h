// One row of the cell table: one cell pointer per column. The row also
// holds one block with room for the records of the columns it first grew
// by, in which the grid's NewCell places those cells. The blocks of rows
// made together come from a few large allocations (CGridCellBlocks), so
// that a long table costs no allocation per row for its records.
#pragma once

#include <platform/Array.h>

#include "grid/GridCellData.h"

#include <cstddef>

// Cell blocks for many rows of the same width, carved from chunks of
// kChunkBytes that the kernel may back with large pages; a chunk goes when
// the last row in it does. Fewer rows than fill one chunk get blocks of
// their own (Take answers NULL), so a small grid keeps small allocations.
class CGridCellBlocks {
 public:
  struct Chunk;
  static constexpr size_t kChunkBytes = size_t{2} << 20;

  // For up to `rows` rows of `count` records each.
  CGridCellBlocks(INT_PTR rows, int count);
  ~CGridCellBlocks();  // a chunk no row took goes again
  CGridCellBlocks(const CGridCellBlocks&) = delete;
  CGridCellBlocks& operator=(const CGridCellBlocks&) = delete;

  int GetBlockSize() const { return m_nCount; }
  // Room for one row's records and the chunk holding it, or NULL when the
  // row is better served by a block of its own.
  CGridCellData* Take(Chunk** ppChunk);
  // One row less in the chunk; the last one frees it.
  static void Release(Chunk* pChunk);

 private:
  Chunk* NewChunk();
  static void Free(Chunk* pChunk);

  int m_nCount;
  size_t m_nBlockBytes;
  size_t m_nRowsPerChunk = 0;  // 0: no chunks
  size_t m_nRowsLeft;
  Chunk* m_pCurrent = nullptr;
};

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
  // The same, for count = blocks.GetBlockSize(), from `blocks`.
  void ReserveCellBlock(CGridCellBlocks& blocks, int first);
  // A new record in the block's place for `col`, or NULL when the block has
  // no place for it or the place is taken by the cell in that column.
  CGridCellData* NewCellInBlock(int col);
  // Destroys a record of the block and returns TRUE; FALSE for any other.
  BOOL DeleteCellInBlock(CGridCellData* pCell);

 private:
  CGridCellData* m_pBlock = nullptr;
  CGridCellBlocks::Chunk* m_pChunk = nullptr;  // holds m_pBlock; NULL: the block is the row's own
  int m_nBlockFirst = 0;
  int m_nBlockSize = 0;
};
