// COleObjectFactory and the module's class-object exports.
#include <platform/DispatchMap.h>
#include <platform/OleModule.h>

#include <algorithm>
#include <new>

// Makes COM objects for the classes a module offers and answers that module's class-object,
// registration and unload requests. A factory lists itself in its module's state when constructed.
// AfxDllGetClassObject searches that list by CLSID and hands out the factory's class-factory part,
// whose CreateInstance leads back to the owning factory. The same state holds the object and lock
// counts that keep the module loaded, and EnsureModuleInitialized has to succeed before an object
// is made.
const CRuntimeClass COleObjectFactory::classCOleObjectFactory =
    kel::DynamicClass<COleObjectFactory>("COleObjectFactory", &CCmdTarget::classCCmdTarget);

COleObjectFactory::COleObjectFactory(REFCLSID clsid, const CRuntimeClass* pRuntimeClass, BOOL bMultiInstance,
                                     LPCTSTR lpszProgID)
    : m_clsid(clsid),
      m_pRuntimeClass(pRuntimeClass),
      m_bMultiInstance(bMultiInstance),
      m_lpszProgID(lpszProgID),
      m_pModuleState(nullptr) {
  // Factories are made by a module's static initialisers, where an
  // exception would end the program: one that cannot be listed for want of
  // memory is not offered, and asking for its class fails as for any other.
  try {
    // The state is found from this object's own address, so the factory joins the module that
    // contains it, whichever module is current.
    AFX_MODULE_STATE* state = kel::ModuleStateOf(this);
    state->m_factories.push_back(this);
    // Set only after the listing has succeeded: a null m_pModuleState tells the destructor that
    // there is no entry to remove.
    m_pModuleState = state;
  } catch (const std::bad_alloc&) {
  }
}

COleObjectFactory::~COleObjectFactory() {
  if (m_pModuleState == nullptr) return;
  auto& factories = m_pModuleState->m_factories;
  factories.erase(std::remove(factories.begin(), factories.end(), this), factories.end());
}

// Gives null both when the factory has no runtime class and when the created object is not a
// CCmdTarget; CreateInstance turns either into E_UNEXPECTED.
CCmdTarget* COleObjectFactory::OnCreateObject() {
  if (m_pRuntimeClass == nullptr) return nullptr;
  return dynamic_cast<CCmdTarget*>(m_pRuntimeClass->CreateObject());
}

HRESULT COleObjectFactory::CreateInstance(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  AFX_MAINTAIN_STATE2 scope(m_pModuleState);
  if (!kel::EnsureModuleInitialized(m_pModuleState)) return E_FAIL;
  CCmdTarget* target = nullptr;
  try {
    target = OnCreateObject();
  } catch (CException* e) {
    // An MFC exception is caught by pointer and has to be deleted here. Whatever its kind, the
    // caller sees E_OUTOFMEMORY.
    e->Delete();
    return E_OUTOFMEMORY;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  auto* object = dynamic_cast<kel::DispatchObject*>(target);
  if (object == nullptr) {
    // Without a DispatchObject part there is nothing to query for interfaces. Deleting a null
    // target does nothing.
    delete target;
    return E_UNEXPECTED;
  }
  // Counted before the interface query, so the module already counts the object when a caller
  // first holds it.
  object->CountInModule(&m_pModuleState->m_nObjectCount);
  HRESULT hr = object->ExternalQueryInterface(riid, ppv);
  // Nobody holds it when the interface is refused: the count is back to 0.
  if (FAILED(hr) && object->GetRefCount() == 0) delete object;
  return hr;
}

BOOL COleObjectFactory::UpdateRegistry(BOOL bRegister) {
  if (!bRegister) return AfxOleUnregisterClass(m_clsid, m_lpszProgID);
  return AfxOleRegisterServerClass(m_pModuleState->m_hCurrentInstanceHandle, m_clsid, m_lpszProgID,
                                   m_lpszProgID != nullptr ? m_lpszProgID : "");
}

// Stops at the first factory that fails; those handled before it stay changed. An empty list is an
// error rather than a success with nothing done, and leaves a message naming the module.
BOOL COleObjectFactory::UpdateRegistryAll(BOOL bRegister) {
  AFX_MODULE_STATE* state = AfxGetModuleState();
  if (state->m_factories.empty()) {
    kel::SetComLastError("UpdateRegistryAll: module " + state->m_strModulePath +
                         " has no class factories (is its export under AFX_MANAGE_STATE?)");
    return FALSE;
  }
  if (!kel::EnsureModuleInitialized(state)) return FALSE;
  for (COleObjectFactory* factory : state->m_factories) {
    if (!factory->UpdateRegistry(bRegister)) return FALSE;
  }
  return TRUE;
}

HRESULT COleObjectFactory::XClassFactory::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IClassFactory) {
    *ppv = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

// The count is the owning factory's m_dwRef. Reaching 0 in Release deletes nothing, because the
// factory's lifetime does not depend on its references.
ULONG COleObjectFactory::XClassFactory::AddRef() { return ++m_pOwner->m_dwRef; }

ULONG COleObjectFactory::XClassFactory::Release() {
  if (m_pOwner->m_dwRef > 0) --m_pOwner->m_dwRef;
  return m_pOwner->m_dwRef;
}

HRESULT COleObjectFactory::XClassFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) {
  if (ppv != nullptr) *ppv = nullptr;
  if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
  return m_pOwner->CreateInstance(riid, ppv);
}

HRESULT COleObjectFactory::XClassFactory::LockServer(BOOL fLock) {
  // The lock count belongs to the whole module, not to this factory, and an unlock at 0 leaves it
  // at 0.
  LONG& locks = m_pOwner->m_pModuleState->m_nLockCount;
  if (fLock) {
    ++locks;
  } else if (locks > 0) {
    --locks;
  }
  return S_OK;
}

// The CLSID is matched before the module is initialised, so a request for an unknown class returns
// CLASS_E_CLASSNOTAVAILABLE without starting the module.
HRESULT AfxDllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  AFX_MODULE_STATE* state = AfxGetModuleState();
  for (COleObjectFactory* factory : state->m_factories) {
    if (factory->GetClassID() == rclsid) {
      if (!kel::EnsureModuleInitialized(state)) return E_FAIL;
      return factory->GetClassFactory()->QueryInterface(riid, ppv);
    }
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT AfxDllCanUnloadNow() {
  AFX_MODULE_STATE* state = AfxGetModuleState();
  bool busy = state->m_nObjectCount > 0 || state->m_nLockCount > 0;
  for (COleObjectFactory* factory : state->m_factories) {
    busy = busy || factory->GetClassFactory()->AddRef() > 1;
    factory->GetClassFactory()->Release();
  }
  if (busy) return S_FALSE;
  // Reached only when the module is idle; a busy one has already answered S_FALSE and keeps its
  // state.
  kel::ExitModule(state);
  return S_OK;
}
