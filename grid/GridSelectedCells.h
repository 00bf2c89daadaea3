// CGridSelectedCells: a set of cells held as one block (a span all of whose
// cells belong to the set, but for holes taken out of it one by one) and the
// cells added one by one, kept apart from the block. Selecting or clearing a
// whole span then costs nothing per cell, and taking a cell out of it costs
// one hole.
//
// It reads like the map of cells the grid selection started as: keys are
// MAKELONG(row, col) (GridCellKey), values the cells, and a walk with
// GetStartPosition/GetNextAssoc visits the block's cells row by row, then the
// single entries. The entries themselves are held by full row and column, so
// rows and columns past 65535 do not collide; Lookup by a 16-bit key finds
// the cell of that row and column.
#pragma once

#include <platform/Object.h>
#include <platform/Types.h>

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "grid/GridCellRef.h"

class CGridSelectedCells {
 public:
  CGridSelectedCells() = default;
  CGridSelectedCells(const CGridSelectedCells& other);
  CGridSelectedCells& operator=(const CGridSelectedCells& other);

  // ---- As a map of cells ---------------------------------------------------
  INT_PTR GetCount() const;
  BOOL IsEmpty() const { return !HasBlock() && m_entries.empty(); }
  BOOL Lookup(DWORD key, CGridCellRef& rCell) const;
  // Adds the cell; the key is the cell's own.
  void SetAt(DWORD key, const CGridCellRef& cell);
  BOOL RemoveKey(DWORD key);
  void RemoveAll();
  // The block's cells, row by row, then the single entries. Removing the
  // single entry just handed out keeps the walk going; changing the block
  // during a walk ends it.
  POSITION GetStartPosition() const;
  void GetNextAssoc(POSITION& rNextPosition, DWORD& rKey, CGridCellRef& rCell) const;
  UINT GetHashTableSize() const { return kGridCellRefMapBuckets; }
  // Whether the set holds any storage: an empty one holds none.
  BOOL IsHashTableAllocated() const { return !IsEmpty(); }

  // ---- By cell -------------------------------------------------------------
  bool Contains(int row, int col) const { return InBlock(row, col) || HasEntry(row, col); }
  // Whether the cell belongs to the set through the block.
  bool InBlock(int row, int col) const { return InSpan(row, col) && (m_holes.empty() || !IsHole(row, col)); }
  bool HasEntry(int row, int col) const { return !m_entries.empty() && m_entries.count(Key(row, col)) != 0; }
  // A single entry; a cell of the block is already in the set.
  void Add(int row, int col);
  // Takes the cell out (a cell of the block leaves a hole in it); FALSE
  // when it was not in the set.
  BOOL Remove(int row, int col);
  // The bounding span of every cell in the set, starting from `span`.
  CGridCellSpan Bounds(CGridCellSpan span) const;

  // ---- The block -----------------------------------------------------------
  // The block is a span whose cells all belong to the set, but for the
  // holes taken out of it one by one.
  bool HasBlock() const { return m_block.nMinRow <= m_block.nMaxRow; }
  const CGridCellSpan& GetBlock() const { return m_block; }
  bool HasHoles() const { return !m_holes.empty(); }
  long long GetBlockCount() const { return BlockArea() - static_cast<long long>(m_holes.size()); }
  // Makes `block` (which must not be empty) the block, with the holes
  // `other`'s block has inside it (none without `other`); single entries
  // of its cells go into it.
  void SetBlock(const CGridCellSpan& block, const CGridSelectedCells* other = nullptr);
  void ClearBlock();
  // Room for `count` more holes, so that taking as many cells out of the
  // block needs no memory.
  void ReserveHoles(size_t count);
  // Cuts the block down to the first `rows` rows and `cols` columns.
  void ClipBlock(int rows, int cols);
  // Makes the block's cells single entries, row by row, and drops the block.
  void SplitBlock();

  // ---- Single entries ------------------------------------------------------
  INT_PTR GetEntryCount() const { return static_cast<INT_PTR>(m_entries.size()); }
  template <typename Visit>
  void ForEachEntry(Visit visit) const {
    for (std::uint64_t key : m_entries) visit(RowOf(key), ColOf(key));
  }

 private:
  static std::uint64_t Key(int row, int col) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) | static_cast<std::uint32_t>(col);
  }
  static int RowOf(std::uint64_t key) { return static_cast<int>(static_cast<std::uint32_t>(key >> 32)); }
  static int ColOf(std::uint64_t key) { return static_cast<int>(static_cast<std::uint32_t>(key)); }
  bool InSpan(int row, int col) const { return m_block.Contains(row, col); }
  bool IsHole(int row, int col) const { return std::binary_search(m_holes.begin(), m_holes.end(), Key(row, col)); }
  long long BlockArea() const {
    return HasBlock()
               ? static_cast<long long>(m_block.nMaxRow - m_block.nMinRow + 1) * (m_block.nMaxCol - m_block.nMinCol + 1)
               : 0;
  }
  // The block's cells in row order, holes included: ordinals of the span.
  CGridCellRef BlockCell(long long ordinal) const;
  // The first ordinal from `ordinal` on that is no hole, or the area.
  long long NextMember(long long ordinal) const;
  // The holes inside [first, last] of one row.
  long long HolesInRow(int row) const;
  void ReleaseIfEmpty();

  static constexpr CGridCellSpan kNoBlock{0, 0, -1, -1};
  CGridCellSpan m_block = kNoBlock;
  // Sorted: by row, then column.
  std::vector<std::uint64_t> m_holes;
  std::unordered_set<std::uint64_t> m_entries;
};
