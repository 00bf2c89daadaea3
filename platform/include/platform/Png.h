// Implemented in platform/gdi/.
// PNG files of surfaces: screenshots and reference images.
#pragma once

#include <platform/Surface.h>

#include <string>

namespace kel {

// Writes an opaque RGB PNG through a temporary file renamed into place, so
// that `path` is either the old file or the whole new one. On failure
// returns false and says why in `error` (if given).
bool WritePng(const Surface& surface, const std::string& path, std::string* error = nullptr);

// Reads any PNG (palette, grey, 16-bit and alpha are converted; alpha is
// dropped onto black). On failure returns false and says why.
bool ReadPng(const std::string& path, Surface& surface, std::string* error = nullptr);

}  // namespace kel
