// One heading cell or one body cell into its box: fills, the 3-D look of
// headings (sunken in the current cell's row and column), the focus frame,
// the selection highlight and the text.
#include "grid/GridCtrl.h"

#include <platform/Gdi.h>
#include <platform/User.h>

namespace {

constexpr UINT kHeadingCellMask = CIM_TEXT | CIM_IMAGE | CIM_BACKCOLOR | CIM_TEXTCOLOR | CIM_FORMAT;
constexpr UINT kBodyCellMask = kHeadingCellMask | CIM_STATE;

COLORREF OwnOr(COLORREF own, COLORREF gridColour) { return own == CLR_DEFAULT ? gridColour : own; }

// Cell text is data: a "&" in it is shown, never taken as a mnemonic mark.
void DrawCellText(CDC* pDC, const CGridCellInfo& info, CRect rc, int margin) {
  rc.left += margin;
  rc.right -= margin;
  pDC->DrawText(info.strText, -1, &rc, info.nFormat | DT_NOPREFIX);
}

}  // namespace

BOOL CGridCtrl::DrawBodyCell(CDC* pDC, int nRow, int nCol, CRect rcCell, BOOL /*bErase*/) {
  if (!m_bDrawingEnabled) return FALSE;
  CGridCellInfo info;
  info.iRow = nRow;
  info.iColumn = nCol;
  info.nMask = kBodyCellMask;
  if (!GetCellInfo(&info)) return FALSE;
  if (DeferToRedraw(nRow, nCol, rcCell, info.nFormat, TRUE)) return TRUE;

  const COLORREF back = OwnOr(info.crBack, m_crCellBack);
  const COLORREF fore = OwnOr(info.crText, m_crCellText);
  // Declared before the saved state, so that it is deleted after RestoreDC
  // has deselected it.
  CFont font;
  kel::ScopedSaveDC saved(pDC);
  pDC->SetBkMode(TRANSPARENT);

  const CRect whole(rcCell.left, rcCell.top, rcCell.right + 1, rcCell.bottom + 1);
  if (info.nState & CST_FOCUSED) {
    // The current cell keeps its colours, selected or not, and gets a frame.
    CBrush brush(back);
    pDC->FillRect(&whole, &brush);
    pDC->SelectStockObject(BLACK_PEN);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(rcCell.left, rcCell.top, rcCell.right, rcCell.bottom);
    pDC->SetTextColor(fore);
    rcCell.DeflateRect(1, 1);
  } else if (info.nState & CST_SELECTED) {
    pDC->FillSolidRect(&whole, GetSysColor(COLOR_HIGHLIGHT));
    pDC->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    CBrush brush(back);
    pDC->FillRect(&whole, &brush);
    pDC->SetTextColor(fore);
  }

  if (font.CreateFontIndirect(GetCellFont(nRow, nCol))) pDC->SelectObject(&font);
  DrawCellText(pDC, info, rcCell, m_nTextMargin);
  return TRUE;
}

BOOL CGridCtrl::DrawHeadingCell(CDC* pDC, int nRow, int nCol, CRect rcCell, BOOL /*bErase*/) {
  if (!m_bDrawingEnabled) return FALSE;
  CGridCellInfo info;
  info.iRow = nRow;
  info.iColumn = nCol;
  info.nMask = kHeadingCellMask;
  if (!GetCellInfo(&info)) return FALSE;
  if (DeferToRedraw(nRow, nCol, rcCell, info.nFormat, FALSE)) return TRUE;

  {
    CBrush brush(OwnOr(info.crBack, m_crHeadingBack));
    pDC->FillRect(&rcCell, &brush);
  }
  pDC->SetTextColor(OwnOr(info.crText, m_crHeadingText));

  CFont font;
  kel::ScopedSaveDC saved(pDC);
  if (font.CreateFontIndirect(GetCellFont(nRow, nCol))) pDC->SelectObject(&font);

  if (IsValidCell(m_cellCurrent) && (m_cellCurrent.nRow == nRow || m_cellCurrent.nCol == nCol)) {
    // Pressed: the heading of the current cell's row or column.
    rcCell.right += 1;
    rcCell.bottom += 1;
    pDC->DrawEdge(&rcCell, BDR_SUNKENINNER, BF_RECT);
    rcCell.DeflateRect(1, 1);
  } else {
    CPen light(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen dark(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
    {
      const kel::ScopedSelect<CPen> selectLight(pDC, &light);
      pDC->MoveTo(rcCell.right, rcCell.top);
      pDC->LineTo(rcCell.left, rcCell.top);
      pDC->LineTo(rcCell.left, rcCell.bottom);
      const kel::ScopedSelect<CPen> selectDark(pDC, &dark);
      pDC->MoveTo(rcCell.right, rcCell.top);
      pDC->LineTo(rcCell.right, rcCell.bottom);
      pDC->LineTo(rcCell.left, rcCell.bottom);
    }
    rcCell.DeflateRect(1, 1);
  }

  pDC->SetBkMode(TRANSPARENT);
  DrawCellText(pDC, info, rcCell, m_nTextMargin);
  return TRUE;
}
