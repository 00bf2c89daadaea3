// From a LOGFONT's face name, weight and slant to a font file on disk.
#pragma once

#include <platform/Types.h>

#include <string>

using FcPattern = struct _FcPattern;

namespace kel {

struct FontFile {
  std::string path;
  int index = 0;
  std::string family;
  bool bold = false;    // the file itself is bold
  bool italic = false;  // the file itself is italic or oblique
};

// The well-known Windows face names resolve to fixed DejaVu / Liberation
// files when those exist; other names go through fontconfig unless
// `fixedOnly`, in which case they get the sans face. Empty path: nothing found.
FontFile MatchFontFile(const LOGFONT& logFont, bool fixedOnly);

// A fontconfig query for a family in a weight and slant, with the
// configuration's substitutions applied; null when fontconfig cannot start.
// The caller destroys it.
FcPattern* NewFontconfigPattern(const std::string& family, bool bold, bool italic);
// The file, face index, family and style of one of fontconfig's answers.
FontFile FontFileOf(FcPattern* font);

}  // namespace kel
