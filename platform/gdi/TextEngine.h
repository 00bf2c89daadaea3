// The text engine shared by TextOut, ExtTextOut and DrawText: measuring and
// drawing runs of code points with a DC's realised font.
#pragma once

#include <platform/Gdi.h>

#include <cstddef>

#include "gdi/Raster.h"

namespace kel {

class RealFont;
struct DeviceContext;

struct TextFont {
  RealFont* font = nullptr;
  bool underline = false;
  bool strikeOut = false;
  LONG weight = FW_NORMAL;
};
// False when the DC has no font that can be realised.
bool CurrentFont(DeviceContext& dc, TextFont& font);

// Control characters take no room and draw nothing.
int CharAdvance(RealFont& font, char32_t c);
int MeasureChars(RealFont& font, const char32_t* chars, std::size_t count);

// Draws glyphs from pen position (x, baseline) in surface coordinates;
// `advances` (optional) overrides each character's advance. Returns the
// pen's final x.
int DrawChars(const Canvas& canvas, RealFont& font, int x, int baseline, const char32_t* chars, std::size_t count,
              COLORREF color, const int* advances = nullptr);

// The font's underline and strike-out strokes under/through [x, x + width).
void DrawDecorations(const Canvas& canvas, const TextFont& font, int x, int baseline, int width, COLORREF color);
void DrawUnderline(const Canvas& canvas, RealFont& font, int x, int baseline, int width, COLORREF color);

}  // namespace kel
