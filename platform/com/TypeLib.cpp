// ITypeLib and ITypeInfo over a kel::TypeLibDesc.
//
//   RefCounted         the reference count both objects share
//   TypeInfo           one interface or coclass of the description: its
//                      attributes, members (FUNCDESC, VARDESC), names and
//                      IDs, documentation, implemented types
//   TypeLib            the library: its type infos by index and by GUID,
//                      names, documentation
//   CreateTypeLib, ValidateTypeLib   the entry points (TypeLibDesc.h)
#include <platform/TypeLibDesc.h>

#include <memory>
#include <utility>

namespace kel {

namespace {

// Names compare without regard to case, and a null name matches nothing.
bool SameName(const std::string& a, LPCOLESTR b) { return b != nullptr && CString(a.c_str()).CompareNoCase(b) == 0; }

// A null out pointer means the caller does not want this text. Otherwise a new string is made,
// which the caller must free.
void SetBstr(BSTR* out, const std::string& text) {
  if (out != nullptr) *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// A shared COM object with a plain reference count.
template <class Interface>
class RefCounted : public Interface {
 public:
  // The count is a plain integer without locking. Type infos also count on their library, so a
  // library and its type infos must be used from one thread at a time.
  ULONG AddRef() override { return ++m_cRef; }
  ULONG Release() override {
    // The count is kept in a local because the object, and m_cRef with it, is gone after the
    // delete.
    ULONG count = --m_cRef;
    if (count == 0) delete this;
    return count;
  }
  // Virtual because Release deletes through this base; TypeInfo's destructor has to run to let go
  // of the library.
  virtual ~RefCounted() = default;

 protected:
  // Answers for IUnknown and the one interface named by own. Success adds a reference for the
  // caller; failure sets the pointer to null.
  HRESULT QueryFor(REFIID riid, const IID& own, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == own) {
      *ppv = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }

 private:
  // Starts at 1 for whoever creates the object, so GetTypeInfo and CreateTypeLib hand out a new
  // object without AddRef.
  ULONG m_cRef = 1;
};

class TypeLib;

// A view of one entry in the library's description, with no data of its own. Interfaces are
// numbered first and coclasses after them, so exactly one of Interface() and CoClass() is
// non-null. That relies on the index being in range, which TypeLib::GetTypeInfo checks.
class TypeInfo final : public RefCounted<ITypeInfo> {
 public:
  TypeInfo(TypeLib* pLib, UINT index);
  ~TypeInfo() override;

  HRESULT QueryInterface(REFIID riid, void** ppv) override { return QueryFor(riid, IID_ITypeInfo, ppv); }
  HRESULT GetTypeAttr(TYPEATTR** ppTypeAttr) override;
  // Must match the new in GetTypeAttr; descriptors go back through their Release method and are
  // not freed by the caller in another way.
  void ReleaseTypeAttr(TYPEATTR* p) override { delete p; }
  HRESULT GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc) override;
  void ReleaseFuncDesc(FUNCDESC* p) override;
  HRESULT GetVarDesc(UINT index, VARDESC** ppVarDesc) override;
  void ReleaseVarDesc(VARDESC* p) override { delete p; }
  HRESULT GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames) override;
  HRESULT GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, MEMBERID* pMemId) override;
  HRESULT GetDocumentation(MEMBERID memid, BSTR* pName, BSTR* pDoc, DWORD* pContext, BSTR* pHelpFile) override;
  HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* pRefType) override;
  HRESULT GetImplTypeFlags(UINT index, INT* pImplTypeFlags) override;
  HRESULT GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo) override;
  HRESULT GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex) override;

 private:
  const InterfaceDesc* Interface() const;
  const CoClassDesc* CoClass() const;
  // The index-th member of one kind (properties or methods).
  const MemberDesc* NthMember(MemberKind kind, UINT index) const;
  const MemberDesc* MemberById(MEMBERID memid) const;
  std::vector<IID> ImplTypes() const;

  // A counted reference, taken in the constructor and given back in the destructor, so the
  // description outlives every type info that reads from it.
  TypeLib* m_pLib;
  UINT m_index;
};

// Owns the description and never changes it after construction, so pointers into its vectors stay
// valid as long as the library lives.
class TypeLib final : public RefCounted<ITypeLib> {
 public:
  explicit TypeLib(TypeLibDesc desc) : m_desc(std::move(desc)) {}

  const TypeLibDesc& Desc() const { return m_desc; }
  UINT InterfaceCount() const { return static_cast<UINT>(m_desc.interfaces.size()); }

  HRESULT QueryInterface(REFIID riid, void** ppv) override { return QueryFor(riid, IID_ITypeLib, ppv); }
  // One numbering covers both lists: with 3 interfaces and 2 coclasses, 0 to 2 are interfaces and
  // 3 to 4 coclasses.
  UINT GetTypeInfoCount() override { return static_cast<UINT>(m_desc.interfaces.size() + m_desc.coclasses.size()); }
  // Each call makes a new TypeInfo, so two pointers for the same index differ; compare GUIDs to
  // tell whether types are the same.
  HRESULT GetTypeInfo(UINT index, ITypeInfo** ppTInfo) override {
    if (ppTInfo == nullptr) return E_INVALIDARG;
    *ppTInfo = nullptr;
    if (index >= GetTypeInfoCount()) return TYPE_E_ELEMENTNOTFOUND;
    *ppTInfo = new TypeInfo(this, index);
    return S_OK;
  }
  HRESULT GetTypeInfoType(UINT index, TYPEKIND* pTKind) override {
    if (pTKind == nullptr) return E_INVALIDARG;
    if (index >= GetTypeInfoCount()) return TYPE_E_ELEMENTNOTFOUND;
    *pTKind = index < InterfaceCount() ? TKIND_DISPATCH : TKIND_COCLASS;
    return S_OK;
  }
  HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** ppTInfo) override {
    if (ppTInfo == nullptr) return E_INVALIDARG;
    *ppTInfo = nullptr;
    // The index runs on from the first loop into the second without a reset, which gives a coclass
    // its place after the interfaces.
    UINT index = 0;
    for (const InterfaceDesc& i : m_desc.interfaces) {
      if (i.iid == guid) return GetTypeInfo(index, ppTInfo);
      ++index;
    }
    for (const CoClassDesc& c : m_desc.coclasses) {
      if (c.clsid == guid) return GetTypeInfo(index, ppTInfo);
      ++index;
    }
    return TYPE_E_ELEMENTNOTFOUND;
  }
  HRESULT GetLibAttr(TLIBATTR** ppTLibAttr) override {
    if (ppTLibAttr == nullptr) return E_INVALIDARG;
    *ppTLibAttr = new TLIBATTR{m_desc.libid, 0, m_desc.wMajor, m_desc.wMinor, m_desc.wLibFlags};
    return S_OK;
  }
  void ReleaseTLibAttr(TLIBATTR* p) override { delete p; }
  HRESULT GetDocumentation(INT index, BSTR* pName, BSTR* pDoc, DWORD* pContext, BSTR* pHelpFile) override {
    if (pContext != nullptr) *pContext = 0;
    SetBstr(pHelpFile, m_desc.helpFile);
    // Index -1 stands for the library itself; other negative values are refused below.
    if (index == -1) {
      SetBstr(pName, m_desc.name);
      SetBstr(pDoc, m_desc.help);
      return S_OK;
    }
    if (index < 0 || static_cast<UINT>(index) >= GetTypeInfoCount()) return TYPE_E_ELEMENTNOTFOUND;
    auto u = static_cast<std::size_t>(index);
    if (u < m_desc.interfaces.size()) {
      SetBstr(pName, m_desc.interfaces[u].name);
      SetBstr(pDoc, m_desc.interfaces[u].help);
    } else {
      // Coclass positions start again at 0 in their own vector: with 3 interfaces, index 4 is
      // coclass 1.
      SetBstr(pName, m_desc.coclasses[u - m_desc.interfaces.size()].name);
      SetBstr(pDoc, m_desc.coclasses[u - m_desc.interfaces.size()].help);
    }
    return S_OK;
  }

 private:
  TypeLibDesc m_desc;
};

TypeInfo::TypeInfo(TypeLib* pLib, UINT index) : m_pLib(pLib), m_index(index) { m_pLib->AddRef(); }
TypeInfo::~TypeInfo() { m_pLib->Release(); }

const InterfaceDesc* TypeInfo::Interface() const {
  return m_index < m_pLib->InterfaceCount() ? &m_pLib->Desc().interfaces[m_index] : nullptr;
}
const CoClassDesc* TypeInfo::CoClass() const {
  return m_index >= m_pLib->InterfaceCount() ? &m_pLib->Desc().coclasses[m_index - m_pLib->InterfaceCount()] : nullptr;
}

const MemberDesc* TypeInfo::NthMember(MemberKind kind, UINT index) const {
  const InterfaceDesc* i = Interface();
  if (i == nullptr) return nullptr;
  for (const MemberDesc& m : i->members) {
    // The index counts down only on members of the wanted kind, since && skips the decrement for
    // others. For property A, methods B and C, and index 1, A is passed over, B takes it to 0 and
    // C is returned.
    if (m.kind == kind && index-- == 0) return &m;
  }
  return nullptr;
}

const MemberDesc* TypeInfo::MemberById(MEMBERID memid) const {
  const InterfaceDesc* i = Interface();
  if (i == nullptr) return nullptr;
  for (const MemberDesc& m : i->members) {
    // Looks through properties and methods alike and takes the first match, so IDs must be unique
    // within an interface; ValidateTypeLib reports those that are not.
    if (m.id == memid) return &m;
  }
  return nullptr;
}

std::vector<IID> TypeInfo::ImplTypes() const {
  std::vector<IID> types;
  if (const CoClassDesc* c = CoClass()) {
    // The order is fixed, default interface before source, but an unset one takes no place: with
    // only a source, the source is index 0. For an interface the list is empty.
    if (c->defaultInterface != GUID_NULL) types.push_back(c->defaultInterface);
    if (c->defaultSource != GUID_NULL) types.push_back(c->defaultSource);
  }
  return types;
}

HRESULT TypeInfo::GetTypeAttr(TYPEATTR** ppTypeAttr) {
  if (ppTypeAttr == nullptr) return E_INVALIDARG;
  auto* attr = new TYPEATTR{};
  attr->memidConstructor = MEMBERID_NIL;
  attr->memidDestructor = MEMBERID_NIL;
  attr->wMajorVerNum = m_pLib->Desc().wMajor;
  attr->wMinorVerNum = m_pLib->Desc().wMinor;
  if (const InterfaceDesc* i = Interface()) {
    attr->guid = i->iid;
    attr->typekind = TKIND_DISPATCH;
    attr->wTypeFlags = i->wTypeFlags | TYPEFLAG_FDISPATCHABLE;
    // The conditional picks which counter to raise. Methods and properties are counted apart, just
    // as GetFuncDesc and GetVarDesc number them apart.
    for (const MemberDesc& m : i->members) ++(m.kind == MemberKind::Method ? attr->cFuncs : attr->cVars);
  } else {
    // Cannot be null here: an index that is not an interface is a coclass.
    const CoClassDesc* c = CoClass();
    attr->guid = c->clsid;
    attr->typekind = TKIND_COCLASS;
    attr->wTypeFlags = c->wTypeFlags;
    attr->cImplTypes = static_cast<WORD>(ImplTypes().size());
  }
  *ppTypeAttr = attr;
  return S_OK;
}

namespace {
// The descriptor points into the vector's storage, so both sit in one block and are freed
// together.
struct FuncDescBlock {
  FUNCDESC desc;  // first, so that the FUNCDESC* is the block's address
  std::vector<VARTYPE> params;
};
}  // namespace

HRESULT TypeInfo::GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc) {
  if (ppFuncDesc == nullptr) return E_INVALIDARG;
  *ppFuncDesc = nullptr;
  const MemberDesc* m = NthMember(MemberKind::Method, index);
  if (m == nullptr) return TYPE_E_ELEMENTNOTFOUND;
  auto* block = new FuncDescBlock{};
  // The vector is filled before its data pointer is taken, because growing it may move the
  // storage.
  for (const ParamDesc& p : m->params) block->params.push_back(p.vt);
  block->desc = FUNCDESC{m->id,
                         INVOKE_FUNC,
                         static_cast<SHORT>(m->params.size()),
                         m->vt,
                         block->params.empty() ? nullptr : block->params.data(),
                         0};
  *ppFuncDesc = &block->desc;
  return S_OK;
}

// Only a pointer from GetFuncDesc may come here, since the cast takes it for the address of a
// whole FuncDescBlock. Deleting the block frees the parameter types too.
void TypeInfo::ReleaseFuncDesc(FUNCDESC* p) { delete reinterpret_cast<FuncDescBlock*>(p); }

HRESULT TypeInfo::GetVarDesc(UINT index, VARDESC** ppVarDesc) {
  if (ppVarDesc == nullptr) return E_INVALIDARG;
  *ppVarDesc = nullptr;
  // The index counts properties only, and a method's position is no use here. A coclass has no
  // members, so any index fails.
  const MemberDesc* m = NthMember(MemberKind::Property, index);
  if (m == nullptr) return TYPE_E_ELEMENTNOTFOUND;
  *ppVarDesc = new VARDESC{m->id, m->vt, static_cast<WORD>(m->readOnly ? VARFLAG_FREADONLY : 0)};
  return S_OK;
}

HRESULT TypeInfo::GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames) {
  if (pcNames == nullptr || (rgBstrNames == nullptr && cMaxNames > 0)) return E_INVALIDARG;
  *pcNames = 0;
  const MemberDesc* m = MemberById(memid);
  if (m == nullptr) return TYPE_E_ELEMENTNOTFOUND;
  // Slot 0 is the member's own name and its parameters follow in order.
  std::vector<const std::string*> names{&m->name};
  for (const ParamDesc& p : m->params) names.push_back(&p.name);
  UINT count = 0;
  // Stops at the caller's room without an error: a method with 2 parameters and room for 2 names
  // gives the method and its first parameter. The caller frees the strings.
  for (; count < cMaxNames && count < names.size(); ++count) SetBstr(&rgBstrNames[count], *names[count]);
  *pcNames = count;
  return S_OK;
}

HRESULT TypeInfo::GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, MEMBERID* pMemId) {
  if (rgszNames == nullptr || pMemId == nullptr || cNames == 0) return E_INVALIDARG;
  // Marks every slot as not found first, so that entries left unfilled can be told from real IDs.
  for (UINT i = 0; i < cNames; ++i) pMemId[i] = MEMBERID_NIL;
  const InterfaceDesc* iface = Interface();
  if (iface == nullptr) return DISP_E_UNKNOWNNAME;
  for (const MemberDesc& m : iface->members) {
    // The first name is the member and the rest are parameters of that member. Once the member
    // matches, no other is tried.
    if (!SameName(m.name, rgszNames[0])) continue;
    pMemId[0] = m.id;
    HRESULT hr = S_OK;
    // A parameter's ID is its position from 0: for Move(x, y), the names Move and y give Move's ID
    // and 1. An unknown parameter makes the result an error, but the loop goes on so that the
    // others are still filled in.
    for (UINT i = 1; i < cNames; ++i) {
      for (std::size_t p = 0; p < m.params.size(); ++p) {
        if (SameName(m.params[p].name, rgszNames[i])) pMemId[i] = static_cast<MEMBERID>(p);
      }
      if (pMemId[i] == MEMBERID_NIL) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
  }
  return DISP_E_UNKNOWNNAME;
}

HRESULT TypeInfo::GetDocumentation(MEMBERID memid, BSTR* pName, BSTR* pDoc, DWORD* pContext, BSTR* pHelpFile) {
  if (pContext != nullptr) *pContext = 0;
  // MEMBERID_NIL asks about the type itself, interface or coclass.
  if (memid == MEMBERID_NIL) {
    const InterfaceDesc* i = Interface();
    const CoClassDesc* c = CoClass();
    SetBstr(pName, i ? i->name : c->name);
    SetBstr(pDoc, i ? i->help : c->help);
  } else {
    const MemberDesc* m = MemberById(memid);
    // Leaves before a string has been made, so the caller has none to free on this error.
    if (m == nullptr) return TYPE_E_ELEMENTNOTFOUND;
    SetBstr(pName, m->name);
    SetBstr(pDoc, m->help);
  }
  SetBstr(pHelpFile, m_pLib->Desc().helpFile);
  return S_OK;
}

HRESULT TypeInfo::GetRefTypeOfImplType(UINT index, HREFTYPE* pRefType) {
  if (pRefType == nullptr) return E_INVALIDARG;
  std::vector<IID> types = ImplTypes();
  if (index >= types.size()) return TYPE_E_ELEMENTNOTFOUND;
  const auto& interfaces = m_pLib->Desc().interfaces;
  // The handle is the interface's index plus 1, which keeps 0 free as an invalid handle: index 2
  // gives 3, and GetRefTypeInfo takes the 1 off again. An IID that the library does not describe
  // has no handle.
  for (std::size_t i = 0; i < interfaces.size(); ++i) {
    if (interfaces[i].iid == types[index]) {
      *pRefType = static_cast<HREFTYPE>(i + 1);
      return S_OK;
    }
  }
  return TYPE_E_ELEMENTNOTFOUND;
}

HRESULT TypeInfo::GetImplTypeFlags(UINT index, INT* pImplTypeFlags) {
  if (pImplTypeFlags == nullptr) return E_INVALIDARG;
  std::vector<IID> types = ImplTypes();
  if (index >= types.size()) return TYPE_E_ELEMENTNOTFOUND;
  // Non-null here, because ImplTypes has entries only for a coclass.
  const CoClassDesc* c = CoClass();
  *pImplTypeFlags = IMPLTYPEFLAG_FDEFAULT | (types[index] == c->defaultSource ? IMPLTYPEFLAG_FSOURCE : 0);
  return S_OK;
}

HRESULT TypeInfo::GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo) {
  if (ppTInfo == nullptr) return E_INVALIDARG;
  *ppTInfo = nullptr;
  // Handles run from 1 to the number of interfaces; a coclass cannot be reached this way.
  if (hRefType == 0 || hRefType > m_pLib->InterfaceCount()) return TYPE_E_ELEMENTNOTFOUND;
  return m_pLib->GetTypeInfo(hRefType - 1, ppTInfo);
}

HRESULT TypeInfo::GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex) {
  // Both results are optional. The library pointer gets a reference of its own, which the caller
  // must release.
  if (ppTLib != nullptr) {
    *ppTLib = m_pLib;
    m_pLib->AddRef();
  }
  if (pIndex != nullptr) *pIndex = m_index;
  return S_OK;
}

}  // namespace

// The library keeps its own copy of desc, so the caller may change or drop the original. The
// returned object carries one reference for the caller.
ITypeLib* CreateTypeLib(const TypeLibDesc& desc) { return new TypeLib(desc); }

// Returns the first problem as text, or an empty string when there is none. CreateTypeLib does not
// call it, so a description has to be checked separately.
CString ValidateTypeLib(const TypeLibDesc& desc) {
  for (const InterfaceDesc& i : desc.interfaces) {
    for (std::size_t a = 0; a < i.members.size(); ++a) {
      // Starting after a compares each pair once and never a member with itself.
      for (std::size_t b = a + 1; b < i.members.size(); ++b) {
        const MemberDesc& x = i.members[a];
        const MemberDesc& y = i.members[b];
        // Properties and methods share one space of IDs and names, because MemberById and
        // GetIDsOfNames search both kinds together. Names differing only in case clash too.
        if (x.id == y.id || SameName(x.name, y.name.c_str())) {
          return CString((i.name + ": members " + x.name + " and " + y.name + " clash").c_str());
        }
      }
    }
  }
  for (const CoClassDesc& c : desc.coclasses) {
    for (const IID& iid : {c.defaultInterface, c.defaultSource}) {
      // GUID_NULL means the coclass declares no such interface, which is allowed.
      if (iid == GUID_NULL) continue;
      bool found = false;
      for (const InterfaceDesc& i : desc.interfaces) found = found || i.iid == iid;
      // GetRefTypeOfImplType finds interfaces only within the library, so a missing one would have
      // no handle.
      if (!found) return CString((c.name + " names an interface the library lacks: ").c_str()) + GuidToString(iid);
    }
  }
  return CString();
}

}  // namespace kel
