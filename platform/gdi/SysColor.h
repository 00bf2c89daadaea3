// System colours as drawing needs them (edges, focus rectangles, brushes
// given as COLOR_x + 1). The window layer owns GetSysColor; the platform's
// start-up installs it here, and without it the classic scheme answers.
#pragma once

#include <platform/Types.h>

namespace kel {

using SysColorSource = COLORREF (*)(int index);

void SetSysColorSource(SysColorSource source);  // NULL restores the classic scheme
COLORREF SysColor(int index);
COLORREF ClassicSysColor(int index);

// Indices of the colours this layer asks for (the platform's COLOR_ values).
enum SysColorIndex : int {
  kColorWindow = 5,
  kColorWindowFrame = 6,
  kColorWindowText = 8,
  kColorHighlight = 13,
  kColorHighlightText = 14,
  kColorBtnFace = 15,
  kColorBtnShadow = 16,
  kColorGrayText = 17,
  kColorBtnText = 18,
  kColorBtnHighlight = 20,
  kColor3DDkShadow = 21,
  kColor3DLight = 22,
};

}  // namespace kel
