/*
 * Runs a button window that acts as a push button, check box, radio button or group box according
 * to its style. WindowProc hands messages to the handlers, which keep the press state in
 * m_tracking for the mouse, m_spaceDown for the space bar and m_pushed for the look. A completed
 * press of either kind ends in Clicked, which updates the check of the automatic types and then
 * notifies the parent. Losing the focus or the mouse capture drops a mouse press without a click.
 */
#include <platform/Accessibility.h>
#include "controls/ButtonControl.h"

#include <platform/Gdi.h>
#include <platform/Keys.h>

namespace kel {

bool ButtonControl::IsPushButton() const {
  const DWORD type = Type();
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}
// Takes in both the automatic types, whose check Clicked changes, and the plain ones, whose check
// changes only through BM_SETCHECK.
bool ButtonControl::IsCheckBox() const {
  const DWORD type = Type();
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}
bool ButtonControl::IsRadioButton() const {
  const DWORD type = Type();
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}
bool ButtonControl::IsGroupBox() const { return Type() == BS_GROUPBOX; }

LRESULT ButtonControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Decoded for every message, but meaningful only for the mouse messages that use it.
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_NCCREATE:
      // A group box lies over the controls it frames and shows them through
      // itself.
      if (IsGroupBox())
        ::SetWindowLongPtr(m_hWnd, GWL_EXSTYLE, ::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
      break;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_NCHITTEST:
      // A group box frames other controls and takes no clicks of its own.
      if (IsGroupBox()) return HTTRANSPARENT;
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnLButtonDown(point);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(point);
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(point);
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<UINT>(wParam));
      return 0;
    case WM_KEYUP:
      OnKeyUp(static_cast<UINT>(wParam));
      return 0;
    case WM_SETFOCUS:
      OnSetFocus();
      return 0;
    case WM_KILLFOCUS:
      OnKillFocus();
      return 0;
    case WM_CAPTURECHANGED:
      OnCaptureChanged();
      return 0;
    case WM_GETDLGCODE:
      return OnGetDlgCode();
    case WM_SETTEXT: {
      // The default handling stores the new text first; the repaint then erases the background so
      // that nothing of a longer old text remains.
      const LRESULT result = Default(message, wParam, lParam);
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
      return result;
    }
    case BM_GETCHECK:
      return IsCheckBox() || IsRadioButton() ? m_check : BST_UNCHECKED;
    case BM_SETCHECK:
      OnSetCheck(static_cast<UINT>(wParam));
      return 0;
    case BM_GETSTATE:
      // The check value takes the low two bits and the flags lie above it: checked (1), pushed (4)
      // and focused (8) together give 13.
      return (IsCheckBox() || IsRadioButton() ? m_check : 0) | (m_pushed ? BST_PUSHED : 0) |
             (HasFocus() ? BST_FOCUS : 0);
    case BM_SETSTATE:
      // Changes the look only; no click follows and the parent is not notified.
      SetPushed(wParam != 0);
      return 0;
    case BM_SETSTYLE:
      OnSetStyle(static_cast<DWORD>(wParam), LOWORD(lParam) != 0);
      return 0;
    case BM_CLICK:
      OnClick();
      return 0;
    default:
      break;
  }
  return Control::WindowProc(message, wParam, lParam);
}

bool ButtonControl::Contains(POINT point) const {
  const RECT rc = ClientRect();
  // The right and bottom edges are outside: in a client area 80 wide, x = 79 is in and x = 80 is
  // out.
  return point.x >= rc.left && point.x < rc.right && point.y >= rc.top && point.y < rc.bottom;
}

void ButtonControl::SetPushed(bool pushed) {
  // OnMouseMove calls this for each move of a drag, so an unchanged state must not cause a
  // repaint.
  if (m_pushed == pushed) return;
  m_pushed = pushed;
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// A double-click message comes here too, so the second press of a fast pair counts as a click of
// its own. The capture keeps moves and the release coming once the pointer has left the window.
void ButtonControl::OnLButtonDown(POINT) {
  if (IsGroupBox()) return;
  if (!HasFocus()) ::SetFocus(m_hWnd);
  ::SetCapture(m_hWnd);
  m_tracking = true;
  SetPushed(true);
}

void ButtonControl::OnMouseMove(POINT point) {
  // During a press, dragging out of the button raises it and dragging back in pushes it down
  // again.
  if (m_tracking) SetPushed(Contains(point));
}

void ButtonControl::OnLButtonUp(POINT point) {
  if (!m_tracking) return;
  const bool inside = Contains(point);
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; OnCaptureChanged then
  // finds nothing to cancel. Clicked comes last, so the press state is settled when the parent's
  // handler runs.
  m_tracking = false;
  SetPushed(false);
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (inside) Clicked();
}

void ButtonControl::OnCaptureChanged() {
  if (!m_tracking) return;
  m_tracking = false;
  SetPushed(false);
}

void ButtonControl::OnKeyDown(UINT key) {
  // The space bar is ignored during a mouse press, so one action cannot click twice. Key repeat
  // does no harm, since SetPushed ignores an unchanged state.
  if (key == VK_SPACE && !IsGroupBox() && !m_tracking) {
    m_spaceDown = true;
    SetPushed(true);
  }
}

void ButtonControl::OnKeyUp(UINT key) {
  // A release counts only if the press was seen here. Space pressed in another window, or before
  // the focus was lost, gives no click.
  if (key != VK_SPACE || !m_spaceDown) return;
  m_spaceDown = false;
  SetPushed(false);
  Clicked();
}

void ButtonControl::OnSetFocus() {
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
  if (Style() & BS_NOTIFY) NotifyParent(BN_SETFOCUS);
}

void ButtonControl::OnKillFocus() {
  m_spaceDown = false;
  // With m_tracking still set, the resulting WM_CAPTURECHANGED already cancels the press. The
  // assignments below also cover a press by space bar or BM_SETSTATE.
  if (m_tracking && ::GetCapture() == m_hWnd) ::ReleaseCapture();
  m_tracking = false;
  m_pushed = false;
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
  if (Style() & BS_NOTIFY) NotifyParent(BN_KILLFOCUS);
}

void ButtonControl::OnSetCheck(UINT state) {
  if (!IsCheckBox() && !IsRadioButton()) return;
  // Values above BST_INDETERMINATE (2) are taken as checked, so m_check stays within 0 to 2 and
  // the modulo step in Clicked holds.
  const UINT check = state > BST_INDETERMINATE ? BST_CHECKED : state;
  // Returning here keeps an unchanged check from causing a repaint or an accessibility event.
  if (check == m_check) return;
  m_check = check;
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
  ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

void ButtonControl::OnSetStyle(DWORD style, bool redraw) {
  // Only the low 16 bits, which hold the button styles, are replaced; the window styles above them
  // stay. Old 0x50010002 with new style 3 gives 0x50010003.
  const DWORD old = Style();
  ::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>((old & ~0xFFFFu) | (style & 0xFFFFu)));
  if (redraw) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// The dialog manager uses these codes to move the default button and to handle arrow keys among
// radio buttons.
UINT ButtonControl::OnGetDlgCode() const {
  switch (Type()) {
    case BS_DEFPUSHBUTTON:
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
      return DLGC_STATIC;
    default:
      return DLGC_BUTTON;
  }
}

// As a user's click: the press and the release arrive as mouse messages, so
// that a subclass watching them sees a click too.
void ButtonControl::OnClick() {
  // Sent messages bypass the system's blocking of input to disabled windows, so the test is made
  // here. The zero lParam below means point (0, 0), which lies inside any client area that is not
  // empty, so the release counts as a click.
  if (IsGroupBox() || !IsEnabled()) return;
  ::SendMessage(m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  ::SendMessage(m_hWnd, WM_LBUTTONUP, 0, 0);
}

// The check changes before BN_CLICKED goes out, so a parent that asks for it in its handler gets
// the new value.
void ButtonControl::Clicked() {
  switch (Type()) {
    case BS_AUTOCHECKBOX:
      // An indeterminate check also goes to unchecked here.
      OnSetCheck(m_check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED);
      break;
    case BS_AUTO3STATE:
      // Cycles through unchecked, checked and indeterminate: 0, 1, 2, then 0 again.
      OnSetCheck((m_check + 1) % 3);
      break;
    case BS_AUTORADIOBUTTON:
      OnSetCheck(BST_CHECKED);
      // Runs even when this button was already checked and OnSetCheck returned early.
      UncheckGroupSiblings();
      break;
    default:
      break;
  }
  NotifyParent(BN_CLICKED);
}

// A group runs from a sibling with WS_GROUP up to the next one that has it. With A (WS_GROUP), B,
// C and D (WS_GROUP), a click on C walks back to A, then forward over A and B, skips C and stops
// at D.
void ButtonControl::UncheckGroupSiblings() {
  HWND first = m_hWnd;
  while (!(::GetWindowLongPtr(first, GWL_STYLE) & WS_GROUP)) {
    const HWND prev = ::GetWindow(first, GW_HWNDPREV);
    // Without any WS_GROUP before this button, the group starts at the first sibling.
    if (!prev) break;
    first = prev;
  }
  for (HWND sibling = first; sibling; sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
    // The first window is exempt because it normally carries WS_GROUP itself and would end the
    // loop at once.
    if (sibling != first && (::GetWindowLongPtr(sibling, GWL_STYLE) & WS_GROUP)) break;
    if (sibling == m_hWnd) continue;
    auto* other = FindAs<ButtonControl>(sibling);
    // Other controls in the group are passed over, as are radio buttons that are not automatic.
    if (other && other->Type() == BS_AUTORADIOBUTTON) ::SendMessage(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

void ButtonControl::OnPaint() {
  PaintScope paint(m_hWnd, DrawingFont());
  HDC dc = paint.Dc();
  if (!dc) return;
  const RECT rc = ClientRect();
  // Types that are none of the three tested kinds are drawn as push buttons.
  if (IsGroupBox())
    PaintGroupBox(dc, rc);
  else if (IsCheckBox() || IsRadioButton())
    PaintCheckOrRadio(dc, rc);
  else
    PaintPushButton(dc, rc);
}

}  // namespace kel
