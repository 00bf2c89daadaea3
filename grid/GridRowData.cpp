#include "grid/GridRowData.h"

#include <platform/Exceptions.h>

#include <sys/mman.h>

#include <functional>
#include <new>

// ---- Blocks of many rows ---------------------------------------------------

// The header at the start of each chunk; the blocks follow it.
struct CGridCellBlocks::Chunk {
  size_t nRows = 0;     // rows whose block lies here
  bool bLarge = false;  // kChunkBytes, aligned to them
};

namespace {

constexpr size_t kHeaderBytes = 64;  // a Chunk, rounded up for the records after it
static_assert(sizeof(CGridCellBlocks::Chunk) <= kHeaderBytes && kHeaderBytes % alignof(CGridCellData) == 0);

}  // namespace

CGridCellBlocks::CGridCellBlocks(INT_PTR rows, int count)
    : m_nCount(count),
      m_nBlockBytes(count > 0 ? static_cast<size_t>(count) * sizeof(CGridCellData) : 0),
      m_nRowsLeft(rows > 0 ? static_cast<size_t>(rows) : 0) {
  if (m_nBlockBytes == 0 || m_nBlockBytes > kChunkBytes - kHeaderBytes) return;
  const size_t rowsPerChunk = (kChunkBytes - kHeaderBytes) / m_nBlockBytes;
  if (m_nRowsLeft >= rowsPerChunk) m_nRowsPerChunk = rowsPerChunk;
}

CGridCellBlocks::~CGridCellBlocks() {
  if (m_pCurrent != nullptr && m_pCurrent->nRows == 0) Free(m_pCurrent);
}

CGridCellBlocks::Chunk* CGridCellBlocks::NewChunk() {
  // Full chunks are large pages' size and alignment; the last one holds
  // only the rows still to come.
  const bool large = m_nRowsLeft >= m_nRowsPerChunk;
  const size_t bytes = large ? kChunkBytes : kHeaderBytes + m_nRowsLeft * m_nBlockBytes;
  void* memory =
      large ? ::operator new(bytes, std::align_val_t(kChunkBytes), std::nothrow) : ::operator new(bytes, std::nothrow);
  if (memory == nullptr) AfxThrowMemoryException();
  // A hint: a large page costs one fault where small ones cost 512.
  if (large) madvise(memory, bytes, MADV_HUGEPAGE);
  auto* chunk = new (memory) Chunk;
  chunk->bLarge = large;
  return chunk;
}

CGridCellData* CGridCellBlocks::Take(Chunk** ppChunk) {
  if (m_nRowsPerChunk == 0 || m_nRowsLeft == 0) return nullptr;
  if (m_pCurrent == nullptr || m_pCurrent->nRows == m_nRowsPerChunk) m_pCurrent = NewChunk();
  char* base = reinterpret_cast<char*>(m_pCurrent) + kHeaderBytes;
  auto* block = reinterpret_cast<CGridCellData*>(base + m_pCurrent->nRows * m_nBlockBytes);
  ++m_pCurrent->nRows;
  --m_nRowsLeft;
  *ppChunk = m_pCurrent;
  return block;
}

void CGridCellBlocks::Release(Chunk* pChunk) {
  if (--pChunk->nRows == 0) Free(pChunk);
}

void CGridCellBlocks::Free(Chunk* pChunk) {
  const bool large = pChunk->bLarge;
  pChunk->~Chunk();
  if (large) {
    ::operator delete(pChunk, std::align_val_t(kChunkBytes));
  } else {
    ::operator delete(pChunk);
  }
}

// ---- The row ---------------------------------------------------------------

// The grid deletes every cell before the row, so the block holds no live
// record by now.
CGridRowData::~CGridRowData() {
  if (m_pChunk != nullptr) {
    CGridCellBlocks::Release(m_pChunk);
  } else {
    ::operator delete(m_pBlock);
  }
}

void CGridRowData::ReserveCellBlock(int first, int count) {
  if (m_pBlock != nullptr || first < 0 || count <= 0) return;
  void* block = ::operator new(static_cast<size_t>(count) * sizeof(CGridCellData), std::nothrow);
  if (block == nullptr) AfxThrowMemoryException();
  m_pBlock = static_cast<CGridCellData*>(block);
  m_nBlockFirst = first;
  m_nBlockSize = count;
}

void CGridRowData::ReserveCellBlock(CGridCellBlocks& blocks, int first) {
  const int count = blocks.GetBlockSize();
  if (m_pBlock != nullptr || first < 0 || count <= 0) return;
  CGridCellBlocks::Chunk* chunk = nullptr;
  CGridCellData* block = blocks.Take(&chunk);
  if (block == nullptr) {
    ReserveCellBlock(first, count);
    return;
  }
  m_pBlock = block;
  m_pChunk = chunk;
  m_nBlockFirst = first;
  m_nBlockSize = count;
}

CGridCellData* CGridRowData::NewCellInBlock(int col) {
  if (col < m_nBlockFirst || col - m_nBlockFirst >= m_nBlockSize) return nullptr;
  CGridCellData* place = m_pBlock + (col - m_nBlockFirst);
  if (col < GetSize() && GetCell(col) == place) return nullptr;
  return new (place) CGridCellData;
}

BOOL CGridRowData::DeleteCellInBlock(CGridCellData* pCell) {
  const std::less<const CGridCellData*> before;
  if (m_pBlock == nullptr || before(pCell, m_pBlock) || !before(pCell, m_pBlock + m_nBlockSize)) return FALSE;
  pCell->~CGridCellData();
  return TRUE;
}
