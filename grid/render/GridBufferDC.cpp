#include "grid/render/GridBufferDC.h"

CGridBufferDC::CGridBufferDC(CDC* pTargetDC) : m_pTargetDC(pTargetDC) {
  m_pTargetDC->GetClipBox(&m_rcBuffer);
  CreateCompatibleDC(m_pTargetDC);
  // Not cleared: the grid's background fills cover the whole clip box.
  if (!m_bmpBuffer.CreateCompatibleBitmap(m_pTargetDC, m_rcBuffer.Width(), m_rcBuffer.Height())) return;
  m_pPrevBitmap = SelectObject(&m_bmpBuffer);
  SetWindowOrg(m_rcBuffer.left, m_rcBuffer.top);
}

CGridBufferDC::~CGridBufferDC() {
  if (!HasBuffer()) return;
  m_pTargetDC->BitBlt(m_rcBuffer.left, m_rcBuffer.top, m_rcBuffer.Width(), m_rcBuffer.Height(), this, m_rcBuffer.left,
                      m_rcBuffer.top, SRCCOPY);
  ::SelectObject(m_hDC, m_pPrevBitmap != nullptr ? m_pPrevBitmap->m_hObject : nullptr);
  m_bmpBuffer.DeleteObject();
  // The CDC base deletes the memory DC.
}
