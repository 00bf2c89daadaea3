// Scripts: the parser takes any bytes without harm, and what the host prints
// for a value is one line of valid JSON that reads back as the same bytes.
#include "support/FuzzCheck.h"

#include "Json.h"
#include "Script.h"

#include <platform/Utf8Sequence.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// A JSON string as RFC 8259 has it: UTF-8, no raw control characters.
bool IsJsonStringLine(std::string_view quoted) {
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return false;
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    const auto c = static_cast<unsigned char>(quoted[i]);
    if (c < 0x20) return false;
    if (c >= 0x80) {
      const std::size_t n = kel::Utf8SequenceLength(quoted, i);
      if (n == 0) return false;
      i += n - 1;
    }
  }
  return true;
}

void CheckPrinted(std::string_view bytes) {
  const std::string quoted = kel::host::JsonQuote(bytes);
  FUZZ_CHECK(IsJsonStringLine(quoted));
  std::size_t pos = 0;
  std::string back, error;
  FUZZ_CHECK(kel::host::JsonUnquote(quoted, &pos, &back, &error));
  FUZZ_CHECK(pos == quoted.size());
  FUZZ_CHECK(back == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckPrinted(text);

  kel::host::Script script;
  std::string error;
  if (!kel::host::ParseScript(text, "fuzz", &script, &error)) {
    FUZZ_CHECK(error.rfind("fuzz:", 0) == 0);
    return 0;
  }
  for (const kel::host::Statement& s : script.statements) {
    FUZZ_CHECK(s.line >= 1);
    CheckPrinted(s.text);
    for (const kel::host::Literal& value : s.values) {
      if (value.kind == kel::host::Literal::Kind::String) CheckPrinted(value.text);
    }
  }
  return 0;
}
