/*
 * Turns UTF-8 bytes into code points, keeping each one's starting byte offset so that callers can
 * map characters back to bytes. The whole-buffer overload repeats the single-step one until pos
 * reaches length; each step consumes at least the lead byte, so malformed input cannot stall it.
 */
#include "gdi/Utf8.h"

namespace kel {

char32_t DecodeUtf8(const char* text, std::size_t length, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos++);
  if (lead < 0x80) return lead;
  int extra;
  char32_t cp;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return kReplacementChar;
  }
  for (int i = 0; i < extra; ++i) {
    if (pos >= length) return kReplacementChar;
    const unsigned char next = byte(pos);
    // The rejected byte is not consumed and starts the next character: E2 82 41 gives U+FFFD, then
    // 'A'.
    if (next < (i == 0 ? low : 0x80) || next > (i == 0 ? high : 0xBF)) return kReplacementChar;
    cp = (cp << 6) | (next & 0x3F);
    ++pos;
  }
  return cp;
}

DecodedText DecodeUtf8(const char* text, std::size_t length) {
  DecodedText out;
  // Each character takes at least one byte, so length entries suffice.
  out.chars.reserve(length);
  out.starts.reserve(length);
  std::size_t pos = 0;
  while (pos < length) {
    out.starts.push_back(pos);
    out.chars.push_back(DecodeUtf8(text, length, pos));
  }
  return out;
}

}  // namespace kel
