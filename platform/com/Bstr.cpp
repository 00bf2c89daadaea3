/*
 * Allocates, measures and frees strings that carry their length in front of the text. The pointer
 * handed out is to the text, so every function that needs the length or the start of the block
 * steps back over the prefix. Lengths count bytes, and the text may contain zeros.
 */
#include <platform/Automation.h>
#include <platform/Exceptions.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The count sits in the four bytes before the text.
constexpr std::size_t kPrefix = sizeof(std::uint32_t);

std::uint32_t* Header(BSTR bstr) { return reinterpret_cast<std::uint32_t*>(bstr - kPrefix); }

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* pch, UINT cch) {
  // Keeps prefix, text and terminator together within 32 bits.
  if (cch > std::numeric_limits<std::uint32_t>::max() - kPrefix - 1) return nullptr;
  // For "abc" this is 4 + 3 + 1 = 8 bytes, with 3 stored as the count; the terminator is not
  // counted.
  auto* block = static_cast<char*>(std::malloc(kPrefix + cch + 1));
  if (block == nullptr) return nullptr;
  std::uint32_t count = cch;
  std::memcpy(block, &count, kPrefix);
  BSTR text = block + kPrefix;
  if (pch != nullptr) {
    std::memcpy(text, pch, cch);
  } else {
    std::memset(text, 0, cch);
  }
  text[cch] = '\0';
  return text;
}

BSTR SysAllocString(LPCOLESTR psz) {
  if (psz == nullptr) return nullptr;
  return SysAllocStringLen(psz, static_cast<UINT>(std::strlen(psz)));
}

BSTR SysAllocStringByteLen(LPCSTR psz, UINT len) { return SysAllocStringLen(psz, len); }

void SysFreeString(BSTR bstr) {
  if (bstr != nullptr) std::free(Header(bstr));
}

BOOL SysReAllocString(BSTR* pbstr, LPCOLESTR psz) {
  if (pbstr == nullptr) return FALSE;
  // The copy is made before the old string is freed, so psz may point into it and a failed
  // allocation leaves *pbstr intact. A null psz succeeds and stores null.
  BSTR copy = SysAllocString(psz);
  if (copy == nullptr && psz != nullptr) return FALSE;
  SysFreeString(*pbstr);
  *pbstr = copy;
  return TRUE;
}

UINT SysStringLen(BSTR bstr) {
  if (bstr == nullptr) return 0;
  std::uint32_t count = 0;
  std::memcpy(&count, Header(bstr), kPrefix);
  return count;
}

UINT SysStringByteLen(BSTR bstr) { return SysStringLen(bstr); }

namespace kel {

BSTR AllocSysString(const CString& text) {
  BSTR bstr = SysAllocStringLen(text.GetString(), static_cast<UINT>(text.GetLength()));
  if (bstr == nullptr) AfxThrowMemoryException();
  return bstr;
}

CString StringFromBSTR(BSTR bstr) {
  if (bstr == nullptr) return CString();
  return CString(bstr, static_cast<int>(SysStringLen(bstr)));
}

}  // namespace kel
