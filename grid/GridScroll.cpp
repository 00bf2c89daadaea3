// Scroll bars, the scroll and wheel handlers, and moving the cell controls
// after a scroll. Positions are pixels into the non-fixed content, 32 bits
// wide, always read through the scroll-information calls.
#include "grid/GridCtrl.h"
#include "grid/render/GridRepaintBatch.h"

#include <platform/User.h>

#include <algorithm>
#include <vector>

void CGridCtrl::RecalcScrollBars() {
  if (!m_bDrawingEnabled || GetSafeHwnd() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const int fw = GetFixedColumnsWidth();
  const int fh = GetFixedRowsHeight();
  // No room for non-fixed cells, or none fits whole: keep the bars as they are.
  if (fw >= client.right || fh >= client.bottom) return;
  if (!IsValidSpan(GetWhollyShownSpan())) return;

  // A new page or range may clamp the positions.
  const int vertBefore = ReadScrollPos(SB_VERT, FALSE);
  const int horzBefore = ReadScrollPos(SB_HORZ, FALSE);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_PAGE;
  info.nPage = static_cast<UINT>(client.right - fw);
  SetScrollInfo(SB_HORZ, &info, FALSE);
  info.nPage = static_cast<UINT>(client.bottom - fh);
  SetScrollInfo(SB_VERT, &info, FALSE);

  const int scrollableHeight = GetTotalRowsHeight() - fh;
  const int scrollableWidth = GetTotalColumnsWidth() - fw;
  m_nVertScrollLimit = client.bottom - fh < scrollableHeight ? scrollableHeight - 1 : 0;
  m_nHorzScrollLimit = client.right - fw < scrollableWidth ? scrollableWidth - 1 : 0;
  SetScrollRange(SB_VERT, 0, m_nVertScrollLimit, TRUE);
  SetScrollRange(SB_HORZ, 0, m_nHorzScrollLimit, TRUE);
  // A range that shrank below the position moved the cells; their controls
  // follow as after a scroll.
  if (ReadScrollPos(SB_VERT, FALSE) != vertBefore || ReadScrollPos(SB_HORZ, FALSE) != horzBefore)
    RepositionCellControls();
}

int CGridCtrl::ReadScrollPos(int nBar, BOOL bTrack) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = bTrack ? SIF_TRACKPOS : SIF_POS;
  if (!GetScrollInfo(nBar, &info, info.fMask)) return 0;
  return bTrack ? info.nTrackPos : info.nPos;
}

int CGridCtrl::WriteScrollPos(int nBar, int nPos, BOOL bRedraw) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_POS;
  info.nPos = nPos;
  return ::SetScrollInfo(GetSafeHwnd(), nBar, &info, bRedraw);  // the position after clamping
}

// One scroll of either axis. The SB_ codes have the same values for both
// (SB_LINEUP = SB_LINELEFT, SB_TOP = SB_LEFT, ...).
void CGridCtrl::ScrollAxis(BOOL bVertical, UINT nSBCode) {
  if (GetFocus() != this) SetFocus();

  const int bar = bVertical ? SB_VERT : SB_HORZ;
  const int limit = bVertical ? m_nVertScrollLimit : m_nHorzScrollLimit;
  const int p = ReadScrollPos(bar, FALSE);
  const CGridCellRef topLeft = GetFirstScrolledCell();
  CRect client;
  GetClientRect(&client);
  const int fixedExtent = bVertical ? GetFixedRowsHeight() : GetFixedColumnsWidth();
  const int clientExtent = bVertical ? client.bottom : client.right;
  const int first = bVertical ? topLeft.nRow : topLeft.nCol;
  const int numFixed = bVertical ? m_nNumFixedRows : m_nNumFixedCols;
  // Headings as high (or wide) as the window leave no page to move by.
  const int page = std::max(0, clientExtent - fixedExtent);
  auto sizeOf = [&](int index) { return bVertical ? GetHeightOfRow(index) : GetWidthOfColumn(index); };

  // The part of the client area from `from` to `to` along the axis.
  auto strip = [&](int from, int to) {
    return bVertical ? CRect(client.left, from, client.right, to) : CRect(from, client.top, to, client.bottom);
  };
  const CRect nonFixedArea = strip(fixedExtent, clientExtent);
  // Moves the non-fixed part by `delta` along the axis. Scrolling and
  // clipping to the same area keeps the fixed strip still and lets what
  // leaves the area vanish, whichever of the two rectangles the window
  // layer clips the destination to.
  auto scrollPixels = [&](int delta) {
    if (bVertical)
      ScrollWindow(0, delta, &nonFixedArea, &nonFixedArea);
    else
      ScrollWindow(delta, 0, &nonFixedArea, &nonFixedArea);
  };
  auto invalidate = [&](const CRect& rect) { InvalidateRect(&rect, TRUE); };

  switch (nSBCode) {
    case SB_LINEDOWN:
      if (p < limit) {
        // A move clamped to less than the row still scrolls a whole row.
        const int size = sizeOf(first);
        if (WriteScrollPos(bar, p + size, TRUE) == p) break;
        scrollPixels(-size);
        invalidate(strip(clientExtent - size, clientExtent));
      }
      break;
    case SB_LINEUP:
      if (p > 0 && first > numFixed) {
        const int size = sizeOf(first - 1);
        WriteScrollPos(bar, std::max(p - size, 0), TRUE);
        scrollPixels(size);
        invalidate(strip(fixedExtent, fixedExtent + size));
      }
      break;
    case SB_PAGEDOWN:
      if (p < limit && page > 0) {
        WriteScrollPos(bar, std::min(p + page, limit), TRUE);
        invalidate(nonFixedArea);
      }
      break;
    case SB_PAGEUP:
      if (p > 0 && page > 0) {
        WriteScrollPos(bar, std::max(p - page, 0), TRUE);
        invalidate(nonFixedArea);
      }
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // The 16-bit position of the message is never used.
      WriteScrollPos(bar, ReadScrollPos(bar, TRUE), TRUE);
      if (!(GetFirstScrolledCell() == topLeft)) invalidate(nonFixedArea);
      break;
    case SB_TOP:
      if (p > 0) {
        WriteScrollPos(bar, 0, TRUE);
        InvalidateRect(nullptr, TRUE);
      }
      break;
    case SB_BOTTOM:
      if (p < limit) {
        WriteScrollPos(bar, limit, TRUE);
        InvalidateRect(nullptr, TRUE);
      }
      break;
    default:
      break;
  }
  RepositionCellControls();
}

void CGridCtrl::OnVScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* /*pScrollBar*/) {
  // The sunken look of the heading column follows the current cell, which
  // may scroll away.
  if (m_nNumFixedCols > 0) RepaintColumn(0);
  ScrollAxis(TRUE, nSBCode);
}

void CGridCtrl::OnHScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* /*pScrollBar*/) {
  ScrollAxis(FALSE, nSBCode);
  CRepaintBatch batch(*this);
  RepaintRow(0);
  if (m_nNumFixedCols > 0) RepaintColumn(0);
}

BOOL CGridCtrl::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/) {
  // Whole lines (or pages) only; a remainder is dropped, not carried over.
  UINT backward = SB_PAGEUP;
  UINT forward = SB_PAGEDOWN;
  long long n = zDelta / WHEEL_DELTA;
  if (m_nWheelLines != -1) {
    backward = SB_LINEUP;
    forward = SB_LINEDOWN;
    // The setting is unsigned; more lines than the grid has rows cannot
    // scroll further, so a huge setting costs no more than the whole grid.
    const long long rows = std::max(m_nNumRows, 0);
    const long long lines = std::min<long long>(static_cast<UINT>(m_nWheelLines), rows);
    n = std::clamp(static_cast<long long>(zDelta) * lines / WHEEL_DELTA, -rows, rows);
  }
  const UINT code = n > 0 ? backward : forward;
  for (long long k = 0; k < (n > 0 ? n : -n); ++k) PostMessage(WM_VSCROLL, MAKEWPARAM(static_cast<WORD>(code), 0), 0);
  return static_cast<BOOL>(Default());
}

void CGridCtrl::RepositionCellControls() {
  const CViewScope view(*this);
  // Every non-fixed column, every row from 1; only cells with a control can
  // qualify, so only those are visited (in the same order).
  // Moving a control may not change the index, but copy the keys so that a
  // control's handler that does cannot invalidate the walk.
  std::vector<std::pair<int, int>> cells;
  for (auto it = m_mapCellControls.lower_bound({m_nNumFixedCols, 1}); it != m_mapCellControls.end(); ++it)
    cells.push_back(it->first);
  for (const auto& [j, i] : cells) {
    if (i < 1 || i >= m_nNumRows || j >= m_nNumCols) continue;
    const int type = GetCellType(i, j);
    CWnd* pControl = GetCellControl(i, j);
    if ((type != CELLTYPE_CHECKBOX && type != CELLTYPE_LISTBOX) || pControl == nullptr) continue;
    HWND hwndControl = pControl->GetSafeHwnd();
    CRect box;
    const BOOL hasBox = GetCellBox(i, j, &box);
    if (hasBox && IsCellShown(i, j)) {
      CRect previous(0, 0, 0, 0);
      if (hwndControl != nullptr) {
        pControl->GetWindowRect(&previous);
        ScreenToClient(&previous);
        pControl->MoveWindow(&box, TRUE);
        pControl->ShowWindow(SW_SHOW);
      }
      InvalidateRect(&box, TRUE);
      InvalidateRect(&previous, TRUE);
    } else {
      if (hwndControl != nullptr) pControl->ShowWindow(SW_HIDE);
      RepaintCell(i, j);
      if (hasBox) InvalidateRect(&box, TRUE);
    }
  }
}
