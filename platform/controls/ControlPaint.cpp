/*
 * Reads window text into a string and draws captions and selected text for the controls.
 * WindowText asks for the length, then fetches that much. DrawCaption measures first and works out
 * the aligned bounds, then draws, in two passes when disabled. The drawing functions put back the
 * text colour and background mode they change.
 */
#include "controls/ControlPaint.h"

#include <platform/Gdi.h>
#include <platform/Rect.h>
#include <platform/Messages.h>
#include <platform/User.h>

#include <algorithm>

namespace kel {

std::string WindowText(HWND hwnd) {
  const LRESULT length = ::SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  // One byte more than the length, because WM_GETTEXT counts the terminator in the buffer size.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const LRESULT copied =
      ::SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()));
  // The second answer may differ from the first, so it is held to 0..length. With length 5, a
  // reply of 3 leaves three characters and a negative one leaves none.
  text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, length)));
  return text;
}

RECT DrawCaption(HDC dc, const std::string& text, const RECT& rc, UINT format, bool enabled) {
  RECT bounds = rc;
  const int length = static_cast<int>(text.size());
  ::DrawText(dc, text.c_str(), length, &bounds, (format & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
  // Text larger than rc is cut to it. A 40-pixel text centred in a rectangle from 0 to 100 gets x
  // = 30 and bounds 30 to 70.
  const int width = std::min(bounds.right - bounds.left, rc.right - rc.left);
  const int height = std::min(bounds.bottom - bounds.top, rc.bottom - rc.top);
  int x = rc.left, y = rc.top;
  if (format & DT_CENTER)
    x = rc.left + (rc.right - rc.left - width) / 2;
  else if (format & DT_RIGHT)
    x = rc.right - width;
  if (format & DT_VCENTER)
    y = rc.top + (rc.bottom - rc.top - height) / 2;
  else if (format & DT_BOTTOM)
    y = rc.bottom - height;
  bounds = RECT{x, y, x + width, y + height};
  if (text.empty()) return bounds;

  RECT area = rc;
  if (enabled) {
    ::DrawText(dc, text.c_str(), length, &area, format);
    return bounds;
  }
  // The highlight copy goes down first, one pixel right and below; the grey copy then covers all
  // but its edge. Transparent mode keeps the second pass from erasing the first.
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = ::SetTextColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
  ::OffsetRect(&area, 1, 1);
  ::DrawText(dc, text.c_str(), length, &area, format);
  ::OffsetRect(&area, -1, -1);
  ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
  ::DrawText(dc, text.c_str(), length, &area, format);
  ::SetTextColor(dc, oldColor);
  ::SetBkMode(dc, oldMode);
  return bounds;
}

void DrawSelectedText(HDC dc, const RECT& band, int x, int y, std::string_view text) {
  ::FillRect(dc, &band, ::GetSysColorBrush(COLOR_HIGHLIGHT));
  const COLORREF oldColor = ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  ::TextOut(dc, x, y, text.data(), static_cast<int>(text.size()));
  ::SetBkMode(dc, oldMode);
  ::SetTextColor(dc, oldColor);
}

}  // namespace kel
