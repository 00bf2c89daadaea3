// PNG reading: any file is read or refused with a reason, without reading
// past buffers or allocating more than the file can describe; what is read
// writes and reads back pixel for pixel.
#include "support/FuzzCheck.h"

#include <platform/Png.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string ScratchPath(const char* name) {
  const std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  return (base / ("kelgrid-fuzz-png-" + std::to_string(getpid()) + "-" + name)).string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string input = ScratchPath("in.png");
  static const std::string output = ScratchPath("out.png");
  if (std::FILE* f = std::fopen(input.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  kel::Surface image;
  std::string error;
  if (!kel::ReadPng(input, image, &error)) {
    FUZZ_CHECK(error.rfind(input + ": ", 0) == 0);
    return 0;
  }
  FUZZ_CHECK(image.Width() > 0 && image.Height() > 0);
  FUZZ_CHECK(kel::WritePng(image, output, &error));
  kel::Surface back;
  FUZZ_CHECK(kel::ReadPng(output, back, &error));
  FUZZ_CHECK(back.Width() == image.Width() && back.Height() == image.Height());
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) FUZZ_CHECK(back.At(x, y) == image.At(x, y));
  std::remove(input.c_str());
  std::remove(output.c_str());
  return 0;
}
