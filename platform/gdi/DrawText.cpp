// DrawText: prefix processing, line breaking, ellipsis, alignment, clipping.
//
// The text is split into lines first (at line feeds, then at spaces when
// word-breaking), each line is shortened with an ellipsis if asked, then
// every line is aligned inside the rectangle and drawn.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/DeviceContext.h"
#include "gdi/FontCache.h"
#include "gdi/TextEngine.h"
#include "gdi/Utf8.h"

using namespace kel;

namespace {

struct Line {
  std::u32string chars;
  int underlined = -1;  // index of the character a prefix marks, or -1
  int width = 0;
};

struct Layout {
  RealFont* font;
  UINT format;
  int tabWidth;
};

int Advance(const Layout& layout, char32_t c, int x) {
  if (c == U'\t' && (layout.format & DT_EXPANDTABS) && layout.tabWidth > 0)
    return (x / layout.tabWidth + 1) * layout.tabWidth - x;
  return CharAdvance(*layout.font, c);
}

int Measure(const Layout& layout, const std::u32string& chars, std::size_t count) {
  int x = 0;
  for (std::size_t i = 0; i < count && i < chars.size(); ++i) x += Advance(layout, chars[i], x);
  return x;
}

// Removes '&' prefixes: "&x" marks x, "&&" is one '&'. Returns the marked
// character's index or -1.
int StripPrefixes(std::u32string& chars) {
  std::u32string out;
  int marked = -1;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == U'&') {
      if (i + 1 >= chars.size()) break;  // a lone '&' at the end shows nothing
      ++i;
      if (chars[i] != U'&') marked = static_cast<int>(out.size());
    }
    out.push_back(chars[i]);
  }
  chars.swap(out);
  return marked;
}

using Range = std::pair<std::size_t, std::size_t>;  // [first, last) of the stripped text

int Measure(const Layout& layout, const std::u32string& text, Range range) {
  return Measure(layout, text.substr(range.first, range.second - range.first), range.second - range.first);
}

// Line feeds, CR LF and lone CR end a line. Empty text is one empty line;
// a break at the very end starts no further line.
std::vector<Range> SplitLines(const std::u32string& text, bool singleLine) {
  if (singleLine) return {{0, text.size()}};
  std::vector<Range> lines;
  std::size_t start = 0;
  do {
    std::size_t end = start;
    while (end < text.size() && text[end] != U'\n' && text[end] != U'\r') ++end;
    lines.push_back({start, end});
    if (end + 1 < text.size() && text[end] == U'\r' && text[end + 1] == U'\n') ++end;
    start = end + 1;
  } while (start < text.size());
  return lines;
}

// Greedy breaking at spaces; a word wider than the rectangle keeps a line
// of its own. The spaces at a break are dropped.
void BreakWords(const Layout& layout, const std::u32string& text, Range range, int maxWidth, std::vector<Range>& out) {
  std::size_t start = range.first;
  const std::size_t end = range.second;
  while (true) {
    std::size_t lineEnd = std::u32string::npos;
    std::size_t pos = start;
    while (pos < end) {
      std::size_t wordEnd = pos;
      while (wordEnd < end && text[wordEnd] != U' ') ++wordEnd;
      if (lineEnd != std::u32string::npos && Measure(layout, text, {start, wordEnd}) > maxWidth) break;
      lineEnd = wordEnd;
      pos = wordEnd;
      while (pos < end && text[pos] == U' ') ++pos;
    }
    if (pos >= end) {
      out.push_back({start, end});
      return;
    }
    out.push_back({start, lineEnd});
    start = pos;  // the word that did not fit
  }
}

// Cuts the line so that it and "..." fit in maxWidth.
void AddEllipsis(const Layout& layout, Line& line, int maxWidth) {
  if (line.width <= maxWidth) return;
  const std::u32string dots = U"...";
  const int dotsWidth = Measure(layout, dots, dots.size());
  // Widths of every prefix in one pass (a tab's advance depends on where it
  // starts), then the longest prefix that leaves room for the dots.
  std::vector<int> prefixWidth(line.chars.size() + 1, 0);
  for (std::size_t i = 0; i < line.chars.size(); ++i)
    prefixWidth[i + 1] = prefixWidth[i] + Advance(layout, line.chars[i], prefixWidth[i]);
  std::size_t keep = line.chars.size();
  while (keep > 0 && prefixWidth[keep] + dotsWidth > maxWidth) --keep;
  line.chars.resize(keep);
  line.chars += dots;
  if (line.underlined >= static_cast<int>(keep)) line.underlined = -1;
  line.width = Measure(layout, line.chars, line.chars.size());
}

std::vector<Line> LayOut(const Layout& layout, std::u32string text, int maxWidth) {
  const UINT format = layout.format;
  int marked = -1;
  if (!(format & DT_NOPREFIX)) marked = StripPrefixes(text);
  if (format & DT_HIDEPREFIX) marked = -1;

  std::vector<Range> ranges;
  for (const Range& hard : SplitLines(text, (format & DT_SINGLELINE) != 0)) {
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
      BreakWords(layout, text, hard, maxWidth, ranges);
    } else {
      ranges.push_back(hard);
    }
  }
  std::vector<Line> lines;
  for (const Range& range : ranges) {
    Line line;
    line.chars = text.substr(range.first, range.second - range.first);
    if (marked >= 0 && static_cast<std::size_t>(marked) >= range.first &&
        static_cast<std::size_t>(marked) < range.second)
      line.underlined = marked - static_cast<int>(range.first);
    line.width = Measure(layout, line.chars, line.chars.size());
    lines.push_back(std::move(line));
  }
  if (format & DT_END_ELLIPSIS)
    for (Line& line : lines) AddEllipsis(layout, line, maxWidth);
  return lines;
}

void DrawLine(const Canvas& canvas, const Layout& layout, const TextFont& font, const Line& line, int x, int top,
              const DCState& state) {
  const TEXTMETRIC& tm = layout.font->Metrics();
  if (state.bkMode == OPAQUE) FillRect(canvas, {x, top, x + line.width, top + tm.tmHeight}, state.bkColor);
  const int baseline = top + tm.tmAscent;
  int pen = x;
  for (std::size_t i = 0; i < line.chars.size(); ++i) {
    const int advance = Advance(layout, line.chars[i], pen - x);
    if (line.chars[i] != U'\t') DrawChars(canvas, *layout.font, pen, baseline, &line.chars[i], 1, state.textColor);
    if (static_cast<int>(i) == line.underlined)
      DrawUnderline(canvas, *layout.font, pen, baseline, advance, state.textColor);
    pen += advance;
  }
  DrawDecorations(canvas, font, x, baseline, line.width, state.textColor);
}

// One line of plain text, the usual text of a cell or a label: laid out
// and measured in one pass over its characters, without allocating, and
// drawn from the glyphs found then.
constexpr std::size_t kShortLineBytes = 128;

struct ShortLine {
  const GlyphImage* glyphs[kShortLineBytes];  // NULL for a control character
  std::size_t count = 0;
  int width = 0;
};

// False when the text needs the general layout: more bytes than a short
// line holds, line breaks, prefixes, expanded tabs, or a line too wide for
// a rectangle that breaks words or cuts with an ellipsis.
bool LayOutShortLine(RealFont& font, const char* text, std::size_t size, UINT format, int maxWidth, ShortLine& line) {
  if (size > kShortLineBytes) return false;
  const bool singleLine = (format & DT_SINGLELINE) != 0;
  std::size_t pos = 0;
  while (pos < size) {
    const char32_t c = DecodeUtf8(text, size, pos);
    if ((c == U'&' && !(format & DT_NOPREFIX)) || ((c == U'\n' || c == U'\r') && !singleLine) ||
        (c == U'\t' && (format & DT_EXPANDTABS)))
      return false;
    const GlyphImage* glyph = c < 0x20 || c == 0x7F ? nullptr : &font.Glyph(c);
    line.glyphs[line.count++] = glyph;
    if (glyph) line.width += glyph->advance;
  }
  const bool breaksWords = (format & DT_WORDBREAK) && !singleLine;
  return line.width <= maxWidth || !(breaksWords || (format & DT_END_ELLIPSIS));
}

void DrawShortLine(const Canvas& canvas, const TextFont& font, const ShortLine& line, int x, int top,
                   const DCState& state) {
  const TEXTMETRIC& tm = font.font->Metrics();
  if (state.bkMode == OPAQUE) FillRect(canvas, {x, top, x + line.width, top + tm.tmHeight}, state.bkColor);
  const int baseline = top + tm.tmAscent;
  int pen = x;
  for (std::size_t i = 0; i < line.count; ++i) {
    const GlyphImage* glyph = line.glyphs[i];
    if (!glyph) continue;
    BlendCoverage(canvas, pen + glyph->left, baseline - glyph->top, glyph->coverage.data(), glyph->width, glyph->height,
                  state.textColor);
    pen += glyph->advance;
  }
  DrawDecorations(canvas, font, x, baseline, line.width, state.textColor);
}

}  // namespace

int DrawText(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format) {
  DeviceContext* record = FindDC(dc);
  TextFont font;
  if (!record || !rect || !text || length < -1 || !CurrentFont(*record, font)) return 0;
  const std::size_t size = length == -1 ? std::strlen(text) : static_cast<std::size_t>(length);
  const TEXTMETRIC& tm = font.font->Metrics();
  const Layout layout{font.font, format, 8 * tm.tmAveCharWidth};
  const int maxWidth = rect->right - rect->left;
  ShortLine shortLine;
  const bool isShort = LayOutShortLine(*font.font, text, size, format, maxWidth, shortLine);
  std::vector<Line> lines;
  if (!isShort) lines = LayOut(layout, DecodeUtf8(text, size).chars, maxWidth);
  const std::size_t lineCount = isShort ? 1 : lines.size();
  auto widthOf = [&](std::size_t i) { return isShort ? shortLine.width : lines[i].width; };

  const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  const int textHeight = lineHeight * static_cast<int>(lineCount);
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (std::size_t i = 0; i < lineCount; ++i) widest = std::max(widest, widthOf(i));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + textHeight;
    return textHeight;
  }

  // Vertical alignment applies to single-line text only.
  int top = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_BOTTOM)
      top = rect->bottom - textHeight;
    else if (format & DT_VCENTER)
      top = rect->top + (rect->bottom - rect->top - textHeight) / 2;
  }
  Canvas canvas = CanvasOf(*record);
  if (!(format & DT_NOCLIP)) canvas.limit = record->ToSurface(*rect);
  int y = top;
  for (std::size_t i = 0; i < lineCount; ++i) {
    int x = rect->left;
    if (format & DT_CENTER)
      x += (maxWidth - widthOf(i)) / 2;
    else if (format & DT_RIGHT)
      x = rect->right - widthOf(i);
    const POINT s = record->ToSurface(x, y);
    if (isShort)
      DrawShortLine(canvas, font, shortLine, s.x, s.y, record->state);
    else
      DrawLine(canvas, layout, font, lines[i], s.x, s.y, record->state);
    y += lineHeight;
  }
  // As on the original, vertically aligned text reports where it ends.
  return y - rect->top;
}
