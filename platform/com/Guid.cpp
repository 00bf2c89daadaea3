/*
 * Converts GUIDs to and from their braced text form and keeps the last COM error text of each
 * thread. Parsing accepts only the exact 38-character layout, with hex digits in either case,
 * while formatting writes capitals. The two directions therefore round-trip, and registry paths
 * built from the text have one spelling.
 */
#include <platform/Com.h>

#include <cstdio>

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

// 32 hex digits, 4 hyphens and 2 braces, without the terminator.
constexpr int kGuidChars = 38;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads nDigits hex digits at p; FALSE on any other character.
bool ReadHex(const char* p, int nDigits, unsigned long long& value) {
  value = 0;
  for (int i = 0; i < nDigits; ++i) {
    int v = HexValue(p[i]);
    if (v < 0) return false;
    // Each digit moves the earlier ones up four bits: "1F" gives 1, then 16 + 15 = 31.
    value = (value << 4) | static_cast<unsigned>(v);
  }
  return true;
}

}  // namespace

int StringFromGUID2(REFGUID g, LPOLESTR lpsz, int cchMax) {
  // A buffer under 39 characters is left untouched.
  if (lpsz == nullptr || cchMax < kGuidChars + 1) return 0;
  std::snprintf(lpsz, static_cast<std::size_t>(cchMax), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
                g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return kGuidChars + 1;
}

HRESULT CLSIDFromString(LPCOLESTR s, LPCLSID pclsid) {
  if (pclsid == nullptr) return E_INVALIDARG;
  *pclsid = CLSID_NULL;
  // The length is tested first, so the fixed positions after it lie inside the string.
  if (s == nullptr || std::strlen(s) != kGuidChars || s[0] != '{' || s[37] != '}' || s[9] != '-' || s[14] != '-' ||
      s[19] != '-' || s[24] != '-') {
    return CO_E_CLASSSTRING;
  }
  // Parsing fills a local, so a bad digit leaves *pclsid at CLSID_NULL rather than half written.
  GUID g{};
  unsigned long long v = 0;
  if (!ReadHex(s + 1, 8, v)) return CO_E_CLASSSTRING;
  g.Data1 = static_cast<DWORD>(v);
  if (!ReadHex(s + 10, 4, v)) return CO_E_CLASSSTRING;
  g.Data2 = static_cast<WORD>(v);
  if (!ReadHex(s + 15, 4, v)) return CO_E_CLASSSTRING;
  g.Data3 = static_cast<WORD>(v);
  // The step from 22 to 25 skips the hyphen at 24.
  static constexpr int kByteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!ReadHex(s + kByteAt[i], 2, v)) return CO_E_CLASSSTRING;
    g.Data4[i] = static_cast<BYTE>(v);
  }
  *pclsid = g;
  return S_OK;
}

HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid) { return CLSIDFromString(lpsz, lpiid); }

namespace kel {

CString GuidToString(REFGUID guid) {
  char text[kGuidChars + 1];
  StringFromGUID2(guid, text, sizeof text);
  return CString(text);
}

namespace {
thread_local CString t_lastError;
}  // namespace

// The reference is to the calling thread's own text, which its next SetComLastError changes.
const CString& ComLastError() { return t_lastError; }
void SetComLastError(const CString& text) { t_lastError = text; }

}  // namespace kel
