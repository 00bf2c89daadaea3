// Grid painting tests: a grid window on the headless backend with fixed
// fonts, painted through the real WM_PAINT path, and its pixels read back
// from the surface of the top-level window it lives in.
#pragma once

#include "grid/GridTestSupport.h"

#include <platform/Surface.h>

#include <string>

namespace gridtest {

class GridPaintTest : public GridWindowTest {
 protected:
  void SetUp() override;

  // Delivers the pending WM_PAINT of the grid window.
  void Paint();
  // The grid window as drawn (client area and scroll bars).
  kel::Surface Capture() const;
  // A pixel of the grid's client area as drawn.
  COLORREF Pixel(int x, int y) const;

  // Row 0 and column 0 carry headings ("A", "B" ... and "1", "2" ...), the
  // body cells "rNcM".
  void FillTexts();
  void SetText(int row, int col, const std::string& text);
  void SetFormat(int row, int col, UINT format);
  CRect Box(int row, int col);
};

}  // namespace gridtest
