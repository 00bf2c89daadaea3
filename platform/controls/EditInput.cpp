// Keyboard, mouse and clipboard of the EDIT class.
#include "controls/EditControl.h"

#include <platform/Clipboard.h>
#include <platform/Controls.h>
#include <platform/Keys.h>

#include <algorithm>
#include <cstring>

namespace kel {

namespace {

// Empty text counts as digits; Paste drops empty text before it asks.
bool IsDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Gives the whole length, lead byte included. 0xC0, 0xC1 and 0xF5 upwards give 0, because no valid
// UTF-8 sequence starts with them.
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;  // not a lead byte
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// For moves that choose a new column: forgetting m_desiredX makes the next vertical move start
// from where the caret then stands.
void EditControl::MoveTo(std::size_t pos, bool extend) {
  m_model.MoveCaret(pos, extend);
  m_desiredX = -1;
  ScrollToCaret();
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Finds the target by geometry: the wanted x and the target line's y go through PointToPos, so the
// caret lands on the nearest character edge whatever that line's length or alignment.
void EditControl::MoveVertically(int lines, bool extend) {
  const POINT caret = PosToPoint(m_model.Caret());
  // Kept with the scroll added, so later scrolling does not shift the column: a caret at 50 with
  // m_scrollX 30 is remembered as 80.
  const int x = m_desiredX >= 0 ? m_desiredX : caret.x + m_scrollX;
  const long long line = static_cast<long long>(m_model.LineFromPos(m_model.Caret())) + lines;
  const long long last = static_cast<long long>(m_model.LineCount()) - 1;
  const std::size_t target = static_cast<std::size_t>(std::clamp<long long>(line, 0, last));
  const int y = caret.y + static_cast<int>(static_cast<long long>(target) -
                                           static_cast<long long>(m_model.LineFromPos(m_model.Caret()))) *
                              LineHeight();
  m_model.MoveCaret(PointToPos(POINT{x - m_scrollX, y}), extend);
  ScrollToCaret();
  // Stores the x aimed for, not the one reached. Passing through a line only 20 wide on the way
  // from x = 80 therefore still returns to 80 on the next long line.
  m_desiredX = x;
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void EditControl::DeleteChar(bool forward) {
  if (IsReadOnly()) return;
  // Copied before the model edits its text in place; it becomes the undo state only if the
  // deletion changes something.
  const std::string before = m_model.Text();
  const std::size_t beforeCaret = m_model.Caret();
  // At the text's start or end with nothing selected the model returns false, and the earlier undo
  // state stays.
  if (!(forward ? m_model.DeleteForward() : m_model.DeleteBack())) return;
  m_undoText = before;
  m_undoCaret = beforeCaret;
  m_canUndo = m_modified = true;
  m_desiredX = -1;
  TextChanged();
}

void EditControl::OnKeyDown(UINT key) {
  // The owner sees the key first; when it returns true, the control does nothing more with it.
  if (m_owner && m_owner->OnFieldKey(key, IsKeyDown(VK_MENU))) return;
  const bool shift = IsKeyDown(VK_SHIFT);
  const bool ctrl = IsKeyDown(VK_CONTROL);
  const bool multi = IsMultiLine();
  const std::size_t caret = m_model.Caret();
  const std::size_t line = m_model.LineFromPos(caret);
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
      if (multi && (key == VK_UP || key == VK_DOWN)) {
        MoveVertically(key == VK_UP ? -1 : 1, shift);
        break;
      }
      // Reached by Up and Down only in a single line, where they act as Left and Right.
      const bool back = key == VK_LEFT || key == VK_UP;
      // A plain arrow only collapses the selection: with 3 to 7 selected, Left goes to 3 and Right
      // to 7. With Ctrl or Shift the move starts from the caret instead.
      if (m_model.HasSelection() && !shift && !ctrl)
        MoveTo(back ? m_model.SelStart() : m_model.SelEnd(), false);
      else if (ctrl)
        MoveTo(back ? m_model.PrevWord(caret) : m_model.NextWord(caret), shift);
      else
        MoveTo(back ? m_model.PrevPos(caret) : m_model.NextPos(caret), shift);
      break;
    }
    case VK_HOME:
      MoveTo(multi && ctrl ? 0 : m_model.LineStart(line), shift);
      break;
    case VK_END:
      MoveTo(multi && ctrl ? m_model.Text().size() : m_model.LineEnd(line), shift);
      break;
    case VK_PRIOR:
    case VK_NEXT:
      if (multi) MoveVertically((key == VK_PRIOR ? -1 : 1) * std::max(1, VisibleLines()), shift);
      break;
    case VK_DELETE:
      if (shift)
        Cut();
      else
        DeleteChar(true);
      break;
    case VK_INSERT:
      if (ctrl)
        Copy();
      else if (shift)
        Paste();
      break;
    default:
      break;
  }
}

void EditControl::OnChar(UINT ch) {
  const unsigned char byte = static_cast<unsigned char>(ch);
  if (ch > 0xFF) return;
  // Text input arrives one UTF-8 byte per WM_CHAR: collect a whole character.
  if (byte >= 0x80) {
    if ((byte & 0xC0) == 0x80) {
      // A continuation byte without a stored lead byte is dropped.
      if (m_pendingChar.empty()) return;
      m_pendingChar.push_back(static_cast<char>(byte));
      // For the bytes C3 A9, C3 is stored first; A9 brings the size to 2, which is
      // Utf8Length(0xC3), and the character goes in whole.
      if (m_pendingChar.size() < Utf8Length(static_cast<unsigned char>(m_pendingChar[0]))) return;
      const std::string character = std::move(m_pendingChar);
      // A moved-from string has no defined content, so it is emptied explicitly before the next
      // character begins.
      m_pendingChar.clear();
      if (Style() & ES_NUMBER) {
        ::MessageBeep(0);
        return;
      }
      InsertText(character);
    } else {
      // A new lead byte discards an unfinished sequence. Invalid leads are not stored, so
      // m_pendingChar[0] has a length of at least 2 whenever the continuation branch reads it.
      m_pendingChar.clear();
      if (Utf8Length(byte)) m_pendingChar.push_back(static_cast<char>(byte));
    }
    return;
  }
  // An ASCII byte also ends an unfinished sequence; otherwise a later continuation byte would
  // complete it out of place.
  m_pendingChar.clear();
  // Ctrl with a letter arrives as the letter's place in the alphabet, such as 3 for C.
  switch (ch) {
    case 1:  // Ctrl+A
      m_model.SelectAll();
      ScrollToCaret();
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
      return;
    case 3:  // Ctrl+C
      Copy();
      return;
    case 22:  // Ctrl+V
      Paste();
      return;
    case 24:  // Ctrl+X
      Cut();
      return;
    case 26:  // Ctrl+Z
      OnUndo();
      return;
    case 8:  // Backspace
      DeleteChar(false);
      return;
    case 13:
      if (IsMultiLine()) InsertText("\r\n");
      return;
    case 9:
      if (IsMultiLine()) InsertText("\t");
      return;
    default:
      break;
  }
  if (ch < 32 || ch == 127) return;
  if ((Style() & ES_NUMBER) && !(ch >= '0' && ch <= '9')) {
    ::MessageBeep(0);
    return;
  }
  const char text[1] = {static_cast<char>(ch)};
  InsertText(std::string_view(text, 1));
}

void EditControl::OnLButtonDown(POINT point, bool shift) {
  if (!HasFocus()) {
    ::SetFocus(m_hWnd);
    // SetFocus runs message handlers before it returns, and these may destroy the window or pass
    // the focus on; the click then goes no further.
    if (!::IsWindow(m_hWnd) || !HasFocus()) return;
  }
  MoveTo(PointToPos(point), shift);
  ::SetCapture(m_hWnd);
  // With the mouse captured, OnMouseMove keeps extending the selection outside the window until
  // the button is released.
  m_selecting = true;
}

void EditControl::OnLButtonDblClk(POINT point) {
  const std::string& text = m_model.Text();
  // Both ends spread from the click to the nearest blank or end of text. In "ab cd" a click at 1
  // selects 0 to 2. The anchor is the word's start, so dragging on extends from there.
  std::size_t start = PointToPos(point), end = start;
  while (start > 0 && !IsBlank(text[start - 1])) --start;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  m_model.SetSel(static_cast<long long>(start), static_cast<long long>(end));
  ScrollToCaret();
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
  ::SetCapture(m_hWnd);
  m_selecting = true;
}

void EditControl::OnMouseMove(POINT point) {
  if (m_selecting) MoveTo(PointToPos(point), true);
}

void EditControl::OnLButtonUp() {
  if (!m_selecting) return;
  // Cleared before the capture is released, since releasing it can send this window a message.
  m_selecting = false;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

void EditControl::OnMouseWheel(short delta) {
  // This default holds if the system setting cannot be read.
  UINT perNotch = 3;
  ::SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
  // Turning the wheel forward gives a positive delta but must scroll up, hence the minus: 120 with
  // 3 lines per notch gives -3. The cast of perNotch keeps the product signed.
  const long long lines = -static_cast<long long>(delta) * static_cast<long long>(perNotch) / 120;
  ::SendMessage(m_hWnd, EM_LINESCROLL, 0, static_cast<LPARAM>(lines));
}

void EditControl::Copy() {
  if (!m_model.HasSelection()) return;
  const std::string text = m_model.SelectedText();
  if (!::OpenClipboard(m_hWnd)) return;
  ::EmptyClipboard();
  if (HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
    if (void* p = ::GlobalLock(mem)) {
      std::memcpy(p, text.c_str(), text.size() + 1);
      ::GlobalUnlock(mem);
      // Once SetClipboardData succeeds the system owns the block, so it is freed here only on
      // failure.
      if (!::SetClipboardData(CF_TEXT, mem)) ::GlobalFree(mem);
    } else {
      ::GlobalFree(mem);
    }
  }
  ::CloseClipboard();
}

void EditControl::Cut() {
  if (IsReadOnly() || !m_model.HasSelection()) return;
  Copy();
  Clear();
}

void EditControl::Clear() {
  if (IsReadOnly() || !m_model.HasSelection()) return;
  InsertText({});
}

void EditControl::Paste() {
  if (IsReadOnly() || !::OpenClipboard(m_hWnd)) return;
  std::string text;
  if (HANDLE mem = ::GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(::GlobalLock(mem))) {
      const std::size_t size = ::GlobalSize(mem);
      // The length is bounded by the block's size in case the data has no terminating zero.
      text.assign(p, strnlen(p, size));
      ::GlobalUnlock(mem);
    }
  }
  ::CloseClipboard();
  // A single line takes the clipboard's first line only.
  if (!IsMultiLine()) text = text.substr(0, text.find_first_of("\r\n"));
  // Nothing to insert leaves the selection alone, also when a single line is given text that
  // begins with a line break.
  if (text.empty()) return;
  // One wrong character refuses the whole paste: "12a" does not insert "12". Line breaks count as
  // wrong too.
  if ((Style() & ES_NUMBER) && !IsDigits(text)) {
    ::MessageBeep(0);
    return;
  }
  InsertText(text);
}

}  // namespace kel
