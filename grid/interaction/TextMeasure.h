// Text widths measured the way the cell controls size themselves: in a
// given font, on a device context of a given window.
#pragma once

#include <platform/String.h>
#include <platform/Types.h>

namespace kel {

// The width of text in font (NULL: the DC's default) on a client DC of
// hwnd; 0 when no DC can be had.
int MeasureTextWidth(HWND hwnd, HFONT font, const CString& text);

// The font a window answers WM_GETFONT with.
HFONT WindowFont(HWND hwnd);

}  // namespace kel
