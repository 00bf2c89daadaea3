/*
 * Keeps a set of cells as one rectangle minus a sorted list of holes, plus a hash set of single
 * cells that lie outside the rectangle or in its holes. Adding, removing and replacing the block
 * keep the two parts disjoint, so their counts can be summed and a walk can pass from block
 * ordinals to entries without meeting a cell twice. A block that loses its last member is dropped,
 * and Bounds relies on that. Keys order by row, then column, which the binary searches over the
 * holes need.
 */
#include "grid/GridSelectedCells.h"

#include <platform/Exceptions.h>

#include <algorithm>
#include <cstdint>

namespace {

// A walk's position: an entry's address, or a block ordinal marked by the
// low bit (entries are aligned, so their addresses never have it).
POSITION BlockPosition(long long ordinal) {
  // Ordinal 5 becomes 11 and shifts back to 5; ordinal 0 becomes 1, so the block's first cell is
  // never mistaken for the null that ends a walk.
  return reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(ordinal) << 1 | 1U);
}
bool IsBlockPosition(POSITION pos) { return (reinterpret_cast<std::uintptr_t>(pos) & 1U) != 0; }
long long BlockOrdinal(POSITION pos) { return static_cast<long long>(reinterpret_cast<std::uintptr_t>(pos) >> 1); }

}  // namespace

CGridSelectedCells::CGridSelectedCells(const CGridSelectedCells& other) : m_block(other.m_block) {
  kel::GuardAllocation([&] {
    m_entries = other.m_entries;
    m_holes = other.m_holes;
  });
}

CGridSelectedCells& CGridSelectedCells::operator=(const CGridSelectedCells& other) {
  if (this == &other) return *this;
  kel::GuardAllocation([&] {
    // Both copies are built aside and swapped in afterwards: if either throws, this set still has
    // its old block, holes and entries.
    std::unordered_set<std::uint64_t> entries(other.m_entries);
    std::vector<std::uint64_t> holes(other.m_holes);
    m_entries.swap(entries);
    m_holes.swap(holes);
  });
  m_block = other.m_block;
  ReleaseIfEmpty();
  return *this;
}

INT_PTR CGridSelectedCells::GetCount() const { return static_cast<INT_PTR>(GetBlockCount()) + GetEntryCount(); }

BOOL CGridSelectedCells::Lookup(DWORD key, CGridCellRef& rCell) const {
  const CGridCellRef cell(LOWORD(key), HIWORD(key));
  if (!Contains(cell.nRow, cell.nCol)) return FALSE;
  rCell = cell;
  return TRUE;
}

void CGridSelectedCells::SetAt(DWORD /*key*/, const CGridCellRef& cell) { Add(cell.nRow, cell.nCol); }

BOOL CGridSelectedCells::RemoveKey(DWORD key) { return Remove(LOWORD(key), HIWORD(key)); }

void CGridSelectedCells::RemoveAll() {
  ClearBlock();
  // Swapping with an empty temporary gives the storage back, which clear() need not do.
  std::unordered_set<std::uint64_t>().swap(m_entries);
}

void CGridSelectedCells::ClearBlock() {
  m_block = kNoBlock;
  std::vector<std::uint64_t>().swap(m_holes);
}

void CGridSelectedCells::ReleaseIfEmpty() {
  if (m_entries.empty()) std::unordered_set<std::uint64_t>().swap(m_entries);
}

void CGridSelectedCells::Add(int row, int col) {
  // A hole does not count as in the block, so adding its cell again makes a single entry and
  // leaves the hole in place.
  if (InBlock(row, col)) return;
  kel::GuardAllocation([&] { m_entries.insert(Key(row, col)); });
}

BOOL CGridSelectedCells::Remove(int row, int col) {
  if (InBlock(row, col)) {
    const std::uint64_t key = Key(row, col);
    // InBlock has ruled out an existing hole here, so the insertion adds no duplicate; one would
    // make GetBlockCount too low.
    kel::GuardAllocation([&] { m_holes.insert(std::lower_bound(m_holes.begin(), m_holes.end(), key), key); });
    if (GetBlockCount() == 0) ClearBlock();
    return TRUE;
  }
  if (m_entries.erase(Key(row, col)) == 0) return FALSE;
  ReleaseIfEmpty();
  return TRUE;
}

void CGridSelectedCells::ReserveHoles(size_t count) {
  kel::GuardAllocation([&] { m_holes.reserve(m_holes.size() + count); });
}

void CGridSelectedCells::ClipBlock(int rows, int cols) {
  if (!HasBlock()) return;
  // With rows 2 to 9, clipping to 5 rows leaves 2 to 4; clipping to 2 gives a last row of 1,
  // before the first, and the block goes.
  m_block.nMaxRow = std::min(m_block.nMaxRow, rows - 1);
  m_block.nMaxCol = std::min(m_block.nMaxCol, cols - 1);
  if (m_block.nMinRow > m_block.nMaxRow || m_block.nMinCol > m_block.nMaxCol) {
    ClearBlock();
    return;
  }
  // GetBlockCount subtracts the whole list, so holes cut off with their cells must leave it too.
  std::erase_if(m_holes, [this](std::uint64_t key) { return !InSpan(RowOf(key), ColOf(key)); });
  if (GetBlockCount() == 0) ClearBlock();
}

long long CGridSelectedCells::HolesInRow(int row) const {
  // The holes of one row are adjacent in the sorted list, so two binary searches delimit them.
  const auto first = std::lower_bound(m_holes.begin(), m_holes.end(), Key(row, m_block.nMinCol));
  const auto last = std::upper_bound(first, m_holes.end(), Key(row, m_block.nMaxCol));
  return last - first;
}

CGridCellSpan CGridSelectedCells::Bounds(CGridCellSpan span) const {
  auto take = [&span](int row, int col) {
    span.nMinRow = std::min(span.nMinRow, row);
    span.nMinCol = std::min(span.nMinCol, col);
    span.nMaxRow = std::max(span.nMaxRow, row);
    span.nMaxCol = std::max(span.nMaxCol, col);
  };
  if (HasBlock()) {
    // Rows and columns that are all holes are not part of it.
    CGridCellSpan members = m_block;
    if (!m_holes.empty()) {
      // The trimming loops have no bounds check: they stop because some row, and later some
      // column, still has a member.
      const long long width = m_block.nMaxCol - m_block.nMinCol + 1;
      while (HolesInRow(members.nMinRow) == width) ++members.nMinRow;
      while (HolesInRow(members.nMaxRow) == width) --members.nMaxRow;
      const long long height = members.nMaxRow - members.nMinRow + 1;
      // A column of 4 remaining rows needs 4 holes to be empty, so with 3 the per-column count is
      // skipped. Holes in trimmed rows are left out of that count, as height excludes those rows.
      if (static_cast<long long>(m_holes.size()) >= height) {
        std::vector<long long> holesInCol(static_cast<size_t>(width));
        for (std::uint64_t key : m_holes)
          if (RowOf(key) >= members.nMinRow && RowOf(key) <= members.nMaxRow)
            ++holesInCol[static_cast<size_t>(ColOf(key) - m_block.nMinCol)];
        while (holesInCol[static_cast<size_t>(members.nMinCol - m_block.nMinCol)] == height) ++members.nMinCol;
        while (holesInCol[static_cast<size_t>(members.nMaxCol - m_block.nMinCol)] == height) --members.nMaxCol;
      }
    }
    take(members.nMinRow, members.nMinCol);
    take(members.nMaxRow, members.nMaxCol);
  }
  ForEachEntry(take);
  return span;
}

void CGridSelectedCells::SetBlock(const CGridCellSpan& block, const CGridSelectedCells* other) {
  std::vector<std::uint64_t> holes;
  if (other != nullptr) {
    // Filtering in order keeps the holes sorted, and a failure here leaves the set untouched.
    kel::GuardAllocation([&] {
      for (std::uint64_t key : other->m_holes)
        if (block.Contains(RowOf(key), ColOf(key))) holes.push_back(key);
    });
  }
  m_block = block;
  m_holes.swap(holes);
  // Holes everywhere (the kept part of another block can be all holes).
  if (GetBlockCount() == 0) ClearBlock();
  if (m_entries.empty()) return;
  // Runs after the new block and holes are in place, since InBlock tests against them; an entry
  // sitting in a hole survives.
  for (auto it = m_entries.begin(); it != m_entries.end();)
    it = InBlock(RowOf(*it), ColOf(*it)) ? m_entries.erase(it) : std::next(it);
  ReleaseIfEmpty();
}

void CGridSelectedCells::SplitBlock() {
  if (!HasBlock()) return;
  const CGridCellSpan block = m_block;
  auto forEachMember = [&](auto visit) {
    for (int row = block.nMinRow; row <= block.nMaxRow; ++row)
      for (int col = block.nMinCol; col <= block.nMaxCol; ++col)
        if (InBlock(row, col)) visit(Key(row, col));
  };
  try {
    kel::GuardAllocation([&] {
      // Inserting entries does not affect InBlock, so the block can serve to find its members both
      // here and in the rollback, until ClearBlock.
      m_entries.reserve(m_entries.size() + static_cast<size_t>(GetBlockCount()));
      forEachMember([this](std::uint64_t key) { m_entries.insert(key); });
    });
  } catch (...) {
    // The entries lay apart from the block: none of its cells was one.
    forEachMember([this](std::uint64_t key) { m_entries.erase(key); });
    throw;
  }
  ClearBlock();
}

CGridCellRef CGridSelectedCells::BlockCell(long long ordinal) const {
  const int width = m_block.nMaxCol - m_block.nMinCol + 1;
  // In a block 4 wide starting at row 2, column 3, ordinal 6 is row 3, column 5.
  return CGridCellRef(m_block.nMinRow + static_cast<int>(ordinal / width),
                      m_block.nMinCol + static_cast<int>(ordinal % width));
}

long long CGridSelectedCells::NextMember(long long ordinal) const {
  const long long area = BlockArea();
  while (ordinal < area && !m_holes.empty()) {
    const CGridCellRef cell = BlockCell(ordinal);
    if (!IsHole(cell.nRow, cell.nCol)) break;
    ++ordinal;
  }
  return ordinal;
}

POSITION CGridSelectedCells::GetStartPosition() const {
  if (GetBlockCount() > 0) return BlockPosition(NextMember(0));
  return m_entries.empty() ? nullptr : reinterpret_cast<POSITION>(const_cast<std::uint64_t*>(&*m_entries.begin()));
}

void CGridSelectedCells::GetNextAssoc(POSITION& rNextPosition, DWORD& rKey, CGridCellRef& rCell) const {
  if (rNextPosition == nullptr) AfxThrowInvalidArgException();
  auto entryPosition = [this](std::unordered_set<std::uint64_t>::const_iterator it) {
    return it == m_entries.end() ? nullptr : reinterpret_cast<POSITION>(const_cast<std::uint64_t*>(&*it));
  };
  if (IsBlockPosition(rNextPosition)) {
    const long long ordinal = BlockOrdinal(rNextPosition);
    if (ordinal >= BlockArea()) AfxThrowInvalidArgException();
    rCell = BlockCell(ordinal);
    // Past the last member the walk moves on to the first entry, or to null if there is none.
    const long long next = NextMember(ordinal + 1);
    rNextPosition = next < BlockArea() ? BlockPosition(next) : entryPosition(m_entries.begin());
  } else {
    // The position is dereferenced to get its key, so that entry must still be in the set.
    auto it = m_entries.find(*reinterpret_cast<const std::uint64_t*>(rNextPosition));
    if (it == m_entries.end()) AfxThrowInvalidArgException();
    rCell = CGridCellRef(RowOf(*it), ColOf(*it));
    // Stepping on before returning is what lets the caller remove the entry it was just given.
    rNextPosition = entryPosition(++it);
  }
  rKey = GridCellKey(rCell.nRow, rCell.nCol);
}
