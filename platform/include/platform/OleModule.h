// Implemented in platform/com/.
// A control module: its state, its module object, its class factories and
// its registration.
//
// Each shared object (and the program itself) has one AFX_MODULE_STATE,
// found from any address inside it. Class factories and the module object
// join the state of the module they are defined in. A module's exports run
// under its own state, which the calls below use:
//
//   extern "C" HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
//     AFX_MANAGE_STATE(AfxGetStaticModuleState());
//     return AfxDllGetClassObject(rclsid, riid, ppv);
//   }
//   extern "C" HRESULT DllRegisterServer() {
//     AFX_MANAGE_STATE(AfxGetStaticModuleState());
//     if (!AfxOleRegisterTypeLib(AfxGetInstanceHandle(), LIBID_KELGRID)) return SELFREG_E_TYPELIB;
//     if (!COleObjectFactory::UpdateRegistryAll(TRUE)) return SELFREG_E_CLASS;
//     return S_OK;
//   }
//
// Registry entries (HKEY_CLASSES_ROOT):
//   CLSID\{clsid}                     (default) type name
//     InprocServer32                  (default) module path; ThreadingModel
//     ProgID, Control, Insertable, MiscStatus\1, ToolboxBitmap32, TypeLib, Version
//   PROGID                            (default) type name; CLSID; Insertable
//   TypeLib\{libid}\MAJOR.MINOR       (default) help string; FLAGS; HELPDIR;
//     0\linux                         (default) module path
//   Interface\{iid}                   (default) name; TypeLib; TypeLib "Version"
#pragma once

#include <platform/Automation.h>
#include <platform/CmdTarget.h>
#include <platform/TypeLibDesc.h>
#include <platform/WinApp.h>

#include <vector>

class COleObjectFactory;
class COleControlModule;

struct AFX_MODULE_STATE {
  HINSTANCE m_hCurrentInstanceHandle = nullptr;  // the module's base address
  CString m_strModulePath;                       // absolute
  COleControlModule* m_pModule = nullptr;
  std::vector<COleObjectFactory*> m_factories;
  LONG m_nObjectCount = 0;  // live objects made by its factories
  LONG m_nLockCount = 0;    // LockServer(TRUE) calls not yet undone
  BOOL m_bInitialized = FALSE;
};

namespace kel {
// The state of the module holding this address (created on first use).
AFX_MODULE_STATE* ModuleStateOf(const void* pAddress);
// The state of a loaded module by its instance handle; NULL when unknown.
AFX_MODULE_STATE* ModuleStateFromInstance(HINSTANCE hInstance);
namespace {
// One per translation unit, inside the module that compiles it.
[[maybe_unused]] const char kModuleAnchor = 0;
}  // namespace
}  // namespace kel

// The state in force: the one an AFX_MANAGE_STATE set, else the program's.
AFX_MODULE_STATE* AfxGetModuleState();
// The state of the module this call is compiled into.
[[maybe_unused]] static inline AFX_MODULE_STATE* AfxGetStaticModuleState() {
  return kel::ModuleStateOf(&kel::kModuleAnchor);
}

// Puts a module's state in force for a scope. The framework's instance
// handle follows it, so AfxGetInstanceHandle() names the module.
class AFX_MAINTAIN_STATE2 {
 public:
  explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pNewState);
  ~AFX_MAINTAIN_STATE2();
  AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
  AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

 private:
  AFX_MODULE_STATE* m_pPrevState;
  HINSTANCE m_hPrevInstance;
};
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p)

// ---- The module object ----------------------------------------------------------------

// One global object per control module. InitInstance runs on the first call
// into the module under its state (class object, registration);
// ExitInstance before the runtime unloads it. Its resources: the string
// table and the type library description.
class COleControlModule : public CWinThread {
 public:
  static const CRuntimeClass classCOleControlModule;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCOleControlModule; }

  explicit COleControlModule(LPCTSTR lpszAppName = nullptr);
  ~COleControlModule() override;

  BOOL InitInstance() override { return TRUE; }
  int ExitInstance() override { return 0; }

  // String resource nID of the module ("" when it has none). The default
  // asks the framework's string loader.
  virtual CString LoadString(UINT nID) const;
  // The module's embedded type library, or NULL.
  virtual const kel::TypeLibDesc* GetTypeLibDesc() const { return nullptr; }

  LPCTSTR m_pszAppName;
  HINSTANCE m_hInstance;
};

namespace kel {
// Runs the module's InitInstance once; FALSE when it failed.
BOOL EnsureModuleInitialized(AFX_MODULE_STATE* pState);
// ExitInstance of the module at that address range, if it ran InitInstance.
void ExitModule(AFX_MODULE_STATE* pState);
}  // namespace kel

// ---- Class factories ---------------------------------------------------------------------

class COleObjectFactory : public CCmdTarget {
 public:
  static const CRuntimeClass classCOleObjectFactory;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCOleObjectFactory; }

  // pRuntimeClass must be dynamically creatable and make a
  // kel::DispatchObject (a COleControl, a COlePropertyPage).
  COleObjectFactory(REFCLSID clsid, const CRuntimeClass* pRuntimeClass, BOOL bMultiInstance, LPCTSTR lpszProgID);
  ~COleObjectFactory() override;

  REFCLSID GetClassID() const { return m_clsid; }
  const CRuntimeClass* GetObjectClass() const { return m_pRuntimeClass; }
  LPCTSTR GetProgID() const { return m_lpszProgID; }
  AFX_MODULE_STATE* GetModuleState() const { return m_pModuleState; }
  IClassFactory* GetClassFactory() { return &m_xClassFactory; }

  // Writes (or removes) the class's registry entries. The default registers
  // a plain in-process server with its ProgID.
  virtual BOOL UpdateRegistry(BOOL bRegister);
  // Every factory of the module in force; FALSE at the first that fails (or
  // when the module has none: its exports forgot AFX_MANAGE_STATE).
  static BOOL UpdateRegistryAll(BOOL bRegister = TRUE);

  // A new object of the class, counted in the module.
  virtual CCmdTarget* OnCreateObject();
  HRESULT CreateInstance(REFIID riid, void** ppv);

 protected:
  CLSID m_clsid;
  const CRuntimeClass* m_pRuntimeClass;
  BOOL m_bMultiInstance;
  LPCTSTR m_lpszProgID;

 private:
  class XClassFactory final : public IClassFactory {
   public:
    explicit XClassFactory(COleObjectFactory* owner) : m_pOwner(owner) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) override;
    HRESULT LockServer(BOOL fLock) override;

   private:
    COleObjectFactory* m_pOwner;
  };

  XClassFactory m_xClassFactory{this};
  AFX_MODULE_STATE* m_pModuleState;
  ULONG m_dwRef = 0;  // references handed out; each holds the module like a lock
};

// The module in force's class object for rclsid (CLASS_E_CLASSNOTAVAILABLE
// when it has none).
HRESULT AfxDllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv);
// S_OK when the module in force has no live object, lock or factory
// reference; S_FALSE otherwise.
HRESULT AfxDllCanUnloadNow();

// ---- Registration ---------------------------------------------------------------------------

constexpr int afxRegInsertable = 0x0001;
constexpr int afxRegApartmentThreading = 0x0002;
constexpr int afxRegFreeThreading = 0x0004;

// Type names are string resources of the module hInstance.
BOOL AfxOleRegisterControlClass(HINSTANCE hInstance, REFCLSID clsid, LPCTSTR pszProgID, UINT idTypeName, UINT idBitmap,
                                int nRegFlags, DWORD dwMiscStatus, REFGUID tlid, WORD wVerMajor, WORD wVerMinor);
BOOL AfxOleRegisterPropertyPageClass(HINSTANCE hInstance, REFCLSID clsid, UINT idTypeName,
                                     int nRegFlags = afxRegApartmentThreading);
// A plain in-process server (what COleObjectFactory::UpdateRegistry writes).
BOOL AfxOleRegisterServerClass(HINSTANCE hInstance, REFCLSID clsid, LPCTSTR pszProgID, LPCTSTR pszTypeName,
                               int nRegFlags = afxRegApartmentThreading);
// Removes the class's entries and its ProgID's (pszProgID may be NULL).
BOOL AfxOleUnregisterClass(REFCLSID clsid, LPCTSTR pszProgID);
// Registers the type library that module hInstance embeds, whose libid must
// be tlid; pszFileName NULL names the module itself.
BOOL AfxOleRegisterTypeLib(HINSTANCE hInstance, REFGUID tlid, LPCTSTR pszFileName = nullptr,
                           LPCTSTR pszHelpDir = nullptr);
// FALSE when that version of the library is not registered.
BOOL AfxOleUnregisterTypeLib(REFGUID tlid, WORD wVerMajor = 1, WORD wVerMinor = 0, LCID lcid = 0);
