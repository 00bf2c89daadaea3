/*
 * Converts script literals to VARIANTs and back. A string literal becomes a newly allocated BSTR
 * that belongs to the caller; the way back copies the value out and leaves the source VARIANT for
 * its owner to clear. Strings travel with their length, so a zero byte inside one does not cut it
 * short.
 */
#include "VariantLiteral.h"

#include "HResultText.h"

namespace kel::host {

VARIANT VariantFromLiteral(const Literal& value) {
  VARIANT v;
  VariantInit(&v);
  switch (value.kind) {
    case Literal::Kind::String:
      v.vt = VT_BSTR;
      v.bstrVal = SysAllocStringLen(value.text.data(), static_cast<UINT>(value.text.size()));
      break;
    case Literal::Kind::Integer:
      v.vt = VT_I4;
      v.lVal = value.number;
      break;
    case Literal::Kind::Boolean:
      v.vt = VT_BOOL;
      // VARIANT_TRUE is -1 and not 1, so the flag is mapped and not assigned.
      v.boolVal = value.flag ? VARIANT_TRUE : VARIANT_FALSE;
      break;
  }
  return v;
}

bool LiteralFromVariant(const VARIANT& v, Literal* value, bool* hasValue, std::string* error) {
  *hasValue = true;
  switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL:
      *hasValue = false;
      return true;
    case VT_I2:
      *value = Literal::Integer(v.iVal);
      return true;
    case VT_I4:
      *value = Literal::Integer(v.lVal);
      return true;
    // Any nonzero value reads as true, 1 as well as -1.
    case VT_BOOL:
      *value = Literal::Boolean(v.boolVal != VARIANT_FALSE);
      return true;
    // A null BSTR is a valid empty string: its length is 0, and "" stands in because std::string
    // must not be built from a null pointer.
    case VT_BSTR:
      *value = Literal::String(std::string(v.bstrVal ? v.bstrVal : "", SysStringByteLen(v.bstrVal)));
      return true;
    default:
      break;
  }
  // Other types are converted into a temporary, which leaves v untouched and is cleared once its
  // text is copied.
  VARIANT text;
  VariantInit(&text);
  const HRESULT hr = VariantChangeType(&text, &v, 0, VT_BSTR);
  // *hasValue is still true here, so callers must test the return value first.
  if (FAILED(hr)) {
    *error = "a value of variant type " + std::to_string(v.vt) + " has no text form: " + HResultText(hr);
    return false;
  }
  *value = Literal::String(std::string(text.bstrVal ? text.bstrVal : "", SysStringByteLen(text.bstrVal)));
  VariantClear(&text);
  return true;
}

}  // namespace kel::host
