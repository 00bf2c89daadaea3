/*
 * Measures text on a temporary DC that lives for one call, and asks windows for their current
 * font.
 */
#include "grid/interaction/TextMeasure.h"

#include <platform/ScopedGdi.h>
#include <platform/User.h>

namespace kel {

int MeasureTextWidth(HWND hwnd, HFONT font, const CString& text) {
  return FontMeasureDC(hwnd, font).Extent(text, text.GetLength()).cx;
}

HFONT WindowFont(HWND hwnd) { return reinterpret_cast<HFONT>(::SendMessage(hwnd, WM_GETFONT, 0, 0)); }

}  // namespace kel
