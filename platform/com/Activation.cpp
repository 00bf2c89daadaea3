// Activation of in-process servers: registry lookup, dlopen, the module's
// DllGetClassObject, and unloading through DllCanUnloadNow.
#include "com/RegistryText.h"

#include <platform/Com.h>

#include <dlfcn.h>

#include <map>
#include <string>

namespace {

// Both function pointers point into the loaded module, so they are valid only while handle stays
// open. pfnCanUnloadNow is null when the module does not export DllCanUnloadNow.
struct LoadedModule {
  void* handle;
  LPFNGETCLASSOBJECT pfnGetClassObject;
  LPFNCANUNLOADNOW pfnCanUnloadNow;
};

// Keyed by the registered path; the modules stay loaded until
// CoFreeUnusedLibraries finds them idle.
std::map<std::string, LoadedModule>& Modules() {
  // The map is not deleted anywhere, so code that runs during program exit can still reach it.
  static auto* modules = new std::map<std::string, LoadedModule>;
  return *modules;
}

// Records the text and hands hr back unchanged, so a failure can be reported and returned in one
// statement.
HRESULT Fail(HRESULT hr, const CString& text) {
  kel::SetComLastError(text);
  return hr;
}

// On success module points into the map. std::map keeps its elements in place when others are
// added, so the pointer holds until CoFreeUnusedLibraries erases that entry. On failure the map is
// unchanged.
HRESULT LoadModule(const CString& path, LoadedModule*& module) {
  auto found = Modules().find(path.str());
  if (found != Modules().end()) {
    module = &found->second;
    return S_OK;
  }
  // A relative path would be searched for along the library path: only the
  // registered file itself may be loaded.
  if (path.IsEmpty() || path[0] != '/') {
    return Fail(CO_E_DLLNOTFOUND, "InprocServer32 \"" + path + "\" is not an absolute path");
  }
  // RTLD_NOW makes unresolved functions fail here rather than at a later call. RTLD_LOCAL keeps
  // the symbols out of the lookups of modules loaded later, which matters because servers export
  // the same names.
  void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    return Fail(CO_E_DLLNOTFOUND, "cannot load " + path + ": " + CString(why ? why : "unknown error"));
  }
  auto getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(dlsym(handle, "DllGetClassObject"));
  if (getClassObject == nullptr) {
    dlclose(handle);
    return Fail(CO_E_ERRORINDLL, path + " does not export DllGetClassObject");
  }
  auto canUnload = reinterpret_cast<LPFNCANUNLOADNOW>(dlsym(handle, "DllCanUnloadNow"));
  module = &Modules().emplace(path.str(), LoadedModule{handle, getClassObject, canUnload}).first->second;
  return S_OK;
}

}  // namespace

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID, REFIID riid, LPVOID* ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  // Drops the text of an earlier failure, so that it is not taken for the outcome of this call.
  kel::SetComLastError(CString());
  CString clsid = kel::GuidToString(rclsid);
  if ((dwClsContext & CLSCTX_INPROC_SERVER) == 0) {
    return Fail(REGDB_E_CLASSNOTREG, "class " + clsid + ": only in-process servers are available");
  }
  CString path;
  if (!kel::reg::ReadString(HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\InprocServer32", nullptr, path)) {
    return Fail(REGDB_E_CLASSNOTREG, "class " + clsid + " is not registered (no InprocServer32)");
  }
  LoadedModule* module = nullptr;
  if (HRESULT hr = LoadModule(path, module); FAILED(hr)) return hr;
  HRESULT hr = module->pfnGetClassObject(rclsid, riid, ppv);
  // The module's own hr goes back to the caller. The output is cleared again because the module
  // may have written to it before it failed.
  if (FAILED(hr)) {
    Fail(hr, path + ": DllGetClassObject refused class " + clsid);
    *ppv = nullptr;
  }
  return hr;
}

// Asks the class object for IClassFactory, lets the factory make the object and releases the
// factory whether or not that worked. Aggregation is refused before any module is loaded.
HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
  IClassFactory* factory = nullptr;
  HRESULT hr = CoGetClassObject(rclsid, dwClsContext, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) return hr;
  hr = factory->CreateInstance(nullptr, riid, ppv);
  factory->Release();
  if (FAILED(hr)) *ppv = nullptr;
  return hr;
}

HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid) {
  if (lpszProgID == nullptr || lpclsid == nullptr) return E_INVALIDARG;
  *lpclsid = CLSID_NULL;
  CString progID(lpszProgID);
  CString text;
  if (!kel::reg::ReadString(HKEY_CLASSES_ROOT, progID + "\\CLSID", nullptr, text)) {
    // Without a CLSID key of its own the ProgID is followed through CurVer, one step only: App.Doc
    // with CurVer App.Doc.2 is resolved by App.Doc.2\CLSID, and a CurVer under App.Doc.2 is not
    // read.
    CString current;
    if (!kel::reg::ReadString(HKEY_CLASSES_ROOT, progID + "\\CurVer", nullptr, current) ||
        !kel::reg::ReadString(HKEY_CLASSES_ROOT, current + "\\CLSID", nullptr, text)) {
      return Fail(REGDB_E_CLASSNOTREG, "ProgID \"" + progID + "\" is not registered");
    }
  }
  HRESULT hr = CLSIDFromString(text, lpclsid);
  if (FAILED(hr)) return Fail(CO_E_CLASSSTRING, "ProgID \"" + progID + "\" names a bad CLSID \"" + text + "\"");
  return S_OK;
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* lplpszProgID) {
  if (lplpszProgID == nullptr) return E_INVALIDARG;
  *lplpszProgID = nullptr;
  CString text;
  if (!kel::reg::ReadString(HKEY_CLASSES_ROOT, "CLSID\\" + kel::GuidToString(clsid) + "\\ProgID", nullptr, text)) {
    return REGDB_E_CLASSNOTREG;
  }
  // The extra byte holds the terminator. The caller owns the copy and frees it with CoTaskMemFree.
  auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc(static_cast<std::size_t>(text.GetLength()) + 1));
  if (copy == nullptr) return E_OUTOFMEMORY;
  std::memcpy(copy, text.GetString(), static_cast<std::size_t>(text.GetLength()) + 1);
  *lplpszProgID = copy;
  return S_OK;
}

void CoFreeUnusedLibraries() {
  auto& modules = Modules();
  for (auto it = modules.begin(); it != modules.end();) {
    LoadedModule& module = it->second;
    // The handle is closed before the entry that holds it is erased, and erase supplies the next
    // iterator because the current one becomes invalid.
    if (module.pfnCanUnloadNow != nullptr && module.pfnCanUnloadNow() == S_OK) {
      dlclose(module.handle);
      it = modules.erase(it);
    } else {
      ++it;
    }
  }
}

int kel::LoadedModuleCount() { return static_cast<int>(Modules().size()); }
