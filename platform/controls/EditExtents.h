// The x extent of every byte of an edit control's text in its font, kept
// across changes: after an edit only the bytes it replaced are measured, so
// typing costs the same at any length.
#pragma once

#include "controls/EditModel.h"

#include <platform/Types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kel {

class EditExtents {
 public:
  // Width of the model's text[from, to) (code-point boundaries) in the font,
  // as the control's window measures it.
  int Width(HWND hwnd, HFONT font, const EditModel& model, std::size_t from, std::size_t to);
  // The bytes of text[from, to) to draw so that everything between x = left
  // and x = right (relative to from) shows: whole code points, and one more
  // on either side for glyphs that reach past their cells.
  std::pair<std::size_t, std::size_t> VisibleRange(HWND hwnd, HFONT font, const EditModel& model, std::size_t from,
                                                   std::size_t to, int left, int right);

 private:
  void Update(HWND hwnd, HFONT font, const EditModel& model);

  // m_prefix[k]: width of the code points that start before byte k.
  std::vector<int> m_prefix{0};
  std::string m_text;  // the text m_prefix measures
  HFONT m_font = nullptr;
  std::uint64_t m_version = 0;
  bool m_measured = false;  // m_prefix and m_text follow the model
};

}  // namespace kel
