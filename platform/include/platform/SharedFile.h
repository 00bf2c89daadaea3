// Implemented in platform/framework/.
// CSharedFile: a file in one growable global memory block, written in
// sequence, whose block is then handed on (to the clipboard, say) by Detach.
#pragma once

#include <platform/GlobalMemory.h>
#include <platform/Object.h>

class CSharedFile : public CObject {
 public:
  static const CRuntimeClass classCSharedFile;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCSharedFile; }

  // The block is allocated and grown with nAllocFlags, in steps of
  // nGrowBytes (at least 1).
  explicit CSharedFile(UINT nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT nGrowBytes = 4096);
  // Frees a block that was not detached.
  ~CSharedFile() override;

  // Appends nCount bytes. Throws CMemoryException* when the block can't
  // grow; the file then holds what it held before.
  void Write(const void* lpBuf, UINT nCount);
  // Bytes written since construction or the last Detach.
  SIZE_T GetLength() const { return m_nLength; }
  // The block (NULL if nothing was ever written); it may be larger than
  // GetLength. The caller owns it and the file starts empty again.
  HGLOBAL Detach();

 private:
  UINT m_nAllocFlags;
  SIZE_T m_nGrowBytes;
  HGLOBAL m_hMemory = nullptr;
  SIZE_T m_nCapacity = 0;
  SIZE_T m_nLength = 0;
};
