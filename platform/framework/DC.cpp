/*
 * Wraps device contexts and ties each handle to its object through the thread's handle map. Attach
 * makes an object the owner of a handle, Detach gives the handle up, and FromHandle finds the
 * owner or makes a temporary wrapper. The window DC classes obtain their handle in the constructor
 * and must return it to the window in the destructor, before the base destructor could delete it.
 */
#include "framework/ThreadState.h"

#include <platform/DC.h>
#include <platform/Exceptions.h>
#include <platform/User.h>
#include <platform/Wnd.h>

const CRuntimeClass CDC::classCDC = kel::DynCreateClass<CDC>("CDC", &CObject::classCObject);

CDC::~CDC() {
  // A temporary wrapper must have m_hDC cleared before it is destroyed, or a DC it does not own
  // would be deleted here.
  if (m_hDC != nullptr) DeleteDC();
}

CDC* CDC::FromHandle(HDC hDC) {
  kel::FrameworkThreadState* state = kel::ThreadState();
  if (hDC == nullptr || state == nullptr) return nullptr;
  return state->dcs.Lookup(hDC, [hDC] {
    auto p = std::make_unique<CDC>();
    // Set directly, not through Attach: that would register the wrapper as permanent and erase the
    // temporary entry which Lookup is still filling.
    p->m_hDC = hDC;
    return p;
  });
}

BOOL CDC::Attach(HDC hDC) {
  // An object holds one handle at a time; a refused call leaves it unchanged.
  if (hDC == nullptr || m_hDC != nullptr) return FALSE;
  m_hDC = hDC;
  if (kel::FrameworkThreadState* state = kel::ThreadState()) state->dcs.SetPermanent(hDC, this);
  return TRUE;
}

HDC CDC::Detach() {
  HDC hDC = m_hDC;
  if (kel::FrameworkThreadState* state = kel::ThreadState()) state->dcs.RemovePermanent(hDC, this);
  m_hDC = nullptr;
  return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr)); }

BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) return FALSE;
  // Detach comes first so that the map has no entry for a handle the system may reuse.
  return ::DeleteDC(Detach());
}

// Returns the previous origin, so that a caller can restore it after drawing.
CPoint CDC::SetWindowOrg(int x, int y) {
  CPoint previous;
  ::SetWindowOrgEx(m_hDC, x, y, &previous);
  return previous;
}
CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
  CPoint previous;
  ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &previous);
  return previous;
}
CPoint CDC::GetWindowOrg() const {
  CPoint origin;
  ::GetWindowOrgEx(m_hDC, &origin);
  return origin;
}
CPoint CDC::SetViewportOrg(int x, int y) {
  CPoint previous;
  ::SetViewportOrgEx(m_hDC, x, y, &previous);
  return previous;
}
CPoint CDC::GetViewportOrg() const {
  CPoint origin;
  ::GetViewportOrgEx(m_hDC, &origin);
  return origin;
}

HGDIOBJ CDC::Select(HGDIOBJ hObject) {
  if (m_hDC == nullptr || hObject == nullptr) return nullptr;
  HGDIOBJ old = ::SelectObject(m_hDC, hObject);
  // Both ways of failing, null and HGDI_ERROR, reach the callers as null.
  return old == HGDI_ERROR ? nullptr : old;
}

// The result stands for the pen that was selected before; select it again before deleting the new
// one.
CPen* CDC::SelectObject(CPen* pPen) { return pPen ? CPen::FromHandle(Select(pPen->m_hObject)) : nullptr; }
CBrush* CDC::SelectObject(CBrush* pBrush) { return pBrush ? CBrush::FromHandle(Select(pBrush->m_hObject)) : nullptr; }
CFont* CDC::SelectObject(CFont* pFont) { return pFont ? CFont::FromHandle(Select(pFont->m_hObject)) : nullptr; }
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  return pBitmap ? CBitmap::FromHandle(Select(pBitmap->m_hObject)) : nullptr;
}
CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  return pObject ? CGdiObject::FromHandle(Select(pObject->m_hObject)) : nullptr;
}
CGdiObject* CDC::SelectStockObject(int nIndex) { return CGdiObject::FromHandle(Select(::GetStockObject(nIndex))); }

CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(::GetCurrentObject(m_hDC, OBJ_PEN)); }
CBrush* CDC::GetCurrentBrush() const { return CBrush::FromHandle(::GetCurrentObject(m_hDC, OBJ_BRUSH)); }
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle(::GetCurrentObject(m_hDC, OBJ_FONT)); }
CBitmap* CDC::GetCurrentBitmap() const { return CBitmap::FromHandle(::GetCurrentObject(m_hDC, OBJ_BITMAP)); }

// Opaque text output with no characters paints just the rectangle in the background colour. The
// DC's background colour remains clr afterwards.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  ::SetBkColor(m_hDC, clr);
  ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  RECT rect{x, y, x + cx, y + cy};
  FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
             clrBottomRight);
}

// The top and left edges stop one pixel short, so the shared corners take the bottom-right colour.
// At 0,0 with size 10 by 5, the top covers x 0 to 8, the left y 0 to 3, the right column is x 9
// and the bottom row y 4.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

CPoint CDC::MoveTo(int x, int y) {
  CPoint previous;
  ::MoveToEx(m_hDC, x, y, &previous);
  return previous;
}

CPoint CDC::GetCurrentPosition() const {
  CPoint position;
  ::GetCurrentPositionEx(m_hDC, &position);
  return position;
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
  SIZE size{0, 0};
  ::GetTextExtentPoint32(m_hDC, lpszString, nCount, &size);
  return CSize(size);
}

// ---- Window DCs ------------------------------------------------------------------

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(kel::HwndOf(pWnd)) {
  // If this throws, the destructor does not run, so EndPaint is not called for a paint that never
  // began.
  if (!Attach(::BeginPaint(m_hWnd, &m_ps))) AfxThrowResourceException();
}

CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  // EndPaint has already given the DC back; emptying the object keeps the base destructor from
  // deleting it.
  Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(kel::HwndOf(pWnd)) {
  if (!Attach(::GetDC(m_hWnd))) AfxThrowResourceException();
}

// Detach hands over the handle and empties the object in one step, so the DC is released, not
// deleted.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(kel::HwndOf(pWnd)) {
  if (!Attach(::GetWindowDC(m_hWnd))) AfxThrowResourceException();
}

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
