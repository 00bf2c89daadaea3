#include "grid/interaction/GridDropList.h"

#include "grid/GridCtrl.h"
#include "grid/interaction/CellControlKeys.h"
#include "grid/interaction/TextMeasure.h"

#include <platform/Gdi.h>
#include <platform/Keys.h>
#include <platform/MessageMap.h>

namespace kel {

namespace {

CString ListItemText(const CWnd* pList, int index) {
  const int length = static_cast<int>(pList->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
  if (length <= 0) return CString();
  CString item;
  pList->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item.GetBuffer(length)));
  item.ReleaseBuffer();
  return item;
}

}  // namespace

void SelectListItemByText(const CWnd* pList, const CString& text) {
  const int count = static_cast<int>(pList->SendMessage(CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // An item of blanks only still counts: it matches "".
    CString item = ListItemText(pList, i);
    if (item.IsEmpty()) continue;
    item.TrimRight();
    if (item == text) {
      pList->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
  }
}

CString SelectedListItemText(const CWnd* pList) {
  const LRESULT selected = pList->SendMessage(CB_GETCURSEL, 0, 0);
  return selected < 0 ? CString() : ListItemText(pList, static_cast<int>(selected));
}

}  // namespace kel

// ---- CGridDropListEdit -------------------------------------------------------

// Keys are handled here and now, before any host dialog or accelerator
// could take them; system characters are dropped.
BOOL CGridDropListEdit::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) {
    ::TranslateMessage(pMsg);
    ::DispatchMessage(pMsg);
    return TRUE;
  }
  if (pMsg->message == WM_SYSCHAR) return TRUE;
  return CEdit::PreTranslateMessage(pMsg);
}

const MessageMap* CGridDropListEdit::GetMessageMap() const {
  static const MessageMap map = MessageMap::Of<CGridDropListEdit, CEdit>(On<WM_KEYDOWN>(&CGridDropListEdit::OnKeyDown),
                                                                         On<WM_KEYUP>(&CGridDropListEdit::OnKeyUp),
                                                                         On<WM_CHAR>(&CGridDropListEdit::OnChar));
  return &map;
}

void CGridDropListEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (kel::IsCellNavigationKey(nChar) && GetKeyState(VK_CONTROL) < 0) {
    GetParent()->SendMessage(WM_KEYDOWN, nChar, static_cast<LPARAM>(nRepCnt + nFlags * 65536));
    return;
  }
  // Delete and Shift+Insert would edit the field as keys, not characters:
  // it would then show what is not the list's value.
  if (nChar == VK_DELETE || (nChar == VK_INSERT && GetKeyState(VK_SHIFT) < 0)) return;
  Default();
}

void CGridDropListEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_ESCAPE || nChar == VK_TAB || nChar == VK_RETURN) {
    GetParent()->SendMessage(WM_KEYUP, nChar, static_cast<LPARAM>(nRepCnt + nFlags * 65536));
    return;
  }
  Default();
}

// Nothing can be typed into the field: the value is the list's selection.
void CGridDropListEdit::OnChar(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) {}

// ---- CGridDropList -----------------------------------------------------------

CGridDropList::CGridDropList(CWnd* grid, CRect& rect, DWORD style, UINT id, CStringArray* items, CString text,
                             UINT firstChar, COLORREF back)
    : m_strStartText(text), m_hWndGrid(kel::HwndOf(grid)) {
  // Room below the cell for the dropped list.
  const int height = rect.Height();
  rect.right += 3;
  rect.bottom += GetSystemMetrics(SM_CYHSCROLL) + m_nDropRows * height;
  if (!Create(style | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_AUTOHSCROLL, rect, grid, id)) return;

  if (items != nullptr)
    for (INT_PTR i = 0; i < items->GetSize(); ++i) AddString(items->GetAt(i));
  MoveWindow(&rect, TRUE);
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(kel::WindowFont(m_hWndGrid)), TRUE);
  SendMessage(CB_SETHORIZONTALEXTENT, 0, 0);
  if (SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1),
                  reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(m_strStartText))) == CB_ERR)
    SetWindowText(m_strStartText);
  m_wndEditField.SubclassDlgItem(IDC_COMBOEDIT, this);
  // No focus taken: see CGridCheckEditor.
  SendMessage(WM_CHAR, firstChar, 0);
  m_brBackground.CreateSolidBrush(back);
}

CGridDropList::~CGridDropList() { m_brBackground.DeleteObject(); }

void CGridDropList::SelectItemByText(CString text) { kel::SelectListItemByText(this, text); }

CString CGridDropList::GetSelectedText() const { return kel::SelectedListItemText(this); }

void CGridDropList::MoveToCell(CRect rect) {
  if (GetSafeHwnd() != nullptr) MoveWindow(&rect, TRUE);
}

const MessageMap* CGridDropList::GetMessageMap() const {
  static const MessageMap map = MessageMap::Of<CGridDropList, CComboBox>(On<WM_CTLCOLOR>(&CGridDropList::OnCtlColor),
                                                                         On<WM_KEYDOWN>(&CGridDropList::OnKeyDown),
                                                                         On<WM_KEYUP>(&CGridDropList::OnKeyUp));
  return &map;
}

void CGridDropList::PostNcDestroy() {
  CComboBox::PostNcDestroy();
  CGridCtrl::ForgetCellControl(m_hWndGrid, this);
  delete this;
}

// The field and the dropped list show the cell's background colour.
HBRUSH CGridDropList::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  CComboBox::OnCtlColor(pDC, pWnd, nCtlColor);
  pDC->SetBkMode(TRANSPARENT);
  return static_cast<HBRUSH>(m_brBackground.GetSafeHandle());
}

void CGridDropList::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (!kel::CellControlKeyDown(this, nChar)) Default();
}

// Escape puts the field back to the selected item, the cell's value, which
// it leaves as it was: the field never shows one value while the cell holds
// another.
void CGridDropList::OnKeyUp(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (!kel::CellControlKeyUp(this, nChar, GetSelectedText())) Default();
}
