/*
 * Implements the framework wrappers for the standard controls as thin layers over messages. Each
 * Create goes through CreateControl, which registers the window classes before it makes the
 * window. The text getters share FetchText, which sizes the string, lets a callback fill it and
 * trims it to what was copied. The CEdit methods pack their arguments the way EditControl's EM_
 * handlers unpack them.
 */
#include <platform/CtrlClasses.h>

#include <algorithm>

// Each record names CWnd's record as its base by address.
const CRuntimeClass CStatic::classCStatic = kel::DynamicClass<CStatic>("CStatic", &CWnd::classCWnd);
const CRuntimeClass CButton::classCButton = kel::DynamicClass<CButton>("CButton", &CWnd::classCWnd);
const CRuntimeClass CEdit::classCEdit = kel::DynamicClass<CEdit>("CEdit", &CWnd::classCWnd);
const CRuntimeClass CListBox::classCListBox = kel::DynamicClass<CListBox>("CListBox", &CWnd::classCWnd);
const CRuntimeClass CComboBox::classCComboBox = kel::DynamicClass<CComboBox>("CComboBox", &CWnd::classCWnd);
const CRuntimeClass CScrollBar::classCScrollBar = kel::DynamicClass<CScrollBar>("CScrollBar", &CWnd::classCWnd);

namespace {

// The wrappers may be the first to need the classes.
BOOL CreateControl(CWnd* wnd, LPCTSTR className, LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // Runs on every create, so registration has to tolerate repeated calls.
  kel::RegisterControlClasses();
  return wnd->Create(className, text, style, rect, parent, id);
}

// Fetches text of a known length through a send that fills a buffer.
template <class Fetch>
void FetchText(CString& out, int length, Fetch fetch) {
  // A length of -1, the list messages' error value, ends here too and gives an empty string.
  if (length <= 0) {
    out.Empty();
    return;
  }
  char* buffer = out.GetBuffer(length);
  const int copied = fetch(buffer);
  // ReleaseBuffer must follow GetBuffer before the string is used again. A failed fetch of -1 is
  // clamped to 0, which leaves the string empty.
  out.ReleaseBuffer(std::clamp(copied, 0, length));
}

}  // namespace

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(this, WC_STATIC, lpszText, dwStyle, rect, pParentWnd, nID);
}

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(this, WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(this, WC_EDIT, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
  // Going through INT_PTR keeps the sign, so -1 reaches the EM_SETSEL handler as -1.
  SendMessage(EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(nStartChar)), nEndChar);
  if (!bNoScroll) SendMessage(EM_SCROLLCARET);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  // The positions come back through pointers because the packed return value has only 16 bits for
  // each and is -1 beyond 65535.
  DWORD start = 0, end = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  nStartChar = static_cast<int>(start);
  nEndChar = static_cast<int>(end);
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const {
  // The buffer must at least hold the WORD that carries its size.
  if (!lpszBuffer || nMaxLength < static_cast<int>(sizeof(WORD))) return 0;
  // Capped rather than cut to 16 bits: 70000 becomes 65535, where a plain cast would give 4464.
  const WORD size = static_cast<WORD>(std::min(nMaxLength, 0xFFFF));
  std::copy_n(reinterpret_cast<const char*>(&size), sizeof size, lpszBuffer);
  return static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(this, WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CListBox::GetText(int nIndex, CString& rString) const {
  FetchText(rString, GetTextLen(nIndex), [&](char* buffer) { return GetText(nIndex, buffer); });
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateControl(this, WC_COMBOBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

// The lambda picks the overload that takes a raw buffer, so this does not call itself.
void CComboBox::GetLBText(int nIndex, CString& rString) const {
  FetchText(rString, GetLBTextLen(nIndex), [&](char* buffer) { return GetLBText(nIndex, buffer); });
}
