// Whole-file reads and replace-by-rename writes.
#pragma once

#include <string>

namespace kel::host {

// Reads the file's bytes; false with "PATH: reason" in *error.
bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* error);

// Writes the bytes to a temporary file in the same folder, flushes it and
// renames it over `path`, so that `path` is always either the old file or
// the complete new one. An existing file's permission bits are kept.
// Temporary files of earlier writes that were killed are removed first; the
// one being written is locked (flock) until it is renamed, so that a write
// under way in another process is never taken for one of those.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error);

// Removes the temporary files that writes of `path` left behind when they
// were killed (those no live writer holds locked).
void RemoveStaleTemporaries(const std::string& path);

}  // namespace kel::host
