// The EDIT class: WindowProc maps the messages to handlers; then text and
// selection requests, focus and font, undo, and inserting text within the
// limit and the style's rules. Keys, mouse and clipboard are in EditInput.cpp,
// layout, scrolling, caret and painting in EditPaint.cpp.
#include <platform/Accessibility.h>
#include "controls/EditControl.h"

#include <platform/Controls.h>
#include <platform/Keys.h>

#include <algorithm>
#include <cstring>

namespace kel {

namespace {
// Largest limit accepted; one more byte for a terminator still fits a signed 32-bit integer.
constexpr std::size_t kMaxLimit = 0x7FFFFFFE;
constexpr int kBorderedMargin = 2;
}  // namespace

// Both tests read the live window style, so a style change such as OnSetReadOnly's takes effect on
// the next call.
bool EditControl::IsMultiLine() const { return (Style() & ES_MULTILINE) != 0; }
bool EditControl::IsReadOnly() const { return (Style() & ES_READONLY) != 0; }

LRESULT EditControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Decoded for every message but meaningful only for the mouse messages and EM_CHARFROMPOS. The
  // macros are signed: a drag five pixels left of the client area arrives as 0xFFFB and reads as
  // -5.
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CREATE:
      OnCreate(reinterpret_cast<const CREATESTRUCT*>(lParam));
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_SIZE:
      ScrollToCaret();
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
      return 0;
    case WM_SETTEXT:
      return OnSetText(reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT:
      return OnGetText(static_cast<std::size_t>(wParam), reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(m_model.Text().size());
    case WM_KEYDOWN:
      OnKeyDown(static_cast<UINT>(wParam));
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+Up and Alt+Down are offered to the owner first. If there is none, or it declines, the
      // key goes on to default handling so that system keys keep working.
      if ((wParam == VK_DOWN || wParam == VK_UP) && m_owner && m_owner->OnFieldKey(static_cast<UINT>(wParam), true))
        return 0;
      break;
    case WM_CHAR:
      OnChar(static_cast<UINT>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(point, (wParam & MK_SHIFT) != 0);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(point);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(point);
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp();
      return 0;
    case WM_CAPTURECHANGED:
      // Capture can be taken away without a button-up, so the drag has to end here as well.
      m_selecting = false;
      return 0;
    case WM_MOUSEWHEEL:
      // A single line has nothing to scroll vertically; default handling passes the wheel on to
      // the parent.
      if (!IsMultiLine()) break;
      OnMouseWheel(static_cast<short>(HIWORD(wParam)));
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      OnScroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_SETFOCUS:
      OnSetFocus(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_KILLFOCUS:
      OnKillFocus(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_GETDLGCODE:
      return OnGetDlgCode(reinterpret_cast<const MSG*>(lParam));
    case WM_COPY:
      Copy();
      return 0;
    case WM_CUT:
      Cut();
      return 0;
    case WM_PASTE:
      Paste();
      return 0;
    case WM_CLEAR:
      Clear();
      return 0;
    case WM_UNDO:
    case EM_UNDO:
      OnUndo();
      // OnUndo leaves m_canUndo set, so the result also tells whether there was anything to undo.
      return m_canUndo ? TRUE : FALSE;
    case EM_CANUNDO:
      return m_canUndo ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
      m_canUndo = false;
      return 0;
    case EM_GETSEL:
      return OnGetSel(reinterpret_cast<DWORD*>(wParam), reinterpret_cast<DWORD*>(lParam));
    case EM_SETSEL:
      OnSetSel(static_cast<long long>(static_cast<INT_PTR>(wParam)), static_cast<long long>(lParam));
      return 0;
    case EM_REPLACESEL:
      OnReplaceSel(reinterpret_cast<const char*>(lParam), wParam != 0);
      return 0;
    case EM_LIMITTEXT:
      OnLimitText(static_cast<std::size_t>(wParam));
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(m_model.Limit());
    case EM_GETMODIFY:
      return m_modified ? TRUE : FALSE;
    case EM_SETMODIFY:
      m_modified = wParam != 0;
      return 0;
    case EM_SETREADONLY:
      OnSetReadOnly(wParam != 0);
      return TRUE;
    case EM_GETLINECOUNT:
      return static_cast<LRESULT>(m_model.LineCount());
    case EM_LINEINDEX: {
      // A negative index asks about the caret's line. A line past the end gives -1, as distinct
      // from 0, the start of the first line.
      const std::size_t line =
          static_cast<INT_PTR>(wParam) < 0 ? m_model.LineFromPos(m_model.Caret()) : static_cast<std::size_t>(wParam);
      return line < m_model.LineCount() ? static_cast<LRESULT>(m_model.LineStart(line)) : -1;
    }
    case EM_LINEFROMCHAR: {
      // Here a negative position means the start of the selection, not the caret. Positions past
      // the end count as the end of the text.
      const std::size_t pos =
          static_cast<INT_PTR>(wParam) < 0 ? m_model.SelStart() : std::min<std::size_t>(wParam, m_model.Text().size());
      return static_cast<LRESULT>(m_model.LineFromPos(pos));
    }
    case EM_LINELENGTH: {
      // The argument is a character position, not a line number; the answer is the length of the
      // line that contains it.
      const std::size_t pos =
          static_cast<INT_PTR>(wParam) < 0 ? m_model.Caret() : std::min<std::size_t>(wParam, m_model.Text().size());
      return static_cast<LRESULT>(m_model.LineText(m_model.LineFromPos(pos)).size());
    }
    case EM_GETLINE:
      return OnGetLine(static_cast<std::size_t>(wParam), reinterpret_cast<char*>(lParam));
    case EM_GETFIRSTVISIBLELINE:
      return static_cast<LRESULT>(IsMultiLine() ? m_topLine : 0);
    case EM_SCROLLCARET:
      ScrollToCaret();
      return TRUE;
    case EM_LINESCROLL:
      if (IsMultiLine()) {
        const long long top = static_cast<long long>(m_topLine) + static_cast<long long>(lParam);
        m_topLine = static_cast<std::size_t>(std::clamp<long long>(top, 0, m_model.LineCount() - 1));
        m_scrollX = std::max(0, m_scrollX + static_cast<int>(static_cast<INT_PTR>(wParam)) * 7);
        UpdateScrollBars();
        PlaceCaret();
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
      }
      return TRUE;
    case EM_GETRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = FormatRect();
      return 0;
    case EM_SETMARGINS:
      // Bit 1 selects the left margin and bit 2 the right. With wParam 2 and lParam MAKELONG(4, 6)
      // only the right margin changes, to 6.
      if (wParam & 1) m_leftMargin = LOWORD(lParam);
      if (wParam & 2) m_rightMargin = HIWORD(lParam);
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
      return 0;
    case EM_GETMARGINS:
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(m_leftMargin), static_cast<WORD>(m_rightMargin)));
    case EM_POSFROMCHAR: {
      // The position just after the last character is valid, as the caret can stand there. A
      // negative value is huge as unsigned and is rejected too.
      if (wParam > m_model.Text().size()) return -1;
      const POINT p = PosToPoint(static_cast<std::size_t>(wParam));
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    }
    case EM_CHARFROMPOS: {
      const std::size_t pos = PointToPos(point);
      // Position in the low word, line in the high word; each keeps only its low 16 bits.
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(pos), static_cast<WORD>(m_model.LineFromPos(pos))));
    }
    default:
      break;
  }
  // WM_SETFONT is among those passed on; the base then calls the virtual OnSetFont, which comes
  // back to this class's override.
  return Control::WindowProc(message, wParam, lParam);
}

void EditControl::OnCreate(const CREATESTRUCT* cs) {
  // A single-line field starts with the room the original platform gives it.
  m_model.SetLimit(EditModel::kDefaultLimit);
  // Taken before UpdateScrollBars, which can hide a bar and so clear its style bit.
  m_scrollBars = Style() & (WS_VSCROLL | WS_HSCROLL);
  // The classic inner margin of a field with a border: text and caret keep
  // clear of the edge. A borderless edit (a combo box's field) keeps one pixel.
  const bool bordered = (Style() & WS_BORDER) || (::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  if (bordered) m_leftMargin = m_rightMargin = kBorderedMargin;
  // lpszName may hold a small resource number instead of a pointer, and reading that as a string
  // would crash. The text goes straight into the model, so creation sends no EN_UPDATE or
  // EN_CHANGE.
  if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) m_model.SetText(cs->lpszName);
  UpdateScrollBars();
}

LRESULT EditControl::OnSetText(const char* text) {
  RememberForUndo();
  m_model.SetText(text ? text : "");
  m_canUndo = false;
  m_modified = false;
  // Scrolling goes back to the origin before TextChanged, whose ScrollToCaret starts from these
  // values. In m_desiredX, -1 means that no column is being kept.
  m_scrollX = 0;
  m_topLine = 0;
  m_desiredX = -1;
  // Keep the window record's copy in step for those who read it directly.
  Default(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_model.Text().c_str()));
  TextChanged();
  return TRUE;
}

LRESULT EditControl::OnGetText(std::size_t size, char* buffer) const {
  if (!buffer || size == 0) return 0;
  // The size includes the terminator: with size 4 and the text hello, the buffer receives hel and
  // the result is 3.
  const std::size_t n = std::min(size - 1, m_model.Text().size());
  std::memcpy(buffer, m_model.Text().data(), n);
  buffer[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT EditControl::OnGetSel(DWORD* start, DWORD* end) const {
  const std::size_t s = m_model.SelStart(), e = m_model.SelEnd();
  if (start) *start = static_cast<DWORD>(s);
  if (end) *end = static_cast<DWORD>(e);
  // The packed result has 16 bits for each position; callers with longer text must use the
  // pointers.
  if (s > 0xFFFF || e > 0xFFFF) return -1;
  return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(s), static_cast<WORD>(e)));
}

void EditControl::OnSetSel(long long start, long long end) {
  m_model.SetSel(start, end);
  m_desiredX = -1;
  ScrollToCaret();
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Programmatic: allowed on a read-only field too.
void EditControl::OnReplaceSel(const char* text, bool canUndo) {
  const std::string_view insert = text ? text : "";
  // Compared before ReplaceSel, which changes the text and with it the room left.
  const bool truncated = insert.size() > m_model.Room();
  RememberForUndo();
  if (m_model.ReplaceSel(insert)) {
    m_canUndo = canUndo;
    m_modified = true;
    m_desiredX = -1;
    TextChanged();
  }
  // Comes after EN_CHANGE and without the beep that LimitReached gives for typed or pasted text.
  // The case styles and the field's width are not applied on this path either.
  if (truncated) NotifyParent(EN_MAXTEXT);
}

void EditControl::OnLimitText(std::size_t limit) {
  // Zero asks for the largest limit, not for an empty field.
  m_model.SetLimit(limit == 0 ? kMaxLimit : std::min(limit, kMaxLimit));
}

void EditControl::OnSetReadOnly(bool readOnly) {
  const DWORD style = Style();
  ::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(readOnly ? style | ES_READONLY : style & ~ES_READONLY));
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// The buffer's first WORD holds its size; the copied line is not terminated.
LRESULT EditControl::OnGetLine(std::size_t line, char* buffer) const {
  if (!buffer || line >= m_model.LineCount()) return 0;
  WORD size = 0;
  // The size has to be read first, because the copied text overwrites the same bytes. A size of 10
  // and the line hello copy five bytes.
  std::memcpy(&size, buffer, sizeof size);
  const std::string_view text = m_model.LineText(line);
  const std::size_t n = std::min<std::size_t>(size, text.size());
  std::memcpy(buffer, text.data(), n);
  return static_cast<LRESULT>(n);
}

LRESULT EditControl::OnGetDlgCode(const MSG* msg) const {
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  // Claims all keys only while Return is being asked about, so a dialog's default button does not
  // take it; other keys, such as Tab, stay with the dialog unless the owner wants them.
  if (IsMultiLine() && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && (Style() & ES_WANTRETURN))
    code |= DLGC_WANTALLKEYS;
  if (m_owner && m_owner->WantsAllKeys()) code |= DLGC_WANTALLKEYS;
  return code;
}

void EditControl::OnSetFocus(HWND previous) {
  ::CreateCaret(m_hWnd, nullptr, 1, LineHeight());
  PlaceCaret();
  ::ShowCaret(m_hWnd);
  // The selection is drawn according to focus, so it needs repainting; without one, only the caret
  // changes.
  if (m_model.HasSelection()) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  NotifyParent(EN_SETFOCUS);
  if (m_owner) m_owner->OnFieldFocus(true, previous);
}

void EditControl::OnKillFocus(HWND next) {
  m_selecting = false;
  ::DestroyCaret();
  // With ES_NOHIDESEL the selection stays visible without focus, so nothing has to be redrawn.
  if (m_model.HasSelection() && !(Style() & ES_NOHIDESEL)) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  NotifyParent(EN_KILLFOCUS);
  if (m_owner) m_owner->OnFieldFocus(false, next);
}

void EditControl::OnSetFont(HFONT font, bool redraw) {
  Control::OnSetFont(font, redraw);
  // Zero makes LineHeight measure again. This must come before CreateCaret below, or the caret
  // would get the old font's height.
  m_lineHeight = 0;
  if (HasFocus()) {
    ::DestroyCaret();
    ::CreateCaret(m_hWnd, nullptr, 1, LineHeight());
    ::ShowCaret(m_hWnd);
  }
  ScrollToCaret();
}

// One level of undo: the whole text and the caret, not a list of edits.
void EditControl::RememberForUndo() {
  m_undoText = m_model.Text();
  m_undoCaret = m_model.Caret();
}

void EditControl::OnUndo() {
  if (!m_canUndo) return;
  // Undo swaps the current and remembered states, so a second undo acts as redo. After abc was
  // typed over ab, the first undo shows ab and stores abc, and the next brings abc back.
  std::string redo = m_model.Text();
  const std::size_t redoCaret = m_model.Caret();
  m_model.SetText(m_undoText);
  // The caret is set after the text because the remembered position belongs to the restored text.
  m_model.MoveCaret(m_undoCaret, false);
  m_undoText = std::move(redo);
  m_undoCaret = redoCaret;
  m_modified = true;
  TextChanged();
}

bool EditControl::InsertText(std::string_view text) {
  if (IsReadOnly()) return false;
  std::string converted(text);
  const DWORD style = Style();
  // Only ASCII letters change case. The bytes of multi-byte UTF-8 characters lie outside both
  // ranges, so they stay intact and the length stays the same.
  for (char& c : converted) {
    if (c >= 'a' && c <= 'z' && (style & ES_UPPERCASE))
      c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z' && (style & ES_LOWERCASE))
      c = static_cast<char>(c - 'A' + 'a');
  }

  // The old state is held in locals, not stored with RememberForUndo, so that a refused insertion
  // leaves the earlier undo step usable.
  const std::string oldText = m_model.Text();
  const std::size_t oldCaret = m_model.Caret(), oldAnchor = m_model.Anchor();
  const std::size_t room = m_model.Room();
  if (!m_model.ReplaceSel(converted)) {
    // Refusing an empty string just means there was nothing to replace, so it makes no sound and
    // sends no notification.
    if (!converted.empty()) LimitReached();
    return false;
  }
  // Without ES_AUTOHSCROLL a single line holds only what fits in the field.
  if (!IsMultiLine() && !(style & ES_AUTOHSCROLL)) {
    const RECT format = FormatRect();
    // Width can be judged only with the new text in the model, so the edit is made, measured and
    // taken back if too wide. In a field 100 pixels wide, 100 fits and 101 does not.
    if (TextWidth(0, m_model.Text().size()) > format.right - format.left) {
      m_model.SetText(oldText);
      // Anchor first, then caret, so that a selection made backwards keeps its direction.
      m_model.SetSel(static_cast<long long>(oldAnchor), static_cast<long long>(oldCaret));
      NotifyParent(EN_MAXTEXT);
      return false;
    }
  }
  m_undoText = oldText;
  m_undoCaret = oldCaret;
  m_canUndo = true;
  m_modified = true;
  m_desiredX = -1;
  TextChanged();
  // Uses the room from before the edit: part of the text went in, but not all of it.
  if (converted.size() > room) LimitReached();
  return true;
}

void EditControl::LimitReached() {
  // Input the limit drops is not swallowed silently: the user hears it and
  // the parent is told.
  ::MessageBeep(0);
  NotifyParent(EN_MAXTEXT);
}

// The notifications run the parent's handlers at once, so callers must have set the undo and
// modified flags already. EN_UPDATE goes out before the repaint is requested and EN_CHANGE last.
void EditControl::TextChanged() {
  ScrollToCaret();
  NotifyParent(EN_UPDATE);
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
  ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
  NotifyParent(EN_CHANGE);
}

}  // namespace kel
