/*
 * Turns code points into blended glyphs and decoration strokes. CurrentFont resolves the DC's font
 * first; its result then feeds measuring, drawing and decorating, which work in surface
 * coordinates and move no DC state.
 */
#include "gdi/TextEngine.h"

#include "gdi/DeviceContext.h"
#include "gdi/FontCache.h"
#include "gdi/Objects.h"

namespace kel {

bool CurrentFont(DeviceContext& dc, TextFont& font) {
  const FontObject* object = FindObjectAs<FontObject>(dc.state.font);
  if (!object) return false;
  // The fields are filled before the result is known, so on false `font` may be partly set.
  font.font = RealiseFont(dc.state.font);
  font.underline = object->logFont.lfUnderline != 0;
  font.strikeOut = object->logFont.lfStrikeOut != 0;
  // A weight of 0 or less is replaced by FW_NORMAL.
  font.weight = object->logFont.lfWeight > 0 ? object->logFont.lfWeight : FW_NORMAL;
  return font.font != nullptr;
}

int CharAdvance(RealFont& font, char32_t c) {
  if (c < 0x20 || c == 0x7F) return 0;
  return font.Advance(c);
}

int MeasureChars(RealFont& font, const char32_t* chars, std::size_t count) {
  int width = 0;
  for (std::size_t i = 0; i < count; ++i) width += CharAdvance(font, chars[i]);
  return width;
}

int DrawChars(const Canvas& canvas, RealFont& font, int x, int baseline, const char32_t* chars, std::size_t count,
              COLORREF color, const int* advances) {
  for (std::size_t i = 0; i < count; ++i) {
    const char32_t c = chars[i];
    if (c >= 0x20 && c != 0x7F) {
      const GlyphImage& glyph = font.Glyph(c);
      // `left` counts rightwards from the pen and `top` upwards from the baseline.
      BlendCoverage(canvas, x + glyph.left, baseline - glyph.top, glyph.coverage.data(), glyph.width, glyph.height,
                    color);
    }
    // Given advances apply to control characters too, so the array needs `count` entries. Without
    // them the steps match MeasureChars.
    x += advances ? advances[i] : CharAdvance(font, c);
  }
  return x;
}

void DrawUnderline(const Canvas& canvas, RealFont& font, int x, int baseline, int width, COLORREF color) {
  const int top = baseline + font.UnderlineOffset();
  FillRect(canvas, {x, top, x + width, top + font.LineThickness()}, color);
}

void DrawDecorations(const Canvas& canvas, const TextFont& font, int x, int baseline, int width, COLORREF color) {
  if (width <= 0) return;
  if (font.underline) DrawUnderline(canvas, *font.font, x, baseline, width, color);
  if (font.strikeOut) {
    // Strike-out is measured up from the baseline, the underline down.
    const int top = baseline - font.font->StrikeOutOffset();
    FillRect(canvas, {x, top, x + width, top + font.font->LineThickness()}, color);
  }
}

}  // namespace kel
