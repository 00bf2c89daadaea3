#include "grid/GridRowData.h"

#include <platform/Exceptions.h>

#include <functional>
#include <new>

// The grid deletes every cell before the row, so the block holds no live
// record by now.
CGridRowData::~CGridRowData() { ::operator delete(m_pBlock); }

void CGridRowData::ReserveCellBlock(int first, int count) {
  if (m_pBlock != nullptr || first < 0 || count <= 0) return;
  void* block = ::operator new(static_cast<size_t>(count) * sizeof(CGridCellData), std::nothrow);
  if (block == nullptr) AfxThrowMemoryException();
  m_pBlock = static_cast<CGridCellData*>(block);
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
