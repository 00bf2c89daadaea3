// AtkText and AtkEditableText over an edit control (and AtkText over a
// label). ATK counts characters; the window system's offsets are bytes of
// UTF-8, so every offset is converted on the way.
#include "accessibility/AccessibleObject.h"
#include "accessibility/ObjectTree.h"

#include <platform/Controls.h>

namespace kel::a11y {
namespace {

// Carries ATK's text calls to a window by message, turning character offsets into byte offsets on
// the way in and back on the way out. EditOf accepts a live node's window of any class, so labels
// can be read; IsEdit and WritableEdit then narrow that down for the calls that select or change
// text. Selection and Select are the two conversion points. Editing works by selecting a range and
// then replacing, cutting or pasting over it, so the order of those messages matters and the
// user's selection moves.
HWND EditOf(gpointer obj) {
  Node* node = NodeOf(obj);
  return node && !node->defunct && IsWindow(node->hwnd) ? node->hwnd : nullptr;
}

std::string TextOf(gpointer obj) {
  HWND h = EditOf(obj);
  return h ? WindowText(h) : std::string();
}

// Accepts null, so callers can pass the result of EditOf unchecked.
bool IsEdit(HWND h) { return h && IsClass(h, WC_EDIT); }

// The selection as characters: anchor-less, start <= end.
void Selection(HWND h, const std::string& text, int* start, int* end) {
  // The zeros remain for a label or a missing window, which thus reports an empty selection at 0.
  DWORD s = 0, e = 0;
  // The positions come back through pointers because the message's return value has room for just
  // 16 bits each. The bytes are then counted as characters: in "aéb", bytes 1 to 3 become
  // characters 1 to 2.
  if (IsEdit(h)) SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  *start = CharCount(text, s);
  *end = CharCount(text, e);
}

void Select(HWND h, int start, int end) {
  if (!IsEdit(h)) return;
  // Offsets are converted against the text as it is now, so the text must not change before the
  // message below. In "aéb", characters 1 to 2 become bytes 1 to 3.
  const std::string text = WindowText(h);
  SendMessage(h, EM_SETSEL, ByteOffset(text, start), static_cast<LPARAM>(ByteOffset(text, end)));
}

gchar* Substring(const std::string& text, int start, int end) {
  const int n = CharCount(text);
  // A negative end means the end of the text. Of 5 characters, (2, -1) yields characters 2 to 5,
  // and (4, 2) is pulled back to an empty string at 2.
  if (end < 0 || end > n) end = n;
  if (start < 0) start = 0;
  if (start > end) start = end;
  const std::size_t b = ByteOffset(text, start);
  // The copy is allocated by GLib and belongs to the caller, who frees it with g_free.
  return g_strndup(text.c_str() + b, ByteOffset(text, end) - b);
}

gchar* GetText(AtkText* t, gint start, gint end) { return Substring(TextOf(t), start, end); }

gint GetCharacterCount(AtkText* t) { return CharCount(TextOf(t)); }

gunichar GetCharacterAtOffset(AtkText* t, gint offset) {
  const std::string text = TextOf(t);
  if (offset < 0 || offset >= CharCount(text)) return 0;
  return g_utf8_get_char(text.c_str() + ByteOffset(text, offset));
}

gint GetCaretOffset(AtkText* t) {
  HWND h = EditOf(t);
  int start, end;
  Selection(h, TextOf(t), &start, &end);
  // The selection's end is taken as the caret; with nothing selected both ends are the caret.
  return end;
}

gboolean SetCaretOffset(AtkText* t, gint offset) {
  HWND h = EditOf(t);
  if (!IsEdit(h)) return FALSE;
  Select(h, offset, offset);
  return TRUE;
}

gint GetNSelections(AtkText* t) {
  int start, end;
  Selection(EditOf(t), TextOf(t), &start, &end);
  return start != end ? 1 : 0;
}

gchar* GetSelection(AtkText* t, gint i, gint* start, gint* end) {
  const std::string text = TextOf(t);
  Selection(EditOf(t), text, start, end);
  // An edit control has a single selection, so index 0 is the sole valid one, and an empty range
  // counts as none.
  if (i != 0 || *start == *end) {
    *start = *end = 0;
    return nullptr;
  }
  return Substring(text, *start, *end);
}

gboolean SetSelection(AtkText* t, gint i, gint start, gint end) {
  HWND h = EditOf(t);
  if (i != 0 || !IsEdit(h)) return FALSE;
  Select(h, start, end);
  return TRUE;
}

gboolean AddSelection(AtkText* t, gint start, gint end) {
  // A second selection cannot be held next to the first, so adding succeeds only while nothing is
  // selected.
  return GetNSelections(t) == 0 ? SetSelection(t, 0, start, end) : FALSE;
}

gboolean RemoveSelection(AtkText* t, gint i) {
  if (i != 0 || GetNSelections(t) == 0) return FALSE;
  // Dropping the selection means collapsing it to its end; the text stays.
  const gint caret = GetCaretOffset(t);
  return SetSelection(t, 0, caret, caret);
}

bool IsWordChar(gunichar c) { return g_unichar_isalnum(c) || c == '_'; }

// The piece of text around offset at a granularity: a character, a word
// (with what follows it up to the next word), or the whole single line.
gchar* GetStringAtOffset(AtkText* t, gint offset, AtkTextGranularity granularity, gint* start, gint* end) {
  const std::string text = TextOf(t);
  const int n = CharCount(text);
  if (offset < 0) offset = 0;
  if (offset > n) offset = n;
  auto at = [&text](int i) { return g_utf8_get_char(text.c_str() + ByteOffset(text, i)); };
  switch (granularity) {
    case ATK_TEXT_GRANULARITY_CHAR:
      *start = offset;
      *end = offset < n ? offset + 1 : offset;
      break;
    case ATK_TEXT_GRANULARITY_WORD: {
      // Grows both ways from offset over word characters. In "foo bar", offset 1 gives 0 to 3, and
      // so does offset 3, since the character before it belongs to "foo". In "a, b", offset 2
      // touches no word and gives an empty piece.
      int s = offset;
      while (s > 0 && IsWordChar(at(s - 1))) --s;
      int e = offset;
      while (e < n && IsWordChar(at(e))) ++e;
      *start = s;
      *end = e;
      break;
    }
    // Sentence, line and paragraph all end here and return the whole text.
    default:
      *start = 0;
      *end = n;
      break;
  }
  return Substring(text, *start, *end);
}

gchar* GetTextAtOffset(AtkText* t, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
  // The older boundary types are mapped to granularities; whatever is neither character nor word
  // is treated as a line, which means the whole text.
  AtkTextGranularity g = ATK_TEXT_GRANULARITY_LINE;
  if (boundary == ATK_TEXT_BOUNDARY_CHAR) g = ATK_TEXT_GRANULARITY_CHAR;
  if (boundary == ATK_TEXT_BOUNDARY_WORD_START || boundary == ATK_TEXT_BOUNDARY_WORD_END) g = ATK_TEXT_GRANULARITY_WORD;
  return GetStringAtOffset(t, offset, g, start, end);
}

// ---- AtkEditableText ------------------------------------------------------------

HWND WritableEdit(gpointer obj) {
  HWND h = EditOf(obj);
  if (!IsEdit(h) || !IsWindowEnabled(h) || (GetWindowLong(h, GWL_STYLE) & ES_READONLY)) return nullptr;
  return h;
}

void SetTextContents(AtkEditableText* e, const gchar* text) {
  if (HWND h = WritableEdit(e)) {
    // 0 to -1 selects everything, so the replacement below takes the place of the entire text.
    // TRUE lets the user undo it.
    SendMessage(h, EM_SETSEL, 0, -1);
    SendMessage(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text ? text : ""));
  }
}

void InsertText(AtkEditableText* e, const gchar* text, gint length, gint* position) {
  HWND h = WritableEdit(e);
  if (!h || !text) return;
  // A negative length means text ends at its NUL; otherwise length counts bytes. The position
  // moves on in characters: inserting "é", 2 bytes long, at 2 leaves it at 3.
  const std::string piece = length < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(length));
  Select(h, *position, *position);
  SendMessage(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(piece.c_str()));
  *position += CharCount(piece);
}

void DeleteText(AtkEditableText* e, gint start, gint end) {
  if (HWND h = WritableEdit(e)) {
    Select(h, start, end < 0 ? CharCount(WindowText(h)) : end);
    SendMessage(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(""));
  }
}

void CopyText(AtkEditableText* e, gint start, gint end) {
  // Copying leaves the text alone, so a read-only or disabled edit control is accepted, though its
  // selection moves.
  HWND h = EditOf(e);
  if (!IsEdit(h)) return;
  Select(h, start, end);
  SendMessage(h, WM_COPY, 0, 0);
}

void CutText(AtkEditableText* e, gint start, gint end) {
  if (HWND h = WritableEdit(e)) {
    Select(h, start, end);
    SendMessage(h, WM_CUT, 0, 0);
  }
}

void PasteText(AtkEditableText* e, gint position) {
  if (HWND h = WritableEdit(e)) {
    // Collapsing the selection first makes the paste insert at position instead of replacing what
    // was selected.
    Select(h, position, position);
    SendMessage(h, WM_PASTE, 0, 0);
  }
}

}  // namespace

void InitText(AtkTextIface* iface) {
  iface->get_text = GetText;
  iface->get_character_count = GetCharacterCount;
  iface->get_character_at_offset = GetCharacterAtOffset;
  iface->get_caret_offset = GetCaretOffset;
  iface->set_caret_offset = SetCaretOffset;
  iface->get_n_selections = GetNSelections;
  iface->get_selection = GetSelection;
  iface->set_selection = SetSelection;
  iface->add_selection = AddSelection;
  iface->remove_selection = RemoveSelection;
  iface->get_string_at_offset = GetStringAtOffset;
  iface->get_text_at_offset = GetTextAtOffset;
}

void InitEditableText(AtkEditableTextIface* iface) {
  iface->set_text_contents = SetTextContents;
  iface->insert_text = InsertText;
  iface->delete_text = DeleteText;
  iface->copy_text = CopyText;
  iface->cut_text = CutText;
  iface->paste_text = PasteText;
}

}  // namespace kel::a11y
