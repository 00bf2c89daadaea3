#include "controls/EditModel.h"

#include <algorithm>

namespace kel {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Length of the UTF-8 sequence that starts at text[pos]; a malformed one
// counts as a single byte so that no byte is ever skipped unseen.
std::size_t SequenceLength(const std::string& text, std::size_t pos) {
  const unsigned char lead = static_cast<unsigned char>(text[pos]);
  std::size_t want = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  std::size_t n = 1;
  while (n < want && pos + n < text.size() && IsContinuation(static_cast<unsigned char>(text[pos + n]))) ++n;
  return n == want ? want : 1;
}

}  // namespace

void EditModel::SetText(std::string_view text) {
  const std::size_t removed = m_text.size();
  m_text.assign(text);
  m_caret = m_anchor = 0;
  m_breaks.clear();
  for (std::size_t nl = m_text.find('\n'); nl != std::string::npos; nl = m_text.find('\n', nl + 1))
    m_breaks.push_back(nl);
  ++m_version;
  m_lastChange = {0, removed, m_text.size()};
}

std::size_t EditModel::Clamp(long long pos) const {
  if (pos < 0 || static_cast<unsigned long long>(pos) > m_text.size()) return m_text.size();
  return Snap(static_cast<std::size_t>(pos));
}

// Moves a position back to the start of its code point or line break.
std::size_t EditModel::Snap(std::size_t pos) const {
  if (pos >= m_text.size()) return m_text.size();
  if (IsContinuation(static_cast<unsigned char>(m_text[pos]))) {
    // Only a real sequence pulls the position back; stray bytes stand alone.
    std::size_t lead = pos;
    while (lead > 0 && pos - lead < 3 && IsContinuation(static_cast<unsigned char>(m_text[lead]))) --lead;
    if (lead + SequenceLength(m_text, lead) > pos) return lead;
  }
  if (pos > 0 && m_text[pos] == '\n' && m_text[pos - 1] == '\r') return pos - 1;
  return pos;
}

void EditModel::SetSel(long long start, long long end) {
  if (start == -1) {
    m_anchor = m_caret;
    return;
  }
  m_anchor = Clamp(start);
  m_caret = Clamp(end);
}

void EditModel::MoveCaret(std::size_t pos, bool extend) {
  m_caret = Snap(pos);
  if (!extend) m_anchor = m_caret;
}

bool EditModel::ReplaceSel(std::string_view text) {
  const std::size_t start = SelStart(), end = SelEnd();
  std::size_t room = Room();
  if (text.size() > room) {
    // Cut at a code-point boundary, never in the middle of "\r\n".
    while (room > 0 && IsContinuation(static_cast<unsigned char>(text[room]))) --room;
    if (room > 0 && text[room] == '\n' && text[room - 1] == '\r') --room;
    text = text.substr(0, room);
  }
  if (text.empty() && start == end) return false;
  m_text.replace(start, end - start, text);
  // The line breaks: those replaced go, those after move, new ones come in.
  const auto first = std::lower_bound(m_breaks.begin(), m_breaks.end(), start);
  const auto last = std::lower_bound(first, m_breaks.end(), end);
  const auto after = m_breaks.erase(first, last);
  for (auto it = after; it != m_breaks.end(); ++it) *it = *it - (end - start) + text.size();
  std::vector<std::size_t> added;
  for (std::size_t nl = text.find('\n'); nl != std::string_view::npos; nl = text.find('\n', nl + 1))
    added.push_back(start + nl);
  m_breaks.insert(std::lower_bound(m_breaks.begin(), m_breaks.end(), start), added.begin(), added.end());
  ++m_version;
  m_lastChange = {start, end - start, text.size()};
  m_caret = m_anchor = start + text.size();
  return true;
}

bool EditModel::DeleteBack() {
  if (!HasSelection()) {
    if (m_caret == 0) return false;
    m_anchor = m_caret;
    m_caret = PrevPos(m_caret);
  }
  return ReplaceSel({});
}

bool EditModel::DeleteForward() {
  if (!HasSelection()) {
    if (m_caret >= m_text.size()) return false;
    m_anchor = m_caret;
    m_caret = NextPos(m_caret);
  }
  return ReplaceSel({});
}

std::size_t EditModel::NextPos(std::size_t pos) const {
  if (pos >= m_text.size()) return m_text.size();
  if (m_text[pos] == '\r' && pos + 1 < m_text.size() && m_text[pos + 1] == '\n') return pos + 2;
  return pos + SequenceLength(m_text, pos);
}

std::size_t EditModel::PrevPos(std::size_t pos) const {
  if (pos == 0) return 0;
  if (pos > m_text.size()) return m_text.size();
  return Snap(pos - 1);
}

// Ctrl+Right: past the rest of this word and the blanks after it; a line
// break is a stop of its own.
std::size_t EditModel::NextWord(std::size_t pos) const {
  const std::size_t n = m_text.size();
  if (pos >= n) return n;
  if (m_text[pos] == '\r' || m_text[pos] == '\n') return NextPos(pos);
  while (pos < n && !IsBlank(m_text[pos])) ++pos;
  while (pos < n && (m_text[pos] == ' ' || m_text[pos] == '\t')) ++pos;
  return Snap(pos);
}

// Ctrl+Left: to the start of this word, or of the one before.
std::size_t EditModel::PrevWord(std::size_t pos) const {
  if (pos == 0) return 0;
  pos = PrevPos(pos);
  if (m_text[pos] == '\r' || m_text[pos] == '\n') return pos;
  while (pos > 0 && (m_text[pos] == ' ' || m_text[pos] == '\t')) --pos;
  if (m_text[pos] == '\n' || m_text[pos] == '\r') return NextPos(pos);
  while (pos > 0 && !IsBlank(m_text[pos - 1])) --pos;
  return Snap(pos);
}

std::size_t EditModel::LineCount() const { return m_breaks.size() + 1; }

std::size_t EditModel::LineFromPos(std::size_t pos) const {
  return static_cast<std::size_t>(std::lower_bound(m_breaks.begin(), m_breaks.end(), std::min(pos, m_text.size())) -
                                  m_breaks.begin());
}

std::size_t EditModel::LineStart(std::size_t line) const {
  if (line == 0) return 0;
  if (line > m_breaks.size()) return m_text.size();
  return m_breaks[line - 1] + 1;
}

std::size_t EditModel::LineEnd(std::size_t line) const {
  const std::size_t start = LineStart(line);
  std::size_t end = m_text.find('\n', start);
  if (end == std::string::npos) return m_text.size();
  if (end > start && m_text[end - 1] == '\r') --end;
  return end;
}

std::string_view EditModel::LineText(std::size_t line) const {
  const std::size_t start = LineStart(line);
  return std::string_view(m_text).substr(start, LineEnd(line) - start);
}

}  // namespace kel
