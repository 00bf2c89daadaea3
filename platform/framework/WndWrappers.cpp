// CWnd's wrappers that do more than forward one call: relations, geometry,
// text, font, scroll bars, DCs, and the default handlers.
#include <platform/DC.h>
#include <platform/GdiObject.h>
#include <platform/WinApp.h>
#include <platform/Wnd.h>

#include <algorithm>
#include <vector>

namespace {

bool IsChildStyle(HWND hWnd) { return (::GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD) != 0; }
DWORD StyleOf(HWND hWnd) { return static_cast<DWORD>(::GetWindowLongPtr(hWnd, GWL_STYLE)); }

// Takes a snapshot of the direct children in z-order, topmost first. Callers can then send
// messages that destroy or reorder windows without upsetting their loop.
std::vector<HWND> ChildrenOf(HWND hWndParent) {
  std::vector<HWND> children;
  for (HWND h = ::GetTopWindow(hWndParent); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) children.push_back(h);
  return children;
}

// Looks at the window's own style bits; a hidden or disabled parent is not taken into account.
bool CanTakeFocus(HWND hWnd) {
  DWORD style = StyleOf(hWnd);
  return (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0;
}

}  // namespace

// ---- Relations -------------------------------------------------------------------

int CWnd::SetDlgCtrlID(int nID) { return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, nID)); }

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::GetOwner() const {
  // The owner is kept as a handle and checked on each call, so an owner that has been destroyed
  // gives way to the parent.
  if (m_hWndOwner != nullptr && ::IsWindow(m_hWndOwner)) return FromHandle(m_hWndOwner);
  return GetParent();
}

void CWnd::SetOwner(CWnd* pOwnerWnd) { m_hWndOwner = kel::HwndOf(pOwnerWnd); }

// Without a parent, the window the user works in owns the dialog: the active
// one (a dialog opened from the property frame belongs to the frame, not to
// the form under it), else the main window.
CWnd* CWnd::GetSafeOwner(CWnd* pParent) {
  HWND hWnd = kel::HwndOf(pParent);
  if (hWnd == nullptr) hWnd = ::GetActiveWindow();
  if (hWnd == nullptr) hWnd = kel::HwndOf(AfxGetMainWnd());
  // Dialogs and message boxes are owned by top-level windows.
  while (hWnd != nullptr && IsChildStyle(hWnd)) hWnd = ::GetParent(hWnd);
  return FromHandle(hWnd);
}

CWnd* CWnd::GetTopLevelParent() const {
  if (m_hWnd == nullptr) return nullptr;
  HWND hWnd = m_hWnd;
  // Stops at the first window without WS_CHILD, since ::GetParent on a popup would go on to its
  // owner.
  while (IsChildStyle(hWnd)) {
    HWND hWndParent = ::GetParent(hWnd);
    if (hWndParent == nullptr) break;
    hWnd = hWndParent;
  }
  return FromHandle(hWnd);
}

// The next (or previous) visible, enabled WS_TABSTOP child after pWndCtl,
// wrapping around; pWndCtl itself when it is the only one.
CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
  std::vector<HWND> children = ChildrenOf(m_hWnd);
  if (children.empty()) return nullptr;
  // Reversing the list lets the same forward search serve both directions.
  if (bPrevious) std::reverse(children.begin(), children.end());
  auto start = std::find(children.begin(), children.end(), kel::HwndOf(pWndCtl));
  // The search starts just after pWndCtl, or at the first entry if it is not a child. With
  // children A, B, C and pWndCtl B, first is 2 and the order is C, A, B; backwards, the list is C,
  // B, A and the order is A, C, B.
  std::size_t first = start == children.end() ? 0 : static_cast<std::size_t>(start - children.begin()) + 1;
  for (std::size_t i = 0; i < children.size(); ++i) {
    HWND h = children[(first + i) % children.size()];
    if ((StyleOf(h) & WS_TABSTOP) != 0 && CanTakeFocus(h)) return FromHandle(h);
  }
  return nullptr;
}

// The next (or previous) visible, enabled child in pWndCtl's group: the run
// of children that starts with a WS_GROUP child.
CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
  std::vector<HWND> children = ChildrenOf(m_hWnd);
  auto at = std::find(children.begin(), children.end(), kel::HwndOf(pWndCtl));
  if (at == children.end()) return nullptr;
  std::size_t index = static_cast<std::size_t>(at - children.begin());
  // Walks back to the nearest WS_GROUP child, which may be pWndCtl itself, or to the first child
  // if none has the style.
  std::size_t groupStart = index;
  while (groupStart > 0 && (StyleOf(children[groupStart]) & WS_GROUP) == 0) --groupStart;
  // Starts one past pWndCtl so that its own WS_GROUP does not end the group at once.
  std::size_t groupEnd = index + 1;
  while (groupEnd < children.size() && (StyleOf(children[groupEnd]) & WS_GROUP) == 0) ++groupEnd;
  std::size_t count = groupEnd - groupStart;
  for (std::size_t step = 1; step <= count; ++step) {
    // Stepping back is done as a forward offset, which keeps the unsigned arithmetic from going
    // below zero. In a group of 4 with pWndCtl first, the first step back gives offset 3, the last
    // member. The final step lands on pWndCtl itself in both directions.
    std::size_t offset = bPrevious ? count - step : step;
    HWND h = children[groupStart + (index - groupStart + offset) % count];
    if (CanTakeFocus(h)) return FromHandle(h);
  }
  return nullptr;
}

namespace {
void SendToDescendants(HWND hWndParent, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
  for (HWND hWndChild : ChildrenOf(hWndParent)) {
    // A message sent to an earlier sibling may have destroyed this window since the snapshot was
    // taken.
    if (!::IsWindow(hWndChild)) continue;
    ::SendMessage(hWndChild, message, wParam, lParam);
    // Checked again because the window may have been destroyed while handling the message itself.
    // A window receives the message before its own children do.
    if (bDeep && ::IsWindow(hWndChild)) SendToDescendants(hWndChild, message, wParam, lParam, TRUE);
  }
}
}  // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
  // The window itself does not get the message, just the windows below it.
  SendToDescendants(m_hWnd, message, wParam, lParam, bDeep);
}

// ---- Geometry ----------------------------------------------------------------------

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  return ::SetWindowPos(m_hWnd, kel::HwndOf(pWndInsertAfter), x, y, cx, cy, nFlags);
}

// A RECT is laid out as two POINTs, left/top and right/bottom, so each corner is converted in
// turn.
void CWnd::ClientToScreen(LPRECT lpRect) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

// Over the owner or parent (pAlternateOwner if given), else over the screen;
// kept inside the screen.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  HWND hWndCenter = kel::HwndOf(pAlternateOwner);
  // A child is centred over its parent even if SetOwner named another window; other windows use
  // GetOwner().
  if (hWndCenter == nullptr) hWndCenter = IsChildStyle(m_hWnd) ? ::GetParent(m_hWnd) : kel::HwndOf(GetOwner());
  CRect rcArea;
  ::GetWindowRect(::GetDesktopWindow(), &rcArea);
  CRect rcCenter = rcArea;
  if (hWndCenter != nullptr) ::GetWindowRect(hWndCenter, &rcCenter);
  CRect rcWindow;
  ::GetWindowRect(m_hWnd, &rcWindow);
  // Still in screen coordinates: a centre area from 100 to 500 and a window 200 wide give 300 -
  // 100 = 200.
  int x = (rcCenter.left + rcCenter.right) / 2 - rcWindow.Width() / 2;
  int y = (rcCenter.top + rcCenter.bottom) / 2 - rcWindow.Height() / 2;
  // The lower bound is applied last, so a window larger than the screen keeps its left and top
  // edges visible. On a screen from 0 to 1000, a width of 1200 gives min(x, -200) and then max(0,
  // -200) = 0.
  x = std::max<int>(rcArea.left, std::min<int>(x, rcArea.right - rcWindow.Width()));
  y = std::max<int>(rcArea.top, std::min<int>(y, rcArea.bottom - rcWindow.Height()));
  // SetWindowPos places a child relative to its parent's client area, so the screen position has
  // to be converted.
  if (IsChildStyle(m_hWnd)) {
    POINT pt{x, y};
    ::ScreenToClient(::GetParent(m_hWnd), &pt);
    x = pt.x;
    y = pt.y;
  }
  ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {
BOOL ModifyLong(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  DWORD old = static_cast<DWORD>(::GetWindowLongPtr(hWnd, nIndex));
  // Bits are removed before others are added, so a bit in both masks ends up set. An old value of
  // 0x5 with 0x1 removed and 0x8 added gives 0xC.
  DWORD now = (old & ~dwRemove) | dwAdd;
  if (old == now) return FALSE;
  ::SetWindowLongPtr(hWnd, nIndex, static_cast<LONG_PTR>(now));
  // Windows caches frame data, so a changed border or caption needs SWP_FRAMECHANGED in nFlags to
  // show. With nFlags 0 the style bits change and nothing is repositioned.
  if (nFlags != 0) {
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  }
  return TRUE;
}
}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

// ---- DCs, text, font, scroll bars -----------------------------------------------

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
// pDC keeps its m_hDC value, so it must not be drawn on after this call.
int CWnd::ReleaseDC(CDC* pDC) { return pDC != nullptr ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }

namespace {
CString TextOf(HWND hWnd) {
  int nLength = ::GetWindowTextLength(hWnd);
  // One extra byte holds the terminator: a length of 5 needs a buffer of 6, and GetWindowText
  // counts the terminator in the size it is given.
  std::vector<char> buffer(static_cast<std::size_t>(std::max(nLength, 0)) + 1, '\0');
  int nCopied = ::GetWindowText(hWnd, buffer.data(), static_cast<int>(buffer.size()));
  // The copied count decides the length, because GetWindowTextLength may report more than the text
  // really has.
  return CString(buffer.data(), std::max(0, nCopied));
}
}  // namespace

void CWnd::GetWindowText(CString& rString) const { rString = TextOf(m_hWnd); }

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  HWND hWndItem = ::GetDlgItem(m_hWnd, nID);
  // A missing control empties rString, so the result is 0 and no old text remains.
  rString = hWndItem != nullptr ? TextOf(hWndItem) : CString();
  return rString.GetLength();
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  // A null font selects the system font. The window does not take ownership, so the font must
  // outlive its use there.
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont != nullptr ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
  // cbSize and fMask are filled in here, so whatever the caller put in them is overwritten.
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  lpScrollInfo->fMask = nMask;
  return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::GetScrollLimit(int nBar) {
  int nMin = 0, nMax = 0;
  ::GetScrollRange(m_hWnd, nBar, &nMin, &nMax);
  SCROLLINFO info{};
  // With a page size set, the thumb stops before the end of the range: a maximum of 99 and a page
  // of 10 give 99 - 9 = 90. A page of 0 leaves the maximum unchanged.
  if (GetScrollInfo(nBar, &info, SIF_PAGE)) nMax -= std::max(static_cast<int>(info.nPage) - 1, 0);
  return nMax;
}

// ---- Default handlers ------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// These handlers ignore their parameters, because Default() forwards the message as it was
// received. An override that passes changed values to its base handler therefore has no effect on
// the default processing.
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return static_cast<BOOL>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
// ::DefWindowProc gives the focus to a window being activated, unless it is minimized; an override
// that skips this must set the focus itself.
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
// Default processing validates the update region. An override that neither calls this nor uses
// BeginPaint keeps receiving WM_PAINT.
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
// ::DefWindowProc answers WM_CLOSE by destroying the window, so the object may be gone when this
// returns.
void CWnd::OnClose() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnCancelMode() { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
// ::DefWindowProc sends WM_SIZE and WM_MOVE from this message; without this call OnSize and OnMove
// are not reached.
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
// Default processing turns system keys such as Alt+F4 into commands, so an override that swallows
// them disables those shortcuts.
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
// ::DefWindowProc generates WM_CONTEXTMENU from this message, so OnContextMenu depends on it for
// mouse clicks.
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
// ::DefWindowProc passes an unhandled wheel message up to the parent window.
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
