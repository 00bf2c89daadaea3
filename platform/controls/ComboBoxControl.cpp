// The COMBOBOX class: WindowProc maps the messages to handlers; then
// creation of the field (an EDIT, or none for a drop-down list) and the
// list (a COMBOLBOX child, or popup while dropped), the layout of field,
// button and list, the field's text and the list's selection, and painting.
// Dropping and closing the list, keys, focus and the button's look are in
// ComboDropDown.cpp.
#include <platform/Accessibility.h>
#include "controls/ComboBoxControl.h"

#include "controls/ControlPaint.h"

#include <platform/Controls.h>
#include <platform/Gdi.h>
#include <platform/Rect.h>

#include <algorithm>
#include <cstring>

namespace kel {

namespace {
constexpr int kListId = 1000;
}

LRESULT ComboBoxControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Several requests use -1 as an index. Going through the signed INT_PTR keeps it -1 on 64-bit
  // builds too.
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (message) {
    // Success still goes on to the base class for the default handling; FALSE would end the
    // window's creation.
    case WM_NCCREATE:
      if (!OnNcCreate()) return FALSE;
      break;
    // A result of -1 makes the system destroy the window, and the creating call returns null.
    case WM_CREATE:
      return OnCreate(reinterpret_cast<const CREATESTRUCT*>(lParam)) ? 0 : -1;
    case WM_DESTROY:
      OnDestroy();
      break;
    // OnSize may change the window's height, so a dropped list is placed only after it.
    case WM_SIZE:
      OnSize();
      FollowField();
      return 0;
    case WM_MOVE:
      FollowField();
      return 0;
    // A pop-up list is not hidden along with the combo box, so it is closed here, as a cancel.
    case WM_SHOWWINDOW:
      if (!wParam) CloseUp(false);
      break;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_COMMAND:
      OnCommand(HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
      // The field and the list ask the combo box, which asks its parent.
      if (const HWND parent = NotifyTarget()) return ::SendMessage(parent, message, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnLButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<UINT>(wParam));
      return 0;
    // Alt with an arrow arrives as a system key. Every other system key goes on to the default
    // handling, which keeps menus and Alt+F4 working.
    case WM_SYSKEYDOWN:
      if ((wParam == VK_DOWN || wParam == VK_UP) && OnFieldKey(static_cast<UINT>(wParam), true)) return 0;
      break;
    case WM_CHAR:
      OnChar(static_cast<UINT>(wParam));
      return 0;
    case WM_SETFOCUS:
      OnSetFocus();
      return 0;
    case WM_KILLFOCUS:
      OnKillFocus(reinterpret_cast<HWND>(wParam));
      return 0;
    // While dropped the combo box claims all keys, so that a dialog does not take Enter and
    // Escape, which then belong to the list.
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (m_dropped ? DLGC_WANTALLKEYS : 0);
    // The children are separate windows and must be enabled or disabled with the combo box.
    // Disabling also cancels an open list.
    case WM_ENABLE:
      if (m_edit) ::EnableWindow(m_edit, wParam != 0);
      if (m_list) ::EnableWindow(m_list, wParam != 0);
      if (!wParam) CloseUp(false);
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
      return 0;
    case WM_SETTEXT:
      return OnSetText(reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT:
      return OnGetText(static_cast<std::size_t>(wParam), reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH:
      return OnGetTextLength();
    case CB_ADDSTRING:
      return ForwardToList(LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING:
      return ForwardToList(LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING:
      return ForwardToList(LB_DELETESTRING, wParam, lParam);
    case CB_RESETCONTENT:
      OnResetContent();
      return CB_OKAY;
    case CB_GETCOUNT:
      return ForwardToList(LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL:
      return ForwardToList(LB_GETCURSEL, 0, 0);
    case CB_SETCURSEL:
      return OnSetCurSel(index);
    case CB_GETLBTEXT:
      return ForwardToList(LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
      return ForwardToList(LB_GETTEXTLEN, wParam, lParam);
    case CB_FINDSTRING:
      return ForwardToList(LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
      return ForwardToList(LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING:
      return OnSelectString(index, reinterpret_cast<const char*>(lParam));
    case CB_GETITEMDATA:
      return ForwardToList(LB_GETITEMDATA, wParam, lParam);
    case CB_SETITEMDATA:
      return ForwardToList(LB_SETITEMDATA, wParam, lParam);
    case CB_GETTOPINDEX:
      return ForwardToList(LB_GETTOPINDEX, 0, 0);
    case CB_SETTOPINDEX:
      return ForwardToList(LB_SETTOPINDEX, wParam, 0);
    case CB_GETHORIZONTALEXTENT:
      return ForwardToList(LB_GETHORIZONTALEXTENT, 0, 0);
    case CB_SETHORIZONTALEXTENT:
      return ForwardToList(LB_SETHORIZONTALEXTENT, wParam, 0);
    // Closing by request counts as acceptance and sends CBN_SELENDOK. The answer is TRUE even when
    // nothing changed.
    case CB_SHOWDROPDOWN:
      if (wParam)
        DropDown();
      else
        CloseUp(true);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return m_dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
      if (!lParam) return CB_ERR;
      *reinterpret_cast<RECT*>(lParam) = DroppedRect();
      return CB_OKAY;
    // Index -1 asks for the selection field; any other index gets the one height shared by the
    // list's items.
    case CB_GETITEMHEIGHT:
      return index == -1 ? FieldHeight() : ForwardToList(LB_GETITEMHEIGHT, 0, 0);
    case CB_SETITEMHEIGHT:
      // Heights from 1 to 255 are accepted. The limit is checked before the field case, so a bad
      // height fails for index -1 too.
      if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return CB_ERR;
      if (index == -1) return CB_OKAY;  // the field follows its font
      // Remembered because OnSetFont has to set it again after a font change.
      m_itemHeight = LOWORD(lParam);
      return ForwardToList(LB_SETITEMHEIGHT, 0, lParam);
    case CB_SETEXTENDEDUI:
      m_extendedUI = wParam != 0;
      return CB_OKAY;
    case CB_GETEXTENDEDUI:
      return m_extendedUI ? TRUE : FALSE;
    // The list is never narrower than the combo box, so the larger of the two widths is reported,
    // as DroppedRect uses it.
    case CB_GETDROPPEDWIDTH: {
      RECT rc{};
      ::GetWindowRect(m_hWnd, &rc);
      return std::max<LRESULT>(m_droppedWidth, rc.right - rc.left);
    }
    // Only stored here; DroppedRect reads it the next time the list is dropped or moved.
    case CB_SETDROPPEDWIDTH:
      m_droppedWidth = index;
      return m_droppedWidth;
    case CB_LIMITTEXT:
      return m_edit ? (::SendMessage(m_edit, EM_LIMITTEXT, wParam, 0), TRUE) : CB_ERR;
    case CB_GETEDITSEL:
      return m_edit ? ::SendMessage(m_edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    // Both ends are packed in lParam as 16-bit values. The SHORT casts restore the sign: a low
    // word of 0 and a high word of 0xFFFF become 0 and -1, which selects all the text.
    case CB_SETEDITSEL:
      if (!m_edit) return CB_ERR;
      ::SendMessage(m_edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lParam))),
                    static_cast<SHORT>(HIWORD(lParam)));
      return TRUE;
    default:
      break;
  }
  return Control::WindowProc(message, wParam, lParam);
}

// The scroll bars belong to the list, never to the combo box's own window.
bool ComboBoxControl::OnNcCreate() {
  const DWORD style = Style();
  // Must be noted before the style bits are cleared, since OnCreate could no longer read the wish
  // for a scroll bar from the style.
  m_listScrollBar = (style & WS_VSCROLL) != 0;
  ::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style & ~(WS_VSCROLL | WS_HSCROLL)));
  return true;
}

// Creates the list first, then the field, both with zero size, and lets Layout place them. A false
// result makes WM_CREATE fail.
bool ComboBoxControl::OnCreate(const CREATESTRUCT* cs) {
  ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
  const DWORD style = Style();
  const DWORD type = Type();
  // The full height asked for, field plus list, kept before OnSize cuts a drop-down window to its
  // field.
  m_requestedHeight = cs ? cs->cy : 0;
  // LBS_NOTIFY makes the list report the selection changes that OnCommand handles.
  // LBS_NOINTEGRALHEIGHT keeps the list at exactly the height it is given.
  const DWORD listStyle = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | (style & CBS_SORT ? LBS_SORT : 0) |
                          (m_listScrollBar || type != CBS_SIMPLE ? WS_VSCROLL : 0) | WS_BORDER;
  // The simple list is a visible child. A dropping list is a pop-up, because a child would be
  // clipped to the combo box, and it stays hidden until DropDown.
  if (type == CBS_SIMPLE)
    m_list = ::CreateWindowEx(0, WC_COMBOLBOX, "", WS_CHILD | WS_VISIBLE | listStyle, 0, 0, 0, 0, m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
  else
    m_list = ::CreateWindowEx(WS_EX_TOOLWINDOW, WC_COMBOLBOX, "", WS_POPUP | listStyle, 0, 0, 0, 0, m_hWnd, nullptr,
                              nullptr, nullptr);
  // A null result also covers a list window that could not be created.
  ListBoxControl* list = ListState();
  if (!list) return false;
  // Only a dropping list gets this object for callbacks such as OnListChoose; a simple list
  // reports through WM_COMMAND.
  list->AttachToCombo(m_hWnd, type != CBS_SIMPLE ? this : nullptr);

  if (type != CBS_DROPDOWNLIST) {
    const DWORD editStyle = WS_CHILD | WS_VISIBLE | (style & CBS_AUTOHSCROLL ? ES_AUTOHSCROLL : 0) |
                            (style & CBS_UPPERCASE ? ES_UPPERCASE : 0) | (style & CBS_LOWERCASE ? ES_LOWERCASE : 0);
    m_edit = ::CreateWindowEx(0, WC_EDIT, "", editStyle, 0, 0, 0, 0, m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_COMBOEDIT)), nullptr, nullptr);
    auto* edit = FindAs<EditControl>(m_edit);
    if (!edit) return false;
    // From here the field hands its keys and focus changes to OnFieldKey and OnFieldFocus.
    edit->SetOwner(this);
  }
  Layout();
  return true;
}

// WM_DESTROY reaches the combo box before its children are gone. The field and list still hold
// pointers to this object, so both are detached first to stop later callbacks. Closing comes
// before that, while the list still exists.
void ComboBoxControl::OnDestroy() {
  CloseUp(false);
  if (auto* edit = FindAs<EditControl>(m_edit)) edit->SetOwner(nullptr);
  if (ListBoxControl* list = ListState()) list->DetachFromCombo();
  // The pop-up list is no child of ours: it goes with us explicitly.
  if (m_list && Type() != CBS_SIMPLE) ::DestroyWindow(m_list);
  m_list = m_edit = nullptr;
}

ListBoxControl* ComboBoxControl::ListState() const { return FindAs<ListBoxControl>(m_list); }

// LB_ERR and CB_ERR have the same value, -1, so the list's answers are returned unchanged.
LRESULT ComboBoxControl::ForwardToList(UINT message, WPARAM wParam, LPARAM lParam) const {
  return m_list ? ::SendMessage(m_list, message, wParam, lParam) : CB_ERR;
}

// With WS_BORDER the border lies outside the client area and no sunken edge is drawn; otherwise
// the edge takes two pixels of the client on each side.
int ComboBoxControl::Edge() const { return (Style() & WS_BORDER) ? 0 : 2; }

// A font 16 high with an edge of 2 makes a field of 16 + 4 + 6 = 26.
int ComboBoxControl::FieldHeight() const { return FontHeight() + 2 * Edge() + 6; }

int ComboBoxControl::FieldWindowHeight() const {
  RECT window{}, client{};
  ::GetWindowRect(m_hWnd, &window);
  ::GetClientRect(m_hWnd, &client);
  // Adds what the window has beyond its client area. With a one-pixel border and a font 16 high,
  // that is 22 + 2 = 24.
  return FieldHeight() + (window.bottom - window.top) - client.bottom;
}

RECT ComboBoxControl::ButtonRect() const {
  // The empty rectangle contains no point, so hit tests fail for a simple combo box.
  if (Type() == CBS_SIMPLE) return RECT{0, 0, 0, 0};
  const RECT client = ClientRect();
  const int edge = Edge();
  const int width = ::GetSystemMetrics(SM_CXVSCROLL);
  return RECT{client.right - edge - width, edge, client.right - edge, FieldHeight() - edge};
}

// A drop-down combo box is as high as its field; the rest of the height it
// was given is the dropped list's.
void ComboBoxControl::OnSize() {
  // SetWindowPos below sends WM_SIZE before it returns. The nested call stops here and the outer
  // one does the layout once.
  if (m_inSize) return;
  if (Type() != CBS_SIMPLE) {
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    const int height = window.bottom - window.top;
    const int field = FieldWindowHeight();
    // A height other than the field's is a new request. Set to 200 with a field of 24, the window
    // stores 200 and shrinks to 24; a later resize that keeps 24 changes only the width and leaves
    // the 200 alone.
    if (height != field) {
      m_requestedHeight = height;
      m_inSize = true;
      ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left, field,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      m_inSize = false;
    }
  }
  Layout();
}

// Places the field one pixel inside the edge and, for CBS_SIMPLE, the list in the rest of the
// client area. Sizes are held at zero or more for windows too small to hold them. A dropping list
// is left to DroppedRect.
void ComboBoxControl::Layout() {
  const RECT client = ClientRect();
  const int edge = Edge();
  const int field = FieldHeight();
  if (m_edit) {
    const RECT button = ButtonRect();
    const int right = Type() == CBS_SIMPLE ? client.right - edge - 1 : button.left - 1;
    ::MoveWindow(m_edit, edge + 1, edge + 1, std::max(0, right - edge - 1), std::max(0, field - 2 * edge - 2), TRUE);
  }
  if (m_list && Type() == CBS_SIMPLE)
    ::MoveWindow(m_list, 0, field, client.right, std::max(0, static_cast<int>(client.bottom) - field), TRUE);
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void ComboBoxControl::OnSetFont(HFONT font, bool redraw) {
  // The base class goes first and OnSize last, because the field's height is measured from the
  // font.
  Control::OnSetFont(font, redraw);
  if (m_edit) ::SendMessage(m_edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
  if (m_list) ::SendMessage(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
  // Sent after WM_SETFONT, so that a height set by the program outlasts the font's own.
  if (m_itemHeight > 0) ::SendMessage(m_list, LB_SETITEMHEIGHT, 0, m_itemHeight);
  OnSize();
}

void ComboBoxControl::OnCommand(WORD code, HWND child) {
  if (child == m_edit) {
    // UpdateField and OnSetText change the text themselves; the parent hears only of edits that
    // did not come from them.
    if (m_settingField) return;
    if (code == EN_UPDATE) NotifyParent(CBN_EDITUPDATE);
    if (code == EN_CHANGE) {
      NotifyParent(CBN_EDITCHANGE);
      // While dropped, the list shows the first item that starts with the text.
      if (ListBoxControl* list = ListState(); list && m_dropped) {
        // Starting at -1 searches from the first item. Only the hot row moves, not the selection;
        // Enter takes it later in OnFieldKey. With no match the hot row becomes -1, none.
        const int match = list->FindPrefix(-1, WindowText(m_edit));
        list->SetHot(match);
        list->EnsureVisible(match);
      }
    }
  } else if (child == m_list && Type() == CBS_SIMPLE) {
    // The field is updated before the parent is told, so a handler that reads the text gets the
    // new item.
    if (code == LBN_SELCHANGE) {
      UpdateField();
      NotifyParent(CBN_SELCHANGE);
    } else if (code == LBN_DBLCLK) {
      NotifyParent(CBN_DBLCLK);
    }
  }
}

// The common path for selections by key, list and program. An index of -1 clears both the
// selection and the field.
void ComboBoxControl::Select(int index, bool notify) {
  ListBoxControl* list = ListState();
  if (!list) return;
  list->SetCurSel(index);
  UpdateField();
  if (notify) NotifyParent(CBN_SELCHANGE);
}

void ComboBoxControl::UpdateField() {
  ListBoxControl* list = ListState();
  if (!list) return;
  const int sel = list->CurSel();
  if (m_edit) {
    // The flag spans the call because the edit sends its EN_ notifications before SetWindowText
    // returns.
    m_settingField = true;
    ::SetWindowText(m_edit, sel >= 0 ? list->ItemText(sel).c_str() : "");
    m_settingField = false;
    // New text in a focused field is selected whole, so that typing replaces it.
    if (::GetFocus() == m_edit) ::SendMessage(m_edit, EM_SETSEL, 0, -1);
  }
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
  ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

LRESULT ComboBoxControl::OnSetCurSel(int index) {
  ListBoxControl* list = ListState();
  if (!list) return CB_ERR;
  // An index out of range, -1 included, clears the selection and returns CB_ERR: with 3 items, 2
  // selects the last and 3 clears. The parent is not notified of its own request.
  const bool valid = index >= 0 && index < list->Count();
  Select(valid ? index : -1, false);
  return valid ? index : CB_ERR;
}

LRESULT ComboBoxControl::OnSelectString(int after, const char* text) {
  ListBoxControl* list = ListState();
  if (!list) return CB_ERR;
  const int found = list->FindPrefix(after, text ? text : "");
  // A failed search leaves the selection and the field as they were.
  if (found != LB_ERR) Select(found, false);
  return found;
}

void ComboBoxControl::OnResetContent() {
  ForwardToList(LB_RESETCONTENT, 0, 0);
  // With the items gone there is no selection, so this empties the field too.
  UpdateField();
}

LRESULT ComboBoxControl::OnSetText(const char* text) {
  // Sets the field's text without CBN_EDITCHANGE. The list's selection is not touched and may then
  // differ from the text.
  if (m_edit) {
    m_settingField = true;
    const LRESULT result = ::SendMessage(m_edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    m_settingField = false;
    return result;
  }
  // A drop-down list shows items only: the text must name one.
  ListBoxControl* list = ListState();
  const int found = list ? list->FindExact(-1, text ? text : "") : LB_ERR;
  if (found == LB_ERR) return CB_ERR;
  Select(found, false);
  return TRUE;
}

LRESULT ComboBoxControl::OnGetText(std::size_t size, char* buffer) const {
  if (m_edit) return ::SendMessage(m_edit, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer));
  // A size of zero must be refused here, or size - 1 below would wrap to a huge count.
  if (!buffer || size == 0) return 0;
  ListBoxControl* list = ListState();
  const std::string text = list && list->CurSel() >= 0 ? list->ItemText(list->CurSel()) : std::string();
  // Cuts the text to leave room for the terminator: with size 4, "Hello" is returned as "Hel" and
  // the result is 3.
  const std::size_t n = std::min(size - 1, text.size());
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT ComboBoxControl::OnGetTextLength() const {
  if (m_edit) return ::SendMessage(m_edit, WM_GETTEXTLENGTH, 0, 0);
  ListBoxControl* list = ListState();
  return list && list->CurSel() >= 0 ? static_cast<LRESULT>(list->ItemText(list->CurSel()).size()) : 0;
}

void ComboBoxControl::OnPaint() {
  PaintScope paint(m_hWnd, DrawingFont());
  HDC dc = paint.Dc();
  if (!dc) return;
  const RECT client = ClientRect();
  // The field takes the top of the client area, cut off if the window is lower than that.
  RECT field{client.left, client.top, client.right, std::min<LONG>(client.bottom, FieldHeight())};
  HBRUSH background = CtlColor(dc, IsEnabled() ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
  // A simple combo box has client area outside the field, which gets the button face colour before
  // the field is drawn over it.
  if (Type() == CBS_SIMPLE) ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
  RECT inside = field;
  // BF_ADJUST shrinks inside, so the background fill does not cover the edge just drawn.
  if (Edge()) ::DrawEdge(dc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  ::FillRect(dc, &inside, background);
  if (Type() == CBS_DROPDOWNLIST) {
    RECT text = inside;
    // Ends the text at the button, so that a long item does not run under it.
    text.right = ButtonRect().left;
    PaintListField(dc, text);
  }
  if (Type() != CBS_SIMPLE) PaintButton(dc);
}

}  // namespace kel
