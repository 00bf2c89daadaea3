// Implemented in platform/com/.
// Dispatch maps: the automation members of a class as one typed table, and
// the IDispatch that serves them.
//
// A class that is an automation object derives from kel::DispatchObject (for
// controls COleControl does) and overrides GetDispatchMap with one static
// table chained to its base class's table:
//
//   const kel::DispatchMap* CKelGridCtrl::GetDispatchMap() const {
//     static const kel::DispatchMap map = kel::DispatchMap::Of<CKelGridCtrl, COleControl>(
//         DispPropertyNotify<VT_I2>("NumRows", 1, &CKelGridCtrl::m_numRows, &CKelGridCtrl::OnNumRowsChanged),
//         DispFunction<VT_BSTR, VT_I2, VT_I2>("GetCellContents", 6, &CKelGridCtrl::GetCellContents,
//                                             {"Row", "Col"}),
//         DispFunction<VT_EMPTY>("AboutBox", DISPID_ABOUTBOX, &CKelGridCtrl::AboutBox),
//         COleControl::DispStockPropReadyState());
//     return &map;
//   }
//
// Entry builders (the class-library macro each stands for in brackets):
//   DispProperty<VT>(name, id, &C::m)                    member         [DISP_PROPERTY_ID]
//   DispPropertyNotify<VT>(name, id, &C::m, &C::OnXChanged)
//                        member, then void OnXChanged() after a put    [DISP_PROPERTY_NOTIFY_ID]
//   DispPropertyEx<VT>(name, id, &C::GetX, &C::SetX)     accessors; SetX nullptr makes
//                        the property read-only (a put: CTL_E_SETNOTSUPPORTED) [DISP_PROPERTY_EX_ID]
//   DispFunction<VTRESULT, VTPARAM...>(name, id, &C::f, {param names})  [DISP_FUNCTION_ID]
//
// C++ types of each VT: VT_I2 SHORT, VT_I4 LONG, VT_BOOL BOOL (a VARIANT_BOOL
// outside), VT_BSTR CString (parameters may also be LPCTSTR; results may
// also be a BSTR the method allocated), VT_VARIANT VARIANT (parameters by
// const reference), VT_DISPATCH IDispatch* (a result carries a reference),
// VT_EMPTY for a method without result. A member or handler whose type does
// not fit its VT is a compile error.
//
// Invoke: arguments arrive in DISPPARAMS in reverse order and are coerced to
// the declared types (VariantChangeType); a failed coercion gives
// DISP_E_TYPEMISMATCH (or DISP_E_OVERFLOW) with *puArgErr the argument's
// index in rgvarg; a wrong count DISP_E_BADPARAMCOUNT; an unknown DISPID
// DISP_E_MEMBERNOTFOUND; named arguments other than the property put's
// DISP_E_NONAMEDARGS. A method with no parameters may also be read as a
// property (DISPATCH_PROPERTYGET). A framework exception thrown by a member
// gives DISP_E_EXCEPTION with EXCEPINFO filled.
#pragma once

#include <platform/Automation.h>
#include <platform/Exceptions.h>
#include <platform/TypeLibDesc.h>

#include <array>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

namespace kel {

class DispatchObject;

// ---- Value traits per VARTYPE -------------------------------------------------------

template <VARTYPE VT>
struct VtTraits;

template <>
struct VtTraits<VT_I2> {
  using Value = SHORT;
  static SHORT From(const VARIANT& v) { return v.iVal; }
  static void To(VARIANT& v, SHORT x) {
    v.vt = VT_I2;
    v.iVal = x;
  }
};
template <>
struct VtTraits<VT_I4> {
  using Value = LONG;
  static LONG From(const VARIANT& v) { return v.lVal; }
  static void To(VARIANT& v, LONG x) {
    v.vt = VT_I4;
    v.lVal = x;
  }
};
template <>
struct VtTraits<VT_BOOL> {
  using Value = BOOL;
  static BOOL From(const VARIANT& v) { return v.boolVal != VARIANT_FALSE; }
  static void To(VARIANT& v, BOOL x) {
    v.vt = VT_BOOL;
    v.boolVal = x ? VARIANT_TRUE : VARIANT_FALSE;
  }
};
template <>
struct VtTraits<VT_BSTR> {
  using Value = CString;
  static CString From(const VARIANT& v) { return StringFromBSTR(v.bstrVal); }
  static void To(VARIANT& v, const CString& x) {
    v.vt = VT_BSTR;
    v.bstrVal = AllocSysString(x);
  }
  // A BSTR result belongs to the VARIANT from now on.
  static void To(VARIANT& v, BSTR x) {
    v.vt = VT_BSTR;
    v.bstrVal = x;
  }
};
template <>
struct VtTraits<VT_VARIANT> {
  using Value = VARIANT;
  static const VARIANT& From(const VARIANT& v) { return v; }
  static void To(VARIANT& v, const VARIANT& x) { v = x; }  // ownership moves to the result
};
template <>
struct VtTraits<VT_DISPATCH> {
  using Value = IDispatch*;
  static IDispatch* From(const VARIANT& v) { return v.pdispVal; }
  static void To(VARIANT& v, IDispatch* x) {
    v.vt = VT_DISPATCH;
    v.pdispVal = x;
  }
};

// ---- Entries and the table ----------------------------------------------------------------

struct DispatchEntry {
  MemberDesc desc;
  // Thunks over the object. Values are already coerced to the declared
  // types; a property get and a method write their result into *pResult
  // (VT_EMPTY on entry).
  std::function<void(DispatchObject*, VARIANT* pResult)> get;                        // properties
  std::function<void(DispatchObject*, const VARIANT& value)> put;                    // empty: read-only
  std::function<void(DispatchObject*, const VARIANT* args, VARIANT* pResult)> call;  // methods, args in order
};

// An entry that remembers the class its member belongs to, for the check in
// DispatchMap::Of.
template <class T>
struct DispatchEntryOf {
  DispatchEntry entry;
};

class DispatchMap {
 public:
  // The table of class C, whose base class (with a table of its own or
  // inherited) is Base.
  template <class C, class Base, class... Ts>
  static DispatchMap Of(DispatchEntryOf<Ts>... entries) {
    static_assert(std::is_base_of_v<Base, C> && std::is_base_of_v<DispatchObject, Base>,
                  "DispatchMap::Of<C, Base>: C must derive from Base, a DispatchObject");
    static_assert((std::is_base_of_v<Ts, C> && ...),
                  "an entry in this map belongs to a class that the map's class does not derive from");
    return DispatchMap(&BaseOf<Base>, {std::move(entries.entry)...});
  }
  // DispatchObject's own table: empty, no base.
  static DispatchMap Root() { return DispatchMap(nullptr, {}); }

  const DispatchMap* BaseMap(const DispatchObject* self) const { return m_pfnBase ? m_pfnBase(self) : nullptr; }
  const std::vector<DispatchEntry>& Entries() const { return m_entries; }

 private:
  using BaseFn = const DispatchMap* (*)(const DispatchObject*);
  DispatchMap(BaseFn base, std::vector<DispatchEntry> entries);
  template <class Base>
  static const DispatchMap* BaseOf(const DispatchObject* self) {
    return static_cast<const Base*>(self)->Base::GetDispatchMap();
  }

  BaseFn m_pfnBase;
  std::vector<DispatchEntry> m_entries;
};

// ---- The automation object ---------------------------------------------------------------

// A COM object with a reference count whose IDispatch serves its dispatch
// map. The count starts at 0; the last Release calls OnFinalRelease, which
// deletes the object. Derived classes add interfaces through GetInterface.
class DispatchObject {
 public:
  DispatchObject();
  virtual ~DispatchObject();
  DispatchObject(const DispatchObject&) = delete;
  DispatchObject& operator=(const DispatchObject&) = delete;

  virtual const DispatchMap* GetDispatchMap() const;

  // The object's IDispatch (also its IUnknown).
  IDispatch* GetIDispatch(BOOL bAddRef);
  IUnknown* GetControllingUnknown() { return GetIDispatch(FALSE); }
  ULONG ExternalAddRef();
  ULONG ExternalRelease();
  HRESULT ExternalQueryInterface(REFIID riid, void** ppvObj);
  ULONG GetRefCount() const { return m_dwRef; }

  // The member with this DISPID, searching the map chain (derived first).
  const DispatchEntry* FindDispatchEntry(DISPID id) const;
  const DispatchEntry* FindDispatchEntry(LPCOLESTR name) const;  // ASCII case folded

  // IDispatch's work, callable directly.
  HRESULT InvokeMember(DISPID dispid, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                       UINT* puArgErr);
  HRESULT GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, DISPID* rgDispId) const;

  // The description of the dispatch interface, built from the map chain.
  InterfaceDesc DescribeDispatchMap(const char* pszName, REFIID iid) const;

 protected:
  // An interface this object answers besides IUnknown and IDispatch, without
  // an added reference; NULL when it has none.
  virtual void* GetInterface(REFIID riid);
  virtual void OnFinalRelease() { delete this; }
  // Type information of the dispatch interface: the default describes the
  // map; a control gives its type library's.
  virtual HRESULT GetDispatchTypeInfo(ITypeInfo** ppTInfo);
  // The dispatch interface's own IID (answered by QueryInterface too).
  IID m_iidDispatch = GUID_NULL;

 public:
  // Counts this object among a module's live objects until it is destroyed
  // (its class factory does this, for DllCanUnloadNow).
  void CountInModule(LONG* pObjectCount);

 private:
  LONG* m_pModuleObjectCount = nullptr;
  class XDispatch final : public IDispatch {
   public:
    explicit XDispatch(DispatchObject* owner) : m_pOwner(owner) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override { return m_pOwner->ExternalQueryInterface(riid, ppv); }
    ULONG AddRef() override { return m_pOwner->ExternalAddRef(); }
    ULONG Release() override { return m_pOwner->ExternalRelease(); }
    HRESULT GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                   VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

   private:
    DispatchObject* m_pOwner;
  };

  XDispatch m_xDispatch{this};
  ULONG m_dwRef = 0;
  // The entry Invoke found last: a host calls one member many times over.
  mutable const DispatchEntry* m_pLastEntry = nullptr;
};

// ---- Thunk helpers --------------------------------------------------------------------------

template <class T>
T* Self(DispatchObject* p) {
  return static_cast<T*>(p);
}

template <VARTYPE VT, class Ret>
void StoreResult(VARIANT* pResult, Ret&& value) {
  VtTraits<VT>::To(*pResult, std::forward<Ret>(value));
}

// A BSTR argument as the method takes it: a CString parameter gets a copy,
// an LPCTSTR parameter the BSTR's own text (a NULL BSTR reads as ""), with
// no copy made.
class BstrArgument {
 public:
  explicit BstrArgument(BSTR bstr) : m_bstr(bstr) {}
  operator CString() const { return StringFromBSTR(m_bstr); }
  operator LPCTSTR() const { return m_bstr != nullptr ? m_bstr : ""; }

 private:
  BSTR m_bstr;
};

template <VARTYPE VT>
decltype(auto) MethodArgument(const VARIANT& v) {
  if constexpr (VT == VT_BSTR) {
    return BstrArgument(v.bstrVal);
  } else {
    return VtTraits<VT>::From(v);
  }
}

template <VARTYPE R, VARTYPE... Ps, class Call, std::size_t... I>
void CallMethod(Call&& call, const VARIANT* args, VARIANT* pResult, std::index_sequence<I...>) {
  if constexpr (R == VT_EMPTY) {
    call(MethodArgument<Ps>(args[I])...);
  } else {
    StoreResult<R>(pResult, call(MethodArgument<Ps>(args[I])...));
  }
}

template <class T, class Pmf, class Ret, VARTYPE R, VARTYPE... Ps>
DispatchEntryOf<T> MakeFunction(const char* name, DISPID id, Pmf pmf, std::array<const char*, sizeof...(Ps)> names) {
  static_assert(R != VT_EMPTY || std::is_void_v<Ret>, "a method declared VT_EMPTY returns void");
  static_assert(R == VT_EMPTY || !std::is_void_v<Ret>, "a method with a result type must return a value");
  MemberDesc desc{name, id, MemberKind::Method, R};
  for (std::size_t i = 0; i < sizeof...(Ps); ++i) {
    static constexpr VARTYPE kTypes[] = {Ps..., VT_EMPTY};
    desc.params.push_back({names[i] != nullptr ? names[i] : "", kTypes[i]});
  }
  DispatchEntry entry;
  entry.desc = std::move(desc);
  entry.call = [pmf](DispatchObject* p, const VARIANT* args, VARIANT* pResult) {
    T* self = Self<T>(p);
    CallMethod<R, Ps...>([&](auto&&... a) -> decltype(auto) { return (self->*pmf)(std::forward<decltype(a)>(a)...); },
                         args, pResult, std::make_index_sequence<sizeof...(Ps)>());
  };
  return {std::move(entry)};
}

}  // namespace kel

// ---- Entry builders ---------------------------------------------------------------------------

template <VARTYPE VT, class T, class M>
kel::DispatchEntryOf<T> DispPropertyNotify(const char* name, DISPID id, M T::*member, void (T::*onChanged)()) {
  static_assert(std::is_same_v<M, typename kel::VtTraits<VT>::Value>,
                "the member's type does not fit the property's VT (see kel::VtTraits)");
  kel::DispatchEntry entry;
  entry.desc = {name, id, kel::MemberKind::Property, VT};
  entry.get = [member](kel::DispatchObject* p, VARIANT* pResult) {
    kel::VtTraits<VT>::To(*pResult, kel::Self<T>(p)->*member);
  };
  entry.put = [member, onChanged](kel::DispatchObject* p, const VARIANT& value) {
    T* self = kel::Self<T>(p);
    self->*member = kel::VtTraits<VT>::From(value);
    if (onChanged != nullptr) (self->*onChanged)();
  };
  return {std::move(entry)};
}

template <VARTYPE VT, class T, class M>
kel::DispatchEntryOf<T> DispProperty(const char* name, DISPID id, M T::*member) {
  return DispPropertyNotify<VT, T, M>(name, id, member, nullptr);
}

// Getter R GetX() (const or not); setter void SetX(V) or nullptr.
template <VARTYPE VT, class T, class Get, class Set = std::nullptr_t>
kel::DispatchEntryOf<T> DispPropertyEx(const char* name, DISPID id, Get T::*getter, Set setter = nullptr) {
  kel::DispatchEntry entry;
  entry.desc = {name, id, kel::MemberKind::Property, VT};
  entry.get = [getter](kel::DispatchObject* p, VARIANT* pResult) {
    kel::StoreResult<VT>(pResult, (kel::Self<T>(p)->*getter)());
  };
  if constexpr (std::is_null_pointer_v<Set>) {
    entry.desc.readOnly = true;
  } else {
    entry.put = [setter](kel::DispatchObject* p, const VARIANT& value) {
      (kel::Self<T>(p)->*setter)(kel::VtTraits<VT>::From(value));
    };
  }
  return {std::move(entry)};
}

template <VARTYPE R, VARTYPE... Ps, class T, class Ret, class... Args>
kel::DispatchEntryOf<T> DispFunction(const char* name, DISPID id, Ret (T::*pmf)(Args...),
                                     std::array<const char*, sizeof...(Ps)> paramNames = {}) {
  static_assert(sizeof...(Ps) == sizeof...(Args), "declare one VT per parameter of the method");
  return kel::MakeFunction<T, decltype(pmf), Ret, R, Ps...>(name, id, pmf, paramNames);
}
template <VARTYPE R, VARTYPE... Ps, class T, class Ret, class... Args>
kel::DispatchEntryOf<T> DispFunction(const char* name, DISPID id, Ret (T::*pmf)(Args...) const,
                                     std::array<const char*, sizeof...(Ps)> paramNames = {}) {
  static_assert(sizeof...(Ps) == sizeof...(Args), "declare one VT per parameter of the method");
  return kel::MakeFunction<T, decltype(pmf), Ret, R, Ps...>(name, id, pmf, paramNames);
}

// ---- Dispatch exceptions ------------------------------------------------------------------------

// Thrown by an automation member to fail the call with its own code and text:
// Invoke answers DISP_E_EXCEPTION with EXCEPINFO holding them.
class COleDispatchException : public CException {
 public:
  static const CRuntimeClass classCOleDispatchException;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCOleDispatchException; }
  COleDispatchException(LPCTSTR lpszDescription, UINT nHelpID, WORD wCode);
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

  WORD m_wCode;
  SCODE m_scError;  // used when m_wCode is 0
  DWORD m_dwHelpContext;
  CString m_strDescription;
  CString m_strSource;
};

[[noreturn]] void AfxThrowOleDispatchException(WORD wCode, LPCTSTR lpszDescription, UINT nHelpID = 0);
// An SCODE in place of a code (CTL_E_SETNOTSUPPORTED, say).
[[noreturn]] void AfxThrowOleDispatchException(SCODE sc, LPCTSTR lpszDescription);
