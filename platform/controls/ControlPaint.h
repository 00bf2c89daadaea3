// Drawing shared by the controls: captions (with the embossed disabled look)
// and window text as a string.
#pragma once

#include <platform/Types.h>

#include <string>

namespace kel {

// The window's text through WM_GETTEXT, so that a subclass sees the request.
std::string WindowText(HWND hwnd);

// Draws text in rc with DrawText's format (the '&' prefix honoured unless
// DT_NOPREFIX); disabled text is embossed in grey. Returns where the text
// went: its bounds inside rc after alignment.
RECT DrawCaption(HDC dc, const std::string& text, const RECT& rc, UINT format, bool enabled);

}  // namespace kel
