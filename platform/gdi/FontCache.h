// Realised fonts: a face file opened at one pixel size with its metrics and
// a cache of rasterised glyphs. Font objects with the same file, size,
// weight and slant share one realised font; a glyph is rasterised once.
#pragma once

#include <platform/Gdi.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "gdi/FontMatch.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace kel {

// A glyph's coverage image: `left`/`top` place it relative to the pen
// position on the baseline (top is the distance above the baseline).
struct GlyphImage {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int advance = 0;
  std::vector<std::uint8_t> coverage;  // width * height, 0..255
};

class RealFont {
 public:
  RealFont(FT_FaceRec_* face, int pixelSize, bool emboldenSynthetic, bool obliqueSynthetic, LONG weight, bool italic,
           std::string faceName);
  ~RealFont();
  RealFont(const RealFont&) = delete;
  RealFont& operator=(const RealFont&) = delete;

  const TEXTMETRIC& Metrics() const { return m_metrics; }
  const GlyphImage& Glyph(char32_t codePoint);
  int Advance(char32_t codePoint) { return Glyph(codePoint).advance; }
  // Whether the face itself has the character (Glyph borrows those it lacks).
  bool Covers(char32_t codePoint) const;
  int PixelSize() const { return m_pixelSize; }
  const std::string& FaceName() const { return m_faceName; }
  int UnderlineOffset() const { return m_underlineOffset; }  // below the baseline
  int StrikeOutOffset() const { return m_strikeOutOffset; }  // above the baseline
  int LineThickness() const { return m_lineThickness; }
  std::size_t CachedGlyphCount() const { return m_glyphs.size(); }

 private:
  GlyphImage Render(char32_t codePoint);
  void ComputeMetrics(LONG weight, bool italic);

  FT_FaceRec_* m_face;
  int m_pixelSize;
  bool m_embolden;
  bool m_oblique;
  std::string m_faceName;
  TEXTMETRIC m_metrics{};
  int m_underlineOffset = 1;
  int m_strikeOutOffset = 3;
  int m_lineThickness = 1;
  std::unordered_map<char32_t, GlyphImage> m_glyphs;
  // The ASCII glyphs once cached, found without hashing (map elements stay
  // where they are).
  std::array<const GlyphImage*, 128> m_asciiGlyphs{};
};

class FontCache {
 public:
  static FontCache& Instance();

  // A face that cannot be found falls back to the sans face; NULL only when
  // no font file can be opened at all.
  RealFont* Realise(const LOGFONT& logFont);
  // A face file at an em size of `pixelSize`; bold and italic are
  // synthesised where the file is not.
  RealFont* RealiseFile(const FontFile& file, int pixelSize, bool bold, bool italic, LONG weight);

  // Pins every face name to the font files shipped with the system's DejaVu
  // and Liberation packages and ignores FREETYPE_PROPERTIES, so that pixels
  // do not depend on the machine. Call before drawing any text.
  void UseFixedFonts();
  bool FixedFonts() const { return m_fixedFonts; }

 private:
  FontCache() = default;
  ~FontCache();
  FT_LibraryRec_* Library();
  const FontFile& Match(const LOGFONT& logFont);
  RealFont* RealiseAnew(const LOGFONT& logFont);

  using Key = std::tuple<std::string, int, int, bool, bool>;  // file, index, pixel size, bold, italic
  // The fonts realised last, by the LOGFONT they were realised for: a
  // program that makes a font object for each piece of text it draws
  // finds them without matching face names again.
  struct RecentFont {
    LOGFONT logFont;
    RealFont* font;
  };
  static constexpr std::size_t kRecentFonts = 8;
  std::array<RecentFont, kRecentFonts> m_recent{};
  std::size_t m_nextRecent = 0;
  RealFont* FindRecent(const LOGFONT& logFont) const;
  void RememberRecent(const LOGFONT& logFont, RealFont* font);

  FT_LibraryRec_* m_library = nullptr;
  bool m_fixedFonts = false;
  std::map<Key, std::unique_ptr<RealFont>> m_fonts;
  using MatchKey = std::tuple<std::string, bool, bool, BYTE>;  // face, bold, italic, pitch and family
  std::map<MatchKey, FontFile> m_matches;
  std::map<std::pair<std::string, int>, std::pair<int, int>> m_cellHeights;  // file -> cell units, units per em
};

void UseFixedFontsForTests();

}  // namespace kel
