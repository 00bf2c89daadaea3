/*
 * Paints a static control according to its style type: text, a filled or framed shape, an etched
 * line, or a bitmap. Bitmaps come from LoadNamedImage, run at creation and after a text change, or
 * from STM_SETIMAGE. Both paths end in SetImage, which records whether the control must delete the
 * bitmap and resizes the window to it.
 */
#include "controls/StaticControl.h"

#include "controls/ControlPaint.h"

#include <platform/BitmapResource.h>
#include <platform/Controls.h>
#include <platform/Gdi.h>
#include <platform/Rect.h>
#include <platform/ScopedGdi.h>

namespace kel {

StaticControl::~StaticControl() { DeleteOwnedImage(); }

LRESULT StaticControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if (IsBitmapStatic()) LoadNamedImage();
      break;
    case WM_NCDESTROY:
      DeleteOwnedImage();
      break;
    case STM_SETIMAGE:
      if (wParam != IMAGE_BITMAP || !IsBitmapStatic()) return 0;
      return reinterpret_cast<LRESULT>(SetImage(reinterpret_cast<HBITMAP>(lParam), false));
    case STM_GETIMAGE:
      return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(m_hImage) : 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_NCHITTEST:
      if (!(Style() & SS_NOTIFY)) return HTTRANSPARENT;
      break;
    case WM_LBUTTONDOWN:
      if (Style() & SS_NOTIFY) NotifyParent(STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (Style() & SS_NOTIFY) NotifyParent(STN_DBLCLK);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_SETTEXT: {
      // The new text must be stored first, because LoadNamedImage reads the bitmap's name back
      // from the window.
      const LRESULT result = Default(message, wParam, lParam);
      if (IsBitmapStatic()) LoadNamedImage();
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
      return result;
    }
    default:
      break;
  }
  return Control::WindowProc(message, wParam, lParam);
}

void StaticControl::OnPaint() {
  PaintScope paint(m_hWnd);
  HDC dc = paint.Dc();
  if (!dc) return;
  RECT rc = ClientRect();
  const DWORD style = Style();
  // BF_ADJUST shrinks rc by the edge, so whatever is painted next stays inside it.
  if (style & SS_SUNKEN) {
    ::DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  }
  const DWORD type = style & SS_TYPEMASK;
  if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP)
    PaintText(dc, rc, style);
  else if (type == SS_BITMAP)
    PaintBitmap(dc, rc, style);
  else
    PaintShape(dc, rc, type);
}

void StaticControl::PaintText(HDC dc, const RECT& rc, DWORD style) {
  HBRUSH background = CtlColor(dc, WM_CTLCOLORSTATIC);
  ::FillRect(dc, &rc, background);
  ::SelectObject(dc, DrawingFont());
  const DWORD type = style & SS_TYPEMASK;
  // The last branch serves SS_SIMPLE and SS_LEFTNOWORDWRAP, which don't wrap.
  UINT format = type == SS_CENTER  ? DT_CENTER | DT_WORDBREAK
                : type == SS_RIGHT ? DT_RIGHT | DT_WORDBREAK
                : type == SS_LEFT  ? DT_LEFT | DT_WORDBREAK
                                   : DT_LEFT | DT_SINGLELINE;
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  // The ellipsis and vertical centring go with single-line text, so word breaking is taken out.
  // Both styles can apply together.
  if (style & SS_ENDELLIPSIS) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_END_ELLIPSIS;
  if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  DrawCaption(dc, WindowText(m_hWnd), rc, format, IsEnabled());
}

void StaticControl::PaintShape(HDC dc, const RECT& rc, DWORD type) {
  RECT box = rc;
  switch (type) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT: {
      const int colour = type == SS_BLACKRECT  ? COLOR_WINDOWFRAME
                         : type == SS_GRAYRECT ? COLOR_BTNSHADOW
                                               : COLOR_WINDOW;
      ::FillRect(dc, &box, ::GetSysColorBrush(colour));
      break;
    }
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
      const int colour = type == SS_BLACKFRAME  ? COLOR_WINDOWFRAME
                         : type == SS_GRAYFRAME ? COLOR_BTNSHADOW
                                                : COLOR_WINDOW;
      ::FrameRect(dc, &box, ::GetSysColorBrush(colour));
      break;
    }
    case SS_ETCHEDHORZ:
      ::DrawEdge(dc, &box, EDGE_ETCHED, BF_TOP);
      break;
    case SS_ETCHEDVERT:
      ::DrawEdge(dc, &box, EDGE_ETCHED, BF_LEFT);
      break;
    case SS_ETCHEDFRAME:
      ::DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);
      break;
    // Any other type shows just the background.
    default:
      ::FillRect(dc, &box, CtlColor(dc, WM_CTLCOLORSTATIC));
      break;
  }
}

void StaticControl::PaintBitmap(HDC dc, const RECT& rc, DWORD style) {
  ::FillRect(dc, &rc, CtlColor(dc, WM_CTLCOLORSTATIC));
  BITMAP info{};
  if (m_hImage == nullptr || ::GetObject(m_hImage, sizeof info, &info) == 0) return;
  POINT at{rc.left, rc.top};
  if (style & SS_CENTERIMAGE) {
    // A bitmap 40 wide in an area 100 wide starts at 30; one 140 wide starts at -20 and is cut
    // equally on both sides.
    at.x = (rc.left + rc.right - info.bmWidth) / 2;
    at.y = (rc.top + rc.bottom - info.bmHeight) / 2;
  }
  // The block below ends the selection object's scope before DeleteDC destroys the DC it refers
  // to.
  HDC memory = ::CreateCompatibleDC(dc);
  {
    const ScopedSelectObject image(memory, m_hImage);
    // The bitmap stays inside the frame of a sunken control.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, rc.left, rc.top, rc.right, rc.bottom);
    ::BitBlt(dc, at.x, at.y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    ::RestoreDC(dc, saved);
  }
  ::DeleteDC(memory);
}

void StaticControl::LoadNamedImage() {
  const HINSTANCE module = reinterpret_cast<HINSTANCE>(::GetWindowLongPtr(m_hWnd, GWLP_HINSTANCE));
  const std::string name = WindowText(m_hWnd);
  HBITMAP loaded = name.empty() ? nullptr : ::LoadBitmap(module, name.c_str());
  // SetImage only hands back the previous bitmap, and the result is dropped here, so an owned one
  // must be deleted first. If loading failed, the control ends up with no image.
  DeleteOwnedImage();
  SetImage(loaded, true);
}

HBITMAP StaticControl::SetImage(HBITMAP hBitmap, bool owned) {
  HBITMAP previous = m_hImage;
  m_hImage = hBitmap;
  // Replaces the flag that belonged to the previous bitmap, so from here on the control no longer
  // deletes that one.
  m_ownsImage = owned && hBitmap != nullptr;
  if (m_hImage != nullptr) FitToImage();
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  return previous;
}

// Runs at WM_NCDESTROY and again in the destructor; clearing the handle and the flag makes the
// second call do nothing. A caller's bitmap is forgotten but not deleted.
void StaticControl::DeleteOwnedImage() {
  if (m_ownsImage && m_hImage != nullptr) ::DeleteObject(m_hImage);
  m_hImage = nullptr;
  m_ownsImage = false;
}

void StaticControl::FitToImage() {
  if (Style() & SS_CENTERIMAGE) return;
  BITMAP info{};
  if (::GetObject(m_hImage, sizeof info, &info) == 0) return;
  // The sunken edge takes one pixel on each side, so a 40 by 30 bitmap needs a window of 42 by 32.
  const int edge = (Style() & SS_SUNKEN) ? 2 : 0;
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, info.bmWidth + edge, info.bmHeight + edge,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace kel
