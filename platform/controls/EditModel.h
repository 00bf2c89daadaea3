// The text of an edit control with its caret and selection, free of windows
// and pixels. Positions are byte offsets into UTF-8 text; every move lands on
// a code-point boundary and never inside a "\r\n" line break.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kel {

class EditModel {
 public:
  static constexpr std::size_t kDefaultLimit = 32767;

  const std::string& Text() const { return m_text; }
  std::size_t Caret() const { return m_caret; }
  std::size_t Anchor() const { return m_anchor; }
  std::size_t SelStart() const { return m_caret < m_anchor ? m_caret : m_anchor; }
  std::size_t SelEnd() const { return m_caret < m_anchor ? m_anchor : m_caret; }
  bool HasSelection() const { return m_caret != m_anchor; }
  std::string SelectedText() const { return m_text.substr(SelStart(), SelEnd() - SelStart()); }

  // Replaces everything; the limit does not apply (as WM_SETTEXT). Caret at 0.
  void SetText(std::string_view text);

  // Selects [anchor, caret); out-of-range values clamp to the text, and -1 as
  // the start removes the selection, leaving the caret where it was.
  void SetSel(long long start, long long end);
  void SelectAll() { SetSel(0, -1); }
  // Moves the caret; with extend the anchor stays, so the selection grows.
  void MoveCaret(std::size_t pos, bool extend);

  std::size_t Limit() const { return m_limit; }
  void SetLimit(std::size_t limit) { m_limit = limit; }
  // Bytes that may still replace the selection within the limit.
  std::size_t Room() const {
    const std::size_t kept = m_text.size() - (SelEnd() - SelStart());
    return m_limit > kept ? m_limit - kept : 0;
  }

  // Replaces the selection by text, cut at a code-point boundary so that the
  // whole stays within the limit. Returns false when nothing changed.
  bool ReplaceSel(std::string_view text);
  // Backspace and Delete: the selection if there is one, else one code point
  // (or one line break) before or after the caret.
  bool DeleteBack();
  bool DeleteForward();

  // Every change to the text counts one version; the last change says where
  // it was, so that caches of the text (its extents) can follow it.
  struct TextChange {
    std::size_t pos = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;
  };
  std::uint64_t Version() const { return m_version; }
  const TextChange& LastChange() const { return m_lastChange; }

  // Neighbouring caret positions.
  std::size_t NextPos(std::size_t pos) const;
  std::size_t PrevPos(std::size_t pos) const;
  std::size_t NextWord(std::size_t pos) const;
  std::size_t PrevWord(std::size_t pos) const;

  // Lines are separated by "\n" (a "\r" before it belongs to the break).
  std::size_t LineCount() const;
  std::size_t LineFromPos(std::size_t pos) const;
  std::size_t LineStart(std::size_t line) const;
  // End of the line's visible text: before its "\r\n" or "\n".
  std::size_t LineEnd(std::size_t line) const;
  std::string_view LineText(std::size_t line) const;

 private:
  std::size_t Clamp(long long pos) const;
  std::size_t Snap(std::size_t pos) const;

  std::string m_text;
  std::vector<std::size_t> m_breaks;  // positions of the "\n" bytes, in order
  std::uint64_t m_version = 0;
  TextChange m_lastChange;
  std::size_t m_caret = 0;
  std::size_t m_anchor = 0;
  std::size_t m_limit = kDefaultLimit;
};

}  // namespace kel
