/*
 * Calls an automation member by name: looks up its id, converts the literals to VARIANTs, invokes,
 * and turns the outcome back into a literal or an error text. The argument VARIANTs are cleared
 * right after the call, on success and failure alike.
 */
#include "DispatchClient.h"

#include "HResultText.h"
#include "VariantLiteral.h"

namespace kel::host {

namespace {

// A server may put off filling in the details until asked, so the callback runs before the strings
// are read. The caller of Invoke owns the three strings, so they are freed here and must not be
// read from info afterwards.
std::string ExceptionText(EXCEPINFO& info) {
  if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
  std::string text;
  if (info.bstrDescription) text = std::string(info.bstrDescription, SysStringByteLen(info.bstrDescription));
  if (info.bstrSource && SysStringByteLen(info.bstrSource)) text += " (" + std::string(info.bstrSource) + ")";
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  return text;
}

}  // namespace

bool InvokeByName(IDispatch* dispatch, const std::string& name, WORD flags, const std::vector<Literal>& args,
                  Literal* result, bool* hasResult, std::string* error) {
  *hasResult = false;
  std::string nameCopy = name;
  LPOLESTR names[] = {nameCopy.data()};
  DISPID id = DISPID_UNKNOWN;
  HRESULT hr = dispatch->GetIDsOfNames(GUID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) {
    *error = "the control has no member named " + name + ": " + HResultText(hr);
    return false;
  }

  // Arguments travel last first.
  std::vector<VARIANT> argv;
  argv.reserve(args.size());
  for (auto it = args.rbegin(); it != args.rend(); ++it) argv.push_back(VariantFromLiteral(*it));
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS params{argv.data(), nullptr, static_cast<UINT>(argv.size()), 0};
  // A property put must pass the new value as an argument named DISPID_PROPERTYPUT.
  if (flags == DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &putId;
    params.cNamedArgs = 1;
  }
  VARIANT out;
  VariantInit(&out);
  EXCEPINFO exception{};
  UINT argError = 0;
  hr = dispatch->Invoke(id, GUID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                        flags == DISPATCH_PROPERTYPUT ? nullptr : &out, &exception, &argError);
  for (VARIANT& v : argv) VariantClear(&v);

  if (FAILED(hr)) {
    *error = HResultText(hr);
    // argError indexes the reversed array: with three arguments, 0 is argument 3 and 2 is argument
    // 1.
    if ((hr == DISP_E_TYPEMISMATCH || hr == DISP_E_PARAMNOTFOUND || hr == DISP_E_OVERFLOW) && argError < args.size())
      *error += " at argument " + std::to_string(args.size() - argError);
    if (hr == DISP_E_EXCEPTION) {
      const std::string why = ExceptionText(exception);
      if (!why.empty()) *error += ": " + why;
    }
    VariantClear(&out);
    return false;
  }
  const bool ok = LiteralFromVariant(out, result, hasResult, error);
  VariantClear(&out);
  return ok;
}

}  // namespace kel::host
