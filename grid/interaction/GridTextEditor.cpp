/*
 * Runs one in-place edit from opening to self-deletion. The constructor makes the window, loads
 * the cell's text and may replay the character that opened it. Ending keys only store themselves
 * and hand the focus to the grid; losing the focus, for whatever reason, sends text and exit key
 * to the owner and posts the close. Destruction then frees the object, so it must live on the
 * heap.
 */
#include "grid/interaction/GridTextEditor.h"

#include "grid/GridCtrl.h"
#include "grid/interaction/CellControlKeys.h"
#include "grid/interaction/TextMeasure.h"

#include <platform/Keys.h>
#include <platform/MessageMap.h>

#include <algorithm>

namespace {

// First characters that open the editor without typing anything.
bool OpensWithoutTyping(UINT ch) {
  return ch == VK_LBUTTON || ch == VK_TAB || ch == VK_RETURN || ch == ' ' || (ch >= VK_PRIOR && ch <= VK_DOWN);
}

}  // namespace

CGridTextEditor::CGridTextEditor(CWnd* grid, CRect& rect, DWORD style, UINT id, int row, int col, CString text,
                                 UINT firstChar)
    : m_nCellRow(row),
      m_nCellCol(col),
      m_bArrowsEndEdit(firstChar != VK_LBUTTON),
      m_rcWindow(rect),
      m_strStartText(text),
      m_hWndGrid(kel::HwndOf(grid)) {
  if (!Create(style | WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, grid, id)) return;
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(kel::WindowFont(m_hWndGrid)), TRUE);
  SetWindowText(text);
  SetFocus();
  // Typed where the caret is after the text was set; nothing is selected.
  if (!OpensWithoutTyping(firstChar)) SendMessage(WM_CHAR, firstChar, 0);
}

const MessageMap* CGridTextEditor::GetMessageMap() const {
  static const MessageMap map = MessageMap::Of<CGridTextEditor, CEdit>(
      On<WM_KEYDOWN>(&CGridTextEditor::OnKeyDown), On<WM_CHAR>(&CGridTextEditor::OnChar),
      On<WM_GETDLGCODE>(&CGridTextEditor::OnGetDlgCode), On<WM_KILLFOCUS>(&CGridTextEditor::OnKillFocus));
  return &map;
}

void CGridTextEditor::PostNcDestroy() {
  CEdit::PostNcDestroy();
  // The window is already gone, so the grid is found through the handle saved at construction.
  CGridCtrl::ForgetCellControl(m_hWndGrid, this);
  delete this;
}

BOOL CGridTextEditor::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_SYSCHAR) return TRUE;
  return CEdit::PreTranslateMessage(pMsg);
}

void CGridTextEditor::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  // An edit opened by the mouse leaves the arrows to the caret; there Ctrl must be held to leave
  // the cell.
  if (kel::IsCellNavigationKey(nChar) && (m_bArrowsEndEdit || GetKeyState(VK_CONTROL) < 0)) {
    EndWithKey(nChar);
    return;
  }
  Default();
}

void CGridTextEditor::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (nChar == VK_TAB || nChar == VK_RETURN) {
    EndWithKey(nChar);
    return;
  }
  if (nChar == VK_ESCAPE) {
    // The grid's commit compares texts, so putting the opening text back makes it store nothing.
    SetWindowText(m_strStartText);
    EndWithKey(nChar);
    return;
  }
  Default();
  GrowToFit();
}

// In a dialog, Tab, Return and Escape would otherwise go to the dialog instead of OnChar.
UINT CGridTextEditor::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CGridTextEditor::OnKillFocus(CWnd* /*pNewWnd*/) {
  Default();
  FinishEdit();
}

void CGridTextEditor::EndWithKey(UINT key) {
  // Stored first: SetFocus runs OnKillFocus, and so FinishEdit, before it returns.
  m_nExitKey = key;
  if (CWnd* grid = GetParent()) grid->SetFocus();
}

void CGridTextEditor::GrowToFit() {
  CString text;
  GetWindowText(text);
  text += "  ";
  const int cx = kel::MeasureTextWidth(m_hWnd, kel::WindowFont(m_hWnd), text);
  if (m_rcWindow.Width() >= cx) return;
  CRect client;
  ::GetClientRect(m_hWndGrid, &client);
  // With left at 200, a needed width of 90 asks for 290; a client edge at 270 stops it there.
  m_rcWindow.right = std::min<LONG>(m_rcWindow.left + cx, client.right);
  MoveWindow(&m_rcWindow, TRUE);
}

void CGridTextEditor::FinishEdit() {
  if (GetSafeHwnd() == nullptr) return;
  NMGRIDEDITEND record{};
  GetWindowText(record.info.strText);
  record.hdr.hwndFrom = m_hWnd;
  record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  record.hdr.code = LVN_ENDLABELEDIT;
  record.info.iRow = m_nCellRow;
  record.info.iColumn = m_nCellCol;
  record.info.nMask = CIM_TEXT | CIM_DATA;
  record.info.lParam = static_cast<LPARAM>(m_nExitKey);
  if (CWnd* target = GetOwner()) target->SendMessage(WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
  // Posted, not destroyed at once: the focus change is still being handled in this window.
  PostMessage(WM_CLOSE, 0, 0);
}
