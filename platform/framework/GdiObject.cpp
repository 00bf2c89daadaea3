/*
 * Manages the ownership of GDI handles. Attach records the object in the thread's permanent map,
 * Detach takes it out and hands the handle back, and DeleteObject uses Detach before freeing the
 * handle. The create and load functions end in Attach, so the object then owns the result and its
 * destructor frees it.
 */
#include "framework/ThreadState.h"

#include <platform/DC.h>
#include <platform/Exceptions.h>
#include <platform/GdiObject.h>
#include <platform/User.h>
#include <platform/WinApp.h>

const CRuntimeClass CGdiObject::classCGdiObject = kel::DynCreateClass<CGdiObject>("CGdiObject", &CObject::classCObject);
const CRuntimeClass CPen::classCPen = kel::DynCreateClass<CPen>("CPen", &CGdiObject::classCGdiObject);
const CRuntimeClass CBrush::classCBrush = kel::DynCreateClass<CBrush>("CBrush", &CGdiObject::classCGdiObject);
const CRuntimeClass CFont::classCFont = kel::DynCreateClass<CFont>("CFont", &CGdiObject::classCGdiObject);
const CRuntimeClass CBitmap::classCBitmap = kel::DynCreateClass<CBitmap>("CBitmap", &CGdiObject::classCGdiObject);
const CRuntimeClass CRgn::classCRgn = kel::DynCreateClass<CRgn>("CRgn", &CGdiObject::classCGdiObject);

// Whatever handle is still held is deleted, so an object over a handle it does not own must be
// detached first.
CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) { return kel::GdiFromHandle<CGdiObject>(hObject); }
CPen* CPen::FromHandle(HPEN hPen) { return kel::GdiFromHandle<CPen>(hPen); }
CBrush* CBrush::FromHandle(HBRUSH hBrush) { return kel::GdiFromHandle<CBrush>(hBrush); }
CFont* CFont::FromHandle(HFONT hFont) { return kel::GdiFromHandle<CFont>(hFont); }
CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) { return kel::GdiFromHandle<CBitmap>(hBitmap); }
CRgn* CRgn::FromHandle(HRGN hRgn) { return kel::GdiFromHandle<CRgn>(hRgn); }

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  // A second handle is refused, as it would overwrite the first without freeing it.
  if (hObject == nullptr || m_hObject != nullptr) return FALSE;
  m_hObject = hObject;
  if (kel::FrameworkThreadState* state = kel::ThreadState()) state->gdiPermanent.Set(hObject, this);
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ hObject = m_hObject;
  if (hObject != nullptr) {
    // The entry is dropped only if it still names this object; one set since by another object
    // stays.
    if (kel::FrameworkThreadState* state = kel::ThreadState()) state->gdiPermanent.EraseIf(hObject, this);
  }
  m_hObject = nullptr;
  return hObject;
}

BOOL CGdiObject::DeleteObject() {
  // Makes a repeated call do nothing, so the destructor can follow an explicit delete.
  if (m_hObject == nullptr) return FALSE;
  return ::DeleteObject(Detach());
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
  // A constructor has no result to return, so failure is thrown; CreatePen itself reports it as
  // FALSE.
  if (!CreatePen(nPenStyle, nWidth, crColor)) AfxThrowResourceException();
}

CBrush::CBrush(COLORREF crColor) {
  if (!CreateSolidBrush(crColor)) AfxThrowResourceException();
}

// The colour is read once, so the brush does not follow a later change of the system colours.
BOOL CBrush::CreateSysColorBrush(int nIndex) { return CreateSolidBrush(::GetSysColor(nIndex)); }

// nPointSize is in tenths of a point. At 96 dpi, 80 gives (7680 + 360) / 720 = 11, stored as -11;
// the negative sign asks for character height rather than cell height.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
  LOGFONT logFont{};
  int dpi = 96;
  if (pDC != nullptr && pDC->m_hDC != nullptr) {
    int caps = pDC->GetDeviceCaps(LOGPIXELSY);
    if (caps > 0) dpi = caps;
  }
  // Tenths of a point to a character height in pixels, rounded.
  logFont.lfHeight = -((nPointSize * dpi + 360) / 720);
  logFont.lfWeight = FW_NORMAL;
  logFont.lfCharSet = DEFAULT_CHARSET;
  if (lpszFaceName != nullptr) {
    // Stops one short of the array; the zeroed structure supplies the terminator, and longer names
    // are cut.
    for (int i = 0; i < LF_FACESIZE - 1 && lpszFaceName[i] != '\0'; ++i) logFont.lfFaceName[i] = lpszFaceName[i];
  }
  return CreateFontIndirect(&logFont);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  return Attach(::CreateCompatibleBitmap(pDC != nullptr ? pDC->m_hDC : nullptr, nWidth, nHeight));
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName) {
  // Checked before loading, since Attach would refuse the new bitmap and leave it without an
  // owner.
  if (m_hObject != nullptr) return FALSE;
  return Attach(::LoadBitmap(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
  // An identifier must fit in 16 bits; otherwise the cast would turn 0x10001 into resource 1.
  if (nIDResource == 0 || nIDResource > 0xFFFF) return FALSE;
  return LoadBitmap(MAKEINTRESOURCE(static_cast<WORD>(nIDResource)));
}
