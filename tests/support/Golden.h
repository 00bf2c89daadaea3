// Reference-image checks for drawing tests: a surface is compared pixel for
// pixel with tests/golden/NAME.png. On a mismatch the actual image is written
// next to it as NAME.actual.png; with KELGRID_UPDATE_GOLDEN=1 in the
// environment the reference is (re)written instead. Link kel_test_support.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <platform/Surface.h>

namespace kel::test {

::testing::AssertionResult MatchesGolden(const Surface& surface, const std::string& name);

// Fixed font files and FreeType settings, so text pixels are the same on
// every machine. Call before the first text is drawn (SetUp of a fixture).
void UseFixedFonts();

std::string GoldenPath(const std::string& name);

}  // namespace kel::test
