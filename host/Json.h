// JSON string escapes, shared by the form file, the script language and the
// values the script prints. Text is 8-bit: bytes from 0x80 up pass through
// unchanged, so any byte string survives a quote and unquote exactly.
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
// \uXXXX becomes UTF-8 (surrogate pairs combined; a lone surrogate is an
// error); raw control characters inside the quotes are refused.
bool JsonUnquote(std::string_view text, std::size_t* pos, std::string* out, std::string* error);

}  // namespace kel::host
