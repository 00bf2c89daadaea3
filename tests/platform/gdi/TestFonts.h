// Font objects for tests, from a face name and the LOGFONT fields that matter.
#pragma once

#include <platform/Gdi.h>

#include <cstring>

namespace kel::test {

inline HFONT MakeFont(const char* face, LONG height, LONG weight = FW_NORMAL, bool italic = false,
                      bool underline = false) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

}  // namespace kel::test
