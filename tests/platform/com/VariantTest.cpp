// VARIANT and BSTR: the coercion table and ownership rules.
#include <platform/Automation.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Checks conversions between VARIANT types and the ownership of the strings they hold. Make builds
// a value and Describe turns one into text, so a whole result, type and value together, is
// compared as a single string. A string made here belongs to the returned VARIANT and is freed by
// VariantClear. Types without a case carry only their tag.
VARIANT Make(VARTYPE vt, LONG n, const char* text = nullptr) {
  VARIANT v{};
  v.vt = vt;
  switch (vt) {
    case VT_I2:
      v.iVal = static_cast<SHORT>(n);
      break;
    case VT_I4:
      v.lVal = n;
      break;
    case VT_BOOL:
      v.boolVal = n ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case VT_BSTR:
      v.bstrVal = SysAllocString(text);
      break;
    case VT_ERROR:
      v.scode = n;
      break;
    default:
      break;
  }
  return v;
}

// Only reads the value. The string branch uses the stored length, so embedded nuls survive, and a
// null BSTR reads as an empty string.
std::string Describe(const VARIANT& v) {
  switch (v.vt) {
    case VT_EMPTY:
      return "empty";
    case VT_I2:
      return "i2 " + std::to_string(v.iVal);
    case VT_I4:
      return "i4 " + std::to_string(v.lVal);
    case VT_BOOL:
      return "bool " + std::to_string(v.boolVal);
    case VT_BSTR:
      return "bstr \"" + std::string(v.bstrVal ? v.bstrVal : "", SysStringLen(v.bstrVal)) + "\"";
    default:
      return "vt " + std::to_string(v.vt);
  }
}

TEST(Variant, CoercionTable) {
  struct Case {
    VARIANT src;
    VARTYPE to;
    HRESULT hr;
    std::string result;
  };
  // The pairs sit on the borders: 32767 fits a VT_I2 while 32768 overflows, and "40000" is a valid
  // number that is too large, while "12abc" is not a number at all. True is stored as -1, so it
  // converts to -1 and not to 1.
  const Case cases[] = {
      {Make(VT_EMPTY, 0), VT_I2, S_OK, "i2 0"},
      {Make(VT_EMPTY, 0), VT_BSTR, S_OK, "bstr \"\""},
      {Make(VT_I4, 32767), VT_I2, S_OK, "i2 32767"},
      {Make(VT_I4, 32768), VT_I2, DISP_E_OVERFLOW, ""},
      {Make(VT_I4, -32768), VT_I2, S_OK, "i2 -32768"},
      {Make(VT_I2, -5), VT_I4, S_OK, "i4 -5"},
      {Make(VT_I2, 2), VT_BOOL, S_OK, "bool -1"},
      {Make(VT_I4, 0), VT_BOOL, S_OK, "bool 0"},
      {Make(VT_BOOL, 1), VT_I2, S_OK, "i2 -1"},
      {Make(VT_BOOL, 1), VT_BSTR, S_OK, "bstr \"-1\""},
      {Make(VT_I4, -42), VT_BSTR, S_OK, "bstr \"-42\""},
      {Make(VT_BSTR, 0, " 17 "), VT_I2, S_OK, "i2 17"},
      {Make(VT_BSTR, 0, "+3"), VT_I4, S_OK, "i4 3"},
      {Make(VT_BSTR, 0, "abc"), VT_I2, DISP_E_TYPEMISMATCH, ""},
      {Make(VT_BSTR, 0, "12abc"), VT_I4, DISP_E_TYPEMISMATCH, ""},
      {Make(VT_BSTR, 0, ""), VT_I2, DISP_E_TYPEMISMATCH, ""},
      {Make(VT_BSTR, 0, "40000"), VT_I2, DISP_E_OVERFLOW, ""},
      {Make(VT_BSTR, 0, "99999999999999999999999"), VT_I4, DISP_E_OVERFLOW, ""},
      {Make(VT_BSTR, 0, "true"), VT_BOOL, S_OK, "bool -1"},
      {Make(VT_BSTR, 0, "FALSE"), VT_BOOL, S_OK, "bool 0"},
      {Make(VT_BSTR, 0, "0"), VT_BOOL, S_OK, "bool 0"},
      {Make(VT_BSTR, 0, "maybe"), VT_BOOL, DISP_E_TYPEMISMATCH, ""},
      {Make(VT_ERROR, 5), VT_I4, DISP_E_TYPEMISMATCH, ""},
      {Make(VT_I4, 5), VT_ERROR, DISP_E_TYPEMISMATCH, ""},
      {Make(VT_I4, 5), 64, DISP_E_BADVARTYPE, ""},
  };
  for (const Case& c : cases) {
    // A shallow copy that shares its string with the table entry. Clearing src frees that string,
    // so each entry can be used only once.
    VARIANT src = c.src;
    // A marker for failures: a refused conversion must leave the destination as "i4 777".
    VARIANT dst = Make(VT_I4, 777);
    HRESULT hr = VariantChangeType(&dst, &src, 0, c.to);
    EXPECT_EQ(c.hr, hr) << Describe(src) << " to vt " << c.to;
    EXPECT_EQ(c.hr == S_OK ? c.result : "i4 777", Describe(dst)) << Describe(src) << " to vt " << c.to;
    VariantClear(&dst);
    VariantClear(&src);
  }
}

TEST(Variant, InPlaceChangeAndAlphaBool) {
  VARIANT v = Make(VT_BSTR, 0, "123");
  // Source and destination are the same, so the text must be read before it is freed. The result
  // holds no string and needs no clearing.
  ASSERT_EQ(S_OK, VariantChangeType(&v, &v, 0, VT_I2));
  EXPECT_EQ("i2 123", Describe(v));

  VARIANT b = Make(VT_BOOL, 1);
  VARIANT text{};
  // Without this flag the same value becomes "-1", as the table above shows.
  ASSERT_EQ(S_OK, VariantChangeType(&text, &b, VARIANT_ALPHABOOL, VT_BSTR));
  EXPECT_EQ("bstr \"True\"", Describe(text));
  VariantClear(&text);
}

TEST(Bstr, LengthPrefixedWithEmbeddedNulsAndDeepCopies) {
  // The explicit length keeps the character after the nul; a plain SysAllocString would stop at
  // "a".
  BSTR s = SysAllocStringLen("a\0b", 3);
  EXPECT_EQ(3u, SysStringLen(s));
  // Equal to the character count, so a BSTR character is one byte here.
  EXPECT_EQ(3u, SysStringByteLen(s));
  // A terminator follows the three counted characters and is not part of the length.
  EXPECT_EQ('\0', s[3]);
  EXPECT_EQ(0u, SysStringLen(nullptr));
  EXPECT_EQ(nullptr, SysAllocString(nullptr));
  // With no source text, the call still reserves room for the given number of characters.
  BSTR zeros = SysAllocStringLen(nullptr, 4);
  EXPECT_EQ(4u, SysStringLen(zeros));
  EXPECT_EQ('\0', zeros[0]);
  SysFreeString(zeros);

  VARIANT a{};
  a.vt = VT_BSTR;
  // The VARIANT takes over s, so VariantClear(&a) frees it and no separate SysFreeString may
  // follow.
  a.bstrVal = s;
  VARIANT b{};
  ASSERT_EQ(S_OK, VariantCopy(&b, &a));
  // Different pointers prove a deep copy, so a and b can each be cleared without freeing the same
  // string twice.
  EXPECT_NE(a.bstrVal, b.bstrVal);
  EXPECT_EQ(CString("a\0b", 3), kel::StringFromBSTR(b.bstrVal));
  VariantClear(&a);
  EXPECT_EQ(VT_EMPTY, a.vt);
  VariantClear(&b);
}

TEST(Variant, InitClearsEveryByteSoAPointerMemberReadsNull) {
  VARIANT v;
  // Filled with a nonzero pattern so that any byte VariantInit leaves alone would show up in the
  // pointer members.
  std::memset(&v, 0xA5, sizeof v);
  VariantInit(&v);
  EXPECT_EQ(v.vt, VT_EMPTY);
  EXPECT_EQ(v.bstrVal, nullptr);
  EXPECT_EQ(v.punkVal, nullptr);
  // A caller that sets the type without the value must not free garbage.
  v.vt = VT_BSTR;
  EXPECT_EQ(VariantClear(&v), S_OK);
}

}  // namespace
