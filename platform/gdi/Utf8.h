// UTF-8 decoding for text drawing: malformed input never stops drawing and
// never reads past the end of the buffer.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kel {

constexpr char32_t kReplacementChar = U'\uFFFD';

// Decodes the code point at text[pos] (pos < length) and moves pos past it.
// A malformed or truncated sequence gives U+FFFD for its longest valid
// prefix (at least one byte).
char32_t DecodeUtf8(const char* text, std::size_t length, std::size_t& pos);

struct DecodedText {
  std::u32string chars;
  std::vector<std::size_t> starts;  // byte offset of each character
};
DecodedText DecodeUtf8(const char* text, std::size_t length);

}  // namespace kel
