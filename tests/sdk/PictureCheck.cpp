// sdk_picture_check NAME FILE.png: exit 0 when the picture equals
// tests/golden/NAME.png pixel for pixel (KELGRID_UPDATE_GOLDEN=1 rewrites
// the reference from it instead), 1 with the difference on standard error.
#include "support/Golden.h"

#include <platform/Png.h>
#include <platform/Surface.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: sdk_picture_check NAME FILE.png\n", stderr);
    return 2;
  }
  kel::Surface picture;
  std::string error;
  if (!kel::ReadPng(argv[2], picture, &error)) {
    std::fprintf(stderr, "sdk_picture_check: %s\n", error.c_str());
    return 1;
  }
  const ::testing::AssertionResult same = kel::test::MatchesGolden(picture, argv[1]);
  std::fprintf(same ? stdout : stderr, "%s\n", same.message());
  return same ? 0 : 1;
}
