// Repainting cells now, through a window DC of the grid, outside WM_PAINT:
// one cell, a row or a column.
#include "grid/GridCtrl.h"
#include "grid/render/GridRepaintBatch.h"

#include <platform/Gdi.h>
#include <platform/User.h>

#include <algorithm>

namespace {

// A window DC of the grid's client area for one repaint, got when first
// asked for: a row or column none of whose cells reach into the update box
// needs none. It is the batch's shared DC while a batch runs and can lend
// it. Get() is NULL when none can be had.
class GridWindowDC {
 public:
  GridWindowDC(HWND hwnd, CGridCtrl::CRepaintBatch* pBatch) : m_hwnd(hwnd), m_pBatch(pBatch) {}
  ~GridWindowDC() {
    if (m_pShared != nullptr) m_pBatch->Release();
    if (HDC hdc = m_dc.Detach()) ::ReleaseDC(m_hwnd, hdc);
  }
  GridWindowDC(const GridWindowDC&) = delete;
  GridWindowDC& operator=(const GridWindowDC&) = delete;

  CDC* Get() {
    if (!m_bAsked) {
      m_bAsked = true;
      if (m_pBatch != nullptr) m_pShared = m_pBatch->Acquire(m_hwnd);
      if (m_pShared != nullptr) return m_pShared;
      if (HDC hdc = m_hwnd != nullptr ? ::GetDC(m_hwnd) : nullptr) m_dc.Attach(hdc);
    }
    if (m_pShared != nullptr) return m_pShared;
    return m_dc.m_hDC != nullptr ? &m_dc : nullptr;
  }

 private:
  HWND m_hwnd;
  CGridCtrl::CRepaintBatch* m_pBatch;
  CDC* m_pShared = nullptr;
  bool m_bAsked = false;
  CDC m_dc;
};

// Calls repaint(index) for every index of [0, count) that can be shown on
// the axis: the fixed ones and the shown span. The others are never shown,
// so repainting them would fail; the result is TRUE only if every index of
// the axis was repainted.
// With a limit [limitLo, limitHi] (pixels along the axis), only the indices
// whose cells reach into it are repainted: the fixed ones lie from 0 on,
// the shown span from the fixed extent on, as the grid draws them.
struct AxisLimit {
  bool bLimited = false;
  int nLo = 0, nHi = -1;
};

template <typename SizeOf, typename Repaint>
BOOL RepaintShownIndices(int count, int fixedCount, int firstShown, int lastShown, const AxisLimit& limit,
                         SizeOf sizeOf, Repaint repaint) {
  const int fixedEnd = std::min(fixedCount, count);
  const int spanBegin = std::max(firstShown, fixedEnd);
  const int spanEnd = std::min(lastShown + 1, count);
  const int visited = fixedEnd + std::max(0, spanEnd - spanBegin);
  BOOL result = visited == count;
  auto visit = [&](int begin, int end, int edge) {
    for (int i = begin; i < end; ++i) {
      const int lo = edge;
      edge += sizeOf(i);
      if (!limit.bLimited || (lo <= limit.nHi && edge - 1 >= limit.nLo)) result = repaint(i) && result;
    }
    return edge;
  };
  const int fixedExtent = visit(0, fixedEnd, 0);
  visit(spanBegin, spanEnd, fixedExtent);
  return result;
}

}  // namespace

BOOL CGridCtrl::RepaintCell(int nRow, int nCol, CDC* pDC) {
  if (!m_bDrawingEnabled || !IsCellShown(nRow, nCol)) return FALSE;
  CRect rc;
  if (!GetCellBox(nRow, nCol, &rc)) return FALSE;
  if (!ReachesRepaintLimit(rc)) return TRUE;

  GridWindowDC windowDC(pDC == nullptr ? GetSafeHwnd() : nullptr, m_pRepaintBatch);
  if (pDC == nullptr) {
    pDC = windowDC.Get();
    if (pDC == nullptr) {
      // The next WM_PAINT draws it, grid lines included.
      const CRect whole(rc.left, rc.top, rc.right + 1, rc.bottom + 1);
      InvalidateRect(&whole, TRUE);
      return TRUE;
    }
  }

  if (nRow < m_nNumFixedRows || nCol < m_nNumFixedCols) return DrawHeadingCell(pDC, nRow, nCol, rc, TRUE);

  const BOOL result = DrawBodyCell(pDC, nRow, nCol, rc, TRUE);
  CPen pen;
  if (pen.CreatePen(PS_SOLID, 0, m_crGridLine)) {
    const kel::ScopedSelect<CPen> select(pDC, &pen);
    if (DrawsHorzGridLines(m_nGridLineMode)) {
      pDC->MoveTo(rc.left, rc.bottom);
      pDC->LineTo(rc.right + 1, rc.bottom);
    }
    if (DrawsVertGridLines(m_nGridLineMode)) {
      pDC->MoveTo(rc.right, rc.top);
      pDC->LineTo(rc.right, rc.bottom + 1);
    }
  }
  return result;
}

BOOL CGridCtrl::RepaintRow(int nRow) {
  const CViewScope view(*this);
  // Without a window no cell is shown.
  if (GetSafeHwnd() == nullptr) return m_nNumCols == 0;
  GridWindowDC windowDC(GetSafeHwnd(), m_pRepaintBatch);
  const CGridCellSpan shown = GetShownSpan();
  const AxisLimit limit{m_pRepaintLimit != nullptr, m_pRepaintLimit ? m_pRepaintLimit->left : 0,
                        m_pRepaintLimit ? m_pRepaintLimit->right - 1 : -1};
  return RepaintShownIndices(
      m_nNumCols, m_nNumFixedCols, shown.nMinCol, shown.nMaxCol, limit, [&](int col) { return GetWidthOfColumn(col); },
      [&](int col) { return RepaintCell(nRow, col, windowDC.Get()); });
}

BOOL CGridCtrl::RepaintColumn(int nCol) {
  const CViewScope view(*this);
  if (GetSafeHwnd() == nullptr) return m_nNumRows == 0;
  GridWindowDC windowDC(GetSafeHwnd(), m_pRepaintBatch);
  const CGridCellSpan shown = GetShownSpan();
  const AxisLimit limit{m_pRepaintLimit != nullptr, m_pRepaintLimit ? m_pRepaintLimit->top : 0,
                        m_pRepaintLimit ? m_pRepaintLimit->bottom - 1 : -1};
  return RepaintShownIndices(
      m_nNumRows, m_nNumFixedRows, shown.nMinRow, shown.nMaxRow, limit, [&](int row) { return GetHeightOfRow(row); },
      [&](int row) { return RepaintCell(row, nCol, windowDC.Get()); });
}
