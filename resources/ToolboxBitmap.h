// The toolbox bitmap (bitmap 1): 24 by 17 pixels in 16 colours, drawn here as
// rows of palette indices, one hex digit per pixel.
#pragma once

#include <platform/Gdi.h>
#include <platform/Types.h>

namespace kel::res {

constexpr int kToolboxBitmapWidth = 24;
constexpr int kToolboxBitmapHeight = 17;

// The 16 colours (COLORREF) the digits index.
const COLORREF* ToolboxPalette();
// Row y, top first: kToolboxBitmapWidth hex digits.
const char* ToolboxBitmapRow(int y);
// The colour of one pixel (COLORREF).
COLORREF ToolboxPixel(int x, int y);
// A new 32-bit bitmap with the picture; the caller deletes it.
HBITMAP CreateToolboxBitmap();

}  // namespace kel::res
