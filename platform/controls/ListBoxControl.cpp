// The LISTBOX class (and COMBOLBOX, a combo box's list): WindowProc maps
// the messages to handlers; then geometry and lookup of items, selection
// and scrolling, the item requests (add, insert, delete, get text), keys and
// typed prefixes, the mouse (with the dropped list's own handling of presses
// outside it), the scroll bar and the wheel, and painting.
#include <platform/Accessibility.h>
#include "controls/ListBoxControl.h"

#include "controls/ControlPaint.h"

#include <platform/AsciiCase.h>
#include <platform/Controls.h>
#include <platform/Gdi.h>
#include <platform/Keys.h>
#include <platform/Rect.h>

#include <algorithm>
#include <cstring>

namespace kel {

namespace {

// Shared by the plain and the highlighted drawing in OnPaint, so text doesn't shift sideways when
// its row is selected.
constexpr int kTextIndent = 2;
// Longest pause between two characters that still extends the typed prefix; OnChar compares with
// >, so a gap of exactly 1000 ms still counts.
constexpr LONG kTypeAheadMs = 1000;

// Sorted lists order case-insensitively, then by bytes.
bool SortsBefore(std::string_view a, std::string_view b) { return LessNoCase(a, b); }

}  // namespace

// wParam and lParam are decoded up front as an index, a point and a text, and only the matching
// case uses the reading that fits it. While the list is dropped, OnDroppedMouse sees the message
// first, and what it claims never reaches the ordinary mouse handlers below.
LRESULT ListBoxControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  const char* text = reinterpret_cast<const char*>(lParam);
  if (m_dropped && OnDroppedMouse(message, point)) return 0;
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_SIZE:
      OnSize();
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<UINT>(wParam));
      return 0;
    case WM_CHAR:
      OnChar(static_cast<UINT>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(point);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(point);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(point);
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(point);
      return 0;
    case WM_CAPTURECHANGED:
      OnCaptureChanged();
      return 0;
    case WM_VSCROLL:
      OnVScroll(LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      OnMouseWheel(static_cast<short>(HIWORD(wParam)));
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // OnPaint draws the focus rectangle on the selected item, or on item 0 when nothing is
      // selected, so that is the row to repaint.
      InvalidateItem(m_curSel >= 0 ? m_curSel : 0);
      if (Style() & LBS_NOTIFY) NotifyParent(message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_MOUSEACTIVATE:
      if (Style() & WS_POPUP) return MA_NOACTIVATE;  // a dropped list never takes the focus
      break;
    case WM_SETFONT:
      // Zero marks the height as unmeasured. Changed then asks for the visible rows, which makes
      // ItemHeight measure the new font; a height set with LB_SETITEMHEIGHT is lost here.
      m_itemHeight = 0;
      Control::WindowProc(message, wParam, lParam);
      Changed();
      return 0;
    case LB_ADDSTRING:
      return AddString(text);
    case LB_INSERTSTRING:
      return InsertString(index, text);
    case LB_DELETESTRING:
      return DeleteString(index);
    case LB_RESETCONTENT:
      ResetContent();
      return 0;
    case LB_GETCOUNT:
      return Count();
    case LB_GETCURSEL:
      return m_curSel;
    case LB_SETCURSEL:
      // An index out of range, -1 included, clears the selection and still returns LB_ERR.
      SetCurSel(IsValid(index) ? index : -1);
      return IsValid(index) ? index : LB_ERR;
    case LB_GETSEL:
      return IsValid(index) ? (index == m_curSel ? 1 : 0) : LB_ERR;
    case LB_SETSEL:
      // Here wParam is the on/off flag and lParam the item. An lParam of -1 passes the check, and
      // SetCurSel takes it as no selection.
      if (static_cast<INT_PTR>(lParam) != -1 && !IsValid(static_cast<int>(lParam))) return LB_ERR;
      SetCurSel(wParam ? static_cast<int>(lParam) : -1);
      return LB_OKAY;
    case LB_GETSELCOUNT:
      return LB_ERR;  // single selection only
    case LB_GETTEXT:
      return GetText(index, reinterpret_cast<char*>(lParam));
    case LB_GETTEXTLEN:
      return IsValid(index) ? static_cast<LRESULT>(ItemText(index).size()) : LB_ERR;
    case LB_FINDSTRING:
      return FindPrefix(index, text ? text : "");
    case LB_FINDSTRINGEXACT:
      return FindExact(index, text ? text : "");
    case LB_SELECTSTRING: {
      const int found = FindPrefix(index, text ? text : "");
      if (found != LB_ERR) SetCurSel(found);
      return found;
    }
    case LB_GETTOPINDEX:
      return m_top;
    case LB_SETTOPINDEX:
      // An empty list accepts index 0, its only possible top.
      if (!IsValid(index) && !(index == 0 && m_items.empty())) return LB_ERR;
      SetTopIndex(index);
      return LB_OKAY;
    case LB_GETITEMDATA:
      return IsValid(index) ? m_items[static_cast<std::size_t>(index)].data : LB_ERR;
    case LB_SETITEMDATA:
      if (!IsValid(index)) return LB_ERR;
      m_items[static_cast<std::size_t>(index)].data = lParam;
      return LB_OKAY;
    case LB_GETITEMHEIGHT:
      return ItemHeight();
    case LB_SETITEMHEIGHT:
      // Zero can't be stored as a height because ItemHeight reads it as not yet measured.
      if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return LB_ERR;
      m_itemHeight = LOWORD(lParam);
      Changed();
      return LB_OKAY;
    case LB_GETITEMRECT: {
      if (!IsValid(index) || !lParam) return LB_ERR;
      const RECT client = ClientRect();
      // Rows are placed relative to the top item, so an item scrolled off above gets negative
      // coordinates: with top 5 and height 16, item 3 spans -32 to -16.
      const int y = (index - m_top) * ItemHeight();
      *reinterpret_cast<RECT*>(lParam) = RECT{0, y, client.right, y + ItemHeight()};
      return LB_OKAY;
    }
    case LB_ITEMFROMPOINT: {
      const int item = ItemFromPoint(point);
      const RECT client = ClientRect();
      // The low word of the result is the nearest existing item, the high word 1 if the point
      // misses the client area or the items. The inner max keeps the clamp's upper bound at 0 for
      // an empty list.
      const bool outside = !::PtInRect(&client, point) || !IsValid(item);
      return static_cast<LRESULT>(
          MAKELONG(static_cast<WORD>(std::clamp(item, 0, std::max(0, Count() - 1))), outside ? 1 : 0));
    }
    case LB_GETCARETINDEX:
      // No separate caret is kept: the selection stands in for it, and LB_SETCARETINDEX only
      // scrolls its item into view.
      return m_curSel >= 0 ? m_curSel : 0;
    case LB_SETCARETINDEX:
      if (!IsValid(index)) return LB_ERR;
      EnsureVisible(index);
      return LB_OKAY;
    case LB_GETHORIZONTALEXTENT:
      return m_horizontalExtent;
    case LB_SETHORIZONTALEXTENT:
      m_horizontalExtent = index;
      return 0;
    default:
      break;
  }
  return Control::WindowProc(message, wParam, lParam);
}

// Measures on first use and caches the result; the const_cast lets const callers such as
// VisibleRows trigger that.
int ListBoxControl::ItemHeight() const {
  if (m_itemHeight <= 0) const_cast<ListBoxControl*>(this)->m_itemHeight = FontHeight();
  return m_itemHeight;
}

// Counts whole rows only, and at least one: a client height of 100 with 16-pixel items gives 6, a
// height of 10 gives 1.
int ListBoxControl::VisibleRows() const { return std::max(1, static_cast<int>(ClientRect().bottom) / ItemHeight()); }

int ListBoxControl::ItemFromPoint(POINT point) const {
  const int h = ItemHeight();
  // Integer division rounds toward zero, which would put points just above the list on row 0. The
  // negative branch rounds down instead: with height 16, y = -1 and y = -16 give row -1, y = -17
  // gives row -2.
  const int row = point.y >= 0 ? point.y / h : -1 - (-point.y - 1) / h;
  return m_top + row;
}

int ListBoxControl::FindPrefix(int after, std::string_view prefix) const {
  if (prefix.empty() || m_items.empty()) return LB_ERR;
  const int n = Count();
  // The search visits every item once and ends with `after` itself, so a sole match is found
  // again. With 5 items and after = 3 the order is 4, 0, 1, 2, 3.
  const int start = IsValid(after) ? after + 1 : 0;
  for (int k = 0; k < n; ++k) {
    const int i = (start + k) % n;
    if (StartsWithNoCase(ItemText(i), prefix)) return i;
  }
  return LB_ERR;
}

// Walks the same ring as FindPrefix but compares whole texts; only an empty list ends it early.
int ListBoxControl::FindExact(int after, std::string_view text) const {
  if (m_items.empty()) return LB_ERR;
  const int n = Count();
  const int start = IsValid(after) ? after + 1 : 0;
  for (int k = 0; k < n; ++k) {
    const int i = (start + k) % n;
    if (EqualsNoCase(ItemText(i), text)) return i;
  }
  return LB_ERR;
}

// An unchanged selection returns before any repaint, scroll or event. Otherwise the old and the
// new row are both invalidated, one before and one after m_curSel changes. The accessibility event
// numbers children from 1, so index + 1 names the item, and no selection becomes 0, the list
// itself.
void ListBoxControl::SetCurSel(int index) {
  if (!IsValid(index)) index = -1;
  m_hot = -1;
  if (index == m_curSel) return;
  InvalidateItem(m_curSel);
  m_curSel = index;
  InvalidateItem(m_curSel);
  if (index >= 0) EnsureVisible(index);
  ::NotifyWinEvent(EVENT_OBJECT_SELECTION, m_hWnd, OBJID_CLIENT, index + 1);
}

void ListBoxControl::EnsureVisible(int index) {
  if (!IsValid(index)) return;
  // Scrolls as little as possible: an item above becomes the top row, one below becomes the last
  // whole row. With top 0 and 6 rows, item 8 gives top 8 - 6 + 1 = 3, showing 3 to 8.
  const int rows = VisibleRows();
  if (index < m_top)
    SetTopIndex(index);
  else if (index >= m_top + rows)
    SetTopIndex(index - rows + 1);
}

void ListBoxControl::SetTopIndex(int index) {
  // The largest top still fills the last page: 20 items in 6 rows stop at 14. Callers rely on this
  // clamp and pass values out of range.
  const int maxTop = std::max(0, Count() - VisibleRows());
  index = std::clamp(index, 0, maxTop);
  if (index == m_top) return;
  m_top = index;
  UpdateScrollBar();
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Clears the mouse state of the previous mode, so neither a drag nor a highlight carries over. It
// doesn't take the capture itself.
void ListBoxControl::SetDropped(bool dropped) {
  m_dropped = dropped;
  m_tracking = false;
  m_scrollTracking = false;
  m_hot = -1;
  if (dropped && m_curSel >= 0) EnsureVisible(m_curSel);
}

void ListBoxControl::SetHot(int index) {
  if (!IsValid(index)) index = -1;
  if (index == m_hot) return;
  // The highlighted row is the hot one, or the selection when none is hot. Invalidating it before
  // and after the change repaints both: with selection 2, going from no hot item to 4 repaints
  // rows 2 and 4.
  InvalidateItem(m_hot >= 0 ? m_hot : m_curSel);
  m_hot = index;
  InvalidateItem(m_hot >= 0 ? m_hot : m_curSel);
}

void ListBoxControl::InvalidateItem(int index) {
  if (!IsValid(index)) return;
  const RECT client = ClientRect();
  // The background isn't erased because OnPaint fills it. A row scrolled out of view yields a
  // rectangle outside the client area, which has no effect.
  const int y = (index - m_top) * ItemHeight();
  const RECT rc{0, y, client.right, y + ItemHeight()};
  ::InvalidateRect(m_hWnd, &rc, FALSE);
}

void ListBoxControl::Changed() {
  // Fits the old top to the new item count or row count: at top 14 with 6 rows, going from 20 to
  // 19 items moves it to 13. SetTopIndex does nothing when the top still fits, so the bar and the
  // repaint are requested again below.
  SetTopIndex(m_top);
  UpdateScrollBar();
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void ListBoxControl::UpdateScrollBar() {
  const DWORD style = Style();
  // Tests the wish recorded at creation, not the live style: once the bar was hidden, WS_VSCROLL
  // would be gone and the bar could not come back.
  if (!m_wantsScrollBar) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  const int rows = VisibleRows();
  if (Count() > rows) {
    // nMax is inclusive, and the bar's greatest position is nMax - nPage + 1, which equals
    // SetTopIndex's limit: for 20 items and 6 rows, 19 - 6 + 1 = 14. When all items fit, the range
    // stays zero, which hides the bar or, with LBS_DISABLENOSCROLL, greys it.
    si.nMax = Count() - 1;
    si.nPage = static_cast<UINT>(rows);
    si.nPos = m_top;
  } else if (style & LBS_DISABLENOSCROLL) {
    si.fMask |= SIF_DISABLENOSCROLL;
  }
  ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

void ListBoxControl::OnCreate() {
  m_wantsScrollBar = (Style() & WS_VSCROLL) != 0;
  UpdateScrollBar();
}

// Without LBS_NOINTEGRALHEIGHT the list shows only whole items.
void ListBoxControl::OnSize() {
  // SetWindowPos below can send WM_SIZE back here; m_inSize makes that nested call skip the
  // fitting.
  if (!m_inSize && !(Style() & (LBS_NOINTEGRALHEIGHT | WS_POPUP))) {
    const RECT client = ClientRect();
    // With a client height of 100 and 16-pixel items, 4 pixels are left over and the window
    // shrinks by 4. A list no taller than one item keeps its size.
    const int extra = client.bottom % ItemHeight();
    if (extra > 0 && client.bottom > ItemHeight()) {
      RECT window{};
      ::GetWindowRect(m_hWnd, &window);
      m_inSize = true;
      ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top - extra,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      m_inSize = false;
    }
  }
  Changed();
}

LRESULT ListBoxControl::AddString(const char* text) {
  const std::string value = text ? text : "";
  std::size_t at = m_items.size();
  // upper_bound places a new item after those that compare equal and needs the items already in
  // order. InsertString ignores LBS_SORT, so positions given directly can break that order.
  if (Style() & LBS_SORT)
    at = static_cast<std::size_t>(
        std::upper_bound(m_items.begin(), m_items.end(), value,
                         [](const std::string& v, const Item& item) { return SortsBefore(v, item.text); }) -
        m_items.begin());
  return InsertString(static_cast<int>(at), text);
}

LRESULT ListBoxControl::InsertString(int index, const char* text) {
  // An index of -1 appends; an index equal to Count() does the same.
  if (index == -1) index = Count();
  if (index < 0 || index > Count()) return LB_ERR;
  try {
    m_items.insert(m_items.begin() + index, Item{text ? text : "", 0});
  } catch (const std::bad_alloc&) {
    return LB_ERRSPACE;
  }
  // Keeps the selection on the same item: with item 3 selected, an insertion at 3 or before makes
  // it 4. No selection (-1) stays as it is.
  if (m_curSel >= index) ++m_curSel;
  Changed();
  return index;
}

LRESULT ListBoxControl::DeleteString(int index) {
  if (!IsValid(index)) return LB_ERR;
  m_items.erase(m_items.begin() + index);
  // Deleting the selected item leaves nothing selected, and a selection further down moves up by
  // one with its item. The parent isn't notified.
  if (m_curSel == index)
    m_curSel = -1;
  else if (m_curSel > index)
    --m_curSel;
  // The hot index could now name a different item.
  m_hot = -1;
  Changed();
  return Count();
}

void ListBoxControl::ResetContent() {
  m_items.clear();
  m_curSel = m_hot = -1;
  // Set directly, since Changed updates the scroll bar and repaints anyway.
  m_top = 0;
  Changed();
}

// The buffer needs room for the LB_GETTEXTLEN result plus one, because the terminating zero is
// copied too and no size is passed.
LRESULT ListBoxControl::GetText(int index, char* buffer) const {
  if (!IsValid(index) || !buffer) return LB_ERR;
  const std::string& text = ItemText(index);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

void ListBoxControl::UserSelect(int index) {
  if (!IsValid(index)) return;
  // Comes before the equality test so that picking the current item again still scrolls it into
  // view; SetCurSel returns early in that case.
  EnsureVisible(index);
  if (index == m_curSel) return;
  SetCurSel(index);
  if (Style() & LBS_NOTIFY) NotifyParent(LBN_SELCHANGE);
}

void ListBoxControl::OnKeyDown(UINT key) {
  if (m_items.empty()) return;
  const int rows = VisibleRows();
  const int last = Count() - 1;
  const int cur = m_curSel;
  switch (key) {
    // With nothing selected, the first Up or Down selects item 0.
    case VK_UP:
      UserSelect(cur < 0 ? 0 : std::max(0, cur - 1));
      break;
    case VK_DOWN:
      UserSelect(cur < 0 ? 0 : std::min(last, cur + 1));
      break;
    case VK_PRIOR:
      // A page moves by one row less than fits, so a row of context remains: with 6 rows, Page
      // Down from item 3 goes to 8.
      UserSelect(std::max(0, (cur < 0 ? 0 : cur) - (rows - 1)));
      break;
    case VK_NEXT:
      UserSelect(std::min(last, (cur < 0 ? 0 : cur) + (rows - 1)));
      break;
    case VK_HOME:
      UserSelect(0);
      break;
    case VK_END:
      UserSelect(last);
      break;
    default:
      break;
  }
}

// Type-ahead: letters typed in quick succession form a prefix; the same
// letter again steps through the items that start with it.
void ListBoxControl::OnChar(UINT ch) {
  // Leaves out control characters such as Enter and Escape, and codes that don't fit in one char.
  if (ch < 32 || ch > 0xFF || m_items.empty()) return;
  const LONG now = ::GetMessageTime();
  if (now - m_typedTime > kTypeAheadMs) m_typed.clear();
  m_typedTime = now;
  const char c = static_cast<char>(ch);
  // Worked out before c is appended, so it compares only the earlier characters. The empty test is
  // needed because all_of is true for an empty range.
  const bool repeat = !m_typed.empty() && std::all_of(m_typed.begin(), m_typed.end(),
                                                      [&](char t) { return AsciiLower(t) == AsciiLower(c); });
  // Example with Apple, Banana, Blueberry and nothing selected: "b" selects Banana. A quick "l"
  // searches "bl" from Banana itself and finds Blueberry; a second "b" instead searches "b" after
  // Banana and also reaches Blueberry.
  m_typed.push_back(c);
  // A first or repeated letter looks after the selection, a longer prefix
  // from the selection on.
  const int found = m_typed.size() == 1 || repeat ? FindPrefix(m_curSel, std::string_view(&c, 1))
                                                  : FindPrefix(m_curSel >= 0 ? m_curSel - 1 : -1, m_typed);
  if (found != LB_ERR) UserSelect(found);
}

void ListBoxControl::OnLButtonDown(POINT point) {
  // A combo box's list leaves the focus with the combo box (its field).
  const HWND focusTarget = m_combo ? m_combo : m_hWnd;
  // The focus stays put if it is already on the target or on a child of the combo box, such as its
  // field.
  if (::GetFocus() != focusTarget && !(m_combo && ::IsChild(m_combo, ::GetFocus()))) {
    ::SetFocus(focusTarget);
    // Handlers run by SetFocus may destroy the list, and then there is nothing left to capture or
    // select.
    if (!::IsWindow(m_hWnd)) return;
  }
  // The capture keeps moves coming when the pointer leaves the list, so a drag can go on outside
  // it.
  m_tracking = true;
  ::SetCapture(m_hWnd);
  UserSelect(ItemFromPoint(point));
}

void ListBoxControl::OnLButtonDblClk(POINT point) {
  const int item = ItemFromPoint(point);
  // Selecting first lets the parent receive LBN_SELCHANGE before LBN_DBLCLK.
  UserSelect(item);
  if (IsValid(item) && (Style() & LBS_NOTIFY)) NotifyParent(LBN_DBLCLK);
}

void ListBoxControl::OnMouseMove(POINT point) {
  if (!m_tracking || m_items.empty()) return;
  // Dragging above the list yields an item before the top, so each move there scrolls: with top 5,
  // y = -1 selects item 4. The empty check above keeps the clamp's bounds in order.
  UserSelect(std::clamp(ItemFromPoint(point), 0, Count() - 1));
}

void ListBoxControl::OnLButtonUp(POINT) {
  if (!m_tracking) return;
  m_tracking = false;
  // ReleaseCapture would also take the capture from another window of this thread, hence the
  // check.
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

void ListBoxControl::OnCaptureChanged() { m_tracking = false; }

// While dropped: the pointer highlights, a release inside chooses, and a
// press outside the list cancels (or lets the owner's button toggle).
bool ListBoxControl::OnDroppedMouse(UINT message, POINT point) {
  const RECT client = ClientRect();
  const bool inside = ::PtInRect(&client, point) != FALSE;
  switch (message) {
    case WM_MOUSEMOVE:
      // Outside the list the last highlight stays.
      if (inside) SetHot(ItemFromPoint(point));
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // A press inside only waits; the release makes the choice.
      if (inside) return true;
      POINT screen = point;
      ::ClientToScreen(m_hWnd, &screen);
      // The window rectangle is in screen coordinates and includes the scroll bar, which the
      // client area leaves out. m_scrollTracking must be set before ReleaseCapture, whose
      // WM_CAPTURECHANGED would otherwise cancel the list.
      RECT window{};
      ::GetWindowRect(m_hWnd, &window);
      if (::PtInRect(&window, screen)) {
        // The list's own scroll bar: let the window system track it.
        m_scrollTracking = true;
        ::ReleaseCapture();
        ::SendMessage(m_hWnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTVSCROLL),
                      MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
        return true;
      }
      if (m_owner) m_owner->OnListCancel();
      return true;
    }
    case WM_LBUTTONUP:
      // A release on the blank space below the last item, or outside, leaves the list open.
      if (inside && m_owner && IsValid(ItemFromPoint(point))) m_owner->OnListChoose(ItemFromPoint(point));
      return true;
    case WM_CAPTURECHANGED:
      // Losing the capture for any reason but the list's own scroll bar closes it.
      if (!m_scrollTracking && m_owner) m_owner->OnListCancel();
      return true;
    default:
      return false;
  }
}

void ListBoxControl::OnVScroll(UINT code) {
  const int rows = VisibleRows();
  switch (code) {
    case SB_LINEUP:
      SetTopIndex(m_top - 1);
      break;
    case SB_LINEDOWN:
      SetTopIndex(m_top + 1);
      break;
    case SB_PAGEUP:
      SetTopIndex(m_top - rows);
      break;
    case SB_PAGEDOWN:
      SetTopIndex(m_top + rows);
      break;
    case SB_TOP:
      SetTopIndex(0);
      break;
    case SB_BOTTOM:
      // Count() lies past the last possible top; SetTopIndex brings it back to the last full page.
      SetTopIndex(Count());
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // Asking the scroll bar gives the full 32-bit position, while the message carries only 16
      // bits. nTrackPos follows the thumb during a drag.
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      si.fMask = SIF_TRACKPOS | SIF_POS;
      ::GetScrollInfo(m_hWnd, SB_VERT, &si);
      SetTopIndex(code == SB_THUMBTRACK ? si.nTrackPos : si.nPos);
      break;
    }
    case SB_ENDSCROLL:
      // A dropped list takes the mouse back once its scroll bar lets go.
      if (m_dropped && m_scrollTracking) {
        m_scrollTracking = false;
        ::SetCapture(m_hWnd);
      }
      break;
    default:
      break;
  }
}

void ListBoxControl::OnMouseWheel(short delta) {
  // Stays at 3 if the setting can't be read.
  UINT perNotch = 3;
  ::SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
  // Multiplying before dividing keeps part of a notch: a delta of 60 at 3 lines gives 180 / 120 =
  // 1 row, where 60 / 120 would give 0.
  SetTopIndex(m_top - delta * static_cast<int>(perNotch) / 120);
}

void ListBoxControl::OnPaint() {
  PaintScope paint(m_hWnd, DrawingFont());
  HDC dc = paint.Dc();
  if (!dc) return;
  HBRUSH background = CtlColor(dc, WM_CTLCOLORLISTBOX);
  const RECT client = ClientRect();
  ::FillRect(dc, &client, background);
  const bool enabled = IsEnabled();
  // Set after CtlColor, because the answer to WM_CTLCOLORLISTBOX may bring its own text colour.
  if (!enabled) ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
  const int h = ItemHeight();
  const int shown = m_dropped && m_hot >= 0 ? m_hot : m_curSel;
  // Runs on y rather than on VisibleRows, so a partly visible last row is painted too.
  for (int i = m_top, y = 0; i < Count() && y < client.bottom; ++i, y += h) {
    RECT rc{0, y, client.right, y + h};
    const std::string& text = ItemText(i);
    if (i == shown && enabled)
      DrawSelectedText(dc, rc, kTextIndent, y, text);
    else
      ::TextOut(dc, kTextIndent, y, text.c_str(), static_cast<int>(text.size()));
    if (i == (m_curSel >= 0 ? m_curSel : 0) && HasFocus()) ::DrawFocusRect(dc, &rc);
  }
}

}  // namespace kel
