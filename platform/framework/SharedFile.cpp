/*
 * Gathers written bytes in one global memory block that grows on demand, ready to be handed over
 * as an HGLOBAL. Write appends at m_nLength and enlarges the block when the capacity is short;
 * Detach passes ownership to the caller, and otherwise the destructor frees the block.
 */
#include <platform/Exceptions.h>
#include <platform/SharedFile.h>

#include <cstring>

const CRuntimeClass CSharedFile::classCSharedFile =
    kel::DynamicClass<CSharedFile>("CSharedFile", &CObject::classCObject);

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes)
    : m_nAllocFlags(nAllocFlags), m_nGrowBytes(nGrowBytes == 0 ? 1 : nGrowBytes) {}

CSharedFile::~CSharedFile() {
  if (m_hMemory != nullptr) GlobalFree(m_hMemory);
}

void CSharedFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  if (lpBuf == nullptr) AfxThrowInvalidArgException();
  const SIZE_T needed = m_nLength + nCount;
  if (needed < m_nLength) AfxThrowMemoryException();
  if (needed > m_nCapacity) {
    // Rounds up to whole growth steps: 5000 bytes needed with steps of 4096 gives 2 steps and a
    // capacity of 8192.
    const SIZE_T steps = needed / m_nGrowBytes + (needed % m_nGrowBytes != 0 ? 1 : 0);
    if (steps > static_cast<SIZE_T>(-1) / m_nGrowBytes) AfxThrowMemoryException();
    const SIZE_T capacity = steps * m_nGrowBytes;
    HGLOBAL grown =
        m_hMemory == nullptr ? GlobalAlloc(m_nAllocFlags, capacity) : GlobalReAlloc(m_hMemory, capacity, m_nAllocFlags);
    // m_hMemory is still the old block here, so a failed growth loses no data.
    if (grown == nullptr) AfxThrowMemoryException();
    m_hMemory = grown;
    m_nCapacity = capacity;
  }
  auto* bytes = static_cast<char*>(GlobalLock(m_hMemory));
  if (bytes == nullptr) AfxThrowMemoryException();
  std::memcpy(bytes + m_nLength, lpBuf, nCount);
  GlobalUnlock(m_hMemory);
  m_nLength = needed;
}

HGLOBAL CSharedFile::Detach() {
  HGLOBAL block = m_hMemory;
  m_hMemory = nullptr;
  m_nCapacity = 0;
  m_nLength = 0;
  return block;
}
