// A memory DC over a fresh bitmap, the canvas most drawing tests paint on.
#pragma once

#include <platform/Gdi.h>

#include "gdi/SurfaceDC.h"

namespace kel::test {

// Owns its DC and bitmap for one scope. Copying is deleted because two owners would delete the
// same handles twice.
class MemoryDC {
 public:
  MemoryDC(int width, int height, COLORREF background = RGB(255, 255, 255)) {
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateCompatibleBitmap(m_dc, width, height);
    m_previous = SelectObject(m_dc, m_bitmap);
    HBRUSH brush = CreateSolidBrush(background);
    RECT all{0, 0, width, height};
    ::FillRect(m_dc, &all, brush);
    DeleteObject(brush);
  }
  ~MemoryDC() {
    // The bitmap must leave the DC before it can be deleted.
    SelectObject(m_dc, m_previous);
    DeleteDC(m_dc);
    DeleteObject(m_bitmap);
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;

  HDC dc() const { return m_dc; }
  HBITMAP bitmap() const { return m_bitmap; }
  const Surface& surface() const { return *GetBitmapSurface(m_bitmap); }
  // Takes bitmap pixels, not logical coordinates: under a window origin of (30, 20), logical (35,
  // 25) is At(5, 5).
  COLORREF At(int x, int y) const { return ColorFromPixel(surface().At(x, y)); }

 private:
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_previous;
};

}  // namespace kel::test
