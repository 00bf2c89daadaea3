/*
 * Converts between typed literals and their text, in both directions. ParseLiteral branches on the
 * first character: a double quote hands the work to JsonUnquote, anything else is read as a bare
 * word and tried as a boolean, then through ParseInt32. FormatLiteral writes a form that those
 * readers accept back.
 */
#include "Literal.h"

#include "Json.h"

#include <platform/AsciiCase.h>

#include <cctype>
#include <charconv>

namespace kel::host {

bool ParseInt32(std::string_view token, std::int32_t* out) {
  if (token.empty()) return false;
  const char* first = token.data();
  const char* last = token.data() + token.size();
  if (*first == '+') return false;
  std::int32_t v = 0;
  auto [end, ec] = std::from_chars(first, last, v);
  // Both tests matter: 2147483648 sets ec, while 12x stops from_chars early, with end short of
  // last.
  if (ec != std::errc() || end != last) return false;
  *out = v;
  return true;
}

bool ParseLiteral(std::string_view text, std::size_t* pos, Literal* out, std::string* error) {
  if (*pos < text.size() && text[*pos] == '"') {
    std::string s;
    if (!JsonUnquote(text, pos, &s, error)) return false;
    *out = Literal::String(std::move(s));
    return true;
  }
  // Leading blanks are not skipped, so *pos must already be at the word; it moves only once the
  // word has proved valid.
  std::size_t end = *pos;
  while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
  std::string_view word = text.substr(*pos, end - *pos);
  std::int32_t n;
  if (word.empty()) {
    *error = "expected a value (a string in double quotes, an integer, True or False)";
    return false;
  }
  if (EqualsNoCase(word, "true") || EqualsNoCase(word, "false")) {
    *out = Literal::Boolean(EqualsNoCase(word, "true"));
  } else if (ParseInt32(word, &n)) {
    *out = Literal::Integer(n);
  } else {
    *error = "'" + std::string(word) + "' is not a value (a string in double quotes, a 32-bit integer, True or False)";
    return false;
  }
  *pos = end;
  return true;
}

std::string FormatLiteral(const Literal& value) {
  switch (value.kind) {
    case Literal::Kind::String:
      return JsonQuote(value.text);
    case Literal::Kind::Integer:
      return std::to_string(value.number);
    case Literal::Kind::Boolean:
      return value.flag ? "True" : "False";
  }
  return {};
}

}  // namespace kel::host
