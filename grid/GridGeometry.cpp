// Where cells lie in the client area: the first scrolled cell, cell corners
// and boxes (right and bottom edges inclusive), the cell under a point and
// the spans of shown cells.
#include "grid/GridCtrl.h"

#include <platform/User.h>

#include <algorithm>

CGridCellRef CGridCtrl::GetFirstScrolledCell() {
  const int h = GetScrollPos(SB_HORZ);
  const int v = GetScrollPos(SB_VERT);
  if (m_bFirstScrolledKnown && m_ptFirstScrolledAt.x == h && m_ptFirstScrolledAt.y == v) return m_cellFirstScrolled;

  // The last column and row are never passed over, so the result stays
  // inside a table that has at least one non-fixed row and column.
  const int col = FirstIndexScrolledTo(FALSE, h);
  const int row = FirstIndexScrolledTo(TRUE, v);
  if (m_nViewScopes > 0) {
    m_bFirstScrolledKnown = true;
    m_cellFirstScrolled = CGridCellRef(row, col);
    m_ptFirstScrolledAt = POINT{h, v};
  }
  return CGridCellRef(row, col);
}

const CGridCtrl::ShownCells& CGridCtrl::CurrentShownCells() {
  // This runs for every cell whose text is set.
  ShownCells& shown = m_shownCells;
  const HWND hwnd = GetSafeHwnd();
  const unsigned long long view = kel::ViewGeneration();
  const bool sameTable = shown.hWnd == hwnd && shown.nGeneration == m_nGeometryGeneration &&
                         shown.nRows == m_nNumRows && shown.nCols == m_nNumCols &&
                         shown.nFixedRows == m_nNumFixedRows && shown.nFixedCols == m_nNumFixedCols;
  if (sameTable && shown.nViewGeneration == view) return shown;

  SIZE size{0, 0};
  POINT scroll{0, 0};
  kel::GetClientView(hwnd, &size, &scroll);
  const CRect client(0, 0, size.cx, size.cy);
  const int h = scroll.x;
  const int v = scroll.y;
  if (sameTable && shown.nScrollH == h && shown.nScrollV == v && shown.nClientRight == client.right &&
      shown.nClientBottom == client.bottom) {
    shown.nViewGeneration = view;
    return shown;
  }

  const CGridCellRef topLeft = GetFirstScrolledCell();
  // An index is shown while the edge before it lies inside the client area,
  // walking from the first fixed or the first scrolled one.
  auto lastShown = [](int first, int end, int edge, LONG limit, auto sizeOf) {
    int last = first - 1;
    for (int i = first; i < end && edge < limit; ++i) {
      last = i;
      edge += sizeOf(i);
    }
    return last;
  };
  auto width = [this](int j) { return GetWidthOfColumn(j); };
  auto height = [this](int i) { return GetHeightOfRow(i); };
  shown = ShownCells{hwnd,
                     view,
                     m_nGeometryGeneration,
                     h,
                     v,
                     client.right,
                     client.bottom,
                     m_nNumRows,
                     m_nNumCols,
                     m_nNumFixedRows,
                     m_nNumFixedCols};
  shown.nLastFixedCol = lastShown(0, std::min(m_nNumFixedCols, m_nNumCols), 0, client.right, width);
  shown.nFirstCol = topLeft.nCol;
  shown.nLastCol = lastShown(topLeft.nCol, m_nNumCols, GetFixedColumnsWidth(), client.right, width);
  shown.nLastFixedRow = lastShown(0, std::min(m_nNumFixedRows, m_nNumRows), 0, client.bottom, height);
  shown.nFirstRow = topLeft.nRow;
  shown.nLastRow = lastShown(topLeft.nRow, m_nNumRows, GetFixedRowsHeight(), client.bottom, height);
  return shown;
}

namespace {

// Walks near the view are cheaper than the offsets they would need.
constexpr int kLongestWalk = 256;

}  // namespace

const std::vector<long long>& CGridCtrl::OffsetsOf(BOOL bVertical) {
  AxisOffsets& offsets = bVertical ? m_rowOffsets : m_colOffsets;
  const int count = bVertical ? static_cast<int>(m_aRowHeight.GetSize()) : static_cast<int>(m_aColWidth.GetSize());
  if (offsets.nGeneration != m_nGeometryGeneration || static_cast<int>(offsets.aOffset.size()) != count + 1) {
    offsets.aOffset.resize(static_cast<size_t>(count) + 1);
    offsets.aOffset[0] = 0;
    for (int k = 0; k < count; ++k)
      offsets.aOffset[k + 1] = offsets.aOffset[k] + (bVertical ? GetHeightOfRow(k) : GetWidthOfColumn(k));
    offsets.nGeneration = m_nGeometryGeneration;
  }
  return offsets.aOffset;
}

long long CGridCtrl::SizeBetween(BOOL bVertical, int first, int last) {
  if (last - first <= kLongestWalk) {
    long long total = 0;
    for (int k = first; k < last; ++k) total += bVertical ? GetHeightOfRow(k) : GetWidthOfColumn(k);
    return total;
  }
  const std::vector<long long>& offsets = OffsetsOf(bVertical);
  return offsets[static_cast<size_t>(last)] - offsets[static_cast<size_t>(first)];
}

// The first scrolled index whose leading edge lies at or past `position`
// pixels from the first scrolled one; the last index is never passed over.
int CGridCtrl::FirstIndexScrolledTo(BOOL bVertical, int position) {
  const int count = bVertical ? m_nNumRows : m_nNumCols;
  const int first = bVertical ? m_nNumFixedRows : m_nNumFixedCols;
  const int sizes = bVertical ? static_cast<int>(m_aRowHeight.GetSize()) : static_cast<int>(m_aColWidth.GetSize());
  int index = first;
  long long edge = 0;
  for (int steps = 0; edge < position && index < count - 1; ++index, ++steps) {
    // Far down a long table the offsets find it without walking there.
    if (steps == kLongestWalk && sizes == count) {
      const std::vector<long long>& offsets = OffsetsOf(bVertical);
      const long long target = offsets[static_cast<size_t>(first)] + position;
      const auto at = std::lower_bound(offsets.begin() + index, offsets.begin() + count, target);
      return std::min(static_cast<int>(at - offsets.begin()), count - 1);
    }
    edge += bVertical ? GetHeightOfRow(index) : GetWidthOfColumn(index);
  }
  return index;
}

BOOL CGridCtrl::GetCellTopLeft(int row, int col, POINT* p) {
  if (!IsValidCell(row, col)) return FALSE;
  const bool fixedCol = col < m_nNumFixedCols;
  const bool fixedRow = row < m_nNumFixedRows;
  CGridCellRef topLeft;
  if (!fixedCol || !fixedRow) {
    topLeft = GetFirstScrolledCell();
    if (!fixedRow && row < topLeft.nRow) return FALSE;
    if (!fixedCol && col < topLeft.nCol) return FALSE;
  }

  const int x =
      (fixedCol ? 0 : GetFixedColumnsWidth()) + static_cast<int>(SizeBetween(FALSE, fixedCol ? 0 : topLeft.nCol, col));
  const int y =
      (fixedRow ? 0 : GetFixedRowsHeight()) + static_cast<int>(SizeBetween(TRUE, fixedRow ? 0 : topLeft.nRow, row));

  if (p != nullptr) *p = POINT{x, y};
  return TRUE;
}

BOOL CGridCtrl::GetCellBox(int row, int col, RECT* r) {
  POINT topLeft;
  if (!GetCellTopLeft(row, col, &topLeft)) return FALSE;
  if (r != nullptr) {
    r->left = topLeft.x;
    r->top = topLeft.y;
    r->right = topLeft.x + GetWidthOfColumn(col) - 1;
    r->bottom = topLeft.y + GetHeightOfRow(row) - 1;
  }
  return TRUE;
}

namespace {

// The index whose running edge first exceeds `at`, walking `size` from
// `first` to `last` with the edge starting at `start`; -1 when they run out.
template <typename SizeOf>
int IndexAtOffset(int at, int start, int first, int last, SizeOf size) {
  int edge = start;
  for (int i = first; i <= last; ++i) {
    edge += size(i);
    if (edge > at) return i;
  }
  return -1;
}

}  // namespace

CGridCellRef CGridCtrl::CellAtPoint(POINT pt, BOOL bAllowFixed) {
  const CGridCellRef topLeft = GetFirstScrolledCell();
  const int fw = GetFixedColumnsWidth();
  const int fh = GetFixedRowsHeight();
  auto width = [this](int j) { return GetWidthOfColumn(j); };
  auto height = [this](int i) { return GetHeightOfRow(i); };

  int col = -1;
  if (pt.x < 0)
    col = -1;
  else if (pt.x < fw)
    col = bAllowFixed ? IndexAtOffset(pt.x, 0, 0, m_nNumFixedCols - 1, width) : -1;
  else
    col = IndexAtOffset(pt.x, fw, topLeft.nCol, m_nNumCols - 1, width);

  int row = -1;
  if (pt.y < 0)
    row = -1;
  else if (pt.y < fh)
    row = bAllowFixed ? IndexAtOffset(pt.y, 0, 0, m_nNumFixedRows - 1, height) : -1;
  else
    row = IndexAtOffset(pt.y, fh, topLeft.nRow, m_nNumRows - 1, height);

  return CGridCellRef(row, col);
}

// The rows and columns from the first scrolled cell up to the first one that
// reaches the bottom or right client edge (or the last one), with the
// uncut bottom and right edges of the area they cover.
CGridCellSpan CGridCtrl::MeasureShownSpan(const CRect& client, int* pRight, int* pBottom) {
  const CGridCellRef topLeft = GetFirstScrolledCell();
  int y = GetFixedRowsHeight();
  int lastRow = m_nNumRows - 1;
  for (int row = topLeft.nRow; row < m_nNumRows; ++row) {
    y += GetHeightOfRow(row);
    if (y >= client.bottom) {
      lastRow = row;
      break;
    }
  }
  int x = GetFixedColumnsWidth();
  int lastCol = m_nNumCols - 1;
  for (int col = topLeft.nCol; col < m_nNumCols; ++col) {
    x += GetWidthOfColumn(col);
    if (x >= client.right) {
      lastCol = col;
      break;
    }
  }
  *pRight = x;
  *pBottom = y;
  return CGridCellSpan(topLeft.nRow, topLeft.nCol, lastRow, lastCol);
}

CGridCellSpan CGridCtrl::GetShownSpan(RECT* pRect) {
  CRect client;
  GetClientRect(&client);
  int right = 0;
  int bottom = 0;
  const CGridCellSpan span = MeasureShownSpan(client, &right, &bottom);
  if (pRect != nullptr) *pRect = RECT{0, 0, std::min<int>(right, client.right), std::min<int>(bottom, client.bottom)};
  return span;
}

CGridCellSpan CGridCtrl::GetWhollyShownSpan() {
  CRect client;
  GetClientRect(&client);
  int right = 0;
  int bottom = 0;
  CGridCellSpan span = MeasureShownSpan(client, &right, &bottom);
  // A cell cut off at the bottom or right edge is not wholly shown.
  if (span.nMaxRow > 0 && bottom > client.bottom) --span.nMaxRow;
  if (span.nMaxCol > 0 && right > client.right) --span.nMaxCol;
  return span;
}
