// CGridBufferDC: the off-screen DC of one WM_PAINT. It is a memory DC with a
// bitmap as large as the target DC's clip box, set up so that drawing at the
// target's coordinates lands in the bitmap; its destructor copies the bitmap
// to the target in one BitBlt.
#pragma once

#include <platform/DC.h>
#include <platform/GdiObject.h>
#include <platform/Rect.h>

class CGridBufferDC : public CDC {
 public:
  explicit CGridBufferDC(CDC* pTargetDC);
  ~CGridBufferDC() override;

  CGridBufferDC(const CGridBufferDC&) = delete;
  CGridBufferDC& operator=(const CGridBufferDC&) = delete;

  // FALSE when there was no memory for the bitmap: nothing is drawn or copied.
  BOOL HasBuffer() const { return m_bmpBuffer.m_hObject != nullptr; }

  CBitmap m_bmpBuffer;
  CBitmap* m_pPrevBitmap = nullptr;  // may be NULL
  CDC* m_pTargetDC;                  // not owned
  CRect m_rcBuffer;                  // the target's clip box, in its logical coordinates
};
