// The grid's WM_PAINT and the whole-grid drawing under it: background fills,
// the shown body cells and the grid lines.
#include "grid/GridCtrl.h"
#include "grid/render/GridBufferDC.h"
#include "grid/render/GridRepaintBatch.h"

#include <platform/Gdi.h>

#include <algorithm>
#include <new>
#include <vector>

void CGridCtrl::OnPaint() {
  const CViewScope view(*this);
  CPaintDC dc(this);
  // Everything outside the update box is on the screen already.
  CRect area;
  struct PaintScope {
    CGridCtrl& grid;
    ~PaintScope() {
      grid.m_pRepaintLimit = nullptr;
      grid.m_bRedrawAfterCopy = false;
      grid.m_aRedrawnBoxes.clear();
    }
  } scope{*this};
  // The headings of DrawGrid and the cells drawn again after the copy all
  // go through one window DC.
  CRepaintBatch batch(*this);
  m_pRepaintLimit = dc.GetClipBox(&area) != ERROR ? &area : nullptr;

  m_bRedrawAfterCopy = true;
  if (m_bOffscreenPaint) {
    CGridBufferDC buffer(&dc);
    // No memory for the buffer: this paint draws nothing and says nothing.
    if (!buffer.HasBuffer()) return;
    DrawGrid(&buffer);
    ExcludeRedrawnBoxes(&dc);
  } else {
    DrawGrid(&dc);
  }
  m_bRedrawAfterCopy = false;

  // Once the image is on the screen, the heading row and every column of
  // text cells are drawn again cell by cell. Columns of check-box and
  // drop-list cells are left to their child controls.
  for (int col = 0; col < m_nNumCols; ++col)
    if (IsColumnRedrawnAfterCopy(col)) RepaintColumn(col);
  RepaintRow(0);
}

BOOL CGridCtrl::DeferToRedraw(int nRow, int nCol, const CRect& rcCell, UINT nFormat, BOOL bNoteBox) {
  if (!m_bRedrawAfterCopy || m_pRepaintLimit == nullptr) return FALSE;
  // Text drawn without clipping may reach beyond the box, where nothing
  // covers it again.
  if (nFormat & DT_NOCLIP) return FALSE;
  if (nRow != 0 && !IsColumnRedrawnAfterCopy(nCol)) return FALSE;
  // What RepaintCell will draw: a shown cell that reaches into the update box.
  if (!IsCellShown(nRow, nCol) || !ReachesRepaintLimit(rcCell)) return FALSE;
  // Without the memory to note it, the copy brings what the buffer holds.
  try {
    if (bNoteBox) m_aRedrawnBoxes.push_back(rcCell);
  } catch (const std::bad_alloc&) {
  }
  return TRUE;
}

// The boxes of the cells drawn again after the copy, a column's run of
// boxes at a time, are left out of what the buffer copies to `pDC`.
void CGridCtrl::ExcludeRedrawnBoxes(CDC* pDC) {
  std::vector<CRect>& boxes = m_aRedrawnBoxes;
  std::sort(boxes.begin(), boxes.end(), [](const CRect& a, const CRect& b) {
    if (a.left != b.left) return a.left < b.left;
    if (a.right != b.right) return a.right < b.right;
    return a.top < b.top;
  });
  for (std::size_t i = 0; i < boxes.size();) {
    CRect run = boxes[i];
    std::size_t next = i + 1;
    while (next < boxes.size() && boxes[next].left == run.left && boxes[next].right == run.right &&
           boxes[next].top == run.bottom + 1)
      run.bottom = boxes[next++].bottom;
    pDC->ExcludeClipRect(run.left, run.top, run.right + 1, run.bottom + 1);
    i = next;
  }
}

BOOL CGridCtrl::OnEraseBkgnd(CDC* /*pDC*/) {
  // WM_PAINT fills every pixel itself.
  return TRUE;
}

namespace {

// The shown body cells, row by row; rows above and columns left of the clip
// box are skipped, and each walk stops at the first one past it.
void DrawBodyCells(CGridCtrl& grid, CDC* pDC, const CRect& rcClip, const CGridCellSpan& shown, int fixedWidth,
                   int fixedHeight) {
  int bottom = fixedHeight - 1;
  for (int row = shown.nMinRow; row <= shown.nMaxRow; ++row) {
    const int top = bottom + 1;
    bottom = top + grid.GetHeightOfRow(row) - 1;
    if (top > rcClip.bottom) break;
    if (bottom < rcClip.top) continue;

    int right = fixedWidth - 1;
    for (int col = shown.nMinCol; col <= shown.nMaxCol; ++col) {
      const int left = right + 1;
      right = left + grid.GetWidthOfColumn(col) - 1;
      if (left > rcClip.right) break;
      if (right < rcClip.left) continue;
      grid.DrawBodyCell(pDC, row, col, CRect(left, top, right, bottom), FALSE);
    }
  }
}

void DrawGridLines(CGridCtrl& grid, CDC* pDC, const CGridCellSpan& shown, const CRect& rcShown, int fixedWidth,
                   int fixedHeight) {
  CPen pen;
  if (!pen.CreatePen(PS_SOLID, 0, grid.m_crGridLine)) return;
  pDC->SelectObject(&pen);

  // Vertical lines start below the heading row, horizontal ones right of
  // the heading column; each lies on the last pixel of its cell.
  if (DrawsVertGridLines(grid.m_nGridLineMode)) {
    int x = fixedWidth;
    for (int col = shown.nMinCol; col <= shown.nMaxCol; ++col) {
      x += grid.GetWidthOfColumn(col);
      pDC->MoveTo(x - 1, fixedHeight);
      pDC->LineTo(x - 1, rcShown.bottom);
    }
  }
  if (DrawsHorzGridLines(grid.m_nGridLineMode)) {
    int y = fixedHeight;
    for (int row = shown.nMinRow; row <= shown.nMaxRow; ++row) {
      y += grid.GetHeightOfRow(row);
      pDC->MoveTo(fixedWidth, y - 1);
      pDC->LineTo(rcShown.right, y - 1);
    }
  }

  pDC->SelectStockObject(NULL_PEN);
}

}  // namespace

void CGridCtrl::DrawGrid(CDC* pDC) {
  CRect rcClip;
  if (pDC->GetClipBox(&rcClip) == ERROR) return;

  DrawGridBackground(pDC);

  const int fixedHeight = GetFixedRowsHeight();
  const int fixedWidth = GetFixedColumnsWidth();
  CRect rcShown;
  const CGridCellSpan shown = GetShownSpan(&rcShown);

  // The headings are drawn through a window DC of their own.
  RepaintRow(0);
  if (m_nNumFixedCols > 0) RepaintColumn(0);

  DrawBodyCells(*this, pDC, rcClip, shown, fixedWidth, fixedHeight);
  DrawGridLines(*this, pDC, shown, rcShown, fixedWidth, fixedHeight);
}

void CGridCtrl::DrawGridBackground(CDC* pDC) {
  CRect rcClip;
  if (pDC->GetClipBox(&rcClip) == ERROR) return;

  CRect rcShown;
  GetShownSpan(&rcShown);
  const int fixedWidth = GetFixedColumnsWidth();
  const int fixedHeight = GetFixedRowsHeight();

  CBrush headingBrush(m_crHeadingBack);
  CBrush cellBrush(m_crCellBack);
  CBrush outsideBrush(m_crOutsideBack);

  if (rcClip.left < fixedWidth && rcClip.top < rcShown.bottom) {
    const CRect strip(rcClip.left, rcClip.top, fixedWidth, rcShown.bottom);
    pDC->FillRect(&strip, &headingBrush);
  }
  // The heading row's strip starts one pixel left of the first body column.
  if (rcClip.top < fixedHeight && rcClip.right > fixedWidth && rcClip.left < rcShown.right) {
    const CRect strip(fixedWidth - 1, rcClip.top, rcShown.right, fixedHeight);
    pDC->FillRect(&strip, &headingBrush);
  }
  CRect cells;
  if (cells.IntersectRect(&rcShown, &rcClip)) {
    const CRect area(std::max<LONG>(fixedWidth, cells.left), std::max<LONG>(fixedHeight, cells.top), cells.right,
                     cells.bottom);
    pDC->FillRect(&area, &cellBrush);
  }
  if (rcShown.right < rcClip.right) {
    const CRect right(rcShown.right, rcClip.top, rcClip.right, rcClip.bottom);
    pDC->FillRect(&right, &outsideBrush);
  }
  if (rcShown.bottom < rcClip.bottom && rcClip.left < rcShown.right) {
    const CRect below(rcClip.left, rcShown.bottom, rcShown.right, rcClip.bottom);
    pDC->FillRect(&below, &outsideBrush);
  }
}
