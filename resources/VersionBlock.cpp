/*
 * Defines the version data as one exported constant object, which the two accessors read too, so
 * that in-process callers and dlsym users see the same values.
 */
#include "resources/VersionBlock.h"

#include <cstring>

namespace {

constexpr KelVersionString kStrings[] = {
    {"CompanyName", ""},
    {"FileDescription", "KelGrid ActiveX Control Module"},
    {"FileVersion", "1, 0, 0, 1"},
    {"InternalName", "KelGrid"},
    {"LegalCopyright", ""},
    {"OriginalFilename", "KelGrid.OCX"},
    {"ProductName", "KelGrid ActiveX Control Module"},
    {"ProductVersion", "1, 0, 0, 1"},
    {"OLESelfRegister", ""},  // present and empty: the module registers itself
};

}  // namespace

// The extern "C" gives this const object external linkage and an unmangled name; default
// visibility keeps it exported when other symbols are hidden. The count follows the array.
extern "C" __attribute__((visibility("default"))) const KelVersionBlock KelGridVersionBlock = {
    {1, 0, 0, 1}, {1, 0, 0, 1}, 0x0409, 1200, static_cast<int>(sizeof(kStrings) / sizeof(kStrings[0])), kStrings,
};

namespace kel::res {

const KelVersionBlock& VersionBlock() { return KelGridVersionBlock; }

const char* VersionString(const char* key) {
  for (int i = 0; i < KelGridVersionBlock.stringCount; ++i) {
    if (std::strcmp(KelGridVersionBlock.strings[i].key, key) == 0) return KelGridVersionBlock.strings[i].value;
  }
  return nullptr;
}

}  // namespace kel::res
