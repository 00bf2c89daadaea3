// Registry files: whatever the reader accepts, the writer writes so that it
// reads back as the same tree, and writing that again gives the same text.
#include "support/FuzzCheck.h"

#include "registry/RegistryFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kel::RegistryKey root;
  const kel::RegistryParseResult parsed = kel::ParseRegistryFile(text, root);
  if (!parsed.ok) {
    FUZZ_CHECK(parsed.errorLine >= 1 && !parsed.errorReason.empty());
    return 0;
  }
  const std::string written = kel::FormatRegistryFile(root);
  kel::RegistryKey reread;
  const kel::RegistryParseResult again = kel::ParseRegistryFile(written, reread);
  if (!again.ok) std::fprintf(stderr, "line %d: %s\n", again.errorLine, again.errorReason.c_str());
  FUZZ_CHECK(again.ok);
  FUZZ_CHECK(kel::FormatRegistryFile(reread) == written);
  return 0;
}
