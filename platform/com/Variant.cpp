// VARIANT life cycle and coercion among the automation types.
#include <platform/AsciiCase.h>
#include <platform/Automation.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>

const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_ITypeInfo = {0x00020401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_ITypeLib = {0x00020402, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

void VariantInit(VARIANT* pvarg) {
  if (pvarg == nullptr) return;
  // VARIANT{} would clear only the union's first member; pointer members
  // are wider, so clear every byte.
  std::memset(pvarg, 0, sizeof *pvarg);
  pvarg->vt = VT_EMPTY;
}

// Frees the string or drops the interface reference the variant owns; other types own nothing
// here. Resetting to VT_EMPTY afterwards makes a second clear harmless.
HRESULT VariantClear(VARIANT* pvarg) {
  if (pvarg == nullptr) return E_INVALIDARG;
  switch (pvarg->vt) {
    case VT_BSTR:
      SysFreeString(pvarg->bstrVal);
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      if (pvarg->punkVal != nullptr) pvarg->punkVal->Release();
      break;
    default:
      break;
  }
  VariantInit(pvarg);
  return S_OK;
}

// The destination must already be initialized, because its old value is released. The copy is
// finished before the destination is touched, so running out of memory leaves it unchanged.
HRESULT VariantCopy(VARIANT* pvargDest, const VARIANT* pvargSrc) {
  if (pvargDest == nullptr || pvargSrc == nullptr) return E_INVALIDARG;
  if (pvargDest == pvargSrc) return S_OK;
  VARIANT copy = *pvargSrc;
  // Copying by stored length keeps embedded null characters. A null string skips the allocation
  // and stays null, which is not an error.
  if (copy.vt == VT_BSTR && pvargSrc->bstrVal != nullptr) {
    copy.bstrVal = SysAllocStringLen(pvargSrc->bstrVal, SysStringLen(pvargSrc->bstrVal));
    if (copy.bstrVal == nullptr) return E_OUTOFMEMORY;
  } else if ((copy.vt == VT_DISPATCH || copy.vt == VT_UNKNOWN) && copy.punkVal != nullptr) {
    copy.punkVal->AddRef();
  }
  // Runs after the AddRef above: if both variants hold the same object and the destination's
  // reference goes first, the object could be destroyed before it is copied.
  VariantClear(pvargDest);
  *pvargDest = copy;
  return S_OK;
}

namespace {

// A value of the source read as one of the plain kinds.
struct Plain {
  // Integer and Boolean use number, Text uses text. The string still belongs to the source
  // variant, so a Plain must not outlive it or free it.
  enum Kind { Empty, Integer, Boolean, Text } kind;
  long long number = 0;
  BSTR text = nullptr;
};

bool IsPlain(VARTYPE vt) { return vt == VT_EMPTY || vt == VT_I2 || vt == VT_I4 || vt == VT_BOOL || vt == VT_BSTR; }

// Any nonzero boolVal becomes -1, so True reads as -1 in later integer and text conversions.
// VT_EMPTY falls to the default.
Plain ReadPlain(const VARIANT& v) {
  switch (v.vt) {
    case VT_I2:
      return {Plain::Integer, v.iVal};
    case VT_I4:
      return {Plain::Integer, v.lVal};
    case VT_BOOL:
      return {Plain::Boolean, v.boolVal != VARIANT_FALSE ? -1 : 0};
    case VT_BSTR:
      return {Plain::Text, 0, v.bstrVal};
    default:
      return {Plain::Empty};
  }
}

std::string_view Trimmed(BSTR text) {
  // The result is a view into the BSTR, not a copy, and a null BSTR gives an empty view. The casts
  // below are needed because isspace is undefined for negative char values.
  std::string_view s(text != nullptr ? text : "", SysStringLen(text));
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Decimal text to a number: DISP_E_TYPEMISMATCH unless the whole (trimmed)
// text is one, DISP_E_OVERFLOW when it is beyond any 64-bit value.
HRESULT ParseInteger(BSTR text, long long& value) {
  std::string_view s = Trimmed(text);
  // from_chars reads a leading minus but not a plus, so the plus is dropped first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return DISP_E_TYPEMISMATCH;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Tested before the range error, so that "99999999999999999999x" is a type mismatch while the
  // same digits alone are an overflow. "12a" and "1.5" stop early and fail here too.
  if (end != s.data() + s.size()) return DISP_E_TYPEMISMATCH;
  if (ec == std::errc::result_out_of_range) return DISP_E_OVERFLOW;
  if (ec != std::errc()) return DISP_E_TYPEMISMATCH;
  return S_OK;
}

// Empty counts as 0, and out is written only on success. For a VT_I2 target, the text "40000"
// parses but exceeds 32767, so the result is DISP_E_OVERFLOW.
HRESULT ToInteger(const Plain& p, long long lo, long long hi, long long& out) {
  long long value = 0;
  switch (p.kind) {
    case Plain::Empty:
      value = 0;
      break;
    case Plain::Integer:
    case Plain::Boolean:
      value = p.number;
      break;
    case Plain::Text: {
      std::string_view s = Trimmed(p.text);
      // The words are tried before the digits, in any letter case. True gives -1, the same number
      // ReadPlain gives for a true boolean.
      if (kel::EqualsNoCase(s, "True")) {
        value = -1;
      } else if (kel::EqualsNoCase(s, "False")) {
        value = 0;
      } else if (HRESULT hr = ParseInteger(p.text, value); FAILED(hr)) {
        return hr;
      }
      break;
    }
  }
  if (value < lo || value > hi) return DISP_E_OVERFLOW;
  out = value;
  return S_OK;
}

HRESULT ToBoolean(const Plain& p, bool& out) {
  long long value = 0;
  // The full 64-bit range is allowed because only zero or nonzero matters: 70000 is true although
  // it would not fit VT_I2.
  if (HRESULT hr = ToInteger(p, LLONG_MIN, LLONG_MAX, value); FAILED(hr)) return hr;
  out = value != 0;
  return S_OK;
}

HRESULT ToText(const Plain& p, USHORT wFlags, BSTR& out) {
  CString text;
  switch (p.kind) {
    case Plain::Empty:
      break;
    case Plain::Integer:
      text.Format("%lld", p.number);
      break;
    case Plain::Boolean:
      if (wFlags & VARIANT_ALPHABOOL) {
        text = p.number != 0 ? "True" : "False";
      } else {
        text = p.number != 0 ? "-1" : "0";
      }
      break;
    case Plain::Text:
      // Text is copied whole, with its surrounding spaces. A null result means out of memory only
      // if there was a string to copy.
      out = SysAllocStringLen(p.text, SysStringLen(p.text));
      return out == nullptr && p.text != nullptr ? E_OUTOFMEMORY : S_OK;
  }
  // Empty arrives here with no characters and becomes a zero-length string.
  out = SysAllocStringLen(text.GetString(), static_cast<UINT>(text.GetLength()));
  return out == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT ConvertPlain(VARIANT& result, const VARIANT& src, USHORT wFlags, VARTYPE vt) {
  Plain p = ReadPlain(src);
  long long number = 0;
  switch (vt) {
    case VT_EMPTY:
      return S_OK;
    case VT_I2:
      if (HRESULT hr = ToInteger(p, SHRT_MIN, SHRT_MAX, number); FAILED(hr)) return hr;
      // ToInteger has already checked the range, so the cast loses nothing.
      result.iVal = static_cast<SHORT>(number);
      return S_OK;
    case VT_I4:
      if (HRESULT hr = ToInteger(p, INT32_MIN, INT32_MAX, number); FAILED(hr)) return hr;
      result.lVal = static_cast<LONG>(number);
      return S_OK;
    case VT_BOOL: {
      bool value = false;
      if (HRESULT hr = ToBoolean(p, value); FAILED(hr)) return hr;
      result.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    }
    case VT_BSTR:
      return ToText(p, wFlags, result.bstrVal);
    default:
      return DISP_E_BADVARTYPE;
  }
}

HRESULT ConvertInterface(VARIANT& result, const VARIANT& src, VARTYPE vt) {
  if (src.punkVal == nullptr) {
    result.punkVal = nullptr;
    return S_OK;
  }
  void* p = nullptr;
  if (FAILED(src.punkVal->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &p))) {
    return DISP_E_TYPEMISMATCH;
  }
  // QueryInterface has already added the reference that result now owns, so there is no AddRef
  // here.
  result.punkVal = static_cast<IUnknown*>(p);
  return S_OK;
}

}  // namespace

// The new value is built in a local and replaces the destination only on success. A failed
// conversion leaves the destination as it was, which must be an initialized variant.
HRESULT VariantChangeType(VARIANT* pvargDest, const VARIANT* pvarSrc, USHORT wFlags, VARTYPE vt) {
  if (pvargDest == nullptr || pvarSrc == nullptr) return E_INVALIDARG;
  const VARIANT& src = *pvarSrc;
  bool srcKnown = IsPlain(src.vt) || src.vt == VT_ERROR || src.vt == VT_DISPATCH || src.vt == VT_UNKNOWN;
  bool dstKnown = IsPlain(vt) || vt == VT_ERROR || vt == VT_DISPATCH || vt == VT_UNKNOWN;
  // A type outside this set is DISP_E_BADVARTYPE. Two known types with no conversion between them,
  // such as VT_I4 to VT_DISPATCH, end in DISP_E_TYPEMISMATCH below.
  if (!srcKnown || !dstKnown) return DISP_E_BADVARTYPE;

  VARIANT result{};
  result.vt = vt;
  HRESULT hr = S_OK;
  // A plain byte copy is right only for types that own nothing. Strings and interfaces are left
  // out, since two variants would then release the same resource.
  if (src.vt == vt && vt != VT_BSTR && vt != VT_DISPATCH && vt != VT_UNKNOWN) {
    result = src;
  } else if (IsPlain(src.vt) && IsPlain(vt)) {
    hr = ConvertPlain(result, src, wFlags, vt);
  } else if ((src.vt == VT_DISPATCH || src.vt == VT_UNKNOWN) && (vt == VT_DISPATCH || vt == VT_UNKNOWN)) {
    hr = ConvertInterface(result, src, vt);
  } else {
    hr = DISP_E_TYPEMISMATCH;
  }
  if (FAILED(hr)) return hr;
  // Source and destination may be the same variant. That works because src is not read again after
  // this point.
  VariantClear(pvargDest);
  *pvargDest = result;
  return S_OK;
}
