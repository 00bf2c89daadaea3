// Layout, scrolling, caret and painting of the EDIT class. Text x positions
// are measured in the control's font; a line's text starts at the formatting
// rectangle's left, moved by its alignment and by the horizontal scroll.
#include "controls/EditControl.h"

#include "controls/ControlPaint.h"

#include <platform/Controls.h>
#include <platform/Gdi.h>
#include <platform/Rect.h>
#include <platform/ScopedGdi.h>

#include <algorithm>
#include <vector>

namespace kel {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// The client area less the margins and one pixel at the top. In a tiny window the right and bottom
// edges are pulled back to the left and top, so width and height are never negative.
RECT EditControl::FormatRect() const {
  RECT rc = ClientRect();
  rc.left += m_leftMargin;
  rc.right -= m_rightMargin;
  rc.top += 1;
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  return rc;
}

int EditControl::LineHeight() const {
  // Zero or less means not measured yet. The value is kept after that, so a change of font has to
  // reset it.
  if (m_lineHeight <= 0) m_lineHeight = FontHeight();
  return m_lineHeight;
}

int EditControl::VisibleLines() const {
  const RECT format = FormatRect();
  // Only whole lines count: 50 pixels at a line height of 16 give 3. The minimum of 1 keeps paging
  // moving and lets ScrollToCaret place the caret's line even in a window lower than one line.
  return std::max(1, static_cast<int>(format.bottom - format.top) / LineHeight());
}

int EditControl::TextWidth(std::size_t from, std::size_t to) const {
  return m_extents.Width(m_hWnd, DrawingFont(), m_model, from, to);
}

// Shift of a line's start from the formatting rectangle's left, before scrolling.
int EditControl::LineOffset(std::size_t line) const {
  const DWORD align = Style() & (ES_CENTER | ES_RIGHT);
  if (align == ES_LEFT) return 0;
  const RECT format = FormatRect();
  const int room = format.right - format.left;
  const int width = TextWidth(m_model.LineStart(line), m_model.LineEnd(line));
  // A line that fills the room starts at the left, so that the horizontal scroll can reach all of
  // it.
  if (width >= room) return 0;
  // The pixel taken off at the right leaves space for the caret after the last character: with
  // room 100 and width 40 the text starts at 59 and the caret stands at 99, still inside.
  return align == ES_RIGHT ? room - width - 1 : (room - width) / 2;
}

POINT EditControl::PosToPoint(std::size_t pos) const {
  const RECT format = FormatRect();
  const std::size_t line = m_model.LineFromPos(pos);
  const int x = format.left + LineOffset(line) + TextWidth(m_model.LineStart(line), pos) - m_scrollX;
  // Signed, because a position above m_topLine has a negative row and a y above the rectangle.
  const long long row = static_cast<long long>(line) - static_cast<long long>(IsMultiLine() ? m_topLine : 0);
  return POINT{x, format.top + static_cast<int>(row) * LineHeight()};
}

std::size_t EditControl::PointToPos(POINT point) const {
  const RECT format = FormatRect();
  std::size_t line = 0;
  if (IsMultiLine()) {
    const int dy = point.y - format.top;
    // Rounds down above the top edge too: at line height 16, dy = -1 and dy = -16 give row -1, and
    // dy = -17 gives -2. Plain division would turn -1 into row 0, and a drag just above the text
    // would not reach the previous line.
    const long long row = dy >= 0 ? dy / LineHeight() : -1 - (-dy - 1) / LineHeight();
    line = static_cast<std::size_t>(
        std::clamp<long long>(static_cast<long long>(m_topLine) + row, 0, m_model.LineCount() - 1));
  }
  const std::size_t start = m_model.LineStart(line);
  const std::string_view text = m_model.LineText(line);
  const int x = point.x - format.left - LineOffset(line) + m_scrollX;
  // Left of the text means the line's start; an empty line has nothing to measure.
  if (x <= 0 || text.empty()) return start;

  const FontMeasureDC measure(m_hWnd, DrawingFont());
  std::vector<int> extents(text.size());
  SIZE size{};
  ::GetTextExtentExPoint(measure.Dc(), text.data(), static_cast<int>(text.size()), 0, nullptr, extents.data(), &size);
  int left = 0;
  // Goes by whole code points, so the result never falls inside one. The nearer edge wins: for a
  // character from 10 to 20 the middle is 15, so x = 14 lands before it and x = 15 goes on to the
  // next.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t next = i + 1;
    while (next < text.size() && IsContinuation(text[next])) ++next;
    const int right = extents[next - 1];
    if (x < (left + right + 1) / 2) return start + i;
    left = right;
    i = next;
  }
  return start + text.size();
}

// Brings the caret's line and x into view with as little vertical scrolling as needed. Callers
// move the caret in the model first.
void EditControl::ScrollToCaret() {
  const int oldScrollX = m_scrollX;
  const std::size_t oldTop = m_topLine;
  const std::size_t caret = m_model.Caret();
  const std::size_t line = m_model.LineFromPos(caret);
  if (IsMultiLine()) {
    const std::size_t visible = static_cast<std::size_t>(VisibleLines());
    // Deleted lines may have left m_topLine past the end.
    m_topLine = std::min(m_topLine, m_model.LineCount() - 1);
    if (line < m_topLine) m_topLine = line;
    if (line >= m_topLine + visible) m_topLine = line - visible + 1;
  }
  if (Style() & ES_AUTOHSCROLL) {
    const RECT format = FormatRect();
    const int room = std::max<int>(1, format.right - format.left);
    const int x = LineOffset(line) + TextWidth(m_model.LineStart(line), caret);
    // Jumps a quarter of the room further than needed, so that typing on does not scroll at every
    // character. With room 200, no scroll and the caret at 300, the next line sets m_scrollX to
    // 150, and the caret shows at 150.
    if (x - m_scrollX < 0) m_scrollX = std::max(0, x - room / 4);
    if (x - m_scrollX >= room) m_scrollX = x - room + room / 4;
    // Deleted text scrolls back in, so that no room is wasted at the right.
    if (!IsMultiLine()) {
      const int lineWidth = TextWidth(0, m_model.Text().size());
      // The + 1 keeps a caret at the end of the text inside: width 300 in room 200 allows a scroll
      // of 101, which puts the caret at 199. Text that fits brings the scroll back to 0.
      m_scrollX = std::clamp(m_scrollX, 0, std::max(0, std::max(lineWidth - room + 1, x - room + 1)));
    }
  } else {
    m_scrollX = 0;
  }
  if (m_scrollX != oldScrollX || m_topLine != oldTop) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  UpdateScrollBars();
  // Comes last, since PosToPoint depends on the scroll positions settled above.
  PlaceCaret();
}

void EditControl::PlaceCaret() {
  // The system caret is shared between windows, so without the focus it may be showing in another
  // one.
  if (!HasFocus()) return;
  const POINT p = PosToPoint(m_model.Caret());
  ::SetCaretPos(p.x, p.y);
}

// Visits every line, but TextWidth only subtracts stored sums once the current text has been
// measured.
int EditControl::WidestLine() const {
  int widest = 0;
  for (std::size_t line = 0; line < m_model.LineCount(); ++line)
    widest = std::max(widest, TextWidth(m_model.LineStart(line), m_model.LineEnd(line)));
  return widest;
}

void EditControl::UpdateScrollBars() {
  if (!IsMultiLine()) return;
  if (m_scrollBars & WS_VSCROLL) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    // SIF_DISABLENOSCROLL greys out a bar that is not needed instead of hiding it, so the client
    // area keeps its size as text comes and goes.
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    // nMax is inclusive: 10 lines are the range 0 to 9.
    si.nMax = static_cast<int>(m_model.LineCount()) - 1;
    si.nPage = static_cast<UINT>(VisibleLines());
    si.nPos = static_cast<int>(m_topLine);
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
  }
  if (m_scrollBars & WS_HSCROLL) {
    const RECT format = FormatRect();
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMax = WidestLine();
    si.nPage = static_cast<UINT>(std::max<LONG>(1, format.right - format.left));
    si.nPos = m_scrollX;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
  }
}

void EditControl::OnScroll(int bar, UINT code) {
  if (!IsMultiLine()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  ::GetScrollInfo(m_hWnd, bar, &si);
  const int line = bar == SB_VERT ? 1 : std::max(1, LineHeight() / 2);
  const int page = bar == SB_VERT ? VisibleLines() : std::max(1, static_cast<int>(si.nPage));
  // Signed and wide, so that stepping back past 0 gives a negative value for the clamp below to
  // catch.
  long long pos = bar == SB_VERT ? static_cast<long long>(m_topLine) : m_scrollX;
  switch (code) {
    case SB_LINEUP:
      pos -= line;
      break;
    case SB_LINEDOWN:
      pos += line;
      break;
    case SB_PAGEUP:
      pos -= page;
      break;
    case SB_PAGEDOWN:
      pos += page;
      break;
    case SB_THUMBTRACK:
      // The thumb's place while it is still being dragged; nPos need not follow until the drag
      // ends.
      pos = si.nTrackPos;
      break;
    case SB_THUMBPOSITION:
      pos = si.nPos;
      break;
    case SB_TOP:
      pos = 0;
      break;
    case SB_BOTTOM:
      pos = si.nMax;
      break;
    default:
      // Other codes, such as the end of scrolling, move nothing and need no repaint.
      return;
  }
  // Vertically any line may come to the top. Horizontally the scroll stops when the last page
  // shows: nMax 500 with a page of 200 allows up to 301.
  if (bar == SB_VERT)
    m_topLine = static_cast<std::size_t>(std::clamp<long long>(pos, 0, m_model.LineCount() - 1));
  else
    m_scrollX = static_cast<int>(std::clamp<long long>(pos, 0, std::max(0, si.nMax - page + 1)));
  UpdateScrollBars();
  PlaceCaret();
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void EditControl::PaintLine(HDC dc, std::size_t line, int y, const RECT& format, bool showSelection) {
  const std::size_t start = m_model.LineStart(line), end = m_model.LineEnd(line);
  const std::string& text = m_model.Text();
  // Where the line's first character would stand; left of the rectangle once scrolled. Subtracting
  // it turns the rectangle's edges into the line-relative x values VisibleRange takes.
  const int x0 = format.left + LineOffset(line) - m_scrollX;
  // Only the part of a long line that can show is drawn.
  const auto [first, last] =
      m_extents.VisibleRange(m_hWnd, DrawingFont(), m_model, start, end, format.left - x0, format.right - x0);
  ::TextOut(dc, x0 + TextWidth(start, first), y, text.data() + first, static_cast<int>(last - first));
  if (!showSelection) return;
  // The part of the selection on this line. Line breaks lie outside start and end, so a selected
  // empty line draws nothing.
  const std::size_t a = std::max(start, m_model.SelStart()), b = std::min(end, m_model.SelEnd());
  if (a >= b) return;
  const int sx = x0 + TextWidth(start, a);
  const int ex = sx + TextWidth(a, b);
  // Drawn over the plain text from above, at the same y and at the x where the selected part
  // begins.
  DrawSelectedText(dc, RECT{sx, y, ex, y + LineHeight()}, sx, y, std::string_view(text).substr(a, b - a));
}

void EditControl::OnPaint() {
  PaintScope paint(m_hWnd, DrawingFont());
  HDC dc = paint.Dc();
  if (!dc) return;
  const bool enabled = IsEnabled();
  HBRUSH background = CtlColor(dc, IsReadOnly() || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  const RECT client = ClientRect();
  ::FillRect(dc, &client, background);
  // Must follow CtlColor, so that grey replaces whatever text colour was set there.
  if (!enabled) ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));

  // Clipping starts only after the fill, so the margins get the background while text stays out of
  // them.
  const RECT format = FormatRect();
  ::IntersectClipRect(dc, format.left, format.top, format.right, format.bottom);
  // Without the focus the selection is hidden unless ES_NOHIDESEL is set; the model still keeps
  // it.
  const bool showSelection = m_model.HasSelection() && (HasFocus() || (Style() & ES_NOHIDESEL));
  const std::size_t first = IsMultiLine() ? m_topLine : 0;
  const std::size_t last = IsMultiLine() ? m_model.LineCount() : 1;
  // Tests the line's top against the bottom edge, so a last line that fits only in part is painted
  // too and cut by the clipping.
  for (std::size_t line = first, y = format.top; line < last && static_cast<LONG>(y) < format.bottom;
       ++line, y += LineHeight())
    PaintLine(dc, line, static_cast<int>(y), format, showSelection);
}

}  // namespace kel
