// A small control module: one control class with a dispatch map and a
// persisted property, one plain automation class, a type library, and the
// four exports, as a real module has them.
#include "TestModule.h"

#include <platform/OleControl.h>

namespace {

// Registers, serves and unregisters one control and one plain automation class, and can be told to
// fail at registration. The exports switch to this module's state and hand the work to the
// framework, which uses the global application object and the two factories below. The type
// library description, the dispatch map and the registration call repeat the same ids and version,
// so a change to one must be made in the others. The two flags let a caller provoke each
// registration error separately.
bool g_breakTypeLib = false;
bool g_breakClasses = false;

const kel::TypeLibDesc& TestTypeLib() {
  // Built on first use and kept for good, so the pointer handed out by CTestApp stays valid.
  // Member ids 1 and 2 and their types must match the dispatch map of CTestCtrl.
  static const kel::TypeLibDesc lib{
      .name = "KelTestLib",
      .libid = LIBID_Test,
      .wMajor = 1,
      .wMinor = 0,
      .wLibFlags = LIBFLAG_FCONTROL,
      .help = "Test control module",
      .interfaces = {{.name = "_DTest",
                      .iid = DIID_DTest,
                      .help = "Dispatch interface for the test control",
                      .wTypeFlags = TYPEFLAG_FHIDDEN,
                      .members = {{.name = "Value", .id = 1, .kind = kel::MemberKind::Property, .vt = VT_I2},
                                  {.name = "Echo",
                                   .id = 2,
                                   .kind = kel::MemberKind::Method,
                                   .vt = VT_BSTR,
                                   .params = {{"Text", VT_BSTR}}},
                                  {.name = "ReadyState",
                                   .id = DISPID_READYSTATE,
                                   .kind = kel::MemberKind::Property,
                                   .vt = VT_I4,
                                   .readOnly = true}}},
                     {.name = "_DTestEvents", .iid = DIID_DTestEvents}},
      .coclasses = {{.name = "TestCtrl",
                     .clsid = CLSID_TestCtrl,
                     .wTypeFlags = TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL,
                     .defaultInterface = DIID_DTest,
                     .defaultSource = DIID_DTestEvents}}};
  return lib;
}

class CTestCtrl : public COleControl {
 public:
  static const CRuntimeClass classCTestCtrl;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCTestCtrl; }

  CTestCtrl() { InitializeIIDs(&DIID_DTest, &DIID_DTestEvents); }

  SHORT m_nValue = 0;
  // Runs after an automation put to Value, so the container learns that there is something to
  // save.
  void OnValueChanged() { SetModifiedFlag(TRUE); }
  // Returns a newly allocated string that the caller must free; "hi" gives "echo:hi".
  BSTR Echo(LPCTSTR text) { return kel::AllocSysString(CString("echo:") + text); }

  void DoPropExchange(CPropExchange* pPX) override {
    ExchangeVersion(pPX, 0x00010000);
    COleControl::DoPropExchange(pPX);
    // With nothing stored under this key, Value becomes 3, not the 0 it is constructed with.
    PX_Short(pPX, "Value", m_nValue, 3);
  }
  // The same constant goes into the registration, so a container gets one answer from the registry
  // and from the object.
  DWORD GetMiscStatus() override { return kTestMiscStatus; }
  HRESULT GetTypeLib(LCID lcid, ITypeLib** ppTypeLib) override {
    // Goes through the registry, so it works only once version 1.0 of the library has been
    // registered.
    return LoadRegTypeLib(LIBID_Test, 1, 0, lcid, ppTypeLib);
  }

 protected:
  const kel::DispatchMap* GetDispatchMap() const override {
    static const kel::DispatchMap map = kel::DispatchMap::Of<CTestCtrl, COleControl>(
        DispPropertyNotify<VT_I2>("Value", 1, &CTestCtrl::m_nValue, &CTestCtrl::OnValueChanged),
        DispFunction<VT_BSTR, VT_BSTR>("Echo", 2, &CTestCtrl::Echo, {"Text"}), COleControl::DispStockPropReadyState());
    return &map;
  }
};
// Gives the factory a way to create the control by its runtime class, without calling the
// constructor by name.
const CRuntimeClass CTestCtrl::classCTestCtrl =
    kel::DynCreateClass<CTestCtrl>("CTestCtrl", &COleControl::classCOleControl);

class CTestPlain : public CCmdTarget, public kel::DispatchObject {
 public:
  static const CRuntimeClass classCTestPlain;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCTestPlain; }
};
const CRuntimeClass CTestPlain::classCTestPlain =
    kel::DynCreateClass<CTestPlain>("CTestPlain", &CCmdTarget::classCCmdTarget);

class CTestApp : public COleControlModule {
 public:
  // Id 1 is the type name that the control factory passes to the registration call; other ids give
  // an empty string.
  CString LoadString(UINT nID) const override { return nID == 1 ? "Test Control" : ""; }
  // The switch makes the module look as if it had no type library, which is how the type library
  // step is made to fail.
  const kel::TypeLibDesc* GetTypeLibDesc() const override { return g_breakTypeLib ? nullptr : &TestTypeLib(); }
};
// Defined before the factories: globals in one source file are constructed in order, so the
// application object exists when theirs are.
CTestApp theApp;

class CTestCtrlFactory : public COleObjectFactory {
 public:
  CTestCtrlFactory() : COleObjectFactory(CLSID_TestCtrl, &CTestCtrl::classCTestCtrl, FALSE, kTestCtrlProgID) {}
  BOOL UpdateRegistry(BOOL bRegister) override {
    // Checked before the direction, so the switch makes both registering and unregistering fail.
    if (g_breakClasses) return FALSE;
    if (!bRegister) return AfxOleUnregisterClass(m_clsid, m_lpszProgID);
    // The miscellaneous status, library id and version 1.0 must agree with GetMiscStatus and the
    // type library description.
    return AfxOleRegisterControlClass(AfxGetInstanceHandle(), m_clsid, m_lpszProgID, 1, 1,
                                      afxRegInsertable | afxRegApartmentThreading, kTestMiscStatus, LIBID_Test, 1, 0);
  }
};
CTestCtrlFactory theCtrlFactory;
// Uses the stock factory, so g_breakClasses does not reach its own registry update.
COleObjectFactory thePlainFactory(CLSID_TestPlain, &CTestPlain::classCTestPlain, FALSE, kTestPlainProgID);

}  // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  // Switches to this module's state until the function returns. Without it, the lookup would run
  // against the caller's module and miss the factories here; the other three exports need it for
  // the same reason.
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return AfxDllGetClassObject(rclsid, riid, ppv);
}

extern "C" HRESULT DllCanUnloadNow() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return AfxDllCanUnloadNow();
}

extern "C" HRESULT DllRegisterServer() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // The type library goes first, so if it fails no class has been registered yet. Each step has
  // its own error code, which tells the caller where it stopped.
  if (!AfxOleRegisterTypeLib(AfxGetInstanceHandle(), LIBID_Test)) return SELFREG_E_TYPELIB;
  if (!COleObjectFactory::UpdateRegistryAll(TRUE)) return SELFREG_E_CLASS;
  return S_OK;
}

extern "C" HRESULT DllUnregisterServer() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // Same order as registering: a library failure returns before any class entry is removed.
  if (!AfxOleUnregisterTypeLib(LIBID_Test, 1, 0)) return SELFREG_E_TYPELIB;
  if (!COleObjectFactory::UpdateRegistryAll(FALSE)) return SELFREG_E_CLASS;
  return S_OK;
}

// Any nonzero value turns the failure on, and it stays on until a call with 0.
extern "C" void TestModuleBreakTypeLib(int on) { g_breakTypeLib = on != 0; }
extern "C" void TestModuleBreakClasses(int on) { g_breakClasses = on != 0; }
