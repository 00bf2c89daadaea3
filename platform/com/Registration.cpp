// Class registration: controls, property pages and plain servers.
#include "com/RegistryText.h"

#include <platform/Afx.h>
#include <platform/OleModule.h>

namespace {

using kel::reg::WriteString;

CString ClassKey(REFCLSID clsid) { return "CLSID\\" + kel::GuidToString(clsid); }

// The name comes from the resources of the module behind hInstance when its state is known, and
// from the general resource lookup otherwise.
CString TypeName(HINSTANCE hInstance, UINT idTypeName) {
  AFX_MODULE_STATE* state = kel::ModuleStateFromInstance(hInstance);
  if (state != nullptr && state->m_pModule != nullptr) return state->m_pModule->LoadString(idTypeName);
  return kel::LoadResourceString(idTypeName);
}

// An empty path means no module state was found for the handle; RegisterServer takes that as
// failure.
CString ModulePath(HINSTANCE hInstance) {
  AFX_MODULE_STATE* state = kel::ModuleStateFromInstance(hInstance);
  return state != nullptr ? state->m_strModulePath : CString();
}

// The entries every in-process class has.
bool RegisterServer(HINSTANCE hInstance, REFCLSID clsid, LPCTSTR pszProgID, const CString& typeName, int nRegFlags) {
  CString path = ModulePath(hInstance);
  // Checked before the first write, so a bad handle leaves the registry untouched.
  if (path.IsEmpty()) {
    kel::SetComLastError("registration: no module is loaded at that instance handle");
    return false;
  }
  CString key = ClassKey(clsid);
  // The first failed write stops the chain and ok then blocks the later steps. Keys already
  // written stay until AfxOleUnregisterClass removes them.
  bool ok = WriteString(HKEY_CLASSES_ROOT, key, nullptr, typeName) &&
            WriteString(HKEY_CLASSES_ROOT, key + "\\InprocServer32", nullptr, path);
  // Free threading wins when both flags are set, giving "Both". With neither, no ThreadingModel is
  // written, and COM then keeps the class on the main thread.
  if (ok && (nRegFlags & (afxRegApartmentThreading | afxRegFreeThreading))) {
    ok = WriteString(HKEY_CLASSES_ROOT, key + "\\InprocServer32", "ThreadingModel",
                     (nRegFlags & afxRegFreeThreading) ? "Both" : "Apartment");
  }
  // The two names must point at each other: the class key holds the ProgID, and the ProgID key
  // leads back to the class. A null or empty ProgID skips both.
  if (ok && pszProgID != nullptr && pszProgID[0] != '\0') {
    CString progID(pszProgID);
    ok = WriteString(HKEY_CLASSES_ROOT, key + "\\ProgID", nullptr, progID) &&
         WriteString(HKEY_CLASSES_ROOT, progID, nullptr, typeName) &&
         WriteString(HKEY_CLASSES_ROOT, progID + "\\CLSID", nullptr, kel::GuidToString(clsid));
    if (ok && (nRegFlags & afxRegInsertable)) ok = WriteString(HKEY_CLASSES_ROOT, progID + "\\Insertable", nullptr, "");
  }
  // The key's presence is the mark, so its value is empty. It goes under the class here and under
  // the ProgID above.
  if (ok && (nRegFlags & afxRegInsertable)) ok = WriteString(HKEY_CLASSES_ROOT, key + "\\Insertable", nullptr, "");
  if (!ok)
    kel::SetComLastError("registration of " + kel::GuidToString(clsid) +
                         " failed: " + kel::RegistryLastError().c_str());
  return ok;
}

}  // namespace

BOOL AfxOleRegisterServerClass(HINSTANCE hInstance, REFCLSID clsid, LPCTSTR pszProgID, LPCTSTR pszTypeName,
                               int nRegFlags) {
  return RegisterServer(hInstance, clsid, pszProgID, CString(pszTypeName), nRegFlags);
}

BOOL AfxOleRegisterControlClass(HINSTANCE hInstance, REFCLSID clsid, LPCTSTR pszProgID, UINT idTypeName, UINT idBitmap,
                                int nRegFlags, DWORD dwMiscStatus, REFGUID tlid, WORD wVerMajor, WORD wVerMinor) {
  // The control's own entries are added below the class key, so the common ones must succeed
  // first.
  if (!RegisterServer(hInstance, clsid, pszProgID, TypeName(hInstance, idTypeName), nRegFlags)) return FALSE;
  CString key = ClassKey(clsid);
  CString misc;
  // The status is written in decimal, so 0x11 becomes "17". It goes under MiscStatus\1, the entry
  // for the content aspect, while the general value is "0".
  misc.Format("%u", static_cast<unsigned>(dwMiscStatus));
  CString bitmap;
  bitmap.Format("%s, %u", ModulePath(hInstance).GetString(), idBitmap);
  CString version;
  // Both parts are in hexadecimal, as type library versions are in the registry: 1 and 10 give
  // "1.a".
  version.Format("%x.%x", wVerMajor, wVerMinor);
  bool ok = WriteString(HKEY_CLASSES_ROOT, key + "\\Control", nullptr, "") &&
            WriteString(HKEY_CLASSES_ROOT, key + "\\MiscStatus", nullptr, "0") &&
            WriteString(HKEY_CLASSES_ROOT, key + "\\MiscStatus\\1", nullptr, misc) &&
            WriteString(HKEY_CLASSES_ROOT, key + "\\ToolboxBitmap32", nullptr, bitmap) &&
            WriteString(HKEY_CLASSES_ROOT, key + "\\TypeLib", nullptr, kel::GuidToString(tlid)) &&
            WriteString(HKEY_CLASSES_ROOT, key + "\\Version", nullptr, version);
  return ok;
}

BOOL AfxOleRegisterPropertyPageClass(HINSTANCE hInstance, REFCLSID clsid, UINT idTypeName, int nRegFlags) {
  // A page gets no ProgID; ShowPropertyFrame makes it by class ID.
  return RegisterServer(hInstance, clsid, nullptr, TypeName(hInstance, idTypeName), nRegFlags);
}

BOOL AfxOleUnregisterClass(REFCLSID clsid, LPCTSTR pszProgID) {
  bool ok = kel::reg::DeleteTree(HKEY_CLASSES_ROOT, ClassKey(clsid));
  // The deletion stands before && so that it is tried even when the first one failed. The test for
  // an empty ProgID matters, since an empty path would name the root itself. Missing keys count as
  // removed, so a second call also succeeds.
  if (pszProgID != nullptr && pszProgID[0] != '\0') ok = kel::reg::DeleteTree(HKEY_CLASSES_ROOT, pszProgID) && ok;
  return ok;
}
