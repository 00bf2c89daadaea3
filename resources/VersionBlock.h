// The module's version block: the fixed version numbers and the string
// values of the US English (0x0409), Unicode (1200) translation.
//
// The block is plain C data so that a host can read it from the loaded
// module with dlsym under the name KelGridVersionBlock.
#pragma once

#include <stdint.h>

extern "C" {

struct KelVersionString {
  const char* key;
  const char* value;
};

struct KelVersionBlock {
  uint16_t fileVersion[4];     // 1.0.0.1, most significant first
  uint16_t productVersion[4];  // 1.0.0.1
  uint16_t language;           // 0x0409
  uint16_t codePage;           // 1200
  int stringCount;
  const KelVersionString* strings;
};

}  // extern "C"

namespace kel::res {

const KelVersionBlock& VersionBlock();
// The value of a string key ("FileDescription" ...), or NULL when the block
// has no such key.
const char* VersionString(const char* key);

}  // namespace kel::res
