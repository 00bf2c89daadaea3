#include "grid/interaction/TextMeasure.h"

#include <platform/Gdi.h>
#include <platform/User.h>

namespace kel {

int MeasureTextWidth(HWND hwnd, HFONT font, const CString& text) {
  HDC dc = ::GetDC(hwnd);
  if (dc == nullptr) return 0;
  const HGDIOBJ old = font != nullptr ? ::SelectObject(dc, font) : nullptr;
  SIZE extent{0, 0};
  ::GetTextExtentPoint32(dc, text, text.GetLength(), &extent);
  if (old != nullptr && old != HGDI_ERROR) ::SelectObject(dc, old);
  ::ReleaseDC(hwnd, dc);
  return extent.cx;
}

HFONT WindowFont(HWND hwnd) { return reinterpret_cast<HFONT>(::SendMessage(hwnd, WM_GETFONT, 0, 0)); }

}  // namespace kel
