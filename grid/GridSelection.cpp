// Cell predicates, the current cell, the selection, the modified marks, the
// drawing switch and scrolling a cell into view.
#include "grid/GridCtrl.h"

#include <platform/Exceptions.h>
#include <platform/User.h>

#include <algorithm>

// ---- Predicates ------------------------------------------------------------

BOOL CGridCtrl::IsValidCell(int row, int col) const {
  return row >= 0 && row < m_nNumRows && col >= 0 && col < m_nNumCols;
}

BOOL CGridCtrl::IsValidSpan(const CGridCellSpan& span) const {
  return span.nMinRow >= 0 && span.nMinCol >= 0 && span.nMaxRow >= 0 && span.nMaxCol >= 0 &&
         span.nMaxRow < m_nNumRows && span.nMaxCol < m_nNumCols && span.nMinRow <= span.nMaxRow &&
         span.nMinCol <= span.nMaxCol;
}

BOOL CGridCtrl::CanEditCell(int row, int col) const {
  if (!m_bCellsEditable) return FALSE;
  return (GetCellState(row, col) & CST_READONLY) == 0;
}

BOOL CGridCtrl::IsCellShown(int row, int col) {
  if (GetSafeHwnd() == nullptr) return FALSE;
  if (row < 0 || row >= m_nNumRows || col < 0 || col >= m_nNumCols) return IsCellShownByWalking(row, col);
  const ShownCells& shown = CurrentShownCells();
  const bool colShown =
      col < m_nNumFixedCols ? col <= shown.nLastFixedCol : col >= shown.nFirstCol && col <= shown.nLastCol;
  const bool rowShown =
      row < m_nNumFixedRows ? row <= shown.nLastFixedRow : row >= shown.nFirstRow && row <= shown.nLastRow;
  return colShown && rowShown;
}

// The definition, cell by cell; also answers for indices outside the table.
BOOL CGridCtrl::IsCellShownByWalking(int row, int col) {
  CGridCellRef topLeft;
  if (col >= m_nNumFixedCols || row >= m_nNumFixedRows) {
    topLeft = GetFirstScrolledCell();
    if (col >= m_nNumFixedCols && col < topLeft.nCol) return FALSE;
    if (row >= m_nNumFixedRows && row < topLeft.nRow) return FALSE;
  }
  CRect client;
  GetClientRect(&client);

  // A fixed cell is shown when its leading edge lies inside the client
  // area; a scrolled one when it comes before the first that does not.
  auto fixedShown = [](int index, int clientExtent, auto sizeOf) {
    int edge = 0;
    for (int k = 0; k <= index; ++k) {
      if (edge >= clientExtent) return false;
      edge += sizeOf(k);
    }
    return true;
  };
  auto width = [this](int j) { return GetWidthOfColumn(j); };
  auto height = [this](int i) { return GetHeightOfRow(i); };
  if (col < m_nNumFixedCols ? !fixedShown(col, client.right, width)
                            : col >= FirstHiddenIndex(FALSE, topLeft.nCol, client.right))
    return FALSE;
  if (row < m_nNumFixedRows ? !fixedShown(row, client.bottom, height)
                            : row >= FirstHiddenIndex(TRUE, topLeft.nRow, client.bottom))
    return FALSE;
  return TRUE;
}

int CGridCtrl::FirstHiddenIndex(BOOL bVertical, int first, int clientExtent) {
  const int count = bVertical ? m_nNumRows : m_nNumCols;
  int edge = bVertical ? GetFixedRowsHeight() : GetFixedColumnsWidth();
  int index = first;
  for (; index < count && edge < clientExtent; ++index)
    edge += bVertical ? GetHeightOfRow(index) : GetWidthOfColumn(index);
  return index;
}

// ---- Current cell ----------------------------------------------------------

CGridCellRef CGridCtrl::SetCurrentCell(int row, int col) {
  const CViewScope view(*this);
  const CGridCellRef next(row, col);
  if (next == m_cellCurrent) return m_cellCurrent;
  EndTextEdit();
  const CGridCellRef prev = m_cellCurrent;
  m_cellCurrent = next;

  // The heading cells of the current row and column are drawn sunken, so
  // they are repainted whenever the current row or column changes.
  if (IsValidCell(prev)) {
    NotifyParent(prev.nRow, prev.nCol, LVN_ITEMCHANGING);
    SetCellState(prev.nRow, prev.nCol, GetCellState(prev.nRow, prev.nCol) & ~CST_FOCUSED);
    RepaintCell(prev);
    if (prev.nCol != col)
      for (int i = 0; i < m_nNumFixedRows; ++i) RepaintCell(i, prev.nCol);
    if (prev.nRow != row)
      for (int j = 0; j < m_nNumFixedCols; ++j) RepaintCell(prev.nRow, j);
  }
  if (IsValidCell(next)) {
    SetCellState(row, col, GetCellState(row, col) | CST_FOCUSED);
    RepaintCell(next);
    if (prev.nCol != col)
      for (int i = 0; i < m_nNumFixedRows; ++i) RepaintCell(i, col);
    if (prev.nRow != row)
      for (int j = 0; j < m_nNumFixedCols; ++j) RepaintCell(row, j);
    NotifyParent(row, col, LVN_ITEMCHANGED);
    m_accessible.CellChanged(row, col, EVENT_OBJECT_FOCUS);
  }
  return prev;
}

// ---- Selection -------------------------------------------------------------

void CGridCtrl::SetSelectionSpan(int minRow, int minCol, int maxRow, int maxCol, BOOL bRepaintNow) {
  const CViewScope view(*this);
  if (!m_bSelectionEnabled) return;

  CDC* pDC = bRepaintNow ? GetDC() : nullptr;
  auto repaint = [&](int row, int col) { RepaintSelectedCell(row, col, pDC); };
  const CGridCellSpan span(minRow, minCol, maxRow, maxCol);

  // Deselect. The cells of the block have no bits of their own: dropping it
  // deselects them all. Cells inside the new span are repainted below.
  if (m_mapSelected.HasBlock() && !m_mapSelected.HasHoles()) {
    const CGridCellSpan block = m_mapSelected.GetBlock();
    m_mapSelected.ClearBlock();
    RepaintShownSpanOutside(block, span, pDC);
  } else if (m_mapSelected.HasBlock()) {
    // The holes were not selected: the shown cells around them are
    // repainted one by one.
    std::vector<CGridCellRef> shown;
    ForEachShownCell(m_mapSelected.GetBlock(), [&](int row, int col) {
      if (!span.Contains(row, col) && m_mapSelected.InBlock(row, col)) shown.emplace_back(row, col);
    });
    m_mapSelected.ClearBlock();
    for (const CGridCellRef& cell : shown) repaint(cell.nRow, cell.nCol);
  }
  POSITION pos = m_mapSelected.GetStartPosition();
  while (pos != nullptr) {
    DWORD key = 0;
    CGridCellRef cell;
    m_mapSelected.GetNextAssoc(pos, key, cell);  // fetches the next entry first
    if (!IsValidCell(cell)) continue;
    SetCellState(cell.nRow, cell.nCol, GetCellState(cell.nRow, cell.nCol) & ~CST_SELECTED);
    if (!span.Contains(cell.nRow, cell.nCol)) repaint(cell.nRow, cell.nCol);
  }

  // The cells kept from before a Ctrl-selection, then the new span; the
  // larger of the kept block and the span becomes the block.
  m_mapPrevSelected.ForEachEntry([&](int row, int col) {
    if (!IsValidCell(row, col)) return;
    SetCellState(row, col, GetCellState(row, col) | CST_SELECTED);
    repaint(row, col);
  });
  CGridCellSpan kept = m_mapPrevSelected.GetBlock();
  kept.nMaxRow = std::min(kept.nMaxRow, m_nNumRows - 1);
  kept.nMaxCol = std::min(kept.nMaxCol, m_nNumCols - 1);
  const bool keptValid = m_mapPrevSelected.HasBlock() && IsValidSpan(kept);
  const bool spanValid = IsValidSpan(span);
  const bool keptIsBlock = keptValid && (!spanValid || kept.GetCellCount() >= span.GetCellCount());
  if (keptValid) SelectSpanCells(kept, keptIsBlock, FALSE, pDC, &m_mapPrevSelected);
  if (spanValid) SelectSpanCells(span, !keptIsBlock, TRUE, pDC, nullptr);

  if (pDC != nullptr) ReleaseDC(pDC);
}

void CGridCtrl::SelectSpanCells(const CGridCellSpan& span, BOOL bAsBlock, BOOL bSkipSelected, CDC* pDC,
                                const CGridSelectedCells* pBlockOf) {
  auto repaint = [&](int row, int col) { RepaintSelectedCell(row, col, pDC); };
  // A cell with a bit apart keeps it as it is, and stays out of the map.
  for (auto it = m_setBitsApart.begin(); bAsBlock && it != m_setBitsApart.end(); ++it) {
    const auto [row, col] = *it;
    const CGridCellData* pCell = LookupCell(row, col);
    if (span.Contains(row, col) && pCell != nullptr && (pCell->nState & CST_SELECTED) != 0 &&
        !m_mapSelected.HasEntry(row, col))
      bAsBlock = FALSE;
  }
  if (!bAsBlock || m_mapSelected.HasBlock()) {
    for (int row = span.nMinRow; row <= span.nMaxRow; ++row) {
      for (int col = span.nMinCol; col <= span.nMaxCol; ++col) {
        if (pBlockOf != nullptr && !pBlockOf->InBlock(row, col)) continue;
        const UINT state = GetCellState(row, col);
        if (bSkipSelected && (state & CST_SELECTED)) continue;
        SetCellState(row, col, state | CST_SELECTED);
        repaint(row, col);
      }
    }
    return;
  }

  // Entries inside the span join the block and give up their bits; those in
  // its holes stay entries.
  const bool holes = pBlockOf != nullptr && pBlockOf->HasHoles();
  m_mapSelected.ForEachEntry([&](int row, int col) {
    if (!span.Contains(row, col)) return;
    if (holes && !pBlockOf->InBlock(row, col)) return;
    if (CGridCellData* pCell = LookupCell(row, col)) pCell->nState &= ~CST_SELECTED;
    if (!m_setBitsApart.empty()) m_setBitsApart.erase({row, col});
  });
  m_mapSelected.SetBlock(span, pBlockOf);
  // Cells that were selected already were repainted with the kept ones.
  if (!holes)
    RepaintShownSpan(span, pDC);
  else
    ForEachShownCell(span, [&](int row, int col) {
      if (m_mapSelected.InBlock(row, col)) repaint(row, col);
    });
}

void CGridCtrl::RepaintSelectedCell(int row, int col, CDC* pDC) {
  if (pDC != nullptr)
    RepaintCell(row, col, pDC);
  else
    InvalidateCellBox(CGridCellRef(row, col));
}

void CGridCtrl::SplitSelectedBlock() {
  if (!m_mapSelected.HasBlock()) return;
  // The cells of the block take their bits first: SplitBlock tells them
  // from its holes, and gives them back on failure.
  const CGridCellSpan block = m_mapSelected.GetBlock();
  auto forEachMember = [&](auto visit) {
    for (int row = block.nMinRow; row <= block.nMaxRow; ++row)
      for (int col = block.nMinCol; col <= block.nMaxCol; ++col)
        if (m_mapSelected.InBlock(row, col))
          if (CGridCellData* pCell = LookupCell(row, col)) visit(pCell);
  };
  forEachMember([](CGridCellData* pCell) { pCell->nState |= CST_SELECTED; });
  try {
    m_mapSelected.SplitBlock();
  } catch (...) {
    forEachMember([](CGridCellData* pCell) { pCell->nState &= ~CST_SELECTED; });
    throw;
  }
}

void CGridCtrl::ReserveSelectedHolesBeyond(int rows, int cols) {
  if (!m_mapSelected.HasBlock()) return;
  const CGridCellSpan& block = m_mapSelected.GetBlock();
  const long long width = block.nMaxCol - block.nMinCol + 1;
  const long long keptRows = std::clamp(rows - block.nMinRow, 0, block.nMaxRow - block.nMinRow + 1);
  const long long keptCols = std::clamp(cols - block.nMinCol, 0, block.nMaxCol - block.nMinCol + 1);
  const long long area = (block.nMaxRow - block.nMinRow + 1) * width;
  m_mapSelected.ReserveHoles(static_cast<size_t>(area - keptRows * keptCols));
}

void CGridCtrl::StoreCellStateApart(CGridCellData* pCell, int row, int col, UINT state) {
  if (m_mapSelected.InBlock(row, col)) {
    if (state & CST_SELECTED) {
      pCell->nState = state & ~CST_SELECTED;
      return;
    }
    SplitSelectedBlock();
  }
  if (((state & CST_SELECTED) != 0) == m_mapSelected.HasEntry(row, col)) {
    if (!m_setBitsApart.empty()) m_setBitsApart.erase({row, col});
  } else {
    kel::GuardAllocation([&] { m_setBitsApart.insert({row, col}); });
  }
  pCell->nState = state;
}

// The shown rows (columns) of [first, last] on one axis: the fixed ones and
// those of the scrolled span. They lie side by side on the screen.
namespace {

struct ShownRange {
  int nFirst = 0, nLast = -1;
};

ShownRange ShownPart(int first, int last, int fixedCount, int lastFixed, int firstScrolled, int lastScrolled) {
  const ShownRange fixed{first, std::min({last, fixedCount - 1, lastFixed})};
  const ShownRange scrolled{std::max({first, fixedCount, firstScrolled}), std::min(last, lastScrolled)};
  const bool hasFixed = fixed.nFirst <= fixed.nLast;
  const bool hasScrolled = scrolled.nFirst <= scrolled.nLast;
  return {hasFixed ? fixed.nFirst : scrolled.nFirst, hasScrolled ? scrolled.nLast : fixed.nLast};
}

}  // namespace

template <typename Visit>
void CGridCtrl::ForEachShownCell(const CGridCellSpan& span, Visit visit) {
  if (GetSafeHwnd() == nullptr || !m_bDrawingEnabled) return;
  const ShownCells& shown = CurrentShownCells();
  const ShownRange rows =
      ShownPart(span.nMinRow, span.nMaxRow, m_nNumFixedRows, shown.nLastFixedRow, shown.nFirstRow, shown.nLastRow);
  const ShownRange cols =
      ShownPart(span.nMinCol, span.nMaxCol, m_nNumFixedCols, shown.nLastFixedCol, shown.nFirstCol, shown.nLastCol);
  for (int row = rows.nFirst; row <= rows.nLast; ++row)
    for (int col = cols.nFirst; col <= cols.nLast; ++col) visit(row, col);
}

void CGridCtrl::RepaintShownSpan(const CGridCellSpan& span, CDC* pDC) {
  if (pDC != nullptr) {
    ForEachShownCell(span, [&](int row, int col) { RepaintCell(row, col, pDC); });
    return;
  }
  // The cells' boxes, each with the grid lines right and below, make one
  // rectangle from the first shown cell to the last.
  bool any = false;
  CGridCellRef first;
  CGridCellRef last;
  ForEachShownCell(span, [&](int row, int col) {
    if (!any) first = CGridCellRef(row, col);
    last = CGridCellRef(row, col);
    any = true;
  });
  CRect firstBox;
  CRect lastBox;
  if (!any || !GetCellBox(first, &firstBox) || !GetCellBox(last, &lastBox)) return;
  const CRect whole(firstBox.left, firstBox.top, lastBox.right + 1, lastBox.bottom + 1);
  InvalidateRect(&whole, TRUE);
}

void CGridCtrl::RepaintShownSpanOutside(const CGridCellSpan& span, const CGridCellSpan& kept, CDC* pDC) {
  if (kept.nMinRow > kept.nMaxRow || kept.nMinCol > kept.nMaxCol) {
    RepaintShownSpan(span, pDC);
    return;
  }
  auto part = [&](int minRow, int minCol, int maxRow, int maxCol) {
    if (minRow <= maxRow && minCol <= maxCol) RepaintShownSpan(CGridCellSpan(minRow, minCol, maxRow, maxCol), pDC);
  };
  const int midMinRow = std::max(span.nMinRow, kept.nMinRow);
  const int midMaxRow = std::min(span.nMaxRow, kept.nMaxRow);
  part(span.nMinRow, span.nMinCol, std::min(span.nMaxRow, kept.nMinRow - 1), span.nMaxCol);
  part(std::max(span.nMinRow, kept.nMaxRow + 1), span.nMinCol, span.nMaxRow, span.nMaxCol);
  part(midMinRow, span.nMinCol, midMaxRow, std::min(span.nMaxCol, kept.nMinCol - 1));
  part(midMinRow, std::max(span.nMinCol, kept.nMaxCol + 1), midMaxRow, span.nMaxCol);
}

void CGridCtrl::SelectAllCells() {
  if (!m_bSelectionEnabled) return;
  SetSelectionSpan(m_nNumFixedRows, m_nNumFixedCols, m_nNumRows - 1, m_nNumCols - 1, FALSE);
}

void CGridCtrl::SelectBlockTo(CGridCellRef cell) {
  if (!m_bSelectionEnabled) return;
  if (cell.nRow < m_nNumFixedRows || cell.nCol < m_nNumFixedCols || !IsValidCell(cell)) return;
  SetSelectionSpan(std::min(m_cellAnchor.nRow, cell.nRow), std::min(m_cellAnchor.nCol, cell.nCol),
                   std::max(m_cellAnchor.nRow, cell.nRow), std::max(m_cellAnchor.nCol, cell.nCol), FALSE);
}

void CGridCtrl::ExtendSelectionTo(CGridCellRef cell) {
  if (!m_bSelectionEnabled || m_nMouseState != MS_PICK_BLOCK) return;
  SelectBlockTo(cell);
}

CGridCellSpan CGridCtrl::GetSelectedSpan() const {
  return m_mapSelected.Bounds(CGridCellSpan(m_nNumRows, m_nNumCols, -1, -1));
}

void CGridCtrl::ClearSelection() {
  SetSelectionSpan(-1, -1, -1, -1, FALSE);
  SetCurrentCell(-1, -1);
}

// ---- Drawing switch and modified marks -------------------------------------

void CGridCtrl::AllowDrawing(BOOL bAllow, BOOL bRecalcScrollBars) {
  if (bAllow && !m_bDrawingEnabled && GetSafeHwnd() != nullptr) InvalidateRect(nullptr, TRUE);
  m_bDrawingEnabled = bAllow;
  if (bRecalcScrollBars) RecalcScrollBars();
}

void CGridCtrl::MarkModified(BOOL bModified, int row, int col) {
  if (row <= 0 || col <= 0) {
    // Headings never carry a mark of their own.
    m_bAnyModified = bModified;
  } else if (bModified) {
    SetCellState(row, col, GetCellState(row, col) | CST_MODIFIED);
    m_bAnyModified = TRUE;
  } else {
    SetCellState(row, col, GetCellState(row, col) & ~CST_MODIFIED);
  }
  if (!m_bAnyModified) {
    for (int i = 0; i < m_nNumRows; ++i)
      for (int j = 0; j < m_nNumCols; ++j) SetCellState(i, j, GetCellState(i, j) & ~CST_MODIFIED);
  }
}

// ---- Scrolling into view and invalidating one cell -------------------------

void CGridCtrl::BringCellIntoView(int row, int col) {
  const CGridCellSpan span = GetShownSpan();
  auto sendScroll = [this](UINT message, UINT code, int times) {
    for (int k = 0; k < times; ++k) SendMessage(message, MAKEWPARAM(static_cast<WORD>(code), 0), 0);
  };
  sendScroll(WM_HSCROLL, SB_LINERIGHT, col - span.nMaxCol);
  sendScroll(WM_HSCROLL, SB_LINELEFT, span.nMinCol - col);
  sendScroll(WM_VSCROLL, SB_LINEDOWN, row - span.nMaxRow);
  sendScroll(WM_VSCROLL, SB_LINEUP, span.nMinRow - row);

  CRect box;
  CRect client;
  if (!GetCellBox(row, col, &box)) return;
  GetClientRect(&client);
  if (box.right > client.right) sendScroll(WM_HSCROLL, SB_LINERIGHT, 1);
  if (box.bottom > client.bottom) sendScroll(WM_VSCROLL, SB_LINEDOWN, 1);
}

BOOL CGridCtrl::InvalidateCellBox(CGridCellRef cell) {
  if (GetSafeHwnd() == nullptr || !m_bDrawingEnabled || !IsCellShown(cell)) return FALSE;
  CRect box;
  if (!GetCellBox(cell, &box)) return FALSE;
  // One more pixel right and below so that the cell's grid lines follow.
  box.right += 1;
  box.bottom += 1;
  InvalidateRect(&box, TRUE);
  return TRUE;
}
