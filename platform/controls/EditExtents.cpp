#include "controls/EditExtents.h"

#include <platform/Gdi.h>
#include <platform/ScopedGdi.h>
#include <platform/User.h>

#include <algorithm>

namespace kel {

namespace {

// Decoding restarts at every byte that is not a UTF-8 continuation byte, so
// the text on either side of one measures the same whatever is beyond it.
bool StartsDecoding(const std::string& text, std::size_t pos) {
  return pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80;
}

}  // namespace

void EditExtents::Update(HWND hwnd, HFONT font, const EditModel& model) {
  if (m_measured && font == m_font && model.Version() == m_version) return;
  const std::string& text = model.Text();
  // After exactly one change in the same font only the changed bytes (widened
  // to where decoding restarts on both sides) are measured; else everything.
  std::size_t head = 0, oldMiddle = m_text.size(), newMiddle = text.size();
  if (m_measured && font == m_font && model.Version() == m_version + 1) {
    const EditModel::TextChange& change = model.LastChange();
    head = change.pos;
    std::size_t tail = text.size() - change.pos - change.inserted;
    while (head > 0 && !(StartsDecoding(text, head) && StartsDecoding(m_text, head))) --head;
    while (tail > 0 && !StartsDecoding(text, text.size() - tail)) --tail;
    oldMiddle = m_text.size() - tail - head;
    newMiddle = text.size() - tail - head;
  }
  const int oldWidth = m_prefix[head + oldMiddle] - m_prefix[head];
  m_text.replace(head, oldMiddle, text, head, newMiddle);
  // m_prefix[head + 1 ..] is laid out anew for the middle; the tail keeps its
  // values, moved by the middle's change of width.
  const auto middleBegin = m_prefix.begin() + static_cast<std::ptrdiff_t>(head + 1);
  if (newMiddle >= oldMiddle) {
    m_prefix.insert(middleBegin, newMiddle - oldMiddle, 0);
  } else {
    m_prefix.erase(middleBegin, middleBegin + static_cast<std::ptrdiff_t>(oldMiddle - newMiddle));
  }
  int newWidth = 0;
  if (newMiddle > 0) {
    std::vector<int> extents(newMiddle);
    const FontMeasureDC measure(hwnd, font);
    SIZE size{};
    ::GetTextExtentExPoint(measure.Dc(), text.data() + head, static_cast<int>(newMiddle), 0, nullptr, extents.data(),
                           &size);
    // extents[b] is the width through the code point holding byte b, which
    // is what the code points starting before byte b + 1 measure.
    for (std::size_t b = 0; b < newMiddle; ++b) m_prefix[head + 1 + b] = m_prefix[head] + extents[b];
    newWidth = extents.back();
  }
  if (newWidth != oldWidth)
    for (std::size_t k = head + newMiddle + 1; k < m_prefix.size(); ++k) m_prefix[k] += newWidth - oldWidth;
  m_font = font;
  m_version = model.Version();
  m_measured = true;
}

int EditExtents::Width(HWND hwnd, HFONT font, const EditModel& model, std::size_t from, std::size_t to) {
  if (to <= from) return 0;
  Update(hwnd, font, model);
  const std::string& text = model.Text();
  to = std::min(to, text.size());
  from = std::min(from, to);
  return m_prefix[to] - m_prefix[from];
}

std::pair<std::size_t, std::size_t> EditExtents::VisibleRange(HWND hwnd, HFONT font, const EditModel& model,
                                                              std::size_t from, std::size_t to, int left, int right) {
  Update(hwnd, font, model);
  const std::string& text = model.Text();
  to = std::min(to, text.size());
  from = std::min(from, to);
  auto at = [&](int x) {
    const auto begin = m_prefix.begin() + static_cast<std::ptrdiff_t>(from);
    const auto end = m_prefix.begin() + static_cast<std::ptrdiff_t>(to);
    return static_cast<std::size_t>(std::lower_bound(begin, end, m_prefix[from] + x) - m_prefix.begin());
  };
  auto back = [&](std::size_t pos) {
    if (pos > from) --pos;
    while (pos > from && !StartsDecoding(text, pos)) --pos;
    return pos;
  };
  auto forward = [&](std::size_t pos) {
    if (pos < to) ++pos;
    while (pos < to && !StartsDecoding(text, pos)) ++pos;
    return pos;
  };
  return {back(back(at(left))), forward(forward(at(right)))};
}

}  // namespace kel
