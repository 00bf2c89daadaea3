// Whole-file reads and replace-by-rename writes.
#pragma once

#include <string>

namespace kel::host {

// Reads the file's bytes; false with "PATH: reason" in *error.
bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* error);

// Writes the bytes to a temporary file in the same folder, flushes it and
// renames it over `path`, so that `path` is always either the old file or
// the complete new one. An existing file's permission bits are kept.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error);

}  // namespace kel::host
