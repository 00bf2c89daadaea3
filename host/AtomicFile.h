// Whole-file reads and replace-by-rename writes.
#pragma once

#include <cstddef>
#include <string>

namespace kel::host {

#include <cstdio>

// Forms and scripts are text a person writes: anything larger is refused
// rather than read until memory runs out (/dev/zero, say).
constexpr std::size_t kMaxInputBytes = 64 * 1024 * 1024;

// Reads the file's bytes (at most kMaxInputBytes); false with "PATH: reason"
// in *error.
bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* error);
// The same for an open stream (standard input, say) that `name` names.
bool ReadWholeStream(std::FILE* f, const std::string& name, std::string* bytes, std::string* error);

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
