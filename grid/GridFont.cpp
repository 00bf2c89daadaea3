// WM_SETFONT and WM_GETFONT: the grid font becomes every cell's font and
// sets the text margin and the sizes of rows and columns added later.
#include "grid/GridCtrl.h"

#include <platform/ScopedGdi.h>
#include <platform/User.h>

#include <optional>

namespace {

constexpr int kInitialColumnChars = 6;

}  // namespace

LRESULT CGridCtrl::OnSetFont(WPARAM wParam, LPARAM lParam) {
  // Called directly while the window is being attached as well, so the
  // default processing is asked for this message explicitly.
  const LRESULT result = DefWindowProc(WM_SETFONT, wParam, lParam);

  HFONT font = reinterpret_cast<HFONT>(wParam);
  LOGFONT logFont{};
  if (font == nullptr || GetObject(font, sizeof(logFont), &logFont) != static_cast<int>(sizeof(logFont))) return result;

  m_lfGridFont = logFont;
  // SetCellFont on every cell; cells that shared a style share the new one,
  // so each cell after the first of its style costs no lookup.
  CGridCellStyles::Index from = CGridCellStyles::kRecordDefaults;
  CGridCellStyles::Index to = CGridCellStyles::kRecordDefaults;
  bool known = false;
  for (int i = 0; i < m_nNumRows; ++i)
    for (int j = 0; j < m_nNumCols; ++j) {
      CGridCellData* pCell = LookupCell(i, j);
      if (pCell == nullptr) continue;
      if (!known || pCell->nStyle != from) {
        from = pCell->nStyle;
        ChangeCellStyle(pCell, [&](CGridCellStyle& style) { style.lfFont = m_lfGridFont; });
        to = pCell->nStyle;
        known = true;
      } else if (to != from) {
        pCell->nStyle = m_cellStyles.AddUser(to);
        m_cellStyles.Release(from);
      }
    }

  HWND hwnd = GetSafeHwnd();
  std::optional<kel::FontMeasureDC> measure;
  if (hwnd != nullptr) measure.emplace(hwnd, nullptr);
  if (measure && measure->Dc() != nullptr) {
    m_fontCells.DeleteObject();
    m_fontCells.CreateFontIndirect(&m_lfGridFont);
    const kel::ScopedSelectObject font(measure->Dc(), m_fontCells.GetSafeHandle());
    const TEXTMETRIC metrics = measure->Metrics();
    m_nTextMargin = measure->Extent(" ", 1).cx;
    m_nInitialRowHeight = metrics.tmHeight + metrics.tmExternalLeading + 2 * m_nTextMargin;
    m_nInitialColWidth = 2 * (m_nTextMargin + kInitialColumnChars * metrics.tmAveCharWidth);
  }

  if (hwnd != nullptr) InvalidateRect(nullptr, TRUE);
  return result;
}

LRESULT CGridCtrl::OnGetFont(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  return reinterpret_cast<LRESULT>(m_fontCells.GetSafeHandle());
}
