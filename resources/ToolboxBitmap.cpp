#include "resources/ToolboxBitmap.h"

#include <vector>

namespace kel::res {

namespace {

// The classic 16-colour palette.
constexpr COLORREF kPalette[16] = {
    0x00000000, 0x00000080, 0x00008000, 0x00008080, 0x00800000, 0x00800080, 0x00808000, 0x00C0C0C0,
    0x00808080, 0x000000FF, 0x0000FF00, 0x0000FFFF, 0x00FF0000, 0x00FF00FF, 0x00FFFF00, 0x00FFFFFF,
};

// A small grid: a heading row and a heading column in button grey, white
// body cells, one holding a value and one framed as the current cell.
constexpr const char* kRows[kToolboxBitmapHeight] = {
    "777777777777777777777777", "700000000000000000000007", "707777787777777877777707", "707777787700077877000707",
    "707777787777777877777707", "708888888888888888888807", "70777778FFFFFFF8FFFFFF07", "70700078F4444FF8FFFFFF07",
    "70777778FFFFFFF8FFFFFF07", "708888888888888888888807", "70777778FFFFFFF8CCCCCC07", "70700078FFFFFFF8CFFFFC07",
    "70777778FFFFFFF8CCCCCC07", "708888888888888888888807", "70777778FFFFFFF8FFFFFF07", "70777778FFFFFFF8FFFFFF07",
    "700000000000000000000007",
};

int HexDigit(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

}  // namespace

const COLORREF* ToolboxPalette() { return kPalette; }

const char* ToolboxBitmapRow(int y) { return kRows[y]; }

COLORREF ToolboxPixel(int x, int y) { return kPalette[HexDigit(kRows[y][x])]; }

HBITMAP CreateToolboxBitmap() {
  // 32-bit bitmaps take 0x00RRGGBB words.
  std::vector<DWORD> bits;
  bits.reserve(kToolboxBitmapWidth * kToolboxBitmapHeight);
  for (int y = 0; y < kToolboxBitmapHeight; ++y) {
    for (int x = 0; x < kToolboxBitmapWidth; ++x) {
      const COLORREF c = ToolboxPixel(x, y);
      bits.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    }
  }
  return CreateBitmap(kToolboxBitmapWidth, kToolboxBitmapHeight, 1, 32, bits.data());
}

}  // namespace kel::res
