/*
 * Finds a substitute font for a character by walking an ordered list of candidate faces and
 * realising them one by one until one covers it. The list depends on family, style and the
 * fixed-font setting; CandidatesFor builds it on the first request and keeps it, so fontconfig's
 * costly sort runs once per combination.
 */
#include "gdi/GlyphFallback.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "gdi/FontCache.h"
#include "gdi/FontMatch.h"

namespace kel {
namespace {

// The CJK face of the fixed set: a file of the fonts-wqy-microhei package.
constexpr const char* kFixedCjkPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kFixedCjkFamily = "WenQuanYi Micro Hei";

struct Candidate {
  FontFile file;
  // Null means unknown, not empty: such a face is still realised and asked directly.
  FcCharSet* charset = nullptr;  // what the face covers, when fontconfig said so
};

using Candidates = std::vector<Candidate>;
using ListKey = std::tuple<std::string, bool, bool, bool>;  // family, bold, italic, fixed fonts

// DejaVu Sans for the scripts it covers, then the CJK face.
Candidates FixedCandidates(bool bold, bool italic) {
  Candidates list;
  LOGFONT lf{};
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = italic ? 1 : 0;
  std::strncpy(lf.lfFaceName, "DejaVu Sans", LF_FACESIZE - 1);
  if (FontFile sans = MatchFontFile(lf, true); !sans.path.empty()) list.push_back({sans});
  if (::access(kFixedCjkPath, R_OK) == 0) list.push_back({FontFile{kFixedCjkPath, 0, kFixedCjkFamily}});
  return list;
}

// Every installed face in fontconfig's order of preference for the family.
Candidates FontconfigCandidates(const std::string& family, bool bold, bool italic) {
  Candidates list;
  FcPattern* pattern = NewFontconfigPattern(family, bold, italic);
  if (!pattern) return list;
  FcResult result = FcResultNoMatch;
  // FcTrue trims the result: faces that add no characters beyond those sorted before them are left
  // out.
  FcFontSet* fonts = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
  FcPatternDestroy(pattern);
  if (!fonts) return list;
  for (int i = 0; i < fonts->nfont; ++i) {
    Candidate candidate{FontFileOf(fonts->fonts[i])};
    if (candidate.file.path.empty()) continue;
    FcCharSet* charset = nullptr;
    // The set read here belongs to the font set destroyed below; FcCharSetCopy takes a reference
    // that keeps it alive in the cached list.
    if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &charset) == FcResultMatch && charset)
      candidate.charset = FcCharSetCopy(charset);
    list.push_back(std::move(candidate));
  }
  FcFontSetDestroy(fonts);
  return list;
}

const Candidates& CandidatesFor(const std::string& family, bool bold, bool italic, bool fixed) {
  // Never freed, so the lists and their charsets last as long as the process. Map nodes do not
  // move, so a returned reference stays valid when other lists are added.
  static auto& lists = *new std::map<ListKey, Candidates>;
  ListKey key{family, bold, italic, fixed};
  auto found = lists.find(key);
  if (found == lists.end()) {
    Candidates list = fixed ? FixedCandidates(bold, italic) : FontconfigCandidates(family, bold, italic);
    found = lists.emplace(std::move(key), std::move(list)).first;
  }
  return found->second;
}

}  // namespace

RealFont* FallbackFontFor(const RealFont& font, char32_t codePoint) {
  FontCache& cache = FontCache::Instance();
  const TEXTMETRIC& tm = font.Metrics();
  const bool bold = tm.tmWeight >= FW_SEMIBOLD;
  const bool italic = tm.tmItalic != 0;
  for (const Candidate& candidate : CandidatesFor(font.FaceName(), bold, italic, cache.FixedFonts())) {
    if (candidate.file.family == font.FaceName()) continue;  // the face that lacks it
    // Filters on the known charset first, which spares realising a face that cannot help.
    if (candidate.charset && !FcCharSetHasChar(candidate.charset, codePoint)) continue;
    RealFont* other = cache.RealiseFile(candidate.file, font.PixelSize(), bold, italic, tm.tmWeight);
    // Coverage is checked again on the realised font, since a candidate may have come without a
    // charset.
    if (other && other != &font && other->Covers(codePoint)) return other;
  }
  return nullptr;
}

}  // namespace kel
