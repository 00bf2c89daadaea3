// Drawing shared by the controls: captions (with the embossed disabled look),
// selected text, and window text as a string.
#pragma once

#include <platform/Types.h>

#include <string>
#include <string_view>

namespace kel {

// The window's text through WM_GETTEXT, so that a subclass sees the request.
std::string WindowText(HWND hwnd);

// Draws text in rc with DrawText's format (the '&' prefix honoured unless
// DT_NOPREFIX); disabled text is embossed in grey. Returns where the text
// went: its bounds inside rc after alignment.
RECT DrawCaption(HDC dc, const std::string& text, const RECT& rc, UINT format, bool enabled);

// Selected text: band filled with the highlight colour, text at (x, y) over
// it in the highlight text colour; the DC's colour and mode are kept.
void DrawSelectedText(HDC dc, const RECT& band, int x, int y, std::string_view text);

}  // namespace kel
