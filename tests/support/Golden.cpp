/*
 * Compares a drawn surface with its stored PNG, or rewrites the PNG on request, and reports any
 * mismatch as one message with the first differing pixel.
 */
#include "support/Golden.h"

#include <cstdlib>
#include <sstream>

#include <platform/Png.h>

#include "gdi/FontCache.h"

namespace kel::test {

std::string GoldenPath(const std::string& name) {
  return std::string(KELGRID_SOURCE_DIR) + "/tests/golden/" + name + ".png";
}

void UseFixedFonts() { UseFixedFontsForTests(); }

::testing::AssertionResult MatchesGolden(const Surface& surface, const std::string& name) {
  const std::string path = GoldenPath(name);
  const char* update = std::getenv("KELGRID_UPDATE_GOLDEN");
  std::string error;
  // Only the exact value "1" updates, and then nothing is compared.
  if (update && std::string(update) == "1") {
    if (!WritePng(surface, path, &error)) return ::testing::AssertionFailure() << "cannot write " << error;
    return ::testing::AssertionSuccess() << "wrote " << path;
  }
  Surface expected;
  if (!ReadPng(path, expected, &error))
    return ::testing::AssertionFailure() << error << " (run with KELGRID_UPDATE_GOLDEN=1 to create it)";

  std::ostringstream why;
  // Sizes come first, because the loop below reads both images at the same coordinates.
  if (expected.Width() != surface.Width() || expected.Height() != surface.Height()) {
    why << name << ": size " << surface.Width() << "x" << surface.Height() << ", reference " << expected.Width() << "x"
        << expected.Height();
  } else {
    long differing = 0;
    int firstX = -1, firstY = -1;
    // The mask leaves the top byte of a pixel out of the comparison. `differing++` is reached only
    // for unequal pixels and is 0 just once, which keeps the first position.
    for (int y = 0; y < surface.Height(); ++y)
      for (int x = 0; x < surface.Width(); ++x)
        if ((surface.At(x, y) & 0xFFFFFF) != (expected.At(x, y) & 0xFFFFFF) && differing++ == 0) {
          firstX = x;
          firstY = y;
        }
    if (differing == 0) return ::testing::AssertionSuccess();
    why << name << ": " << differing << " pixels differ, first at (" << firstX << ", " << firstY << "): 0x" << std::hex
        << (surface.At(firstX, firstY) & 0xFFFFFF) << " instead of 0x" << (expected.At(firstX, firstY) & 0xFFFFFF);
  }
  // Drops the four characters of ".png", so "box.png" becomes "box.actual.png".
  const std::string actual = path.substr(0, path.size() - 4) + ".actual.png";
  // If this write fails, the mismatch is still reported, only without the path.
  if (WritePng(surface, actual, &error)) why << "; actual image in " << actual;
  return ::testing::AssertionFailure() << why.str();
}

}  // namespace kel::test
