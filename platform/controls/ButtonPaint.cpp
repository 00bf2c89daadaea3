// The classic look of the BUTTON class: raised push buttons (pressed: flat
// with the caption moved by a pixel), sunken check boxes with a tick (grey
// when indeterminate), round radio buttons, etched group boxes.
#include "controls/ButtonControl.h"
#include "controls/ControlPaint.h"

#include <platform/Gdi.h>
#include <platform/Rect.h>

#include <string>

namespace kel {

namespace {

// The sunken edge takes two pixels on each side, so 13 leaves 9 by 9 inside, which holds the 7 by
// 7 tick with a margin of one pixel.
constexpr int kCheckSize = 13;
// Must equal the side of the radio masks below, since PaintCheckOrRadio places the box and the
// caption by this number while the masks carry their own size.
constexpr int kRadioSize = 12;
constexpr int kCaptionGap = 4;

// 7 by 7 tick drawn inside the check box.
constexpr const char* kTick[] = {
    "......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X....",
};

// Radio button rings and dot, 12 by 12.
constexpr const char* kRadioOuter[] = {
    "....XXXX....", "..XX....XX..", ".X........X.", ".X........X.", "X..........X", "X..........X",
    "X..........X", "X..........X", ".X........X.", ".X........X.", "..XX....XX..", "....XXXX....",
};
constexpr const char* kRadioInner[] = {
    "............", "....XXXX....", "..XX....XX..", "..X......X..", ".X........X.", ".X........X.",
    ".X........X.", ".X........X.", "..X......X..", "..XX....XX..", "....XXXX....", "............",
};
constexpr const char* kRadioFill[] = {
    "............", "............", "....XXXX....", "...XXXXXX...", "..XXXXXXXX..", "..XXXXXXXX..",
    "..XXXXXXXX..", "..XXXXXXXX..", "...XXXXXX...", "....XXXX....", "............", "............",
};
constexpr const char* kRadioDot[] = {
    "............", "............", "............", "............", ".....XX.....", "....XXXX....",
    "....XXXX....", ".....XX.....", "............", "............", "............", "............",
};

// Plots the X cells only, so the other cells keep what was painted before. The height comes from N
// and the width from each string's terminator.
template <std::size_t N>
void PaintMask(HDC dc, int x, int y, const char* const (&mask)[N], COLORREF color) {
  for (std::size_t row = 0; row < N; ++row)
    for (int col = 0; mask[row][col]; ++col)
      if (mask[row][col] == 'X') ::SetPixelV(dc, x + col, y + static_cast<int>(row), color);
}

// A ring split along its anti-diagonal: the upper-left half in one colour,
// the lower-right half in the other.
template <std::size_t N>
void PaintRing(HDC dc, int x, int y, const char* const (&mask)[N], COLORREF upperLeft, COLORREF lowerRight) {
  // With N = 12 the split is at column + row = 11. In kRadioOuter, row 1 column 9 sums to 10 and
  // takes upperLeft, while row 2 column 10 sums to 12 and takes lowerRight.
  for (std::size_t row = 0; row < N; ++row)
    for (int col = 0; mask[row][col]; ++col)
      if (mask[row][col] == 'X')
        ::SetPixelV(dc, x + col, y + static_cast<int>(row),
                    col + static_cast<int>(row) < static_cast<int>(N) - 1 ? upperLeft : lowerRight);
}

}  // namespace

// The button's alignment bits override defaultFormat. With none set the caller's default stands:
// centred for push buttons, left for check boxes and radio buttons.
RECT ButtonControl::PaintCaption(HDC dc, RECT rc, UINT defaultFormat) {
  const std::string text = WindowText(m_hWnd);
  const DWORD style = Style();
  UINT format = defaultFormat;
  // BS_CENTER is BS_LEFT and BS_RIGHT together, so it is compared whole and first; otherwise a
  // centred button would match the BS_LEFT test.
  if ((style & BS_CENTER) == BS_CENTER)
    format = (format & ~(DT_LEFT | DT_RIGHT)) | DT_CENTER;
  else if (style & BS_LEFT)
    format = (format & ~(DT_CENTER | DT_RIGHT)) | DT_LEFT;
  else if (style & BS_RIGHT)
    format = (format & ~DT_CENTER) | DT_RIGHT;
  // DT_SINGLELINE would keep the text on one line, so it has to go before word breaking can work.
  if (style & BS_MULTILINE) format = (format & ~DT_SINGLELINE) | DT_WORDBREAK;
  return DrawCaption(dc, text, rc, format, IsEnabled());
}

void ButtonControl::PaintPushButton(HDC dc, const RECT& client) {
  HBRUSH face = CtlColor(dc, WM_CTLCOLORBTN);
  RECT rc = client;
  ::FillRect(dc, &rc, face);
  const bool isDefault = Type() == BS_DEFPUSHBUTTON;
  // The black frame marks the default button and any pressed one. Shrinking rc moves all that
  // follows, edge, caption and focus rectangle, in by a pixel.
  if (isDefault || m_pushed) {
    ::FrameRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::InflateRect(&rc, -1, -1);
  }
  if (m_pushed) {
    ::FrameRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    RECT edge = rc;
    ::DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
  }
  // Keeps the caption off the two-pixel raised edge.
  RECT text = rc;
  ::InflateRect(&text, -2, -2);
  if (m_pushed) ::OffsetRect(&text, 1, 1);
  ::SetBkMode(dc, TRANSPARENT);
  PaintCaption(dc, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (HasFocus()) {
    RECT focus = rc;
    ::InflateRect(&focus, -3, -3);
    ::DrawFocusRect(dc, &focus);
  }
}

void ButtonControl::PaintCheckOrRadio(HDC dc, const RECT& client) {
  HBRUSH background = CtlColor(dc, WM_CTLCOLORSTATIC);
  ::FillRect(dc, &client, background);
  const bool radio = IsRadioButton();
  const int size = radio ? kRadioSize : kCheckSize;
  const bool boxRight = (Style() & BS_LEFTTEXT) != 0;
  const int boxX = boxRight ? client.right - size : client.left;
  // Centres the box vertically: a client height of 20 and a size of 13 put it 3 pixels down.
  const int boxY = client.top + (client.bottom - client.top - size) / 2;
  // A pressed or disabled button loses its window-coloured inside, which is how a press shows
  // before the check state changes.
  const bool plainInside = m_pushed || !IsEnabled();
  const COLORREF inside = ::GetSysColor(plainInside ? COLOR_BTNFACE : COLOR_WINDOW);

  if (radio) {
    // The two rings and the fill share no pixel, so their order is free; the dot lies on the fill
    // and must come last.
    PaintRing(dc, boxX, boxY, kRadioOuter, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    PaintRing(dc, boxX, boxY, kRadioInner, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_3DLIGHT));
    PaintMask(dc, boxX, boxY, kRadioFill, inside);
    if (m_check != BST_UNCHECKED)
      PaintMask(dc, boxX, boxY, kRadioDot, ::GetSysColor(IsEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  } else {
    // BF_ADJUST shrinks box to the inside of the edge, so the fill and tick below start there. A
    // box at {0, 3, 13, 16} becomes {2, 5, 11, 14}, and the tick starts at 3, 6.
    RECT box{boxX, boxY, boxX + size, boxY + size};
    ::DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    const bool indeterminate = m_check == BST_INDETERMINATE;
    // The brush is ours and is deleted right after use, or each paint would leak one.
    HBRUSH fill = ::CreateSolidBrush(indeterminate ? ::GetSysColor(COLOR_BTNFACE) : inside);
    ::FillRect(dc, &box, fill);
    ::DeleteObject(fill);
    if (m_check != BST_UNCHECKED) {
      // A system colour index, not yet a COLORREF.
      const int colour = indeterminate || !IsEnabled() ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT;
      PaintMask(dc, box.left + 1, box.top + 1, kTick, ::GetSysColor(colour));
    }
  }

  // In a client 100 wide the caption starts at 17 with the box on the left, or ends at 83 with it
  // on the right.
  RECT text = client;
  if (boxRight)
    text.right -= size + kCaptionGap;
  else
    text.left += size + kCaptionGap;
  const RECT bounds = PaintCaption(dc, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  // The focus rectangle surrounds the text, not the control, so an empty caption shows none.
  if (HasFocus() && bounds.right > bounds.left) {
    RECT focus = bounds;
    ::InflateRect(&focus, 1, 1);
    // Growing the bounds by a pixel can reach past the client area, so the result is cut back to
    // it.
    RECT clip = client;
    ::IntersectRect(&focus, &focus, &clip);
    ::DrawFocusRect(dc, &focus);
  }
}

void ButtonControl::PaintGroupBox(HDC dc, const RECT& client) {
  // Only the frame and the caption: what lies beneath shows through the rest.
  HBRUSH background = CtlColor(dc, WM_CTLCOLORSTATIC);
  const std::string text = WindowText(m_hWnd);
  const int lineHeight = FontHeight();
  RECT frame = client;
  // Half a line down, the frame's top edge runs through the middle of the caption.
  frame.top += lineHeight / 2;
  ::DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  if (text.empty()) return;
  RECT caption{client.left + 8, client.top, client.right - 8, client.top + lineHeight};
  RECT measured = caption;
  ::DrawText(dc, text.c_str(), static_cast<int>(text.size()), &measured, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
  // Caption text 60 wide in a 200 wide box measures up to 68, so the cleared strip ends at 70. A
  // long caption stops 8 pixels short of the right side.
  caption.right = std::min(caption.right, measured.right + 2);
  // The strip is widened only for the fill, leaving a gap in the frame before the text; the text
  // itself starts at the old left.
  caption.left -= 2;
  ::FillRect(dc, &caption, background);
  caption.left += 2;
  ::SetBkMode(dc, TRANSPARENT);
  DrawCaption(dc, text, caption, DT_LEFT | DT_TOP | DT_SINGLELINE, IsEnabled());
}

}  // namespace kel
