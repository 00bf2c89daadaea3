/*
 * Drives the edit control with window messages and simulated keys, mouse and clipboard, then
 * checks its text, selection, notifications and geometry. A table of key scripts feeds one
 * parameterized test that looks at the final text and selection. The other tests cover what a
 * final state cannot show, such as the order of notifications, text limits, scrolling and pixel
 * positions. Tests that send keys first put the focus on the control, and notifications are looked
 * up by control id.
 */
#include "ControlsFixture.h"

namespace kel::test {
namespace {

constexpr int kId = 20;

struct Selection {
  DWORD start, end;
  bool operator==(const Selection&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Selection& s) { return os << "(" << s.start << "," << s.end << ")"; }

// Takes the ends through the two pointers, because the return value of EM_GETSEL packs each of
// them into 16 bits.
Selection GetSel(HWND edit) {
  Selection s{};
  ::SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s.start), reinterpret_cast<LPARAM>(&s.end));
  return s;
}

// Keys and typing on a field holding some text; the resulting text and
// selection.
struct TypingCase {
  const char* name;
  DWORD style;
  const char* initial;
  const char* script;
  const char* expected;
  Selection selection;
};

class EditTyping : public ControlsTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(EditTyping, EditsTheText) {
  const TypingCase& c = GetParam();
  // Created empty and filled afterwards, which leaves the caret at 0. The scripts count on that
  // start: typing x into "Hello" gives "xHello".
  HWND edit = Create(WC_EDIT, "", c.style, 10, 10, 200, 60, kId);
  ::SetWindowText(edit, c.initial);
  ::SetFocus(edit);
  Run(c.script);
  EXPECT_EQ(Text(edit), c.expected);
  EXPECT_EQ(GetSel(edit), c.selection);
}

// Positions count bytes, and a line break is two of them, so "ab\r\ncd" ends at 6. In
// CtrlRightByWords the first step lands on 4, the start of "two", and the shifted one extends to
// 8, the start of "three". In MultiLineUpKeepsTheColumn the caret leaves "de" at column 2 and
// lands between b and c. In Utf8TypedAndMovedOverWhole the two Lefts go from 4 to 3 and then to 1,
// so Back removes the a.
INSTANTIATE_TEST_SUITE_P(
    Table, EditTyping,
    ::testing::Values(
        TypingCase{"TypesWhereSetTextLeftTheCaret", ES_AUTOHSCROLL, "Hello", "type:x", "xHello", {1, 1}},
        TypingCase{"EndAndBackspace", ES_AUTOHSCROLL, "Hello", "End Back Back", "Hel", {3, 3}},
        TypingCase{"ShiftHomeSelectsThenTypingReplaces",
                   ES_AUTOHSCROLL,
                   "Hello",
                   "End shift+Left shift+Left type:p",
                   "Help",
                   {4, 4}},
        TypingCase{"ShiftEndSelects", ES_AUTOHSCROLL, "Hello", "Right shift+End", "Hello", {1, 5}},
        TypingCase{"LeftCollapsesSelectionToItsStart",
                   ES_AUTOHSCROLL,
                   "Hello",
                   "End shift+Home Left type:>",
                   ">Hello",
                   {1, 1}},
        TypingCase{"CtrlLeftByWords",
                   ES_AUTOHSCROLL,
                   "one two three",
                   "End ctrl+Left ctrl+Left type:_",
                   "one _two three",
                   {5, 5}},
        TypingCase{"CtrlRightByWords",
                   ES_AUTOHSCROLL,
                   "one two three",
                   "ctrl+Right ctrl+shift+Right",
                   "one two three",
                   {4, 8}},
        TypingCase{"DeleteForward", ES_AUTOHSCROLL, "Hello", "Delete Delete", "llo", {0, 0}},
        TypingCase{"CtrlASelectsAll", ES_AUTOHSCROLL, "Hello", "ctrl+a", "Hello", {0, 5}},
        TypingCase{"CtrlAThenDelete", ES_AUTOHSCROLL, "Hello", "ctrl+a Delete", "", {0, 0}},
        TypingCase{"NumberRefusesNonDigits", ES_AUTOHSCROLL | ES_NUMBER, "", "type:1a2-3", "123", {3, 3}},
        TypingCase{
            "ReadOnlyRefusesChanges", ES_AUTOHSCROLL | ES_READONLY, "Hello", "type:x Delete End Back", "Hello", {5, 5}},
        TypingCase{
            "Utf8TypedAndMovedOverWhole", ES_AUTOHSCROLL, "", "type:a\xC3\xA9z Left Left Back", "\xC3\xA9z", {0, 0}},
        TypingCase{"BackspaceRemovesAWholeCharacter", ES_AUTOHSCROLL, "", "type:x\xE2\x82\xAC Back", "x", {1, 1}},
        TypingCase{"UppercaseStyle", ES_AUTOHSCROLL | ES_UPPERCASE, "", "type:ab1", "AB1", {3, 3}},
        TypingCase{"SingleLineIgnoresReturnAndTab", ES_AUTOHSCROLL, "ab", "End Return type:c", "abc", {3, 3}},
        TypingCase{"MultiLineReturnBreaksTheLine",
                   ES_MULTILINE | ES_WANTRETURN,
                   "",
                   "type:ab Return type:cd",
                   "ab\r\ncd",
                   {6, 6}},
        TypingCase{"MultiLineUpKeepsTheColumn", ES_MULTILINE, "abc\r\nde", "ctrl+End Up type:X", "abXc\r\nde", {3, 3}},
        TypingCase{"MultiLineHomeEndWithinTheLine",
                   ES_MULTILINE,
                   "abc\r\ndef",
                   "ctrl+End Home type:< End type:>",
                   "abc\r\n<def>",
                   {10, 10}},
        TypingCase{"MultiLineBackspaceJoinsLines", ES_MULTILINE, "ab\r\ncd", "Down Home Back", "abcd", {2, 2}},
        TypingCase{"CtrlZUndoesTheLastChange", ES_AUTOHSCROLL, "Hello", "ctrl+a type:x ctrl+z", "Hello", {5, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, EditNotifiesChangesAndFocus) {
  // Gives the focus somewhere to go, so that the edit reports losing it.
  HWND other = Create(WC_BUTTON, "x", BS_PUSHBUTTON, 10, 100, 40, 20, 99);
  HWND edit = Create(WC_EDIT, "", ES_AUTOHSCROLL, 10, 10, 100, 20, kId);
  ::SetFocus(edit);
  m_headless->Type("ab");
  ::SetWindowText(edit, "new");
  ::SetFocus(other);
  // Three changes, the typed a, the typed b and the new window text, each give EN_UPDATE before
  // EN_CHANGE. With the two focus codes around them that makes 1 + 3 * 2 + 1 = 8.
  const std::vector<WORD> expected = {EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE,
                                      EN_CHANGE,   EN_UPDATE, EN_CHANGE, EN_KILLFOCUS};
  EXPECT_EQ(CodesFrom(kId), expected);
  EXPECT_EQ(::SendMessage(edit, EM_GETMODIFY, 0, 0), FALSE);  // WM_SETTEXT clears it
}

TEST_F(ControlsTest, EditLimitStopsTypingWithMaxText) {
  HWND edit = Create(WC_EDIT, "", ES_AUTOHSCROLL, 10, 10, 100, 20, kId);
  ::SendMessage(edit, EM_LIMITTEXT, 3, 0);
  ::SetFocus(edit);
  // A baseline, so that beeps from before the typing do not count.
  const int beeps = m_headless->Beeps();
  m_headless->Type("abcd");
  EXPECT_EQ(Text(edit), "abc");
  EXPECT_EQ(CountOf(kId, EN_MAXTEXT), 1);
  EXPECT_EQ(m_headless->Beeps(), beeps + 1) << "the dropped character is heard, not swallowed";
  ::SendMessage(edit, EM_SETSEL, 1, 2);
  ::SendMessage(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("XY"));
  // Replacing "b" leaves two of the three allowed bytes in use, so only the X of "XY" fits.
  EXPECT_EQ(Text(edit), "aXc");
}

// Text positions come from widths kept across edits; after edits anywhere,
// with multi-byte and broken UTF-8, they match a fresh measurement.
TEST_F(ControlsTest, EditPositionsFollowEditsAnywhereInTheText) {
  // The great width keeps these short texts from scrolling. A scrolled-off position would be
  // negative, and LOWORD would turn it into a large number.
  HWND edit = Create(WC_EDIT, "", ES_AUTOHSCROLL, 10, 10, 1800, 20, kId);
  ::SendMessage(edit, EM_LIMITTEXT, 0, 0);
  ::SetWindowText(edit, "caf\xc3\xa9 \xe2\x82\xac");
  // Each entry works on the text the one before it left. Equal ends insert, 99 lies past the end
  // and appends, and 0 to -1 replaces everything. The range 5 to 6 starts inside the four-byte
  // character just inserted at 2. The bytes inserted at 1 and then at 3 join into one euro sign,
  // so an insertion can change how the bytes before it are measured.
  struct Edit {
    long start, end;
    const char* text;
  } edits[] = {
      {0, 0, "A"},    {99, 99, "xyz"}, {2, 4, "\xf0\x9f\x98\x80"}, {5, 6, ""},       {1, 1, "\xe2\x82"},
      {3, 3, "\xac"}, {0, 3, "WW"},    {4, 4, "\xff\x80 i"},       {0, -1, "fresh"}, {5, 5, " \xc3\xa9\xc3\xa9"}};
  HDC dc = ::GetDC(edit);
  // Widths only compare if the DC measures with the control's own font. The old font goes back
  // before the DC is released.
  const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessage(edit, WM_GETFONT, 0, 0)));
  for (const Edit& e : edits) {
    ::SendMessage(edit, EM_SETSEL, e.start, e.end);
    ::SendMessage(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(e.text));
    const std::string text = Text(edit);
    // The x of position 0 holds the left margin; taking it off leaves the plain text width.
    const int x0 = LOWORD(::SendMessage(edit, EM_POSFROMCHAR, 0, 0));
    for (std::size_t k = 1; k <= text.size(); ++k) {
      // Bytes of the form 10xxxxxx continue a character, so offsets in front of them are skipped:
      // for a euro sign at 1, offsets 2 and 3. The end of the text, k equal to its size, is still
      // compared.
      if (k < text.size() && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80) continue;
      SIZE size{};
      ::GetTextExtentPoint32(dc, text.data(), static_cast<int>(k), &size);
      EXPECT_EQ(LOWORD(::SendMessage(edit, EM_POSFROMCHAR, k, 0)) - x0, size.cx) << e.text << " at " << k;
    }
  }
  ::SelectObject(dc, old);
  ::ReleaseDC(edit, dc);
}

TEST_F(ControlsTest, EditClipboardCommands) {
  HWND edit = Create(WC_EDIT, "", ES_AUTOHSCROLL, 10, 10, 150, 20, kId);
  ::SetWindowText(edit, "Hello");
  ::SetFocus(edit);
  // End drops the selection before the paste; without it the paste would replace "Hello" by
  // itself.
  Run("ctrl+a ctrl+c End ctrl+v");
  EXPECT_EQ(Clipboard(), "Hello");
  EXPECT_EQ(Text(edit), "HelloHello");
  // The paste left the caret at the end, so shift+Home takes in all ten characters.
  Run("shift+Home ctrl+x");
  EXPECT_EQ(Text(edit), "");
  EXPECT_EQ(Clipboard(), "HelloHello");
  SetClipboard("first\r\nsecond");
  ::SendMessage(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(edit), "first");  // one line only
  ::SendMessage(edit, EM_SETSEL, 0, 2);
  ::SendMessage(edit, WM_CUT, 0, 0);
  EXPECT_EQ(Clipboard(), "fi");
  EXPECT_EQ(Text(edit), "rst");
  Run("shift+Delete");  // nothing selected: nothing cut
  EXPECT_EQ(Clipboard(), "fi");
}

TEST_F(ControlsTest, EditNumberRefusesPastedLetters) {
  HWND edit = Create(WC_EDIT, "", ES_AUTOHSCROLL | ES_NUMBER, 10, 10, 150, 20, kId);
  ::SetFocus(edit);
  // One letter refuses the whole paste and not even "12" is kept. Typing is judged character by
  // character, as "1a2-3" giving "123" shows.
  SetClipboard("12a");
  Run("ctrl+v");
  EXPECT_EQ(Text(edit), "");
  SetClipboard("42");
  Run("ctrl+v");
  EXPECT_EQ(Text(edit), "42");
}

TEST_F(ControlsTest, EditMouseSelects) {
  HWND edit = Create(WC_EDIT, "", ES_AUTOHSCROLL, 10, 10, 200, 20, kId);
  ::SetWindowText(edit, "alpha beta gamma");
  // Asks the control where a character starts, so the mouse steps do not depend on the font's
  // widths.
  auto xOf = [&](int pos) { return LOWORD(::SendMessage(edit, EM_POSFROMCHAR, static_cast<WPARAM>(pos), 0)); };
  // One pixel into the b of "beta", near enough to its left edge for the caret to go before it, at
  // 6.
  m_headless->Click(edit, xOf(6) + 1, 5);
  EXPECT_EQ(::GetFocus(), edit);
  EXPECT_EQ(GetSel(edit), (Selection{6, 6}));
  m_headless->MouseDown(edit, xOf(2), 5);
  m_headless->MouseMove(edit, xOf(9), 5);
  m_headless->MouseUp(edit, xOf(9), 5);
  EXPECT_EQ(GetSel(edit), (Selection{2, 9}));
  // Position 12 is inside "gamma", which runs from 11 to 16, and the whole word is taken.
  m_headless->DoubleClick(edit, xOf(12), 5);
  EXPECT_EQ(GetSel(edit), (Selection{11, 16}));
}

// Typing past the right edge scrolls so that the caret stays in view; without
// ES_AUTOHSCROLL the field takes only what fits.
TEST_F(ControlsTest, EditKeepsTheCaretVisible) {
  HWND scrolling = Create(WC_EDIT, "", ES_AUTOHSCROLL, 10, 10, 60, 20, kId);
  ::SetFocus(scrolling);
  m_headless->Type("a long line of text that does not fit");
  RECT client{};
  ::GetClientRect(scrolling, &client);
  // 37 is the length of the typed text and so the caret's position. The casts to SHORT below keep
  // the sign, so a caret scrolled off to the left would show as negative.
  const LRESULT pos = ::SendMessage(scrolling, EM_POSFROMCHAR, 37, 0);
  EXPECT_GE(static_cast<SHORT>(LOWORD(pos)), 0);
  EXPECT_LT(static_cast<SHORT>(LOWORD(pos)), client.right);
  Run("Home");
  EXPECT_EQ(static_cast<SHORT>(LOWORD(::SendMessage(scrolling, EM_POSFROMCHAR, 0, 0))), 1);

  HWND fixed = Create(WC_EDIT, "", 0, 10, 40, 60, 20, kId + 1);
  ::SetFocus(fixed);
  m_headless->Type("a long line of text that does not fit");
  const std::string kept = Text(fixed);
  // A loose bound, since the number of characters that fit depends on the font; the full text has
  // 37.
  EXPECT_LT(kept.size(), 20u);
  EXPECT_EQ(kept.substr(0, 6), "a long");
  EXPECT_GT(CountOf(kId + 1, EN_MAXTEXT), 0);
}

TEST_F(ControlsTest, EditDialogCodes) {
  HWND single = Create(WC_EDIT, "", ES_AUTOHSCROLL, 10, 10, 60, 20, 1);
  HWND multi = Create(WC_EDIT, "", ES_MULTILINE | ES_WANTRETURN, 10, 40, 60, 40, 2);
  const LRESULT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  EXPECT_EQ(::SendMessage(single, WM_GETDLGCODE, 0, 0), base);
  // The message being asked about travels in lParam. With ES_WANTRETURN the field claims Return
  // for itself, while Tab is left to the dialog for moving the focus.
  MSG enter{multi, WM_KEYDOWN, VK_RETURN, 0, 0, {}, 0};
  EXPECT_EQ(::SendMessage(multi, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)), base | DLGC_WANTALLKEYS);
  MSG tab{multi, WM_KEYDOWN, VK_TAB, 0, 0, {}, 0};
  EXPECT_EQ(::SendMessage(multi, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)), base);
}

TEST_F(ControlsTest, MultiLineScrollBarFollowsTheCaret) {
  HWND edit = Create(WC_EDIT, "", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 10, 10, 120, 50, kId);
  ::SetFocus(edit);
  // Each round ends in a line break, so ten rounds leave ten full lines and an empty eleventh with
  // the caret in it.
  for (int i = 0; i < 10; ++i) Run("type:line Return");
  EXPECT_EQ(::SendMessage(edit, EM_GETLINECOUNT, 0, 0), 11);
  const LRESULT top = ::SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
  EXPECT_GT(top, 0);
  SCROLLINFO si{sizeof si, SIF_ALL};
  ASSERT_TRUE(::GetScrollInfo(edit, SB_VERT, &si));
  // The bar counts lines from 0, so eleven lines give a maximum of 10 and its position equals the
  // first visible line.
  EXPECT_EQ(si.nMax, 10);
  EXPECT_EQ(si.nPos, top);
  Run("ctrl+Home");
  EXPECT_EQ(::SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

}  // namespace
}  // namespace kel::test
