// Bitmaps for the resource tests: each maker draws a picture of its own, so
// a test sees which one it got by its size and pixels; Pixel says what a
// maker's picture has at (x, y).
#pragma once

#include <platform/BitmapResource.h>
#include <platform/Gdi.h>

#include <vector>

namespace kel::test {

// Two modules' instance handles: any distinct values serve.
inline const HINSTANCE kModuleA = reinterpret_cast<HINSTANCE>(0x1000);
inline const HINSTANCE kModuleB = reinterpret_cast<HINSTANCE>(0x2000);

inline COLORREF GradientPixel(int x, int y) { return RGB(static_cast<BYTE>(x * 10), static_cast<BYTE>(y * 12), 0x40); }

inline HBITMAP MakePicture(int width, int height, COLORREF (*pixel)(int, int)) {
  std::vector<DWORD> bits;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF c = pixel(x, y);
      bits.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    }
  return ::CreateBitmap(width, height, 1, 32, bits.data());
}

// 24 by 17, a gradient.
inline HBITMAP MakeGradient() { return MakePicture(24, 17, &GradientPixel); }
// 8 by 5, all blue.
inline COLORREF BluePixel(int, int) { return RGB(0, 0, 0xFF); }
inline HBITMAP MakeBlue() { return MakePicture(8, 5, &BluePixel); }
inline HBITMAP MakeNothing() { return nullptr; }

inline SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  if (::GetObject(bitmap, sizeof info, &info) == 0) return SIZE{-1, -1};
  return SIZE{info.bmWidth, info.bmHeight};
}

// The pixel of a bitmap, read through a memory DC.
inline COLORREF BitmapPixel(HBITMAP bitmap, int x, int y) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  const COLORREF c = ::GetPixel(dc, x, y);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return c;
}

}  // namespace kel::test
