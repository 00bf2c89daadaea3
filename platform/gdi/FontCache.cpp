/*
 * Turns a LOGFONT into an open FreeType face at one pixel size, and characters into coverage
 * images. A request is looked up among the recent fonts first, then matched to a file, sized from
 * that file's design metrics, and looked up among the realised fonts before a face is opened. The
 * cache owns the library and the fonts, while callers and the recent list hold plain pointers, so
 * a realised font stays until the cache itself is destroyed. Each font fills its own glyph cache
 * on demand, borrowing from a fallback font where its face lacks a character.
 */
#include "gdi/FontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "gdi/FontMatch.h"
#include "gdi/GlyphFallback.h"

namespace kel {
namespace {

constexpr int kDefaultPixelSize = 12;

// Rounds to the nearest pixel: 1901 units at 12 pixels and 2048 units per em are 11.14, so 11.
int Scale(long fontUnits, int pixelSize, int unitsPerEm) {
  return static_cast<int>(std::lround(static_cast<double>(fontUnits) * pixelSize / unitsPerEm));
}

// Ascent and descent in font units as the original platform measures them:
// the OS/2 table's Windows metrics, else the horizontal header.
void DesignAscentDescent(FT_Face face, long& ascent, long& descent, long& lineGap) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  // FreeType marks a missing OS/2 table with version 0xFFFF; a table whose Windows metrics are
  // both zero would give a cell without height.
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent = os2->usWinAscent;
    descent = os2->usWinDescent;
  } else {
    ascent = face->ascender;
    // FreeType's descender is negative below the baseline, while descent is kept positive here.
    descent = -face->descender;
  }
  lineGap = 0;
  if (hhea) {
    // External leading: the header's line gap less what the Windows metrics
    // already add over the typographic ascent and descent.
    const long extra = (ascent + descent) - (hhea->Ascender - hhea->Descender);
    // With Windows metrics of 2300 in all, a header of 1800 and -400 and a line gap of 150, extra
    // is 100 and 50 remains. A gap already used up gives 0, not a negative leading.
    lineGap = std::max(0L, static_cast<long>(hhea->Line_Gap) - extra);
  }
}

// The em size in pixels for a LOGFONT height: negative is the character
// height, positive the cell height (ascent + descent), zero the default.
int PixelSizeFor(LONG height, int cellUnits, int unitsPerEm) {
  if (height < 0) return std::max(1, static_cast<int>(-height));
  if (height == 0) return kDefaultPixelSize;
  if (cellUnits <= 0 || unitsPerEm <= 0) return height;
  // A cell height of 16 with 2384 cell units and 2048 units per em gives 13.7, so an em of 14
  // pixels.
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * unitsPerEm / cellUnits)));
}

}  // namespace

// ---- RealFont ---------------------------------------------------------------

RealFont::RealFont(FT_Face face, int pixelSize, bool embolden, bool oblique, LONG weight, bool italic,
                   std::string faceName)
    : m_face(face), m_pixelSize(pixelSize), m_embolden(embolden), m_oblique(oblique), m_faceName(std::move(faceName)) {
  // The size must be set before the metrics are computed, since they render 'x'. A width of 0
  // means the same as the height.
  FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixelSize));
  ComputeMetrics(weight, italic);
}

RealFont::~RealFont() { FT_Done_Face(m_face); }

void RealFont::ComputeMetrics(LONG weight, bool italic) {
  // A face without an em size reports 0, which Scale would divide by.
  const int upem = m_face->units_per_EM ? m_face->units_per_EM : 2048;
  long ascent = 0, descent = 0, gap = 0;
  DesignAscentDescent(m_face, ascent, descent, gap);
  TEXTMETRIC& tm = m_metrics;
  tm.tmAscent = Scale(ascent, m_pixelSize, upem);
  tm.tmDescent = Scale(descent, m_pixelSize, upem);
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max(0, static_cast<int>(tm.tmHeight) - m_pixelSize);
  tm.tmExternalLeading = Scale(gap, m_pixelSize, upem);
  // The width of 'x' stands for the average width, as it does for the
  // original's TrueType fonts in practice.
  tm.tmAveCharWidth = Covers(U'x') ? Advance(U'x') : 0;
  if (tm.tmAveCharWidth <= 0) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2));
    tm.tmAveCharWidth = os2 ? Scale(os2->xAvgCharWidth, m_pixelSize, upem) : m_pixelSize / 2;
  }
  tm.tmMaxCharWidth = std::max<LONG>(Scale(m_face->max_advance_width, m_pixelSize, upem), tm.tmAveCharWidth);
  tm.tmWeight = weight > 0 ? weight : FW_NORMAL;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = '?';
  tm.tmBreakChar = ' ';
  tm.tmItalic = italic ? 1 : 0;
  const bool fixed = FT_IS_FIXED_WIDTH(m_face);
  // TMPF_FIXED_PITCH is set for variable-pitch fonts: the Windows flag means the reverse of its
  // name.
  tm.tmPitchAndFamily =
      static_cast<BYTE>((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE | (fixed ? FF_MODERN : FF_SWISS));
  tm.tmCharSet = ANSI_CHARSET;

  m_lineThickness = std::max(1, Scale(m_face->underline_thickness, m_pixelSize, upem));
  // Keeps the underline below the baseline and, where the descent has room, inside the cell: a
  // descent of 3 and a thickness of 1 allow offsets 1 to 2. The inner max keeps the upper bound
  // from falling below 1, which std::clamp requires.
  m_underlineOffset = std::clamp(Scale(-m_face->underline_position, m_pixelSize, upem), 1,
                                 std::max(1, static_cast<int>(tm.tmDescent) - m_lineThickness));
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2));
  m_strikeOutOffset =
      os2 && os2->yStrikeoutPosition > 0 ? Scale(os2->yStrikeoutPosition, m_pixelSize, upem) : tm.tmAscent / 3;
}

bool RealFont::Covers(char32_t codePoint) const { return FT_Get_Char_Index(m_face, codePoint) != 0; }

// The returned reference stays valid while the font lives, as glyphs are never removed from the
// map.
const GlyphImage& RealFont::Glyph(char32_t codePoint) {
  const bool ascii = codePoint < m_asciiGlyphs.size();
  if (ascii && m_asciiGlyphs[codePoint]) return *m_asciiGlyphs[codePoint];
  auto found = m_glyphs.find(codePoint);
  // Made whole before it is cached: without memory for it, nothing is cached.
  if (found == m_glyphs.end()) found = m_glyphs.emplace(codePoint, Render(codePoint)).first;
  if (ascii) m_asciiGlyphs[codePoint] = &found->second;
  return found->second;
}

GlyphImage RealFont::Render(char32_t codePoint) {
  GlyphImage image;
  const FT_UInt index = FT_Get_Char_Index(m_face, codePoint);  // 0: the font's box glyph
  if (index == 0) {
    if (RealFont* other = FallbackFontFor(*this, codePoint)) {
      // The borrowed image is copied with the other font's advance, so it is cached here like a
      // glyph of this face. Without a fallback, index 0 goes on to draw the box.
      image = other->Glyph(codePoint);
      return image;
    }
  }
  // Embedded bitmaps are refused because the slant and emboldening below work on outlines. A glyph
  // that fails to load is an empty image with no advance, and is cached as such.
  if (FT_Load_Glyph(m_face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return image;
  FT_GlyphSlot slot = m_face->glyph;
  if (m_oblique) FT_GlyphSlot_Oblique(slot);
  if (m_embolden) FT_GlyphSlot_Embolden(slot);
  // Read after emboldening, which can widen the advance. It is in 64ths of a pixel, rounded to the
  // nearest: 480 is 7.5 pixels and gives 8.
  image.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return image;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return image;
  const int width = static_cast<int>(bitmap.width);
  const int height = static_cast<int>(bitmap.rows);
  image.coverage.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    // FreeType's rows are `pitch` bytes apart and may be padded, while coverage is packed at
    // `width` bytes a row.
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    std::memcpy(image.coverage.data() + static_cast<std::size_t>(y) * width, row, width);
  }
  image.left = slot->bitmap_left;
  image.top = slot->bitmap_top;
  image.width = width;
  image.height = height;
  return image;
}

// ---- FontCache --------------------------------------------------------------

FontCache& FontCache::Instance() {
  // Never deleted, so fonts remain usable while other static objects are destroyed at exit.
  static auto& cache = *new FontCache;
  return cache;
}

FontCache::~FontCache() {
  // The fonts must go first: each closes its face, which needs the library still open.
  m_fonts.clear();
  if (m_library) FT_Done_FreeType(m_library);
}

void FontCache::UseFixedFonts() {
  m_fixedFonts = true;
  // Earlier matches may name other files, so both lookups by LOGFONT are emptied. The realised
  // fonts are kept, as callers may hold pointers to them.
  m_matches.clear();
  m_recent = {};
  // FreeType reads the variable when the library is initialised, so removing it later would have
  // no effect.
  if (!m_library) ::unsetenv("FREETYPE_PROPERTIES");
}

FT_LibraryRec_* FontCache::Library() {
  if (m_library) return m_library;
  if (FT_Init_FreeType(&m_library) != 0) {
    m_library = nullptr;
    return nullptr;
  }
  // Pin the properties that FREETYPE_PROPERTIES could change, so the same
  // text gives the same pixels everywhere.
  FT_UInt interpreter = TT_INTERPRETER_VERSION_40;
  FT_Property_Set(m_library, "truetype", "interpreter-version", &interpreter);
  FT_Bool noDarkening = 1;
  FT_Property_Set(m_library, "autofitter", "no-stem-darkening", &noDarkening);
  FT_Property_Set(m_library, "cff", "no-stem-darkening", &noDarkening);
  return m_library;
}

const FontFile& FontCache::Match(const LOGFONT& lf) {
  // A name that fills the whole array has no terminator, hence the bounded length.
  const std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  // Height is left out, and weights count only as bold or not: 600 and 900 share one match.
  MatchKey key{face, lf.lfWeight >= FW_SEMIBOLD, lf.lfItalic != 0, lf.lfPitchAndFamily};
  auto found = m_matches.find(key);
  if (found == m_matches.end()) found = m_matches.emplace(key, MatchFontFile(lf, m_fixedFonts)).first;
  return found->second;
}

namespace {

// Only the bytes that mean something: those of the face name past its end
// may hold anything.
bool SameLogFont(const LOGFONT& a, const LOGFONT& b) {
  // Compares height, weight and the other fields ahead of the face name in one go, so a font
  // differing only in size is not taken for the same.
  return std::memcmp(&a, &b, offsetof(LOGFONT, lfFaceName)) == 0 &&
         std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

}  // namespace

RealFont* FontCache::FindRecent(const LOGFONT& lf) const {
  for (const RecentFont& recent : m_recent)
    if (recent.font && SameLogFont(recent.logFont, lf)) return recent.font;
  return nullptr;
}

void FontCache::RememberRecent(const LOGFONT& lf, RealFont* font) {
  // Overwrites the oldest entry once all slots are used; the font itself stays in m_fonts.
  m_recent[m_nextRecent] = RecentFont{lf, font};
  m_nextRecent = (m_nextRecent + 1) % kRecentFonts;
}

RealFont* FontCache::Realise(const LOGFONT& lf) {
  if (RealFont* recent = FindRecent(lf)) return recent;
  RealFont* font = RealiseAnew(lf);
  // A failure is not remembered, so the next request tries again.
  if (font) RememberRecent(lf, font);
  return font;
}

RealFont* FontCache::RealiseAnew(const LOGFONT& lf) {
  FT_Library library = Library();
  if (!library) return nullptr;
  const FontFile& file = Match(lf);
  if (file.path.empty()) return nullptr;
  const bool bold = lf.lfWeight >= FW_SEMIBOLD;
  const bool italic = lf.lfItalic != 0;

  // The em size needs the face's design metrics only for positive heights;
  // they are read once per file.
  const std::pair<std::string, int> fileKey{file.path, file.index};
  auto design = m_cellHeights.find(fileKey);
  if (design == m_cellHeights.end()) {
    FT_Face probe = nullptr;
    // This face is opened just to read its design metrics and is closed below; RealiseFile opens
    // its own.
    if (FT_New_Face(library, file.path.c_str(), file.index, &probe) != 0) return nullptr;
    long ascent = 0, descent = 0, gap = 0;
    DesignAscentDescent(probe, ascent, descent, gap);
    design =
        m_cellHeights
            .emplace(fileKey, std::make_pair(static_cast<int>(ascent + descent), static_cast<int>(probe->units_per_EM)))
            .first;
    FT_Done_Face(probe);
  }
  const int pixelSize = PixelSizeFor(lf.lfHeight, design->second.first, design->second.second);
  return RealiseFile(file, pixelSize, bold, italic, lf.lfWeight);
}

RealFont* FontCache::RealiseFile(const FontFile& file, int pixelSize, bool bold, bool italic, LONG weight) {
  FT_Library library = Library();
  if (!library || file.path.empty()) return nullptr;
  Key key{file.path, file.index, pixelSize, bold, italic};
  auto found = m_fonts.find(key);
  if (found != m_fonts.end()) return found->second.get();
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) return nullptr;
  // Bold and slant are synthesised only where the file lacks them. The font takes over the face
  // and closes it in its destructor.
  auto font = std::make_unique<RealFont>(face, pixelSize, bold && !file.bold, italic && !file.italic, weight, italic,
                                         file.family);
  RealFont* result = font.get();
  m_fonts.emplace(std::move(key), std::move(font));
  return result;
}

void UseFixedFontsForTests() { FontCache::Instance().UseFixedFonts(); }

}  // namespace kel
