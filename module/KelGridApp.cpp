// The module object, the class factories of the control and its property
// page, and the module's four exports.
#include "module/KelGridApp.h"

#include "control/KelGridCtrl.h"
#include "resources/KelGridIds.h"
#include "designtime/KelGridPropPage.h"
#include "resources/Dialogs.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"
#include "resources/ToolboxBitmap.h"
#include "resources/TypeLibrary.h"

#include <platform/BitmapResource.h>

// C linkage keeps the exported names unmangled, so that a loader can look them up by name, and
// default visibility exports them even if the rest is built hidden.
#define KELGRID_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Objects in one file are constructed in order of definition and destroyed in reverse, so the
// module object exists before the two factories and outlives them.
CKelGridApp theApp;
// Nothing here calls the factories by name: constructing them enters them in the framework's list,
// which class lookup and UpdateRegistryAll go through. Removing a definition would silently drop
// its class.
CKelGridCtrlFactory theCtrlFactory;
CKelGridPropPageFactory thePropPageFactory;

}  // namespace

// ---- Module object ---------------------------------------------------------------------

// The dialog templates and the toolbox bitmap are this platform's form of
// the module's dialog and bitmap resources: they are findable from the first
// call into the module until it is unloaded.
BOOL CKelGridApp::InitInstance() {
  BOOL bInit = COleControlModule::InitInstance();
  // Resources are registered only if the base class started up; otherwise its failure is returned
  // as it is.
  if (bInit) {
    const HINSTANCE hInstance = AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
    kel::res::RegisterDialogTemplates(hInstance);
    // Passes the function itself and not a bitmap, so nothing is drawn at this point.
    kel::RegisterBitmapResource(hInstance, IDB_KELGRID, &kel::res::CreateToolboxBitmap);
  }
  return bInit;
}

// Removes the resources under the same instance handle InitInstance used, before the base class
// shuts down.
int CKelGridApp::ExitInstance() {
  kel::res::UnregisterDialogTemplates(AfxGetStaticModuleState()->m_hCurrentInstanceHandle);
  kel::UnregisterBitmapResources(AfxGetStaticModuleState()->m_hCurrentInstanceHandle);
  return COleControlModule::ExitInstance();
}

// A module unloaded without ExitInstance must not leave its resources behind.
CKelGridApp::~CKelGridApp() {
  // After an ordinary exit this repeats the calls made in ExitInstance, so both must accept a
  // handle that has nothing registered any more.
  kel::res::UnregisterDialogTemplates(AfxGetStaticModuleState()->m_hCurrentInstanceHandle);
  kel::UnregisterBitmapResources(AfxGetStaticModuleState()->m_hCurrentInstanceHandle);
}

// An unknown ID gives an empty string and no error, so a caller cannot tell it from a text that is
// empty.
CString CKelGridApp::LoadString(UINT nID) const {
  const char* text = kel::res::LookupString(nID);
  return text != nullptr ? CString(text) : CString();
}

// Hands out the address of an object that kel::res keeps, so the caller must not free it.
const kel::TypeLibDesc* CKelGridApp::GetTypeLibDesc() const { return &kel::res::KelGridTypeLib(); }

// ---- Class factories -------------------------------------------------------------------

CKelGridCtrlFactory::CKelGridCtrlFactory()
    : COleObjectFactory(kel::grid::CLSID_KelGrid, &CKelGridCtrl::classCKelGridCtrl, FALSE, kel::grid::kControlProgId) {}

BOOL CKelGridCtrlFactory::UpdateRegistry(BOOL bRegister) {
  if (!bRegister) return AfxOleUnregisterClass(m_clsid, m_lpszProgID);
  // IDB_KELGRID is also the ID under which InitInstance registers the toolbox bitmap, so the two
  // places must change together.
  return AfxOleRegisterControlClass(AfxGetInstanceHandle(), m_clsid, m_lpszProgID, IDS_KELGRID, IDB_KELGRID,
                                    afxRegInsertable | afxRegApartmentThreading, kel::grid::kMiscStatus,
                                    kel::grid::LIBID_KELGRIDLib, kel::grid::kVerMajor, kel::grid::kVerMinor);
}

CKelGridPropPageFactory::CKelGridPropPageFactory()
    : COleObjectFactory(kel::grid::CLSID_KelGridPropPage, &CKelGridPropPage::classCKelGridPropPage, FALSE,
                        kel::grid::kPropPageProgId) {}

BOOL CKelGridPropPageFactory::UpdateRegistry(BOOL bRegister) {
  // The page is registered below without a ProgID, so none is passed for removal.
  if (!bRegister) return AfxOleUnregisterClass(m_clsid, nullptr);
  return AfxOleRegisterPropertyPageClass(AfxGetInstanceHandle(), m_clsid, IDS_KELGRID_PPG);
}

// ---- Exports ---------------------------------------------------------------------------

KELGRID_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  // Makes this module's state current until the function returns, so that framework calls find
  // this module's handle and factories and not the host's. It has to come before any such call.
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return AfxDllGetClassObject(rclsid, riid, ppv);
}

KELGRID_EXPORT HRESULT DllCanUnloadNow() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // S_OK allows COM to unload the module; S_FALSE keeps it loaded while objects or locks remain.
  return AfxDllCanUnloadNow();
}

KELGRID_EXPORT HRESULT DllRegisterServer() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // The type library comes first, and if it fails no class is registered.
  if (!AfxOleRegisterTypeLib(AfxGetInstanceHandle(), kel::grid::LIBID_KELGRIDLib)) return SELFREG_E_TYPELIB;
  // Reaches UpdateRegistry of the control and of the property page, with TRUE to register.
  if (!COleObjectFactory::UpdateRegistryAll(TRUE)) return SELFREG_E_CLASS;
  return S_OK;
}

KELGRID_EXPORT HRESULT DllUnregisterServer() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // Removal names the exact version, so these numbers must match those the library was registered
  // with.
  if (!AfxOleUnregisterTypeLib(kel::grid::LIBID_KELGRIDLib, kel::grid::kVerMajor, kel::grid::kVerMinor))
    return SELFREG_E_TYPELIB;
  if (!COleObjectFactory::UpdateRegistryAll(FALSE)) return SELFREG_E_CLASS;
  return S_OK;
}
