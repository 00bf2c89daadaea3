// JSON string escapes, shared by the form file, the script language and the
// values the script prints. Text is 8-bit: UTF-8 passes through unchanged,
// and a byte that is not part of UTF-8 is written as a lone low surrogate
// (\udc80 to \udcff), so every quoted string is valid JSON and any byte
// string survives a quote and unquote exactly.
#pragma once

#include <string>
#include <string_view>

namespace kel::host {

// The bytes as a JSON string literal, quotes included. Control characters
// and DEL are escaped (\n, \t ... or \u00XX), as are '"' and '\'.
std::string JsonQuote(std::string_view bytes);

// Reads the string literal that starts at text[*pos] (a '"'). On success
// stores its bytes in *out and moves *pos past the closing quote; on failure
// returns false with the reason in *error and *pos at the offending byte.
// \uXXXX becomes UTF-8 (surrogate pairs combined), \udc80 to \udcff the
// byte 0x80 to 0xff; any other lone surrogate is an error, as are raw control
// characters inside the quotes. Raw bytes from 0x80 up are kept as they are.
bool JsonUnquote(std::string_view text, std::size_t* pos, std::string* out, std::string* error);

}  // namespace kel::host
