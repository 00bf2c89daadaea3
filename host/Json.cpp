/*
 * Converts between byte strings and JSON string literals so that bytes which aren't valid UTF-8
 * survive the round trip too. JsonQuote copies UTF-8 sequences unchanged and hides stray high
 * bytes in lone low surrogates, which JsonUnquote recognises and turns back. JsonUnquote reads
 * from a position inside a larger text and moves it along, so a caller can continue after the
 * string or point at an error.
 */
#include "Json.h"

#include <platform/Utf8Sequence.h>

#include <cstdio>

namespace kel::host {

std::string JsonQuote(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 2);
  out += '"';
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char ch = bytes[i];
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests and the hex output.
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80) {
      const std::size_t n = kel::Utf8SequenceLength(bytes, i);
      if (n == 0) {
        // Not UTF-8: the byte as a lone low surrogate, which JsonUnquote
        // turns back into the same byte.
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\udc%02x", c);
        out += buf;
      } else {
        out.append(bytes.substr(i, n));
        // The loop's own increment steps over the sequence's last byte.
        i += n - 1;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

namespace {

// Lone low surrogates U+DC80..U+DCFF stand for the bytes 0x80..0xFF that are
// not part of UTF-8 text.
constexpr long kRawByteLow = 0xDC80;
constexpr long kRawByteHigh = 0xDCFF;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Four hex digits at text[pos]; -1 when they are not there.
long ReadHex4(std::string_view text, std::size_t pos) {
  // The whole group is bounds-checked first. -1 can't be mistaken for a value, as those run from 0
  // to 0xFFFF.
  if (pos + 4 > text.size()) return -1;
  long v = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    int d = HexDigit(text[pos + i]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

// Splits the code point into six-bit groups below a lead byte that tells the length: U+20AC
// becomes E2 82 AC. Surrogates must be dealt with before the call.
void AppendUtf8(std::string* out, unsigned long cp) {
  if (cp < 0x80) {
    *out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out += static_cast<char>(0xC0 | (cp >> 6));
    *out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out += static_cast<char>(0xE0 | (cp >> 12));
    *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | (cp >> 18));
    *out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Returns false so that callers can report and leave in one statement; a null error is allowed.
bool Fail(std::string* error, const char* reason) {
  if (error) *error = reason;
  return false;
}

}  // namespace

// On success *pos is just past the closing quote. On failure *out is untouched and *pos marks the
// start of the character or escape that failed, or the end of the text if it ran out.
bool JsonUnquote(std::string_view text, std::size_t* pos, std::string* out, std::string* error) {
  std::size_t i = *pos;
  if (i >= text.size() || text[i] != '"') return Fail(error, "expected a string in double quotes");
  ++i;
  std::string result;
  for (;;) {
    *pos = i;
    if (i >= text.size()) return Fail(error, "string has no closing quote");
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"') break;
    if (c < 0x20) return Fail(error, "control character inside a string (write it as an escape such as \\n)");
    if (c != '\\') {
      result += text[i++];
      continue;
    }
    if (i + 1 >= text.size()) return Fail(error, "string has no closing quote");
    const char e = text[i + 1];
    i += 2;
    switch (e) {
      case '"':
        result += '"';
        break;
      case '\\':
        result += '\\';
        break;
      case '/':
        result += '/';
        break;
      case 'b':
        result += '\b';
        break;
      case 'f':
        result += '\f';
        break;
      case 'n':
        result += '\n';
        break;
      case 'r':
        result += '\r';
        break;
      case 't':
        result += '\t';
        break;
      case 'u': {
        long cp = ReadHex4(text, i);
        if (cp < 0) return Fail(error, "\\u needs four hex digits");
        i += 4;
        if (cp >= kRawByteLow && cp <= kRawByteHigh) {
          result += static_cast<char>(cp - 0xDC00);
          break;
        }
        if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail(error, "\\u escape is a lone low surrogate");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          long low = (i + 1 < text.size() && text[i] == '\\' && text[i + 1] == 'u') ? ReadHex4(text, i + 2) : -1;
          if (low < 0xDC00 || low > 0xDFFF) return Fail(error, "\\u escape is a high surrogate without its low half");
          i += 6;
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(&result, static_cast<unsigned long>(cp));
        break;
      }
      default:
        *pos = i - 2;
        return Fail(error, "unknown escape in string");
    }
  }
  *pos = i + 1;
  *out = std::move(result);
  return true;
}

}  // namespace kel::host
