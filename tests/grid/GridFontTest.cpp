// WM_SETFONT and WM_GETFONT: the grid font, the text margin and the sizes of
// rows and columns made afterwards.
#include "GridTestSupport.h"

#include <platform/Gdi.h>

#include <cstring>

using gridtest::GridWindowTest;

namespace {

// What the grid derives from a font: the text margin, and the starting height and width of new
// rows and columns.
struct FontSizes {
  int margin, rowHeight, colWidth;
};

// The sizes a font gives, measured on a DC of the grid window.
FontSizes Measure(HWND hwnd, const LOGFONT& logFont) {
  HDC dc = GetDC(hwnd);
  HFONT font = CreateFontIndirect(&logFont);
  HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SIZE space{};
  GetTextExtentPoint32(dc, " ", 1, &space);
  // A font must not be deleted while a DC has it selected, so the previous one goes back first.
  SelectObject(dc, previous);
  DeleteObject(font);
  ReleaseDC(hwnd, dc);
  // The margin is the width of a space and is added on both sides. With a text height of 16, no
  // external leading, an average character of 7 and a space of 4, a row is 16 + 8 = 24 high and a
  // column 84 + 8 = 92 wide.
  return FontSizes{space.cx, tm.tmHeight + tm.tmExternalLeading + 2 * space.cx, 12 * tm.tmAveCharWidth + 2 * space.cx};
}

using GridFontTest = GridWindowTest;

TEST_F(GridFontTest, TheWindowStartsWithTheMessageFontSizes) {
  CGridCtrl& grid = MakeGrid(4, 4, 1, 1, 300, 200);
  const FontSizes want = Measure(grid.GetSafeHwnd(), grid.m_lfGridFont);
  // If the font could not be measured, zeros might be compared with zeros and the checks below
  // would mean nothing.
  ASSERT_GT(want.margin, 0);
  EXPECT_EQ(grid.m_nTextMargin, want.margin);
  EXPECT_EQ(grid.m_nInitialRowHeight, want.rowHeight);
  EXPECT_EQ(grid.m_nInitialColWidth, want.colWidth);
  EXPECT_EQ(grid.GetHeightOfRow(3), want.rowHeight);
  EXPECT_EQ(grid.GetWidthOfColumn(3), want.colWidth);

  HFONT current = reinterpret_cast<HFONT>(grid.SendMessage(WM_GETFONT));
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current, grid.m_fontCells.GetSafeHandle());
  LOGFONT read{};
  // GetObject answers with the number of bytes it filled in, so anything but the full size means
  // that the handle is no usable font.
  ASSERT_EQ(GetObject(current, sizeof(read), &read), static_cast<int>(sizeof(read)));
  EXPECT_STREQ(read.lfFaceName, grid.m_lfGridFont.lfFaceName);
}

TEST_F(GridFontTest, SetFontReplacesEveryCellFontAndTheSizesOfLaterCells) {
  CGridCtrl& grid = MakeGrid(4, 4, 1, 1, 300, 200);
  LOGFONT own = grid.m_lfGridFont;
  own.lfWeight = 700;
  grid.SetCellFont(2, 2, &own);
  // A height set by hand, to show that the new font does not resize rows that exist.
  grid.SetHeightOfRow(1, 41);
  const int oldWidth = grid.GetWidthOfColumn(2);
  TakeUpdateRect();

  LOGFONT big = grid.m_lfGridFont;
  big.lfHeight = -24;
  std::strcpy(big.lfFaceName, "Arial");
  HFONT font = CreateFontIndirect(&big);
  // The last argument is the redraw flag. It is FALSE, yet the check below expects the whole
  // client area to be invalid.
  grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  DeleteObject(font);  // the grid keeps its own font object

  const FontSizes want = Measure(grid.GetSafeHwnd(), big);
  EXPECT_EQ(grid.m_lfGridFont.lfHeight, -24);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(grid.GetCellFont(i, j)->lfHeight, -24) << i << "," << j;
      EXPECT_STREQ(grid.GetCellFont(i, j)->lfFaceName, "Arial");
    }
  // The cell was bold at 700; big was copied from the grid font, so the grid font's weight has to
  // come back.
  EXPECT_EQ(grid.GetCellFont(2, 2)->lfWeight, big.lfWeight) << "a cell's own font is replaced too";
  EXPECT_EQ(grid.m_nTextMargin, want.margin);
  EXPECT_EQ(grid.m_nInitialRowHeight, want.rowHeight);
  EXPECT_EQ(grid.m_nInitialColWidth, want.colWidth);
  EXPECT_EQ(grid.GetHeightOfRow(1), 41) << "existing rows keep their sizes";
  EXPECT_EQ(grid.GetWidthOfColumn(2), oldWidth);

  CRect client;
  grid.GetClientRect(&client);
  EXPECT_EQ(CRect(TakeUpdateRect()), client);

  // The new row and column have index 4 and are the first to be made with the new font's sizes.
  grid.SetNumCols(5);
  grid.SetNumRows(5);
  EXPECT_EQ(grid.GetWidthOfColumn(4), want.colWidth);
  EXPECT_EQ(grid.GetHeightOfRow(4), want.rowHeight);
  EXPECT_EQ(grid.GetCellFont(4, 4)->lfHeight, -24) << "new cells take the grid font";

  LOGFONT answered{};
  GetObject(reinterpret_cast<HFONT>(grid.SendMessage(WM_GETFONT)), sizeof(answered), &answered);
  EXPECT_EQ(answered.lfHeight, -24);
}

TEST_F(GridFontTest, AHandleThatIsNotAFontChangesNothing) {
  CGridCtrl& grid = MakeGrid(3, 3, 1, 1, 300, 200);
  const LOGFONT before = grid.m_lfGridFont;
  const int margin = grid.m_nTextMargin;
  HGDIOBJ fontBefore = grid.m_fontCells.GetSafeHandle();
  // A valid GDI handle of the wrong kind: a test for null alone would let it through.
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));

  grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(brush), TRUE);
  grid.SendMessage(WM_SETFONT, 0, TRUE);
  DeleteObject(brush);
  // The copy holds the whole structure, unused bytes of the face name included, so a plain byte
  // comparison is enough.
  EXPECT_EQ(0, std::memcmp(&grid.m_lfGridFont, &before, sizeof(LOGFONT)));
  EXPECT_EQ(grid.m_nTextMargin, margin);
  // The same handle as before shows that the font object was not even rebuilt.
  EXPECT_EQ(grid.m_fontCells.GetSafeHandle(), fontBefore);
}

}  // namespace
