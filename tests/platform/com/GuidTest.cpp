// GUID text both ways, and the per-thread initialisation count.
#include <platform/Com.h>

#include <gtest/gtest.h>

namespace {

constexpr GUID kSample = {0x6265D3B6, 0xCEFF, 0x4829, {0x84, 0xA1, 0x12, 0x2C, 0xBA, 0xEB, 0x2E, 0x66}};

TEST(Guid, TextRoundTripAndMalformedText) {
  char text[39];
  // The text has 38 characters, and the count of 39 includes the final NUL. A buffer of 38 is one
  // short and gives 0.
  ASSERT_EQ(39, StringFromGUID2(kSample, text, sizeof text));
  EXPECT_STREQ("{6265D3B6-CEFF-4829-84A1-122CBAEB2E66}", text);
  EXPECT_EQ(0, StringFromGUID2(kSample, text, 38));

  CLSID parsed{};
  ASSERT_EQ(S_OK, CLSIDFromString("{6265d3b6-ceff-4829-84a1-122cbaeb2e66}", &parsed));
  EXPECT_EQ(kSample, parsed);

  // Among these are text without braces, one digit too few, a space before the closing brace, a
  // wrong separator and a letter that is no hex digit.
  const char* bad[] = {"6265D3B6-CEFF-4829-84A1-122CBAEB2E66",    "{6265D3B6-CEFF-4829-84A1-122CBAEB2E6}",
                       "{6265D3B6-CEFF-4829-84A1-122CBAEB2E66 }", "{6265D3B6+CEFF-4829-84A1-122CBAEB2E66}",
                       "{6265D3B6-CEFF-4829-84A1-122CBAEB2EG6}",  ""};
  for (const char* s : bad) {
    // Filled with a real value first, so that CLSID_NULL afterwards proves the failed call cleared
    // it.
    parsed = kSample;
    EXPECT_EQ(CO_E_CLASSSTRING, CLSIDFromString(s, &parsed)) << s;
    EXPECT_EQ(CLSID_NULL, parsed) << s;
  }
  EXPECT_EQ(CO_E_CLASSSTRING, CLSIDFromString(nullptr, &parsed));
}

TEST(OleInit, CountsNestedCallsPerThread) {
  EXPECT_FALSE(kel::IsOleInitialized());
  EXPECT_EQ(S_OK, OleInitialize(nullptr));
  // A nested call succeeds with S_FALSE and needs its own OleUninitialize.
  EXPECT_EQ(S_FALSE, OleInitialize(nullptr));
  OleUninitialize();
  EXPECT_TRUE(kel::IsOleInitialized());
  OleUninitialize();
  EXPECT_FALSE(kel::IsOleInitialized());
  OleUninitialize();  // one too many is harmless
  // S_OK shows that the extra call did not push the count below zero.
  EXPECT_EQ(S_OK, OleInitialize(nullptr));
  OleUninitialize();
}

}  // namespace
