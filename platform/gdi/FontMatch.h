// From a LOGFONT's face name, weight and slant to a font file on disk.
#pragma once

#include <platform/Types.h>

#include <string>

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

}  // namespace kel
