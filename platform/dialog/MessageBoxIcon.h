// The four message-box icons, drawn with the drawing primitives.
#pragma once

#include <platform/Types.h>

namespace kel {

// icon: MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION or MB_ICONASTERISK,
// drawn to fill rect (32 by 32 pixels in a message box).
void DrawMessageBoxIcon(HDC dc, const RECT& rect, UINT icon);

}  // namespace kel
