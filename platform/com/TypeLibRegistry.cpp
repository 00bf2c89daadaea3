// Type library registration and LoadRegTypeLib.
#include "com/RegistryText.h"

#include <platform/OleModule.h>

#include <dlfcn.h>

namespace {

using kel::reg::ReadString;
using kel::reg::WriteString;

// Registration writes the module path under this subkey and LoadRegTypeLib reads it back from
// there, so both must keep using the same name.
constexpr const char* kPlatformKey = "linux";

// Both version numbers are written in hexadecimal, so version 1.16 gives a key ending in "\1.10".
// Registering, unregistering and loading build the key here, which keeps their spelling the same.
CString VersionKey(REFGUID tlid, WORD wMajor, WORD wMinor) {
  CString key;
  key.Format("TypeLib\\%s\\%x.%x", kel::GuidToString(tlid).GetString(), wMajor, wMinor);
  return key;
}

// "/opt/a/b.so" gives "/opt/a". A slash at position 0, as in "/b.so", and a path without a slash
// (-1) both give "/".
CString Folder(const CString& path) {
  int slash = path.ReverseFind('/');
  return slash > 0 ? path.Left(slash) : CString("/");
}

HRESULT Fail(HRESULT hr, const CString& text) {
  kel::SetComLastError(text);
  return hr;
}

// The type library a loaded module embeds.
const kel::TypeLibDesc* EmbeddedTypeLib(AFX_MODULE_STATE* state) {
  // Null at either step yields null, so callers test one pointer for no state, no module and no
  // description.
  return state != nullptr && state->m_pModule != nullptr ? state->m_pModule->GetTypeLibDesc() : nullptr;
}

}  // namespace

// Writes the library's version key first and then one Interface key per described interface, which
// points back to the library by id and version.
BOOL AfxOleRegisterTypeLib(HINSTANCE hInstance, REFGUID tlid, LPCTSTR pszFileName, LPCTSTR pszHelpDir) {
  AFX_MODULE_STATE* state = kel::ModuleStateFromInstance(hInstance);
  const kel::TypeLibDesc* lib = EmbeddedTypeLib(state);
  if (lib == nullptr || lib->libid != tlid) {
    kel::SetComLastError("AfxOleRegisterTypeLib: the module embeds no type library " + kel::GuidToString(tlid));
    return FALSE;
  }
  // Validation comes before the first write, so a rejected description leaves the registry as it
  // was.
  if (CString problem = kel::ValidateTypeLib(*lib); !problem.IsEmpty()) {
    kel::SetComLastError("AfxOleRegisterTypeLib: " + problem);
    return FALSE;
  }
  // LoadRegTypeLib accepts a stored path only if it begins with '/', so a file name passed in here
  // has to be absolute to be loadable later.
  CString path = pszFileName != nullptr ? CString(pszFileName) : state->m_strModulePath;
  CString key = VersionKey(tlid, lib->wMajor, lib->wMinor);
  CString flags;
  flags.Format("%u", lib->wLibFlags);
  CString version;
  version.Format("%x.%x", lib->wMajor, lib->wMinor);
  // The && chain stops at the first write that fails. The same flag then keeps the interface loop
  // below from writing more.
  bool ok = WriteString(HKEY_CLASSES_ROOT, key, nullptr, CString(lib->help.c_str())) &&
            WriteString(HKEY_CLASSES_ROOT, key + "\\0\\" + kPlatformKey, nullptr, path) &&
            WriteString(HKEY_CLASSES_ROOT, key + "\\FLAGS", nullptr, flags) &&
            WriteString(HKEY_CLASSES_ROOT, key + "\\HELPDIR", nullptr,
                        pszHelpDir != nullptr ? CString(pszHelpDir) : Folder(path));
  for (const kel::InterfaceDesc& i : lib->interfaces) {
    CString ikey = "Interface\\" + kel::GuidToString(i.iid);
    ok = ok && WriteString(HKEY_CLASSES_ROOT, ikey, nullptr, CString(i.name.c_str())) &&
         WriteString(HKEY_CLASSES_ROOT, ikey + "\\TypeLib", nullptr, kel::GuidToString(tlid)) &&
         WriteString(HKEY_CLASSES_ROOT, ikey + "\\TypeLib", "Version", version);
  }
  if (!ok) kel::SetComLastError(CString("AfxOleRegisterTypeLib: ") + kel::RegistryLastError().c_str());
  return ok;
}

// The locale argument is ignored. Fails without deleting anything when the version key does not
// exist.
BOOL AfxOleUnregisterTypeLib(REFGUID tlid, WORD wVerMajor, WORD wVerMinor, LCID) {
  CString key = VersionKey(tlid, wVerMajor, wVerMinor);
  if (!kel::reg::KeyExists(HKEY_CLASSES_ROOT, key)) {
    kel::SetComLastError("AfxOleUnregisterTypeLib: " + key + " is not registered");
    return FALSE;
  }
  // The interfaces that name this library go with it.
  HKEY interfaces = nullptr;
  // Names are collected first and deleted after the enumeration is closed. RegEnumKeyEx goes by
  // index, so deleting inside the loop would shift the later keys and skip some.
  std::vector<CString> owned;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, "Interface", 0, KEY_READ, &interfaces) == ERROR_SUCCESS) {
    char name[MAX_KEY_LENGTH + 1];
    for (DWORD i = 0;; ++i) {
      // RegEnumKeyEx overwrites cch with the length of the name it found, so the full buffer size
      // has to be set again on every pass.
      DWORD cch = sizeof name;
      if (RegEnumKeyEx(interfaces, i, name, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      CString lib;
      // The ids are compared as text. They match because registration wrote the value through the
      // same GuidToString.
      if (ReadString(interfaces, CString(name) + "\\TypeLib", nullptr, lib) && lib == kel::GuidToString(tlid)) {
        owned.push_back("Interface\\" + CString(name));
      }
    }
    RegCloseKey(interfaces);
  }
  bool ok = kel::reg::DeleteTree(HKEY_CLASSES_ROOT, key);
  // DeleteTree stands left of && so that it runs for the remaining keys even after one deletion
  // has failed.
  for (const CString& k : owned) ok = kel::reg::DeleteTree(HKEY_CLASSES_ROOT, k) && ok;
  // The library's key goes when no version is left under it.
  CString libKey = "TypeLib\\" + kel::GuidToString(tlid);
  HKEY hLib = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, libKey, 0, KEY_READ, &hLib) == ERROR_SUCCESS) {
    DWORD subkeys = 0;
    RegQueryInfoKey(hLib, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr);
    RegCloseKey(hLib);
    // With versions 1.0 and 2.0 registered, removing 1.0 leaves a count of 1 and the key stays.
    // Removing 2.0 then leaves 0 and the key goes.
    if (subkeys == 0) ok = kel::reg::DeleteTree(HKEY_CLASSES_ROOT, libKey) && ok;
  }
  return ok;
}

// Goes from the registered path to the loaded module, from there to its module state and embedded
// description, and builds the returned library from that. The locale argument is ignored.
HRESULT LoadRegTypeLib(REFGUID rguid, WORD wVerMajor, WORD wVerMinor, LCID, ITypeLib** pptlib) {
  if (pptlib == nullptr) return E_INVALIDARG;
  *pptlib = nullptr;
  CString key = VersionKey(rguid, wVerMajor, wVerMinor);
  CString path;
  if (!ReadString(HKEY_CLASSES_ROOT, key + "\\0\\" + kPlatformKey, nullptr, path)) {
    return Fail(TYPE_E_LIBNOTREGISTERED, "type library " + key + " is not registered");
  }
  // dlopen would search the library directories for a bare name and resolve a relative one against
  // the working directory. The empty test comes first so that path[0] exists.
  if (path.IsEmpty() || path[0] != '/') {
    return Fail(TYPE_E_CANTLOADLIBRARY, "type library " + key + ": \"" + path + "\" is not an absolute path");
  }
  // Loading again only adds a reference when the module is in already; the
  // description is copied, so the reference is dropped at once.
  void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  // dlerror clears its message once read and may itself return null, so it is called once and
  // checked.
  if (handle == nullptr) {
    const char* why = dlerror();
    return Fail(TYPE_E_CANTLOADLIBRARY, "cannot load " + path + ": " + CString(why ? why : "unknown error"));
  }
  // The function is not called here; its address serves to find the state of the module that
  // contains it.
  void* symbol = dlsym(handle, "DllGetClassObject");
  AFX_MODULE_STATE* state = symbol != nullptr ? kel::ModuleStateOf(symbol) : nullptr;
  const kel::TypeLibDesc* lib = EmbeddedTypeLib(state);
  HRESULT hr = S_OK;
  // The file may have changed since it was registered, so the id and both version numbers are
  // compared again with what was asked for.
  if (lib == nullptr || lib->libid != rguid || lib->wMajor != wVerMajor || lib->wMinor != wVerMinor) {
    hr = Fail(TYPE_E_CANTLOADLIBRARY, path + " embeds no type library " + key);
  } else {
    *pptlib = kel::CreateTypeLib(*lib);
  }
  // Reached on success and on mismatch alike. The description belongs to the module, so lib must
  // not be used after this.
  dlclose(handle);
  return hr;
}
