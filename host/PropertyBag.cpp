/*
 * Copies a control's form lines into a property bag and back, passing the values through VARIANTs.
 * Order is kept in both directions.
 */
#include "PropertyBag.h"

#include "VariantLiteral.h"

namespace kel::host {

bool FillPropertyBag(const FormControl& control, kel::PropertyBag* bag) {
  for (const FormProperty& p : control.properties) {
    VARIANT v = VariantFromLiteral(p.value);
    const HRESULT hr = bag->Write(p.key.c_str(), &v);
    // Cleared before hr is tested, so a failed write frees the string too.
    VariantClear(&v);
    if (FAILED(hr)) return false;
  }
  return true;
}

bool PropertiesFromBag(const kel::PropertyBag& bag, std::vector<FormProperty>* properties, std::string* error) {
  // Built aside, so a value without a literal leaves *properties unchanged.
  std::vector<FormProperty> out;
  for (int i = 0; i < bag.GetCount(); ++i) {
    const CString& name = bag.GetName(i);
    std::string key(static_cast<LPCTSTR>(name), static_cast<std::size_t>(name.GetLength()));
    Literal value;
    bool has = false;
    if (!LiteralFromVariant(bag.GetValue(i), &value, &has, error)) {
      *error = key + ": " + *error;
      return false;
    }
    // An empty value is stored as an empty string: a form line needs one.
    out.push_back({std::move(key), has ? std::move(value) : Literal::String("")});
  }
  *properties = std::move(out);
  return true;
}

}  // namespace kel::host
