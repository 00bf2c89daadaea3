// Registration of a real module into a temporary registry, and activation
// through the registry: ProgID, InprocServer32, dlopen, DllGetClassObject,
// type information from the registered library, DllCanUnloadNow.
#include "TestModule.h"
#include "platform/registry/RegistryTestFolder.h"

#include <platform/Automation.h>

#include <dlfcn.h>

namespace {

// Opens the module itself to reach its exports, while activation loads the same file through the
// registry. The loader keeps one image per file, so a switch set through m_module also affects
// activated objects, and DllCanUnloadNow called through it counts them.
class ActivationTest : public RegistryTestFolder {
 protected:
  void SetUp() override {
    RegistryTestFolder::SetUp();
    m_module = dlopen(KEL_TEST_MODULE, RTLD_NOW | RTLD_LOCAL);
    // A fatal failure here skips the test body but still runs TearDown, which is why TearDown
    // checks m_module for null.
    ASSERT_NE(nullptr, m_module) << dlerror();
    // The module may stay loaded from one test to the next, so both switches are put back to off
    // before each test.
    SetSwitch("TestModuleBreakTypeLib", 0);
    SetSwitch("TestModuleBreakClasses", 0);
  }
  void TearDown() override {
    // Activation's own hold on the module is given up first, while the registry folder and the
    // fixture's handle still exist.
    CoFreeUnusedLibraries();
    if (m_module != nullptr) dlclose(m_module);
    RegistryTestFolder::TearDown();
  }

  // A missing export gives E_FAIL, so the comparison in the test fails instead of the call
  // crashing.
  HRESULT CallExport(const char* name) {
    auto fn = reinterpret_cast<HRESULT (*)()>(dlsym(m_module, name));
    return fn != nullptr ? fn() : E_FAIL;
  }
  // The assertion leaves only this helper; the calling test goes on with the failure recorded.
  void SetSwitch(const char* name, int on) {
    auto fn = reinterpret_cast<TestSwitch>(dlsym(m_module, name));
    ASSERT_NE(nullptr, fn);
    fn(on);
  }
  // Reads one value below HKEY_CLASSES_ROOT, the key's default value when name is null. A missing
  // key and a missing value give different marker texts, so a test can tell them apart. Data
  // longer than the 1024-byte buffer also reads as "<no value>".
  static CString Value(const CString& key, const char* name = nullptr) {
    HKEY h = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return "<no key>";
    char data[1024] = "";
    DWORD size = sizeof data;
    DWORD type = 0;
    LSTATUS status = RegQueryValueEx(h, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(h);
    return status == ERROR_SUCCESS ? CString(data) : CString("<no value>");
  }
  static CString ClassKey(REFCLSID clsid) { return "CLSID\\" + kel::GuidToString(clsid); }

  void* m_module = nullptr;
};

TEST_F(ActivationTest, RegisterWritesTheEntriesAndCreatesByProgID) {
  ASSERT_EQ(S_OK, CallExport("DllRegisterServer"));
  char real[4096];
  // The module registers its resolved path, so the expected text has to be resolved as well.
  ASSERT_NE(nullptr, realpath(KEL_TEST_MODULE, real));
  CString key = ClassKey(CLSID_TestCtrl);
  EXPECT_EQ(CString("Test Control"), Value(key));
  EXPECT_EQ(CString(real), Value(key + "\\InprocServer32"));
  EXPECT_EQ(CString("Apartment"), Value(key + "\\InprocServer32", "ThreadingModel"));
  // The flags are stored as decimal text: 0x30191 is 196608 + 401 = 197009.
  EXPECT_EQ(CString("197009"), Value(key + "\\MiscStatus\\1"));  // 0x30191
  EXPECT_EQ(CString(""), Value(key + "\\Insertable"));
  EXPECT_EQ(kel::GuidToString(LIBID_Test), Value(key + "\\TypeLib"));
  EXPECT_EQ(CString("1.0"), Value(key + "\\Version"));
  EXPECT_EQ(kel::GuidToString(CLSID_TestCtrl), Value(CString(kTestCtrlProgID) + "\\CLSID"));
  // The path below the library's GUID is version, then locale 0, then platform.
  EXPECT_EQ(CString(real), Value("TypeLib\\" + kel::GuidToString(LIBID_Test) + "\\1.0\\0\\linux"));

  CLSID clsid{};
  ASSERT_EQ(S_OK, CLSIDFromProgID(kTestCtrlProgID, &clsid));
  EXPECT_EQ(CLSID_TestCtrl, clsid);
  LPOLESTR progID = nullptr;
  ASSERT_EQ(S_OK, ProgIDFromCLSID(clsid, &progID));
  EXPECT_STREQ(kTestCtrlProgID, progID);
  CoTaskMemFree(progID);

  IDispatch* control = nullptr;
  ASSERT_EQ(S_OK,
            CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&control)));
  // Counts what activation loaded. The fixture's own dlopen is not included, as the count of 0 at
  // the end of this test shows while m_module is still open.
  EXPECT_EQ(1, kel::LoadedModuleCount());

  LPOLESTR names[] = {const_cast<LPOLESTR>("ECHO")};
  DISPID id = 0;
  ASSERT_EQ(S_OK, control->GetIDsOfNames(GUID_NULL, names, 1, 0, &id));
  VARIANT arg{};
  arg.vt = VT_I4;
  arg.lVal = 12;
  // One positional argument and no named ones.
  DISPPARAMS dp{&arg, nullptr, 1, 0};
  VARIANT result{};
  ASSERT_EQ(S_OK, control->Invoke(id, GUID_NULL, 0, DISPATCH_METHOD, &dp, &result, nullptr, nullptr));
  EXPECT_EQ(CString("echo:12"), kel::StringFromBSTR(result.bstrVal));
  VariantClear(&result);

  // Its type information comes from the registered library.
  ITypeInfo* info = nullptr;
  ASSERT_EQ(S_OK, control->GetTypeInfo(0, 0, &info));
  BSTR name = nullptr;
  BSTR doc = nullptr;
  ASSERT_EQ(S_OK, info->GetDocumentation(MEMBERID_NIL, &name, &doc, nullptr, nullptr));
  EXPECT_EQ(CString("_DTest"), kel::StringFromBSTR(name));
  EXPECT_EQ(CString("Dispatch interface for the test control"), kel::StringFromBSTR(doc));
  SysFreeString(name);
  SysFreeString(doc);
  info->Release();

  // The live control keeps the module busy. Only after its last reference is gone does the module
  // agree to unload, and only then does CoFreeUnusedLibraries drop it.
  EXPECT_EQ(S_FALSE, CallExport("DllCanUnloadNow"));
  EXPECT_EQ(0u, control->Release());
  EXPECT_EQ(S_OK, CallExport("DllCanUnloadNow"));
  CoFreeUnusedLibraries();
  EXPECT_EQ(0, kel::LoadedModuleCount());
}

TEST_F(ActivationTest, TypeLibraryLoadsFromTheRegistry) {
  ITypeLib* lib = nullptr;
  EXPECT_EQ(TYPE_E_LIBNOTREGISTERED, LoadRegTypeLib(LIBID_Test, 1, 0, 0, &lib));
  ASSERT_EQ(S_OK, CallExport("DllRegisterServer"));
  // Version 1.0 is registered, so asking for major version 2 finds nothing.
  EXPECT_EQ(TYPE_E_LIBNOTREGISTERED, LoadRegTypeLib(LIBID_Test, 2, 0, 0, &lib));
  ASSERT_EQ(S_OK, LoadRegTypeLib(LIBID_Test, 1, 0, 0, &lib));
  TLIBATTR* attr = nullptr;
  ASSERT_EQ(S_OK, lib->GetLibAttr(&attr));
  EXPECT_EQ(LIBFLAG_FCONTROL, attr->wLibFlags);
  lib->ReleaseTLibAttr(attr);
  ITypeInfo* coclass = nullptr;
  ASSERT_EQ(S_OK, lib->GetTypeInfoOfGuid(CLSID_TestCtrl, &coclass));
  INT flags = 0;
  // Index 1 is the event interface, marked as the default source. Index 0, followed below through
  // its type reference, is the dispatch interface.
  ASSERT_EQ(S_OK, coclass->GetImplTypeFlags(1, &flags));
  EXPECT_EQ(IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE, flags);
  HREFTYPE ref = 0;
  ASSERT_EQ(S_OK, coclass->GetRefTypeOfImplType(0, &ref));
  ITypeInfo* dispatch = nullptr;
  ASSERT_EQ(S_OK, coclass->GetRefTypeInfo(ref, &dispatch));
  TYPEATTR* tattr = nullptr;
  ASSERT_EQ(S_OK, dispatch->GetTypeAttr(&tattr));
  EXPECT_EQ(DIID_DTest, tattr->guid);
  EXPECT_EQ(TYPEFLAG_FHIDDEN | TYPEFLAG_FDISPATCHABLE, tattr->wTypeFlags);
  // The attributes go back to the type info that gave them out, before that type info is released.
  dispatch->ReleaseTypeAttr(tattr);
  dispatch->Release();
  coclass->Release();
  // A count of zero shows that the released type infos no longer hold the library.
  EXPECT_EQ(0u, lib->Release());
}

TEST_F(ActivationTest, RegistrationStopsAtTheFirstFailingStep) {
  // Type library step fails: no class is registered.
  SetSwitch("TestModuleBreakTypeLib", 1);
  EXPECT_EQ(SELFREG_E_TYPELIB, CallExport("DllRegisterServer"));
  // The type library is registered before the classes, so a failure there leaves no class key
  // behind.
  EXPECT_EQ(CString("<no key>"), Value(ClassKey(CLSID_TestCtrl)));

  // Class step fails: the type library stays registered.
  SetSwitch("TestModuleBreakTypeLib", 0);
  SetSwitch("TestModuleBreakClasses", 1);
  EXPECT_EQ(SELFREG_E_CLASS, CallExport("DllRegisterServer"));
  EXPECT_NE(CString("<no key>"), Value("TypeLib\\" + kel::GuidToString(LIBID_Test) + "\\1.0"));

  SetSwitch("TestModuleBreakClasses", 0);
  // Registering again over the type library left by the failed attempt succeeds and gives
  // DllUnregisterServer a complete set to remove.
  ASSERT_EQ(S_OK, CallExport("DllRegisterServer"));
  ASSERT_EQ(S_OK, CallExport("DllUnregisterServer"));
  EXPECT_EQ(CString("<no key>"), Value(ClassKey(CLSID_TestCtrl)));
  EXPECT_EQ(CString("<no key>"), Value(ClassKey(CLSID_TestPlain)));
  EXPECT_EQ(CString("<no key>"), Value(kTestCtrlProgID));
  EXPECT_EQ(CString("<no key>"), Value("TypeLib\\" + kel::GuidToString(LIBID_Test)));
  EXPECT_EQ(CString("<no key>"), Value("Interface\\" + kel::GuidToString(DIID_DTest)));

  // Unregistering a library that is not registered fails first and leaves
  // the classes in place.
  ASSERT_EQ(S_OK, CallExport("DllRegisterServer"));
  // Removes only the library's entries behind the module's back, so that unregistering meets a
  // library that is already gone.
  ASSERT_EQ(ERROR_SUCCESS, RegDeleteTree(HKEY_CLASSES_ROOT, "TypeLib\\" + kel::GuidToString(LIBID_Test)));
  EXPECT_EQ(SELFREG_E_TYPELIB, CallExport("DllUnregisterServer"));
  EXPECT_EQ(CString("Test Control"), Value(ClassKey(CLSID_TestCtrl)));
  EXPECT_NE(CString("<no key>"), Value(ClassKey(CLSID_TestPlain)));
}

TEST_F(ActivationTest, ActivationFailuresSayWhy) {
  CLSID clsid{};
  EXPECT_EQ(REGDB_E_CLASSNOTREG, CLSIDFromProgID("No.Such.1", &clsid));
  IUnknown* unknown = nullptr;
  // Each activation below writes through this alias, so unknown shows whether a failed call left a
  // pointer behind.
  void** out = reinterpret_cast<void**>(&unknown);
  // Nothing has been registered in this test yet, so the class has no server entry.
  EXPECT_EQ(REGDB_E_CLASSNOTREG, CoCreateInstance(CLSID_TestCtrl, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, out));

  CString server = ClassKey(CLSID_TestCtrl) + "\\InprocServer32";
  struct Case {
    const char* path;
    HRESULT hr;
    const char* says;
  };
  // The last path is a bare name that the loader could find by its own search. Refusing it as "not
  // an absolute path" shows that the path is checked before loading is tried.
  const Case cases[] = {
      {"TESTCTL.OCX", CO_E_DLLNOTFOUND, "not an absolute path"},
      {"/nonexistent/TESTCTL.OCX", CO_E_DLLNOTFOUND, "cannot load"},
      {"libc.so.6", CO_E_DLLNOTFOUND, "not an absolute path"},
  };
  for (const Case& c : cases) {
    // Each round overwrites the same server entry, so one class ID serves all the cases.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValue(HKEY_CLASSES_ROOT, server, REG_SZ, c.path, 0));
    EXPECT_EQ(c.hr, CoCreateInstance(CLSID_TestCtrl, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, out)) << c.path;
    EXPECT_NE(-1, kel::ComLastError().Find(c.says)) << kel::ComLastError().GetString();
    EXPECT_EQ(nullptr, unknown);
  }

  // A registered module that does not make the class.
  ASSERT_EQ(S_OK, CallExport("DllRegisterServer"));
  const CLSID other = {0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}};
  // DllRegisterServer has replaced the last bad path, so Value(server) now reads the real module's
  // path. The made-up class ID points at a module that loads but doesn't know it.
  ASSERT_EQ(ERROR_SUCCESS,
            RegSetValue(HKEY_CLASSES_ROOT, ClassKey(other) + "\\InprocServer32", REG_SZ, Value(server), 0));
  EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, CoCreateInstance(other, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, out));
  // The fixture's address serves only as a non-null outer object. It is no COM object, so the test
  // relies on aggregation being refused before the pointer is used.
  EXPECT_EQ(CLASS_E_NOAGGREGATION, CoCreateInstance(CLSID_TestCtrl, reinterpret_cast<IUnknown*>(this),
                                                    CLSCTX_INPROC_SERVER, IID_IUnknown, out));
  // A refused interface leaves nothing alive in the module.
  EXPECT_EQ(E_NOINTERFACE, CoCreateInstance(CLSID_TestPlain, nullptr, CLSCTX_INPROC_SERVER, IID_ITypeLib, out));
  EXPECT_EQ(S_OK, CallExport("DllCanUnloadNow"));
}

TEST_F(ActivationTest, LockServerKeepsTheModule) {
  ASSERT_EQ(S_OK, CallExport("DllRegisterServer"));
  IClassFactory* factory = nullptr;
  ASSERT_EQ(S_OK, CoGetClassObject(CLSID_TestPlain, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                   reinterpret_cast<void**>(&factory)));
  factory->LockServer(TRUE);
  factory->Release();
  // No factory or object reference is held now; the server lock alone keeps the module from
  // agreeing to unload, so CoFreeUnusedLibraries leaves it loaded.
  EXPECT_EQ(S_FALSE, CallExport("DllCanUnloadNow"));
  CoFreeUnusedLibraries();
  EXPECT_EQ(1, kel::LoadedModuleCount());
  factory->LockServer(FALSE);
  EXPECT_EQ(S_OK, CallExport("DllCanUnloadNow"));
}

}  // namespace
