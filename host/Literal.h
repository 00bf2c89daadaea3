// A literal value as forms and scripts write it: a string in double quotes
// (JSON escapes), a 32-bit decimal integer, or a boolean. Forms write
// booleans as True/False; both files read them in any letter case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kel::host {

struct Literal {
  enum class Kind { String, Integer, Boolean };
  Kind kind = Kind::String;
  std::string text;         // Kind::String
  std::int32_t number = 0;  // Kind::Integer
  bool flag = false;        // Kind::Boolean

  static Literal String(std::string s) {
    Literal l;
    l.kind = Kind::String;
    l.text = std::move(s);
    return l;
  }
  static Literal Integer(std::int32_t n) {
    Literal l;
    l.kind = Kind::Integer;
    l.number = n;
    return l;
  }
  static Literal Boolean(bool b) {
    Literal l;
    l.kind = Kind::Boolean;
    l.flag = b;
    return l;
  }
  bool operator==(const Literal&) const = default;
};

// Reads one literal at text[*pos] and moves *pos past it. A bare word ends
// at whitespace or the end of text. On failure returns false with the
// reason in *error.
bool ParseLiteral(std::string_view text, std::size_t* pos, Literal* out, std::string* error);

// The literal as a form file writes it ("..." / -12 / True).
std::string FormatLiteral(const Literal& value);

// Parses a whole token as a decimal 32-bit integer (an optional minus sign,
// digits only); false when it is not one or out of range.
bool ParseInt32(std::string_view token, std::int32_t* out);

}  // namespace kel::host
