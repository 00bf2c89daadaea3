#include "grid/GridSelectedCells.h"

#include <platform/Exceptions.h>

#include <algorithm>
#include <cstdint>

namespace {

// A walk's position: an entry's address, or a block ordinal marked by the
// low bit (entries are aligned, so their addresses never have it).
POSITION BlockPosition(long long ordinal) {
  return reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(ordinal) << 1 | 1U);
}
bool IsBlockPosition(POSITION pos) { return (reinterpret_cast<std::uintptr_t>(pos) & 1U) != 0; }
long long BlockOrdinal(POSITION pos) { return static_cast<long long>(reinterpret_cast<std::uintptr_t>(pos) >> 1); }

}  // namespace

CGridSelectedCells::CGridSelectedCells(const CGridSelectedCells& other) : m_block(other.m_block) {
  kel::GuardAllocation([&] { m_entries = other.m_entries; });
}

CGridSelectedCells& CGridSelectedCells::operator=(const CGridSelectedCells& other) {
  if (this == &other) return *this;
  kel::GuardAllocation([&] {
    std::unordered_set<std::uint64_t> entries(other.m_entries);
    m_entries.swap(entries);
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
  m_block = kNoBlock;
  std::unordered_set<std::uint64_t>().swap(m_entries);
}

void CGridSelectedCells::ReleaseIfEmpty() {
  if (m_entries.empty()) std::unordered_set<std::uint64_t>().swap(m_entries);
}

void CGridSelectedCells::Add(int row, int col) {
  if (InBlock(row, col)) return;
  kel::GuardAllocation([&] { m_entries.insert(Key(row, col)); });
}

BOOL CGridSelectedCells::Remove(int row, int col) {
  if (InBlock(row, col)) SplitBlock();
  if (m_entries.erase(Key(row, col)) == 0) return FALSE;
  ReleaseIfEmpty();
  return TRUE;
}

CGridCellSpan CGridSelectedCells::Bounds(CGridCellSpan span) const {
  auto take = [&span](int row, int col) {
    span.nMinRow = std::min(span.nMinRow, row);
    span.nMinCol = std::min(span.nMinCol, col);
    span.nMaxRow = std::max(span.nMaxRow, row);
    span.nMaxCol = std::max(span.nMaxCol, col);
  };
  if (HasBlock()) {
    take(m_block.nMinRow, m_block.nMinCol);
    take(m_block.nMaxRow, m_block.nMaxCol);
  }
  ForEachEntry(take);
  return span;
}

void CGridSelectedCells::SetBlock(const CGridCellSpan& block) {
  m_block = block;
  if (m_entries.empty()) return;
  for (auto it = m_entries.begin(); it != m_entries.end();)
    it = InBlock(RowOf(*it), ColOf(*it)) ? m_entries.erase(it) : std::next(it);
  ReleaseIfEmpty();
}

void CGridSelectedCells::SplitBlock() {
  if (!HasBlock()) return;
  const CGridCellSpan block = m_block;
  auto forEachCell = [&block](auto visit) {
    for (int row = block.nMinRow; row <= block.nMaxRow; ++row)
      for (int col = block.nMinCol; col <= block.nMaxCol; ++col) visit(Key(row, col));
  };
  try {
    kel::GuardAllocation([&] {
      m_entries.reserve(m_entries.size() + static_cast<size_t>(GetBlockCount()));
      forEachCell([this](std::uint64_t key) { m_entries.insert(key); });
    });
  } catch (...) {
    // The entries lay apart from the block: none of its cells was one.
    forEachCell([this](std::uint64_t key) { m_entries.erase(key); });
    throw;
  }
  m_block = kNoBlock;
}

CGridCellRef CGridSelectedCells::BlockCell(long long ordinal) const {
  const int width = m_block.nMaxCol - m_block.nMinCol + 1;
  return CGridCellRef(m_block.nMinRow + static_cast<int>(ordinal / width),
                      m_block.nMinCol + static_cast<int>(ordinal % width));
}

POSITION CGridSelectedCells::GetStartPosition() const {
  if (HasBlock()) return BlockPosition(0);
  return m_entries.empty() ? nullptr : reinterpret_cast<POSITION>(const_cast<std::uint64_t*>(&*m_entries.begin()));
}

void CGridSelectedCells::GetNextAssoc(POSITION& rNextPosition, DWORD& rKey, CGridCellRef& rCell) const {
  if (rNextPosition == nullptr) AfxThrowInvalidArgException();
  auto entryPosition = [this](std::unordered_set<std::uint64_t>::const_iterator it) {
    return it == m_entries.end() ? nullptr : reinterpret_cast<POSITION>(const_cast<std::uint64_t*>(&*it));
  };
  if (IsBlockPosition(rNextPosition)) {
    const long long ordinal = BlockOrdinal(rNextPosition);
    if (ordinal >= GetBlockCount()) AfxThrowInvalidArgException();
    rCell = BlockCell(ordinal);
    rNextPosition = ordinal + 1 < GetBlockCount() ? BlockPosition(ordinal + 1) : entryPosition(m_entries.begin());
  } else {
    auto it = m_entries.find(*reinterpret_cast<const std::uint64_t*>(rNextPosition));
    if (it == m_entries.end()) AfxThrowInvalidArgException();
    rCell = CGridCellRef(RowOf(*it), ColOf(*it));
    rNextPosition = entryPosition(++it);
  }
  rKey = GridCellKey(rCell.nRow, rCell.nCol);
}
