// Implemented in platform/framework/.
// GDI object classes over the drawing API's handles. An object owns the
// handle it created or attached and deletes it when destroyed; the wrappers
// FromHandle returns for other handles are temporary and own nothing.
#pragma once

#include <platform/BitmapResource.h>
#include <platform/Gdi.h>
#include <platform/Object.h>
#include <platform/Rect.h>

class CGdiObject : public CObject {
 public:
  static const CRuntimeClass classCGdiObject;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCGdiObject; }

  CGdiObject() = default;
  ~CGdiObject() override;

  HGDIOBJ m_hObject = nullptr;
  operator HGDIOBJ() const { return m_hObject; }
  HGDIOBJ GetSafeHandle() const { return m_hObject; }

  // The attached object of hObject, or a temporary wrapper; NULL for NULL.
  static CGdiObject* FromHandle(HGDIOBJ hObject);

  // FALSE when hObject is NULL or this object already holds a handle.
  BOOL Attach(HGDIOBJ hObject);
  HGDIOBJ Detach();
  // Deletes the handle (FALSE when there is none).
  BOOL DeleteObject();

  int GetObject(int nCount, LPVOID lpObject) const { return ::GetObject(m_hObject, nCount, lpObject); }
  UINT GetObjectType() const { return m_hObject ? static_cast<UINT>(::GetObjectType(m_hObject)) : 0; }
  BOOL CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }
};

class CPen : public CGdiObject {
 public:
  static const CRuntimeClass classCPen;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCPen; }

  CPen() = default;
  // Throws the resource exception when the pen cannot be made.
  CPen(int nPenStyle, int nWidth, COLORREF crColor);
  static CPen* FromHandle(HPEN hPen);
  operator HPEN() const { return m_hObject; }

  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
  }
  BOOL CreatePenIndirect(const LOGPEN* lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }
  int GetLogPen(LOGPEN* pLogPen) const { return GetObject(sizeof(LOGPEN), pLogPen); }
};

class CBrush : public CGdiObject {
 public:
  static const CRuntimeClass classCBrush;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCBrush; }

  CBrush() = default;
  // A solid brush; throws the resource exception when it cannot be made.
  explicit CBrush(COLORREF crColor);
  static CBrush* FromHandle(HBRUSH hBrush);
  operator HBRUSH() const { return m_hObject; }

  BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
  BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }
  // A solid brush of the system colour nIndex, owned by this object.
  BOOL CreateSysColorBrush(int nIndex);
  int GetLogBrush(LOGBRUSH* pLogBrush) const { return GetObject(sizeof(LOGBRUSH), pLogBrush); }
};

class CFont : public CGdiObject {
 public:
  static const CRuntimeClass classCFont;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCFont; }

  CFont() = default;
  static CFont* FromHandle(HFONT hFont);
  operator HFONT() const { return m_hObject; }

  BOOL CreateFontIndirect(const LOGFONT* lpLogFont) { return Attach(::CreateFontIndirect(lpLogFont)); }
  BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                  BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                  BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename) {
    return Attach(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                               nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
  }
  // nPointSize in tenths of a point, at 96 dots per inch unless pDC says
  // otherwise.
  BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, class CDC* pDC = nullptr);
  int GetLogFont(LOGFONT* pLogFont) const { return GetObject(sizeof(LOGFONT), pLogFont); }
};

class CBitmap : public CGdiObject {
 public:
  static const CRuntimeClass classCBitmap;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCBitmap; }

  CBitmap() = default;
  static CBitmap* FromHandle(HBITMAP hBitmap);
  operator HBITMAP() const { return m_hObject; }

  BOOL CreateCompatibleBitmap(class CDC* pDC, int nWidth, int nHeight);
  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
  }
  int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
  // A bitmap resource of AfxGetResourceHandle()'s module (see ::LoadBitmap);
  // FALSE when there is none or this object already holds a handle.
  BOOL LoadBitmap(LPCTSTR lpszResourceName);
  BOOL LoadBitmap(UINT nIDResource);
};

class CRgn : public CGdiObject {
 public:
  static const CRuntimeClass classCRgn;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCRgn; }

  CRgn() = default;
  static CRgn* FromHandle(HRGN hRgn);
  operator HRGN() const { return m_hObject; }

  BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
  BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
  void SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn(m_hObject, x1, y1, x2, y2); }
  void SetRectRgn(LPCRECT lpRect) { SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
    return ::CombineRgn(m_hObject, pRgn1 ? pRgn1->m_hObject : nullptr, pRgn2 ? pRgn2->m_hObject : nullptr,
                        nCombineMode);
  }
  int OffsetRgn(int x, int y) { return ::OffsetRgn(m_hObject, x, y); }
  int GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(m_hObject, lpRect); }
  BOOL PtInRegion(int x, int y) const { return ::PtInRegion(m_hObject, x, y); }
  BOOL RectInRegion(LPCRECT lpRect) const { return ::RectInRegion(m_hObject, lpRect); }
};
