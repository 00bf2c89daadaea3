// Form files: whatever the reader accepts, the writer writes, and that text
// reads back as the same form and writes out byte for byte.
#include "support/FuzzCheck.h"

#include "FormFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kel::host::Form form;
  std::string error;
  if (!kel::host::ParseForm(text, "fuzz.kgf", &form, &error)) {
    FUZZ_CHECK(error.rfind("fuzz.kgf:", 0) == 0);
    return 0;
  }
  std::string written;
  FUZZ_CHECK(kel::host::WriteForm(form, &written, &error));
  kel::host::Form reread;
  FUZZ_CHECK(kel::host::ParseForm(written, "written.kgf", &reread, &error));
  FUZZ_CHECK(reread == form);
  std::string rewritten;
  FUZZ_CHECK(kel::host::WriteForm(reread, &rewritten, &error));
  FUZZ_CHECK(rewritten == written);
  return 0;
}
