// The text form of one root key's tree, a file a person can read and diff:
//
//   KelGridRegistry 1
//   "RootValue" = sz "values before the first section belong to the root"
//
//   [Control Panel\Desktop]
//   "WheelScrollLines" = sz "3"
//   @ = sz "the default value"
//   "Flags" = dword 0x00030191
//   "Blob" = binary 00ff7f
//   "Other" = hex(11) 0100000000000000
//
// Every key has its own section (so empty keys persist), sections come in
// tree order. Value names and strings are quoted with the escapes \\ \" \n
// \r \t and \xHH (control bytes and bytes that are not UTF-8); key names
// in section headers escape control bytes, '%', '[' and ']' as %HH. Blank
// lines and lines starting with ';' or '#' are ignored. Volatile keys are
// not written.
#pragma once

#include "registry/RegistryKey.h"

#include <string>
#include <string_view>

namespace kel {

std::string FormatRegistryFile(const RegistryKey& root);

struct RegistryParseResult {
  bool ok = false;
  int errorLine = 0;  // 1-based
  std::string errorReason;
};

// Fills `root` (which must be empty) from the file's text.
RegistryParseResult ParseRegistryFile(std::string_view text, RegistryKey& root);

}  // namespace kel
