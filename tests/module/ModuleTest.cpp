// KELGRID.OCX as a host meets it: its exports, registration into a
// temporary registry (and the ways it fails), activation by ProgID through
// dlopen, the type library, the version block, and a created grid driven
// through IDispatch on the headless backend.
#include "resources/KelGridIds.h"
#include "resources/VersionBlock.h"

#include <platform/Automation.h>
#include <platform/Com.h>
#include <platform/Dialog.h>
#include <platform/HeadlessBackend.h>
#include <platform/OleObject.h>
#include <platform/Registry.h>
#include <platform/User.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kModulePath = std::string(KELGRID_BINARY_DIR) + "/lib/KELGRID.OCX";

using ServerFn = HRESULT (*)();

std::string Guid(REFGUID guid) { return kel::GuidToString(guid).GetString(); }
const std::string kCtrlKey = "CLSID\\" + Guid(kel::grid::CLSID_KelGrid);
const std::string kPageKey = "CLSID\\" + Guid(kel::grid::CLSID_KelGridPropPage);
const std::string kTypeLibKey = "TypeLib\\" + Guid(kel::grid::LIBID_KELGRIDLib);

bool KeyExists(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// Reads a value as text, the key's default value when name is null. A missing key and an
// unreadable value give different marker texts, so a failed comparison shows which of the two
// happened. The size passed is one below the buffer's, which keeps a final zero even when the
// stored text has none.
std::string ReadText(const std::string& path, const char* name = nullptr) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return "<no key>";
  char buffer[512] = {};
  DWORD size = sizeof(buffer) - 1;
  DWORD type = 0;
  LONG status = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? std::string(buffer) : "<no value>";
}

// Makes the key volatile: a registration that must create keys below it
// fails, as a store that can not be written would make it fail.
void BlockKey(const std::string& path) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                           &key, nullptr),
            ERROR_SUCCESS);
  // This closes the handle but leaves the key in place, so it is still there, and still volatile,
  // when the test calls DllRegisterServer.
  RegCloseKey(key);
}

// Owns what a call returns: the destructor frees a returned string at the end of the scope. As it
// derives from VARIANT, its address can be passed wherever a VARIANT* is expected.
struct Variant : VARIANT {
  Variant() { VariantInit(this); }
  ~Variant() { VariantClear(this); }
};

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelgrid-module-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
    setenv("KELGRID_REGISTRY", m_folder.c_str(), 1);
    kel::ResetRegistryForTests();
    // RTLD_NOW makes an unresolved symbol fail here, with dlerror naming it, rather than at a
    // later call. As TearDown never closes the module, later tests in the same process get the
    // copy already loaded, with its static state; the registry is what starts anew for each test.
    m_module = dlopen(kModulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_module, nullptr) << dlerror();
  }
  // The module stays loaded: the platform keeps its dialog templates while
  // the process runs.
  void TearDown() override {
    kel::ResetRegistryForTests();
    unsetenv("KELGRID_REGISTRY");
    std::filesystem::remove_all(m_folder);
  }

  // Looks up an export and calls it without arguments, so it fits DllRegisterServer,
  // DllUnregisterServer and DllCanUnloadNow but not DllGetClassObject, which takes three. A
  // missing export is recorded as a failure and gives E_FAIL instead of a call through null.
  HRESULT Export(const char* name) {
    auto fn = reinterpret_cast<ServerFn>(dlsym(m_module, name));
    EXPECT_NE(fn, nullptr) << name;
    return fn != nullptr ? fn() : E_FAIL;
  }

  std::string m_folder;
  void* m_module = nullptr;
};

TEST_F(ModuleTest, ExportsOnlyItsEntryPointsAndTheVersionBlock) {
  for (const char* name :
       {"DllGetClassObject", "DllCanUnloadNow", "DllRegisterServer", "DllUnregisterServer", "KelGridVersionBlock"}) {
    EXPECT_NE(dlsym(m_module, name), nullptr) << name;
  }
  // The control's and the grid's classes stay inside the module.
  for (const char* name : {"_ZN12CKelGridCtrlC1Ev", "_ZN9CGridCtrl10SetNumRowsEi", "_ZN4kel3res14KelGridTypeLibEv"}) {
    // These are mangled C++ names, so they have to follow the real class names and signatures: an
    // outdated name is not found either, and the check would then prove nothing.
    EXPECT_EQ(dlsym(m_module, name), nullptr) << name;
  }
}

TEST_F(ModuleTest, VersionBlockIsReadableFromTheModule) {
  const auto* block = static_cast<const KelVersionBlock*>(dlsym(m_module, "KelGridVersionBlock"));
  ASSERT_NE(block, nullptr);
  // The four parts are copied into a vector so that one comparison covers them and a failure
  // prints them together.
  EXPECT_EQ(std::vector<int>(block->fileVersion, block->fileVersion + 4), (std::vector<int>{1, 0, 0, 1}));
  EXPECT_EQ(std::vector<int>(block->productVersion, block->productVersion + 4), (std::vector<int>{1, 0, 0, 1}));
  EXPECT_EQ(block->language, 0x0409);
  EXPECT_EQ(block->codePage, 1200);
  // Searches the block's string table in order and returns the first match. An absent key gives a
  // marker text, so it can't be taken for a string that is present.
  auto value = [&](const std::string& key) -> std::string {
    for (int i = 0; i < block->stringCount; ++i)
      if (key == block->strings[i].key) return block->strings[i].value;
    return "<missing>";
  };
  EXPECT_EQ(value("FileDescription"), "KelGrid ActiveX Control Module");
  EXPECT_EQ(value("ProductName"), "KelGrid ActiveX Control Module");
  EXPECT_EQ(value("InternalName"), "KelGrid");
  EXPECT_EQ(value("OriginalFilename"), "KelGrid.OCX");
  EXPECT_EQ(value("OLESelfRegister"), "");
}

TEST_F(ModuleTest, RegistersAndUnregistersBothClassesAndTheTypeLibrary) {
  ASSERT_EQ(Export("DllRegisterServer"), S_OK) << kel::ComLastError().GetString();
  const std::string path = std::filesystem::canonical(kModulePath).string();
  EXPECT_EQ(ReadText(kCtrlKey), "KelGrid Control");
  // Both sides go through canonical, so a registered path spelled differently, by way of a
  // symbolic link for example, still compares equal. canonical throws if the path doesn't exist,
  // which also fails the test.
  EXPECT_EQ(std::filesystem::canonical(ReadText(kCtrlKey + "\\InprocServer32")).string(), path);
  EXPECT_EQ(ReadText(kCtrlKey + "\\InprocServer32", "ThreadingModel"), "Apartment");
  EXPECT_EQ(ReadText(kCtrlKey + "\\ProgID"), "KELGRID.KelGridCtrl.1");
  // The registry holds the flags as decimal text: 0x30191 is 196608 + 401, so "197009" is
  // expected. The created control must report the same number from GetMiscStatus, as a later test
  // checks; the two have to change together.
  EXPECT_EQ(ReadText(kCtrlKey + "\\MiscStatus\\1"), std::to_string(0x30191));
  EXPECT_EQ(ReadText(kCtrlKey + "\\TypeLib"), Guid(kel::grid::LIBID_KELGRIDLib));
  EXPECT_EQ(ReadText(kCtrlKey + "\\Version"), "1.0");
  EXPECT_TRUE(KeyExists(kCtrlKey + "\\Insertable"));
  EXPECT_TRUE(KeyExists(kCtrlKey + "\\Control"));
  EXPECT_NE(ReadText(kCtrlKey + "\\ToolboxBitmap32").find(", 1"), std::string::npos);
  EXPECT_EQ(ReadText("KELGRID.KelGridCtrl.1\\CLSID"), Guid(kel::grid::CLSID_KelGrid));
  EXPECT_EQ(ReadText(kPageKey), "KelGrid Property Page");
  EXPECT_TRUE(KeyExists(kPageKey + "\\InprocServer32"));
  EXPECT_TRUE(KeyExists(kTypeLibKey + "\\1.0"));

  ITypeLib* lib = nullptr;
  ASSERT_EQ(LoadRegTypeLib(kel::grid::LIBID_KELGRIDLib, 1, 0, 0, &lib), S_OK) << kel::ComLastError().GetString();
  BSTR name = nullptr;
  BSTR help = nullptr;
  // Index -1 asks for the name and help text of the library itself instead of one of its types.
  // Both strings then belong to the caller, hence the SysFreeString calls.
  ASSERT_EQ(lib->GetDocumentation(-1, &name, &help, nullptr, nullptr), S_OK);
  EXPECT_EQ(kel::StringFromBSTR(name), "KELGRIDLib");
  EXPECT_EQ(kel::StringFromBSTR(help), "KelGrid ActiveX Control module");
  SysFreeString(name);
  SysFreeString(help);
  ITypeInfo* info = nullptr;
  ASSERT_EQ(lib->GetTypeInfoOfGuid(kel::grid::IID_DKelGrid, &info), S_OK);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr->typekind, TKIND_DISPATCH);
  EXPECT_TRUE(attr->wTypeFlags & TYPEFLAG_FHIDDEN);
  // The attributes belong to the ITypeInfo that handed them out, so they go back before it is
  // released.
  info->ReleaseTypeAttr(attr);
  info->Release();
  lib->Release();

  ASSERT_EQ(Export("DllUnregisterServer"), S_OK) << kel::ComLastError().GetString();
  EXPECT_FALSE(KeyExists(kCtrlKey));
  EXPECT_FALSE(KeyExists(kPageKey));
  EXPECT_FALSE(KeyExists("KELGRID.KelGridCtrl.1"));
  EXPECT_FALSE(KeyExists(kTypeLibKey + "\\1.0"));
}

// Pins the order of registration: the type library comes first, and when it fails neither class
// key is written.
TEST_F(ModuleTest, AFailedTypeLibraryStepRegistersNoClass) {
  BlockKey(kTypeLibKey);
  EXPECT_EQ(Export("DllRegisterServer"), SELFREG_E_TYPELIB);
  EXPECT_FALSE(KeyExists(kCtrlKey));
  EXPECT_FALSE(KeyExists(kPageKey));
}

// Here the type library step has already succeeded when the property page's key stops the class
// step. What was registered before the failure stays; nothing is rolled back.
TEST_F(ModuleTest, AFailedClassStepKeepsTheTypeLibrary) {
  BlockKey(kPageKey);
  EXPECT_EQ(Export("DllRegisterServer"), SELFREG_E_CLASS);
  EXPECT_TRUE(KeyExists(kTypeLibKey + "\\1.0"));
}

// Unregistering also starts with the type library and stops when that fails. With its key deleted
// beforehand, the call reports SELFREG_E_TYPELIB and both classes keep their server entries.
TEST_F(ModuleTest, UnregisteringWithoutTheTypeLibraryLeavesTheClasses) {
  ASSERT_EQ(Export("DllRegisterServer"), S_OK);
  ASSERT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, kTypeLibKey.c_str()), ERROR_SUCCESS);
  EXPECT_EQ(Export("DllUnregisterServer"), SELFREG_E_TYPELIB);
  EXPECT_TRUE(KeyExists(kCtrlKey + "\\InprocServer32"));
  EXPECT_TRUE(KeyExists(kPageKey + "\\InprocServer32"));
}

// Adds a registered module, the headless backend and a form window to the fixture. Each test
// creates its own object; one stored in m_disp is released by TearDown.
class CreatedGridTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    ASSERT_EQ(Export("DllRegisterServer"), S_OK);
    kel::HeadlessBackend::Install();
    m_form =
        CreateWindowEx(0, "STATIC", "form", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_form, nullptr);
  }
  void TearDown() override {
    // The control goes before the form, because a test may have activated it in place inside that
    // window.
    if (m_disp != nullptr) m_disp->Release();
    if (m_form != nullptr) DestroyWindow(m_form);
    ModuleTest::TearDown();
  }

  // Calls a member by name, with args in the order of the call. DISPPARAMS wants the last argument
  // first, so SetCellContents(1, 1, "ACME Corp") is passed as {"ACME Corp", 1, 1}. The copies
  // share their strings with args, and clearing them after the call frees those strings, so a
  // caller must not clear or reuse what it passed.
  HRESULT Invoke(const char* name, WORD flags, std::vector<VARIANT> args, VARIANT* result) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = m_disp->GetIDsOfNames(GUID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) return hr;
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    HRESULT result_hr = m_disp->Invoke(id, GUID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, nullptr, nullptr);
    for (VARIANT& v : reversed) VariantClear(&v);
    return result_hr;
  }
  static VARIANT I2(SHORT x) {
    VARIANT v;
    v.vt = VT_I2;
    v.iVal = x;
    return v;
  }
  static VARIANT Text(const char* text) {
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
    return v;
  }
  // Rows and columns are passed as 16-bit integers. The returned string is copied into the
  // std::string before result goes out of scope and frees it.
  std::string Contents(SHORT row, SHORT col) {
    Variant result;
    EXPECT_EQ(Invoke("GetCellContents", DISPATCH_METHOD, {I2(row), I2(col)}, &result), S_OK);
    return kel::StringFromBSTR(result.bstrVal).GetString();
  }

  HWND m_form = nullptr;
  IDispatch* m_disp = nullptr;
};

TEST_F(CreatedGridTest, ByProgIdTheModuleMakesAControlWhoseGridAnswersAutomation) {
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID("KELGRID.KelGridCtrl.1", &clsid), S_OK);
  EXPECT_EQ(clsid, kel::grid::CLSID_KelGrid);
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&m_disp)),
            S_OK)
      << kel::ComLastError().GetString();

  // Its type information is _DKelGrid's, from the registered library.
  UINT count = 0;
  ASSERT_EQ(m_disp->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
  ITypeInfo* info = nullptr;
  ASSERT_EQ(m_disp->GetTypeInfo(0, 0, &info), S_OK);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr->guid, kel::grid::IID_DKelGrid);
  info->ReleaseTypeAttr(attr);
  info->Release();

  IPersistStreamInit* persist = nullptr;
  ASSERT_EQ(m_disp->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist)), S_OK);
  // A new control with no stored state is initialised this way before it is used. IsDirty answers
  // S_OK for "changed", so a fresh control counts as needing to be saved.
  ASSERT_EQ(persist->InitNew(), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_OK);
  persist->Release();

  IOleObject* object = nullptr;
  ASSERT_EQ(m_disp->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object)), S_OK);
  DWORD misc = 0;
  ASSERT_EQ(object->GetMiscStatus(DVASPECT_CONTENT, &misc), S_OK);
  EXPECT_EQ(misc, 0x30191u);
  const RECT pos{8, 8, 408, 208};
  // Activates the control with no client site, as a child of the form. The rectangle holds edges,
  // not sizes: 8 to 408 and 8 to 208 make an area of 400 by 200 at (8, 8).
  ASSERT_EQ(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, m_form, &pos), S_OK);
  object->Release();
  IViewObject* view = nullptr;
  ASSERT_EQ(m_disp->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view)), S_OK);
  HDC dc = GetDC(m_form);
  // Only the success of drawing into a foreign device context is checked here, not the pixels.
  ASSERT_EQ(view->Draw(DVASPECT_CONTENT, dc, &pos, nullptr), S_OK);
  ReleaseDC(m_form, dc);
  view->Release();

  Variant type;
  ASSERT_EQ(Invoke("GetCellType", DISPATCH_METHOD, {I2(1), I2(1)}, &type), S_OK);
  EXPECT_EQ(type.iVal, 0);
  ASSERT_EQ(Invoke("SetCellContents", DISPATCH_METHOD, {I2(1), I2(1), Text("ACME Corp")}, nullptr), S_OK);
  ASSERT_EQ(Invoke("SetCellContents", DISPATCH_METHOD, {I2(0), I2(1), Text("Employer")}, nullptr), S_OK);
  EXPECT_EQ(Contents(1, 1), "ACME Corp");
  EXPECT_EQ(Contents(0, 1), "Employer");
  // Clearing removes the text at (1, 1) but keeps what was set in row 0, as the two checks below
  // show.
  ASSERT_EQ(Invoke("ClearGrid", DISPATCH_METHOD, {}, nullptr), S_OK);
  EXPECT_EQ(Contents(1, 1), "");
  EXPECT_EQ(Contents(0, 1), "Employer");

  // Alive objects keep the module loaded; the last release lets it go.
  EXPECT_EQ(Export("DllCanUnloadNow"), S_FALSE);
  m_disp->Release();
  // Set to null so that TearDown doesn't release the object again. For S_OK below, each interface
  // obtained above must have been released too, since one left over would keep the object alive.
  m_disp = nullptr;
  EXPECT_EQ(Export("DllCanUnloadNow"), S_OK);
}

// Ends the dialog that is active when the posted message arrives, inside
// the dialog's modal loop, and notes its caption and its items' texts.
struct DialogCloser {
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_APP) return DefWindowProc(hwnd, message, wParam, lParam);
    // The message was posted before the box opened and is dispatched by the box's own loop, so the
    // active window is the dialog.
    HWND dialog = GetActiveWindow();
    char text[128] = {};
    GetWindowText(dialog, text, sizeof(text));
    Seen().push_back(text);
    // The caption is already noted; the items follow in sibling order, which is the order the
    // test's expected list uses.
    for (HWND item = GetWindow(dialog, GW_CHILD); item != nullptr; item = GetWindow(item, GW_HWNDNEXT)) {
      GetWindowText(item, text, sizeof(text));
      Seen().push_back(text);
    }
    EndDialog(dialog, IDOK);
    return 0;
  }
  // A window procedure has no object to keep results in, so they live in this static list. It
  // outlasts a test, and the user has to clear it before a run.
  static std::vector<std::string>& Seen() {
    static std::vector<std::string> seen;
    return seen;
  }
};

TEST_F(CreatedGridTest, AboutBoxRunsDialogOneModally) {
  ASSERT_EQ(CoCreateInstance(kel::grid::CLSID_KelGrid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                             reinterpret_cast<void**>(&m_disp)),
            S_OK);
  WNDCLASS wc{};
  wc.lpfnWndProc = DialogCloser::Proc;
  wc.lpszClassName = "KelGridDialogCloser";
  RegisterClass(&wc);
  // Created without WS_VISIBLE, so it isn't activated and GetActiveWindow in Proc doesn't return
  // the closer itself.
  HWND closer = CreateWindowEx(0, "KelGridDialogCloser", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(closer, nullptr);
  DialogCloser::Seen().clear();
  // Has to be posted, and before AboutBox: Invoke doesn't return until the dialog ends, and a sent
  // message would run Proc before there is a dialog to close.
  PostMessage(closer, WM_APP, 0, 0);

  ASSERT_EQ(Invoke("AboutBox", DISPATCH_METHOD, {}, nullptr), S_OK);
  const std::vector<std::string> expected = {"About KelGrid Control", "#1", "KelGrid Control, Version 1.0",
                                             "A spreadsheet-like grid for forms", "OK"};
  EXPECT_EQ(DialogCloser::Seen(), expected);
  DestroyWindow(closer);
}

// The page class was registered along with the control in SetUp, so its CLSID alone is enough to
// create it.
TEST_F(CreatedGridTest, ThePropertyPageClassIsCreatable) {
  IUnknown* page = nullptr;
  ASSERT_EQ(CoCreateInstance(kel::grid::CLSID_KelGridPropPage, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&page)),
            S_OK)
      << kel::ComLastError().GetString();
  page->Release();
}

}  // namespace
