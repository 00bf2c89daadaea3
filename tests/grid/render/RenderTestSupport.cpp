/*
 * Drives a grid window from cell contents to pixels. SetUp prepares the window, the cell helpers
 * go through the control's own setters, Paint flushes what is invalid, and Capture or Pixel reads
 * the result. Neither reader calls Paint, so call it first after a change.
 */
#include "grid/render/RenderTestSupport.h"

#include "support/Golden.h"

#include <platform/Backend.h>

namespace gridtest {

void GridPaintTest::SetUp() {
  // Comes before the base setup so that the fixed fonts are in force while it runs.
  kel::test::UseFixedFonts();
  GridWindowTest::SetUp();
}

void GridPaintTest::Paint() { UpdateWindow(m_grid->GetSafeHwnd()); }

kel::Surface GridPaintTest::Capture() const {
  HWND grid = m_grid->GetSafeHwnd();
  const kel::Surface* top = kel::TopLevelSurface(m_parent);
  RECT window{}, parent{};
  GetWindowRect(grid, &window);
  GetWindowRect(m_parent, &parent);
  kel::Surface image(window.right - window.left, window.bottom - window.top);
  // With no surface the image keeps its size but no pixel is copied.
  if (top == nullptr) return image;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      // Both rectangles are in screen coordinates: with the parent at 100 and the grid at 108,
      // image x 0 reads surface x 8.
      const int sx = window.left - parent.left + x;
      const int sy = window.top - parent.top + y;
      if (top->Contains(sx, sy)) image.Set(x, y, top->At(sx, sy));
    }
  return image;
}

COLORREF GridPaintTest::Pixel(int x, int y) const { return m_headless->ClientPixel(m_grid->GetSafeHwnd(), x, y); }

void GridPaintTest::FillTexts() {
  CGridCtrl& grid = *m_grid;
  for (int col = 1; col < grid.GetNumCols(); ++col) SetText(0, col, std::string(1, static_cast<char>('A' + col - 1)));
  for (int row = 1; row < grid.GetNumRows(); ++row) {
    SetText(row, 0, std::to_string(row));
    for (int col = 1; col < grid.GetNumCols(); ++col)
      SetText(row, col, "r" + std::to_string(row) + "c" + std::to_string(col));
  }
}

void GridPaintTest::SetText(int row, int col, const std::string& text) {
  ASSERT_TRUE(m_grid->SetCellText(row, col, text.c_str()));
}

void GridPaintTest::SetFormat(int row, int col, UINT format) {
  CGridCellInfo info;
  info.iRow = row;
  info.iColumn = col;
  info.nMask = CIM_FORMAT;
  info.nFormat = format;
  ASSERT_TRUE(m_grid->SetCellInfo(&info));
}

CRect GridPaintTest::Box(int row, int col) {
  CRect box;
  EXPECT_TRUE(m_grid->GetCellBox(row, col, &box));
  return box;
}

}  // namespace gridtest
