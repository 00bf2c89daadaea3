#include "grid/interaction/GridCheckEditor.h"

#include "grid/GridCtrl.h"
#include "grid/interaction/CellControlKeys.h"
#include "grid/interaction/TextMeasure.h"

#include <platform/Gdi.h>
#include <platform/MessageMap.h>

CGridCheckEditor::CGridCheckEditor(CWnd* grid, CRect& rect, DWORD style, UINT id, CString text, UINT firstChar,
                                   COLORREF back)
    : m_strStartText(text), m_hWndGrid(kel::HwndOf(grid)) {
  if (!Create(text, style | WS_CHILD | WS_VISIBLE | WS_BORDER, rect, grid, id)) return;

  // Room for the box itself however narrow the cell: a scroll-bar width and
  // a blank on either side.
  const HFONT gridFont = kel::WindowFont(m_hWndGrid);
  const int minWidth = GetSystemMetrics(SM_CXVSCROLL) + 2 * kel::MeasureTextWidth(m_hWndGrid, gridFont, " ");
  if (rect.Width() < minWidth) rect.right = rect.left + minWidth;

  MoveWindow(&rect, TRUE);
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(gridFont), TRUE);
  SetWindowText(text);
  // Made by the dozen when the grid is set up: taking the focus here would
  // leave it in the last one made (the form gives it to its first control).
  SendMessage(WM_CHAR, firstChar, 0);
  m_brBackground.CreateSolidBrush(back);
}

CGridCheckEditor::~CGridCheckEditor() { m_brBackground.DeleteObject(); }

void CGridCheckEditor::SetChecked(BYTE state) { SendMessage(BM_SETCHECK, state, 0); }

int CGridCheckEditor::IsChecked() const { return static_cast<int>(SendMessage(BM_GETCHECK, 0, 0)); }

void CGridCheckEditor::MoveToCell(CRect rect) {
  if (GetSafeHwnd() != nullptr) MoveWindow(&rect, TRUE);
}

const MessageMap* CGridCheckEditor::GetMessageMap() const {
  static const MessageMap map = MessageMap::Of<CGridCheckEditor, CButton>(
      OnControlReflect(BN_CLICKED, &CGridCheckEditor::OnClicked), OnCtlColorReflect(&CGridCheckEditor::CtlColor),
      On<WM_KEYDOWN>(&CGridCheckEditor::OnKeyDown), On<WM_KEYUP>(&CGridCheckEditor::OnKeyUp));
  return &map;
}

void CGridCheckEditor::PostNcDestroy() {
  CButton::PostNcDestroy();
  CGridCtrl::ForgetCellControl(m_hWndGrid, this);
  delete this;
}

// BS_CHECKBOX does not toggle by itself; an indeterminate box becomes
// unchecked.
void CGridCheckEditor::OnClicked() {
  const LRESULT state = SendMessage(BM_GETCHECK, 0, 0);
  SendMessage(BM_SETCHECK, state == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED, 0);
}

// A NULL answer leaves the colour to the grid's default.
HBRUSH CGridCheckEditor::CtlColor(CDC* pDC, UINT nCtlColor) {
  if (nCtlColor != CTLCOLOR_STATIC) return nullptr;
  pDC->SetBkMode(TRANSPARENT);
  return static_cast<HBRUSH>(m_brBackground.GetSafeHandle());
}

void CGridCheckEditor::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (!kel::CellControlKeyDown(this, nChar)) Default();
}

void CGridCheckEditor::OnKeyUp(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (!kel::CellControlKeyUp(this, nChar, m_strStartText)) Default();
}
