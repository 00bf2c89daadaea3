// Glyphs that a font's own face lacks (日本語 in a DejaVu cell, say) come
// from another face that has them, one character at a time, at the same
// pixel size and style. A font asks only on the first miss of a character;
// the borrowed image then sits in its own glyph cache, so text that the
// main face covers never reaches this code.
#pragma once

namespace kel {

class RealFont;

// A realised font of `font`'s size and style whose face has `codePoint`, or
// null when no installed face has it (the font's own box glyph is drawn).
// With fixed fonts the faces come from a fixed list of files; otherwise
// fontconfig orders them by how well they stand in for `font`'s family.
RealFont* FallbackFontFor(const RealFont& font, char32_t codePoint);

}  // namespace kel
