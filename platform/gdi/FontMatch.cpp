/*
 * Turns a requested face name, weight and slant into a readable font file. MatchFontFile
 * lower-cases the name and looks it up in a fixed alias table; a hit leads to a family whose style
 * files are probed on disk, and a miss leads to fontconfig where the caller allows it. A step that
 * finds nothing returns a FontFile with an empty path, which moves the search on.
 * NewFontconfigPattern and FontFileOf are the two ends of a fontconfig query: one builds the
 * question, the other copies the answer out.
 */
#include "gdi/FontMatch.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <platform/AsciiCase.h>
#include <platform/Gdi.h>

#include <algorithm>
#include <cstring>
#include <cctype>
#include <string_view>

namespace kel {
namespace {

struct Family {
  const char* family;
  const char* dir;
  // The index is a bit set, 1 for bold plus 2 for italic, so the order must not change.
  const char* files[4];  // regular, bold, italic, bold italic
};

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kLiberation = "/usr/share/fonts/truetype/liberation2/";

constexpr Family kSans{
    "DejaVu Sans",
    kDejaVu,
    {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"}};
constexpr Family kSansMono{
    "DejaVu Sans Mono",
    kDejaVu,
    {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf"}};
constexpr Family kSerif{
    "DejaVu Serif",
    kDejaVu,
    {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf"}};
constexpr Family kLiberationSans{"Liberation Sans",
                                 kLiberation,
                                 {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
                                  "LiberationSans-BoldItalic.ttf"}};
constexpr Family kLiberationMono{"Liberation Mono",
                                 kLiberation,
                                 {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf", "LiberationMono-Italic.ttf",
                                  "LiberationMono-BoldItalic.ttf"}};
constexpr Family kLiberationSerif{"Liberation Serif",
                                  kLiberation,
                                  {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf",
                                   "LiberationSerif-Italic.ttf", "LiberationSerif-BoldItalic.ttf"}};

struct Alias {
  const char* name;  // lower case
  const Family* family;
};
// The lookup compares whole strings with a lower-cased key, so an entry holding a capital letter
// could never match.
constexpr Alias kAliases[] = {
    {"ms sans serif", &kSans},
    {"ms shell dlg", &kSans},
    {"ms shell dlg 2", &kSans},
    {"segoe ui", &kSans},
    {"tahoma", &kSans},
    {"system", &kSans},
    {"sans-serif", &kSans},
    {"sans", &kSans},
    {"dejavu sans", &kSans},
    {"verdana", &kSans},
    {"arial", &kLiberationSans},
    {"helvetica", &kLiberationSans},
    {"liberation sans", &kLiberationSans},
    {"courier new", &kLiberationMono},
    {"courier", &kLiberationMono},
    {"liberation mono", &kLiberationMono},
    {"monospace", &kSansMono},
    {"dejavu sans mono", &kSansMono},
    {"fixedsys", &kSansMono},
    {"terminal", &kSansMono},
    {"times new roman", &kLiberationSerif},
    {"times", &kLiberationSerif},
    {"liberation serif", &kLiberationSerif},
    {"serif", &kSerif},
    {"dejavu serif", &kSerif},
};

bool Exists(const std::string& path) { return ::access(path.c_str(), R_OK) == 0; }

// Prefers the exact style; falls back to regular, which is then synthesised.
FontFile FromFamily(const Family& family, bool bold, bool italic) {
  const int wanted = (bold ? 1 : 0) + (italic ? 2 : 0);
  // Bold italic (3) tries 3, 1, 2, 0, so bold is kept in preference to italic; plain bold (1)
  // tries 1, 1, 0, 0, where the repeats change nothing. The returned flags describe the file
  // found, not the request, so a caller can tell which part of the style is still missing.
  for (int style : {wanted, wanted & 1, wanted & 2, 0}) {
    std::string path = std::string(family.dir) + family.files[style];
    if (Exists(path)) return {path, 0, family.family, (style & 1) != 0, (style & 2) != 0};
  }
  return {};
}

const Family* GenericFamily(const LOGFONT& lf) {
  // The high four bits carry the family and the low four the pitch. Roman is tested first, so a
  // fixed-pitch roman request gets the serif face, not the monospaced one.
  const BYTE family = lf.lfPitchAndFamily & 0xF0;
  if (family == FF_ROMAN) return &kSerif;
  if (family == FF_MODERN || (lf.lfPitchAndFamily & 0x0F) == FIXED_PITCH) return &kSansMono;
  return &kSans;
}

FontFile FromFontconfig(const std::string& face, bool bold, bool italic) {
  FcPattern* pattern = NewFontconfigPattern(face, bold, italic);
  if (!pattern) return {};
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return {};
  // The strings inside the match belong to it, so they are copied into the FontFile before it is
  // destroyed.
  FontFile file = FontFileOf(match);
  FcPatternDestroy(match);
  return file;
}

}  // namespace

FcPattern* NewFontconfigPattern(const std::string& family, bool bold, bool italic) {
  if (!FcInit()) return nullptr;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Both substitutions have to run before the pattern is matched or sorted: the first applies the
  // configuration's rules, the second fills in properties still unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

FontFile FontFileOf(FcPattern* font) {
  FontFile file;
  FcChar8* path = nullptr;
  FcChar8* family = nullptr;
  // These defaults stand when the face states no weight or slant, so it then counts as upright
  // regular.
  int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch || !path) return file;
  file.path = reinterpret_cast<const char*>(path);
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) file.index = index;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch && family)
    file.family = reinterpret_cast<const char*>(family);
  FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(font, FC_SLANT, 0, &slant);
  // Demibold and heavier count as bold, and oblique counts as italic.
  file.bold = weight >= FC_WEIGHT_DEMIBOLD;
  file.italic = slant != FC_SLANT_ROMAN;
  return file;
}

FontFile MatchFontFile(const LOGFONT& lf, bool fixedOnly) {
  const bool bold = lf.lfWeight >= FW_SEMIBOLD;
  const bool italic = lf.lfItalic != 0;
  // The name may fill the whole array with no terminator, so its length is bounded.
  const std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  const std::string key = AsciiLowerCopy(face);
  const Family* family = nullptr;
  for (const Alias& alias : kAliases)
    if (key == alias.name) family = alias.family;
  // The pitch and family bits matter only for an empty name; an unknown name keeps a null family
  // and skips the file probe below.
  if (!family && key.empty()) family = GenericFamily(lf);
  if (family) {
    FontFile file = FromFamily(*family, bold, italic);
    if (!file.path.empty()) return file;
  }
  if (!fixedOnly) {
    // Also reached when an alias matched but none of its files is readable; fontconfig then gets
    // the name as the caller spelled it.
    FontFile file = FromFontconfig(key.empty() ? "sans-serif" : face, bold, italic);
    if (!file.path.empty()) return file;
  }
  // With fixedOnly, an unknown name ends up here, and the result may still have an empty path.
  FontFile file = FromFamily(kSans, bold, italic);
  if (file.path.empty() && !fixedOnly) file = FromFontconfig("sans-serif", bold, italic);
  return file;
}

}  // namespace kel
