// The combo box's list: dropping it below (or above) the field, closing it
// by choice or cancel, the keys of the field, and the button's look.
#include "controls/ComboBoxControl.h"

#include "controls/ControlPaint.h"

#include <platform/Controls.h>
#include <platform/Gdi.h>
#include <platform/Keys.h>
#include <platform/Rect.h>

#include <algorithm>

namespace kel {

namespace {
// Takes effect when the height asked for leaves room for fewer rows, as when a program gives the
// combo box only its field's height.
constexpr int kMinDroppedRows = 4;
}

// Works in screen coordinates, as the pop-up list needs. It also serves CB_GETDROPPEDCONTROLRECT,
// so it must work while the list is closed.
RECT ComboBoxControl::DroppedRect() const {
  RECT window{};
  ::GetWindowRect(m_hWnd, &window);
  ListBoxControl* list = ListState();
  if (!list) return window;
  const int itemHeight = list->ItemHeight();
  const int border = 2;
  // The height given beyond the field, but never so little that the list is
  // useless: a few rows at least, and no more rows than items.
  const int fit = std::max(0, m_requestedHeight - FieldWindowHeight() - border) / itemHeight;
  // With a fit of 10, 30 items show 10 rows and 3 items show 3. An empty list still gets one row.
  const int rows = std::max(1, std::min(list->Count(), std::max(fit, kMinDroppedRows)));
  const int height = rows * itemHeight + border;
  const int width = std::max<int>(m_droppedWidth, window.right - window.left);
  RECT desktop{};
  ::GetWindowRect(::GetDesktopWindow(), &desktop);
  int top = window.bottom;
  // Goes above only when the list overruns the bottom and fits above. With a desktop 1080 high, a
  // window from 1000 to 1024 and a list 162 high, the top becomes 838. If neither side has room it
  // stays below.
  if (top + height > desktop.bottom && window.top - height >= desktop.top) top = window.top - height;
  return RECT{window.left, top, window.left + width, top + height};
}

void ComboBoxControl::DropDown() {
  ListBoxControl* list = ListState();
  if (m_dropped || !list || Type() == CBS_SIMPLE || !IsEnabled()) return;
  // Sent before DroppedRect counts the items, so the parent can fill the list in its handler and
  // the height will fit.
  NotifyParent(CBN_DROPDOWN);
  // That handler may have destroyed the combo box or dropped the list itself.
  if (!::IsWindow(m_hWnd) || m_dropped) return;
  const RECT rc = DroppedRect();
  ::SetWindowPos(m_list, HWND_TOP, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
  m_dropped = true;
  // The list also takes the mouse capture, so it receives clicks made outside it while it is open.
  list->SetDropped(true);
  ::SetCapture(m_list);
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void ComboBoxControl::FollowField() {
  if (!m_dropped) return;
  const RECT rc = DroppedRect();
  ::SetWindowPos(m_list, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void ComboBoxControl::CloseUp(bool accept) {
  if (!m_dropped) return;
  // Cleared first, because releasing the capture and notifying the parent can lead back here; the
  // nested call then returns at once.
  m_dropped = false;
  if (ListBoxControl* list = ListState()) list->SetDropped(false);
  // Another window may have taken the capture since, and it must keep it.
  if (::GetCapture() == m_list) ::ReleaseCapture();
  ::ShowWindow(m_list, SW_HIDE);
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
  // accept only chooses the notification. Callers change the selection before they call, and
  // CBN_CLOSEUP comes last, when the list is already hidden.
  NotifyParent(accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  NotifyParent(CBN_CLOSEUP);
}

void ComboBoxControl::OnListChoose(int index) {
  ListBoxControl* list = ListState();
  if (!list) return;
  // Choosing the item already selected sends no CBN_SELCHANGE, but the field is still rewritten,
  // since other text may have been typed into it.
  if (index != list->CurSel())
    Select(index, true);
  else
    UpdateField();
  CloseUp(true);
}

void ComboBoxControl::OnListCancel() { CloseUp(false); }

bool ComboBoxControl::IsOwnerButton(POINT screen) const {
  POINT p = screen;
  ::ScreenToClient(m_hWnd, &p);
  // For CBS_DROPDOWNLIST the whole field works as the button, in agreement with OnLButtonDown.
  RECT rc = Type() == CBS_DROPDOWNLIST ? RECT{0, 0, ClientRect().right, FieldHeight()} : ButtonRect();
  return ::PtInRect(&rc, p) != FALSE;
}

void ComboBoxControl::OnLButtonDown(POINT point) {
  const DWORD type = Type();
  if (type == CBS_SIMPLE) {
    if (m_edit) ::SetFocus(m_edit);
    return;
  }
  RECT hit = type == CBS_DROPDOWNLIST ? RECT{0, 0, ClientRect().right, FieldHeight()} : ButtonRect();
  if (!::PtInRect(&hit, point)) return;
  const HWND focusTarget = m_edit ? m_edit : m_hWnd;
  // Moving the focus sends CBN_SETFOCUS to the parent, whose handler may destroy the combo box;
  // hence the check that follows.
  if (::GetFocus() != focusTarget) ::SetFocus(focusTarget);
  if (!::IsWindow(m_hWnd)) return;
  if (m_dropped)
    CloseUp(true);
  else
    DropDown();
}

// The keys of the field (or of the combo box itself for CBS_DROPDOWNLIST).
bool ComboBoxControl::OnFieldKey(UINT key, bool alt) {
  ListBoxControl* list = ListState();
  if (!list) return false;
  const bool canDrop = Type() != CBS_SIMPLE;
  // F4 counts only without Alt, which leaves Alt+F4 to close the window. The result tells the
  // caller whether the key was used up.
  if ((key == VK_F4 && !alt) || (alt && (key == VK_DOWN || key == VK_UP))) {
    if (!canDrop) return false;
    if (m_dropped)
      CloseUp(true);
    else
      DropDown();
    return true;
  }
  const int count = list->Count();
  const int cur = list->CurSel();
  switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
      // In the extended interface a plain Down opens a closed list instead of moving the
      // selection.
      if (key == VK_DOWN && m_extendedUI && canDrop && !m_dropped) {
        DropDown();
        return true;
      }
      if (count == 0) return true;
      // A page is one row less than is visible, so one row stays in view: 10 visible rows move by
      // 9.
      const int step = (key == VK_PRIOR || key == VK_NEXT) ? std::max(1, list->VisibleRows() - 1) : 1;
      // In an open list movement starts at the hot row, if there is one, rather than at the
      // selection.
      const int from = m_dropped && list->Hot() >= 0 ? list->Hot() : cur;
      // With nothing to start from, any of these keys goes to the first item. Otherwise the target
      // is held within the list: from 5 by 9 in a list of 10 stops at 9.
      const int next =
          from < 0 ? 0 : std::clamp(from + ((key == VK_UP || key == VK_PRIOR) ? -step : step), 0, count - 1);
      // Landing on the selected item, as at either end of the list, only clears the hot row and
      // sends no notification.
      if (next != cur)
        Select(next, true);
      else
        list->SetHot(-1);
      return true;
    }
    case VK_HOME:
    case VK_END:
      // With an edit field these keys belong to its caret.
      if (m_edit || count == 0) return false;
      if (const int next = key == VK_HOME ? 0 : count - 1; next != cur) Select(next, true);
      return true;
    case VK_RETURN:
      if (!m_dropped) return false;
      // The hot row, set for instance by typing in the field, becomes the selection before the
      // list closes.
      if (list->Hot() >= 0 && list->Hot() != cur) Select(list->Hot(), true);
      CloseUp(true);
      return true;
    case VK_ESCAPE:
      if (!m_dropped) return false;
      // Selections already made with the arrow keys are kept; only the hot row is given up.
      CloseUp(false);
      return true;
    default:
      return false;
  }
}

void ComboBoxControl::OnKeyDown(UINT key) {
  // With an edit field the keys come through the OnFieldKey callback instead.
  if (!m_edit) OnFieldKey(key, IsKeyDown(VK_MENU));
}

// A drop-down list selects by the letters typed, as a list box does.
void ComboBoxControl::OnChar(UINT ch) {
  if (m_edit || ch < 32 || ch > 0xFF) return;
  ListBoxControl* list = ListState();
  if (!list) return;
  const char c = static_cast<char>(ch);
  // The search begins after the current item, so typing the same letter again moves on to the next
  // match.
  const int found = list->FindPrefix(list->CurSel(), std::string_view(&c, 1));
  if (found != LB_ERR && found != list->CurSel()) Select(found, true);
}

// Focus given to a combo box with an edit field goes on to the field.
void ComboBoxControl::OnSetFocus() {
  // CBN_SETFOCUS is not sent here; it follows from OnFieldFocus when the edit gains the focus.
  if (m_edit) {
    ::SetFocus(m_edit);
    return;
  }
  FocusEntered();
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void ComboBoxControl::OnKillFocus(HWND next) {
  if (m_edit) return;  // the field reports for itself
  FocusLeft(next);
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void ComboBoxControl::OnFieldFocus(bool gained, HWND other) {
  if (gained) {
    ::SendMessage(m_edit, EM_SETSEL, 0, -1);
    FocusEntered();
  } else {
    FocusLeft(other);
  }
}

void ComboBoxControl::FocusEntered() {
  // Sends CBN_SETFOCUS once per stay, however often the focus moves between the combo box's own
  // windows.
  if (m_hasFocus) return;
  m_hasFocus = true;
  NotifyParent(CBN_SETFOCUS);
}

void ComboBoxControl::FocusLeft(HWND next) {
  // Focus going to the combo box, its field or its list has not left. A null window, as when
  // another program takes over, has.
  if (next && (next == m_hWnd || next == m_edit || next == m_list)) return;
  // Closing first lets CBN_CLOSEUP reach the parent before CBN_KILLFOCUS.
  CloseUp(false);
  if (!m_hasFocus) return;
  m_hasFocus = false;
  NotifyParent(CBN_KILLFOCUS);
}

void ComboBoxControl::PaintButton(HDC dc) const {
  RECT rc = ButtonRect();
  ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
  if (m_dropped) {
    ::FrameRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    RECT edge = rc;
    ::DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
  }
  // A 7 by 4 arrow pointing down, moved by a pixel while pressed.
  const int shift = m_dropped ? 1 : 0;
  const int cx = (rc.left + rc.right) / 2 + shift;
  const int cy = (rc.top + rc.bottom) / 2 - 2 + shift;
  const COLORREF colour = ::GetSysColor(IsEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  // Each row loses a pixel at both ends, giving widths of 7, 5, 3 and 1.
  for (int row = 0; row < 4; ++row)
    for (int x = cx - 3 + row; x <= cx + 3 - row; ++x) ::SetPixelV(dc, x, cy + row, colour);
}

void ComboBoxControl::PaintListField(HDC dc, const RECT& rc) {
  ListBoxControl* list = ListState();
  const int sel = list ? list->CurSel() : -1;
  RECT box = rc;
  ::InflateRect(&box, -1, -1);
  // While the list is open the highlight is left to it, and the field is drawn plain.
  const bool focused = HasFocus() && !m_dropped;
  if (focused) {
    ::FillRect(dc, &box, ::GetSysColorBrush(COLOR_HIGHLIGHT));
    ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    ::SetBkMode(dc, TRANSPARENT);
  }
  if (sel >= 0) {
    RECT text = box;
    text.left += 2;
    // DT_NOPREFIX shows an ampersand in an item as it is, instead of underlining the next letter.
    DrawCaption(dc, list->ItemText(sel), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, IsEnabled());
  }
  if (focused) ::DrawFocusRect(dc, &box);
}

}  // namespace kel
