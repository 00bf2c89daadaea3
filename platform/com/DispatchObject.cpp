// The IDispatch of a dispatch map: lookup by name and number, argument
// checks and coercion, property get and put, method calls.
#include <platform/DispatchMap.h>

#include <cstring>
#include <new>
#include <set>

const CRuntimeClass COleDispatchException::classCOleDispatchException =
    kel::DynamicClass<COleDispatchException>("COleDispatchException", &CException::classCException);

// Either wCode or the SCODE carries the error: a nonzero wCode sets the SCODE to 0, while 0 makes
// it E_FAIL.
COleDispatchException::COleDispatchException(LPCTSTR lpszDescription, UINT nHelpID, WORD wCode)
    : m_wCode(wCode), m_scError(wCode != 0 ? 0 : E_FAIL), m_dwHelpContext(nHelpID), m_strDescription(lpszDescription) {}

// Cuts the text to nMaxError - 1 characters and terminates it: with nMaxError 4, "Invalid" becomes
// "Inv". The help context is delivered even without a buffer, and FALSE also means an empty
// description.
BOOL COleDispatchException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext != nullptr) *pnHelpContext = m_dwHelpContext;
  if (lpszError == nullptr || nMaxError == 0) return FALSE;
  std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(m_strDescription.GetLength()), nMaxError - 1);
  std::memcpy(lpszError, m_strDescription.GetString(), n);
  lpszError[n] = '\0';
  return !m_strDescription.IsEmpty();
}

void AfxThrowOleDispatchException(WORD wCode, LPCTSTR lpszDescription, UINT nHelpID) {
  throw new COleDispatchException(lpszDescription, nHelpID, wCode);
}

// The exception is built with wCode 0, and its default E_FAIL is then replaced by sc. It is thrown
// as a heap pointer, so whoever catches it must Delete it.
void AfxThrowOleDispatchException(SCODE sc, LPCTSTR lpszDescription) {
  auto* e = new COleDispatchException(lpszDescription, 0, 0);
  e->m_scError = sc;
  throw e;
}

namespace kel {

DispatchMap::DispatchMap(BaseFn base, std::vector<DispatchEntry> entries)
    : m_pfnBase(base), m_entries(std::move(entries)) {}

DispatchObject::DispatchObject() = default;
DispatchObject::~DispatchObject() {
  if (m_pModuleObjectCount != nullptr) --*m_pModuleObjectCount;
}

// Moves this object's count from the old counter to the new one; null only gives the old one up.
// The counter must outlive the object, because the destructor decrements it.
void DispatchObject::CountInModule(LONG* pObjectCount) {
  if (m_pModuleObjectCount != nullptr) --*m_pModuleObjectCount;
  m_pModuleObjectCount = pObjectCount;
  if (m_pModuleObjectCount != nullptr) ++*m_pModuleObjectCount;
}

const DispatchMap* DispatchObject::GetDispatchMap() const {
  static const DispatchMap root = DispatchMap::Root();
  return &root;
}

// Without bAddRef the returned pointer is borrowed and the caller must not release it.
IDispatch* DispatchObject::GetIDispatch(BOOL bAddRef) {
  if (bAddRef) ExternalAddRef();
  return &m_xDispatch;
}

ULONG DispatchObject::ExternalAddRef() { return ++m_dwRef; }

ULONG DispatchObject::ExternalRelease() {
  // A release too many returns 0 instead of wrapping the unsigned count round.
  if (m_dwRef == 0) return 0;
  // The count is kept in a local because OnFinalRelease may destroy the object.
  ULONG count = --m_dwRef;
  if (count == 0) OnFinalRelease();
  return count;
}

HRESULT DispatchObject::ExternalQueryInterface(REFIID riid, void** ppvObj) {
  if (ppvObj == nullptr) return E_POINTER;
  void* p = nullptr;
  // The GUID_NULL test keeps an object without a dispatch IID of its own from answering a query
  // for the null GUID.
  if (riid == IID_IUnknown || riid == IID_IDispatch || (m_iidDispatch != GUID_NULL && riid == m_iidDispatch)) {
    p = static_cast<IDispatch*>(&m_xDispatch);
  } else {
    p = GetInterface(riid);
  }
  *ppvObj = p;
  if (p == nullptr) return E_NOINTERFACE;
  // The reference is added here for both branches, so an override of GetInterface must return its
  // pointer without adding one.
  ExternalAddRef();
  return S_OK;
}

void* DispatchObject::GetInterface(REFIID) { return nullptr; }

// Searches from the most derived map towards the root, so an entry hides one with the same id
// further down the chain. The last hit is remembered per object for repeated calls, which requires
// the entries to stay where they are while the object lives.
const DispatchEntry* DispatchObject::FindDispatchEntry(DISPID id) const {
  if (m_pLastEntry != nullptr && m_pLastEntry->desc.id == id) return m_pLastEntry;
  for (const DispatchMap* map = GetDispatchMap(); map != nullptr; map = map->BaseMap(this)) {
    for (const DispatchEntry& e : map->Entries()) {
      if (e.desc.id == id) return m_pLastEntry = &e;
    }
  }
  return nullptr;
}

const DispatchEntry* DispatchObject::FindDispatchEntry(LPCOLESTR name) const {
  if (name == nullptr) return nullptr;
  for (const DispatchMap* map = GetDispatchMap(); map != nullptr; map = map->BaseMap(this)) {
    for (const DispatchEntry& e : map->Entries()) {
      if (CString(e.desc.name.c_str()).CompareNoCase(name) == 0) return &e;
    }
  }
  return nullptr;
}

// The first name is the member, the others are its parameters, which get their position in the
// declaration. For a member Move(x, y), the names "move" and "Y" give the id of Move and 1.
HRESULT DispatchObject::GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, DISPID* rgDispId) const {
  if (rgszNames == nullptr || rgDispId == nullptr || cNames == 0) return E_INVALIDARG;
  // Presetting the ids gives the caller defined values even when the member is not found.
  for (UINT i = 0; i < cNames; ++i) rgDispId[i] = DISPID_UNKNOWN;
  const DispatchEntry* e = FindDispatchEntry(rgszNames[0]);
  if (e == nullptr) return DISP_E_UNKNOWNNAME;
  rgDispId[0] = e->desc.id;
  HRESULT hr = S_OK;
  for (UINT i = 1; i < cNames; ++i) {
    const auto& params = e->desc.params;
    for (std::size_t p = 0; p < params.size(); ++p) {
      if (rgszNames[i] != nullptr && CString(params[p].name.c_str()).CompareNoCase(rgszNames[i]) == 0) {
        rgDispId[i] = static_cast<DISPID>(p);
      }
    }
    // An unknown parameter name does not end the loop, so the remaining names are still resolved.
    if (rgDispId[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

namespace {

// The arguments of one call, converted to the declared types: up to
// kInline of them without allocating. An argument that already has its
// type (not by reference) is used as the caller passed it, without a copy:
// the caller's value outlives the call. Copies are cleared however the call
// ends.
class ArgumentList {
 public:
  explicit ArgumentList(std::size_t n) : m_count(n) {
    if (n > kInline) m_heap.resize(n);
    // Every element is initialised up front, so the destructor can clear the list even when Set
    // failed partway through.
    for (std::size_t i = 0; i < n; ++i) VariantInit(&(*this)[i]);
  }
  ~ArgumentList() {
    for (std::size_t i = 0; i < m_count; ++i)
      if (!IsBorrowed(i)) VariantClear(&(*this)[i]);
  }
  // A copied list would clear the same strings a second time.
  ArgumentList(const ArgumentList&) = delete;
  ArgumentList& operator=(const ArgumentList&) = delete;

  // The choice depends on the total count: 8 arguments lie inline, while with 9 all of them, the
  // first included, lie in m_heap.
  VARIANT* data() { return m_count > kInline ? m_heap.data() : m_inline; }
  VARIANT& operator[](std::size_t i) { return data()[i]; }

  // Argument i from `arg` as type vt.
  HRESULT Set(std::size_t i, const VARIANT& arg, VARTYPE vt);

 private:
  static constexpr std::size_t kInline = 8;
  // Only the first kInline arguments can be borrowed; the range test also keeps the shift within
  // the width of the mask.
  bool IsBorrowed(std::size_t i) const { return i < kInline && (m_borrowed & (1U << i)) != 0; }

  std::size_t m_count;
  unsigned m_borrowed = 0;  // bit i: argument i is the caller's own
  VARIANT m_inline[kInline];
  std::vector<VARIANT> m_heap;
};

// A by-reference argument read as the value it points at.
VARIANT Dereferenced(const VARIANT& v) {
  if ((v.vt & VT_BYREF) == 0) return v;
  VARIANT plain{};
  switch (v.vt & ~VT_BYREF) {
    case VT_VARIANT:
      // The variant pointed at may be by reference itself, hence the recursion. A null pointer
      // reads as an empty variant.
      return v.pvarVal != nullptr ? Dereferenced(*v.pvarVal) : plain;
    case VT_I2:
      plain.vt = VT_I2;
      plain.iVal = *v.piVal;
      break;
    case VT_I4:
      plain.vt = VT_I4;
      plain.lVal = *v.plVal;
      break;
    case VT_BOOL:
      plain.vt = VT_BOOL;
      plain.boolVal = *v.pboolVal;
      break;
    case VT_BSTR:
      plain.vt = VT_BSTR;
      // Only the pointer is taken, so the string still belongs to the caller and the result must
      // not be cleared.
      plain.bstrVal = *v.pbstrVal;
      break;
    default:
      plain.vt = v.vt;
      break;  // refused by the coercion
  }
  return plain;
}

HRESULT ArgumentList::Set(std::size_t i, const VARIANT& arg, VARTYPE vt) {
  const bool plain = vt == VT_I2 || vt == VT_I4 || vt == VT_BOOL || vt == VT_BSTR;
  // Declared types here carry no VT_BYREF, so equality also rules out by-reference arguments. From
  // the ninth argument on, even a matching one is copied.
  if (i < kInline && plain && arg.vt == vt) {
    (*this)[i] = arg;
    m_borrowed |= 1U << i;
    return S_OK;
  }
  VARIANT value = Dereferenced(arg);
  // A parameter declared VT_VARIANT keeps the type the caller passed; all others are converted,
  // such as a VT_I4 argument for a VT_BSTR parameter.
  if (vt == VT_VARIANT) return VariantCopy(&(*this)[i], &value);
  return VariantChangeType(&(*this)[i], &value, 0, vt);
}

// Turns an exception into EXCEPINFO for the caller, who then owns the strings. The exception
// itself is left for InvokeMember to delete.
void FillException(EXCEPINFO* pExcepInfo, CException* e) {
  if (pExcepInfo == nullptr) return;
  *pExcepInfo = EXCEPINFO{};
  char text[512] = "";
  UINT helpContext = 0;
  e->GetErrorMessage(text, sizeof text, &helpContext);
  pExcepInfo->bstrDescription = SysAllocString(text);
  pExcepInfo->dwHelpContext = helpContext;
  pExcepInfo->scode = E_FAIL;
  if (auto* d = dynamic_cast<COleDispatchException*>(e)) {
    pExcepInfo->wCode = d->m_wCode;
    // Only one of wCode and scode is nonzero for a dispatch exception with a wCode; other
    // exceptions keep the E_FAIL set above.
    pExcepInfo->scode = d->m_wCode != 0 ? 0 : d->m_scError;
    if (!d->m_strSource.IsEmpty()) pExcepInfo->bstrSource = AllocSysString(d->m_strSource);
  }
}

}  // namespace

// Finds the entry, checks the argument count, converts the arguments and runs the entry's put, get
// or call function. MFC and allocation exceptions become HRESULTs here, so that they do not cross
// the COM boundary.
HRESULT DispatchObject::InvokeMember(DISPID dispid, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                     EXCEPINFO* pExcepInfo, UINT* puArgErr) {
  DISPPARAMS none{};
  DISPPARAMS& dp = pDispParams != nullptr ? *pDispParams : none;
  if ((dp.cArgs > 0 && dp.rgvarg == nullptr) || (dp.cNamedArgs > 0 && dp.rgdispidNamedArgs == nullptr) ||
      dp.cNamedArgs > dp.cArgs) {
    return E_INVALIDARG;
  }
  if (pVarResult != nullptr) VariantInit(pVarResult);
  const DispatchEntry* e = FindDispatchEntry(dispid);
  if (e == nullptr) return DISP_E_MEMBERNOTFOUND;
  const MemberDesc& desc = e->desc;

  // The value is collected locally and handed over only on success; after a failure the caller's
  // variant stays empty.
  VARIANT result{};
  try {
    // A put flag wins over a get flag given with it. A method called with put flags alone skips
    // this branch and ends as DISP_E_MEMBERNOTFOUND.
    if (desc.kind == MemberKind::Property && (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))) {
      if (!e->put) return CTL_E_SETNOTSUPPORTED;
      // The new value may come unnamed or under DISPID_PROPERTYPUT, but under no other name.
      if (dp.cNamedArgs > 1 || (dp.cNamedArgs == 1 && dp.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)) {
        return DISP_E_PARAMNOTFOUND;
      }
      if (dp.cArgs != 1) return DISP_E_BADPARAMCOUNT;
      ArgumentList value(1);
      if (HRESULT hr = value.Set(0, dp.rgvarg[0], desc.vt); FAILED(hr)) {
        if (puArgErr != nullptr) *puArgErr = 0;
        return hr;
      }
      e->put(this, value[0]);
      return S_OK;
    }
    // Either flag will do for both kinds, so a property can be read with DISPATCH_METHOD and a
    // method called with DISPATCH_PROPERTYGET.
    if ((wFlags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) == 0) return DISP_E_MEMBERNOTFOUND;
    if (dp.cNamedArgs > 0) return DISP_E_NONAMEDARGS;
    if (desc.kind == MemberKind::Property) {
      if (dp.cArgs != 0) return DISP_E_BADPARAMCOUNT;
      e->get(this, &result);
    } else {
      // There are no optional parameters: the count must match the declaration exactly.
      if (dp.cArgs != desc.params.size()) return DISP_E_BADPARAMCOUNT;
      ArgumentList args(desc.params.size());
      for (UINT i = 0; i < dp.cArgs; ++i) {
        // Callers pass arguments last first. With three of them, parameter 0 is read from
        // rgvarg[2] and parameter 2 from rgvarg[0].
        UINT reversed = dp.cArgs - 1 - i;
        if (HRESULT hr = args.Set(i, dp.rgvarg[reversed], desc.params[i].vt); FAILED(hr)) {
          // The error index refers to the caller's array, not to the declared order.
          if (puArgErr != nullptr) *puArgErr = reversed;
          return hr;
        }
      }
      e->call(this, args.data(), &result);
    }
  } catch (CMemoryException* ex) {
    ex->Delete();
    return E_OUTOFMEMORY;
  } catch (CException* ex) {
    FillException(pExcepInfo, ex);
    ex->Delete();
    return DISP_E_EXCEPTION;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const std::length_error&) {
    return E_OUTOFMEMORY;
  }
  // The plain assignment passes ownership of any string or object to the caller; without a
  // receiver it is released here.
  if (pVarResult != nullptr) {
    *pVarResult = result;
  } else {
    VariantClear(&result);
  }
  return S_OK;
}

InterfaceDesc DispatchObject::DescribeDispatchMap(const char* pszName, REFIID iid) const {
  InterfaceDesc desc{pszName != nullptr ? pszName : "", iid};
  std::set<DISPID> seen;
  for (const DispatchMap* map = GetDispatchMap(); map != nullptr; map = map->BaseMap(this)) {
    for (const DispatchEntry& e : map->Entries()) {
      // The first entry seen for an id is the one FindDispatchEntry would choose, so hidden base
      // entries are left out of the description.
      if (!seen.insert(e.desc.id).second) continue;
      desc.members.push_back(e.desc);
      // A property without a put function is marked read-only, in line with InvokeMember refusing
      // to set it.
      if (e.desc.kind == MemberKind::Property && !e.put) desc.members.back().readOnly = true;
    }
  }
  return desc;
}

// Builds a new type library with a single interface on each call, hence index 0, and drops its own
// reference to the library afterwards.
HRESULT DispatchObject::GetDispatchTypeInfo(ITypeInfo** ppTInfo) {
  TypeLibDesc lib{.name = "", .libid = GUID_NULL};
  lib.interfaces.push_back(DescribeDispatchMap("", m_iidDispatch));
  ITypeLib* pLib = CreateTypeLib(lib);
  HRESULT hr = pLib->GetTypeInfo(0, ppTInfo);
  pLib->Release();
  return hr;
}

// ---- IDispatch ----------------------------------------------------------------------------

HRESULT DispatchObject::XDispatch::GetTypeInfoCount(UINT* pctinfo) {
  if (pctinfo == nullptr) return E_POINTER;
  *pctinfo = 1;
  return S_OK;
}

HRESULT DispatchObject::XDispatch::GetTypeInfo(UINT iTInfo, LCID, ITypeInfo** ppTInfo) {
  if (ppTInfo == nullptr) return E_POINTER;
  *ppTInfo = nullptr;
  if (iTInfo != 0) return DISP_E_BADINDEX;
  return m_pOwner->GetDispatchTypeInfo(ppTInfo);
}

// The IID and the locale are ignored: names resolve the same way for every locale.
HRESULT DispatchObject::XDispatch::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) {
  return m_pOwner->GetIDsOfNames(rgszNames, cNames, rgDispId);
}

HRESULT DispatchObject::XDispatch::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                                          VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) {
  return m_pOwner->InvokeMember(dispIdMember, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr);
}

}  // namespace kel
