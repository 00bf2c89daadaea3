// CPropbagPropExchange: values by name through IPropertyBag.
#include <platform/DispatchMap.h>
#include <platform/PropExchange.h>

const IID IID_IPropertyBag = {0x55272A00, 0x42CB, 0x11CE, {0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};
const IID IID_IErrorLog = {0x3127CA40, 0x446E, 0x11CE, {0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};

namespace {

// The version travels as an ordinary VT_I4 entry of the bag, so no property may use this name.
constexpr const char* kVersionKey = "_Version";

// Fills v for a Write; the caller clears it afterwards. A type not listed gives an empty variant.
void ToVariant(VARTYPE vt, const void* pv, VARIANT& v) {
  switch (vt) {
    case VT_BOOL:
      kel::VtTraits<VT_BOOL>::To(v, *static_cast<const BOOL*>(pv));
      break;
    case VT_I2:
      kel::VtTraits<VT_I2>::To(v, *static_cast<const SHORT*>(pv));
      break;
    case VT_I4:
      kel::VtTraits<VT_I4>::To(v, *static_cast<const LONG*>(pv));
      break;
    case VT_BSTR:
      kel::VtTraits<VT_BSTR>::To(v, *static_cast<const CString*>(pv));
      break;
    default:
      VariantInit(&v);
      break;
  }
}

// v must already hold type vt, which ExchangeProp ensures by converting first. A type not listed
// leaves the target alone.
void FromVariant(VARTYPE vt, const VARIANT& v, void* pv) {
  switch (vt) {
    case VT_BOOL:
      *static_cast<BOOL*>(pv) = kel::VtTraits<VT_BOOL>::From(v);
      break;
    case VT_I2:
      *static_cast<SHORT*>(pv) = kel::VtTraits<VT_I2>::From(v);
      break;
    case VT_I4:
      *static_cast<LONG*>(pv) = kel::VtTraits<VT_I4>::From(v);
      break;
    case VT_BSTR:
      *static_cast<CString*>(pv) = kel::VtTraits<VT_BSTR>::From(v);
      break;
    default:
      break;
  }
}

// Keep this list in step with ToVariant and FromVariant. A type let through here but lacking there
// would be saved as empty, or reported as loaded with its target untouched.
bool Supported(VARTYPE vt) { return vt == VT_BOOL || vt == VT_I2 || vt == VT_I4 || vt == VT_BSTR; }

}  // namespace

CPropbagPropExchange::CPropbagPropExchange(IPropertyBag* pPropBag, BOOL bLoading, IErrorLog* pErrorLog)
    : CPropExchange(bLoading), m_pPropBag(pPropBag), m_pErrorLog(pErrorLog) {}

// Without a log or a name the error is dropped. The description is allocated for this one call and
// freed after it, so it belongs to this method throughout.
void CPropbagPropExchange::LogError(LPCTSTR pszPropName, SCODE scode, LPCTSTR pszDescription) {
  if (m_pErrorLog == nullptr || pszPropName == nullptr) return;
  EXCEPINFO info{};
  info.scode = scode;
  info.bstrDescription = SysAllocString(pszDescription != nullptr ? pszDescription : "");
  m_pErrorLog->AddError(pszPropName, &info);
  SysFreeString(info.bstrDescription);
}

BOOL CPropbagPropExchange::ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL) {
  LONG version = static_cast<LONG>(dwVersionDefault);
  // The same variable serves as value and default. Saving writes it; loading from a bag without a
  // version copies it onto itself, so the default stands and the call still returns TRUE.
  BOOL ok = ExchangeProp(kVersionKey, VT_I4, &version, &version);
  if (m_bLoading) dwVersionLoaded = static_cast<DWORD>(version);
  m_dwVersion = static_cast<DWORD>(version);
  return ok;
}

BOOL CPropbagPropExchange::ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault) {
  if (m_pPropBag == nullptr || pszPropName == nullptr || pvProp == nullptr || !Supported(vtProp)) return FALSE;
  VARIANT v;
  VariantInit(&v);
  if (!m_bLoading) {
    ToVariant(vtProp, pvProp, v);
    HRESULT hr = m_pPropBag->Write(pszPropName, &v);
    // Cleared before the result is looked at, so neither the throw nor the return can leak a
    // string.
    VariantClear(&v);
    if (hr == E_OUTOFMEMORY) AfxThrowMemoryException();
    return SUCCEEDED(hr);
  }
  // The type set beforehand tells the bag what is wanted; PropertyBag::Read below converts to it.
  v.vt = vtProp;
  HRESULT hr = m_pPropBag->Read(pszPropName, &v, nullptr);
  // A bag may answer with another type, and FromVariant needs exactly vtProp. Text "12" asked for
  // as VT_I4 becomes 12 here.
  if (SUCCEEDED(hr)) hr = VariantChangeType(&v, &v, 0, vtProp);
  if (FAILED(hr)) {
    VariantClear(&v);
    // A value that is there but could not be had is no missing value.
    if (hr == E_OUTOFMEMORY) AfxThrowMemoryException();
    // Other failures, a failed conversion included, count as a missing value. Text "abc" for a
    // VT_I4 property gives the default, or FALSE when there is none.
    return CopyDefault(vtProp, pvProp, pvDefault);
  }
  // Assigning a string can throw, and v still owns its contents then, so they are freed before the
  // exception goes on.
  try {
    FromVariant(vtProp, v, pvProp);
  } catch (...) {
    VariantClear(&v);
    throw;
  }
  VariantClear(&v);
  return TRUE;
}

namespace kel {

PropertyBag::~PropertyBag() { RemoveAll(); }

HRESULT PropertyBag::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = riid == IID_IUnknown || riid == IID_IPropertyBag ? static_cast<IPropertyBag*>(this) : nullptr;
  return *ppv != nullptr ? S_OK : E_NOINTERFACE;
}

// m_index maps a name to its position in m_items. Positions stay valid because items are appended
// or replaced in place, and removed only all together. A null or unknown name gives -1.
int PropertyBag::Find(LPCTSTR pszName) const {
  if (pszName == nullptr) return -1;
  const auto found = m_index.find(pszName);
  return found == m_index.end() ? -1 : found->second;
}

HRESULT PropertyBag::Read(LPCOLESTR pszPropName, VARIANT* pVar, IErrorLog*) {
  if (pszPropName == nullptr || pVar == nullptr) return E_POINTER;
  int i = -1;
  try {
    i = Find(pszPropName);  // the lookup makes a key
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  if (i < 0) return E_INVALIDARG;
  // On entry the variant's type is a request: VT_EMPTY takes the value as stored, while VT_BSTR
  // turns a stored VT_I4 of 42 into "42".
  VARTYPE wanted = pVar->vt;
  VARIANT copy;
  VariantInit(&copy);
  // Converting a copy keeps the stored value as it is and leaves pVar untouched on failure.
  HRESULT hr = VariantCopy(&copy, &m_items[static_cast<std::size_t>(i)].second);
  if (SUCCEEDED(hr) && wanted != VT_EMPTY && wanted != copy.vt) hr = VariantChangeType(&copy, &copy, 0, wanted);
  if (FAILED(hr)) {
    VariantClear(&copy);
    return hr;
  }
  *pVar = copy;
  // The copy is not cleared on this path, since what it holds now belongs to the caller.
  return S_OK;
}

HRESULT PropertyBag::Write(LPCOLESTR pszPropName, VARIANT* pVar) {
  if (pszPropName == nullptr || pVar == nullptr) return E_POINTER;
  VARIANT copy;
  VariantInit(&copy);
  // The new value is copied before the old one is cleared, so a failed copy loses nothing.
  if (HRESULT hr = VariantCopy(&copy, pVar); FAILED(hr)) return hr;
  // Looking the name up and noting a new one both need memory: without it
  // the bag stays as it was and the copy goes.
  try {
    const int i = Find(pszPropName);
    if (i >= 0) {
      VariantClear(&m_items[static_cast<std::size_t>(i)].second);
      m_items[static_cast<std::size_t>(i)].second = copy;
      return S_OK;
    }
    // The index entry comes first and names the position the append will fill: with three items it
    // is 3. If the append throws, the entry is taken out again, or Find would return a position
    // past the end.
    const auto noted = m_index.emplace(pszPropName, static_cast<int>(m_items.size())).first;
    try {
      m_items.emplace_back(CString(pszPropName), copy);
    } catch (...) {
      m_index.erase(noted);
      throw;
    }
  } catch (...) {
    VariantClear(&copy);
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

void PropertyBag::RemoveAll() {
  // The variants must be cleared while the items still exist; dropping the vector alone would not
  // free their strings.
  for (auto& item : m_items) VariantClear(&item.second);
  m_items.clear();
  m_index.clear();
}

}  // namespace kel
