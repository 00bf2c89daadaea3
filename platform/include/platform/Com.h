// Implemented in platform/com/.
// The component object model: GUIDs, result codes, IUnknown and
// IClassFactory, and activation of in-process servers through the registry.
//
// Interfaces are C++ abstract classes (one compiler for host and modules, so
// one vtable layout). Everything is single-threaded, as the apartment model
// promises: no locks, plain reference counts.
//
// Activation: CoGetClassObject reads
//   HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32  (default value: an
//   absolute path to the module)
// loads that module with dlopen and asks its exported DllGetClassObject for
// the class object. CoFreeUnusedLibraries unloads every module whose
// DllCanUnloadNow answers S_OK.
#pragma once

#include <platform/String.h>
#include <platform/Types.h>

#include <compare>
#include <cstdlib>
#include <cstring>

// ---- GUIDs ---------------------------------------------------------------------

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
inline bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using LPGUID = GUID*;
using LPCLSID = CLSID*;
using LPIID = IID*;

inline constexpr GUID GUID_NULL{};
inline constexpr CLSID CLSID_NULL{};
inline BOOL IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
inline BOOL IsEqualIID(REFIID a, REFIID b) { return a == b; }
inline BOOL IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

// Wide strings of the original platform are UTF-8 text here.
using OLECHAR = char;
using LPOLESTR = char*;
using LPCOLESTR = const char*;
using LCID = DWORD;
using SCODE = LONG;

// ---- Result codes ----------------------------------------------------------------

constexpr HRESULT MakeHResult(DWORD code) { return static_cast<HRESULT>(code); }
constexpr BOOL SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr BOOL FAILED(HRESULT hr) { return hr < 0; }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = MakeHResult(0x80004001);
constexpr HRESULT E_NOINTERFACE = MakeHResult(0x80004002);
constexpr HRESULT E_POINTER = MakeHResult(0x80004003);
constexpr HRESULT E_ABORT = MakeHResult(0x80004004);
constexpr HRESULT E_FAIL = MakeHResult(0x80004005);
constexpr HRESULT E_UNEXPECTED = MakeHResult(0x8000FFFF);
constexpr HRESULT E_ACCESSDENIED = MakeHResult(0x80070005);
constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000E);
constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057);
constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHResult(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeHResult(0x80040111);
constexpr HRESULT REGDB_E_READREGDB = MakeHResult(0x80040150);
constexpr HRESULT REGDB_E_WRITEREGDB = MakeHResult(0x80040151);
constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHResult(0x80040154);
constexpr HRESULT CO_E_NOTINITIALIZED = MakeHResult(0x800401F0);
constexpr HRESULT CO_E_CLASSSTRING = MakeHResult(0x800401F3);
constexpr HRESULT CO_E_DLLNOTFOUND = MakeHResult(0x800401F8);
constexpr HRESULT CO_E_ERRORINDLL = MakeHResult(0x800401F9);
constexpr HRESULT OLE_E_NOTRUNNING = MakeHResult(0x80040005);
constexpr HRESULT OLEOBJ_E_NOVERBS = MakeHResult(0x80040180);
constexpr HRESULT OLEOBJ_E_INVALIDVERB = MakeHResult(0x80040181);
constexpr HRESULT SELFREG_E_TYPELIB = MakeHResult(0x80040200);
constexpr HRESULT SELFREG_E_CLASS = MakeHResult(0x80040201);
constexpr HRESULT CONNECT_E_NOCONNECTION = MakeHResult(0x80040200);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = MakeHResult(0x80040202);
constexpr HRESULT STG_E_READFAULT = MakeHResult(0x8003001E);
constexpr HRESULT STG_E_WRITEFAULT = MakeHResult(0x8003001D);

// Class contexts: only in-process servers exist here.
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC | CLSCTX_LOCAL_SERVER;

// ---- The two basic interfaces ------------------------------------------------------

class IUnknown {
 public:
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;

class IClassFactory : public IUnknown {
 public:
  virtual HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
  virtual HRESULT LockServer(BOOL fLock) = 0;

 protected:
  ~IClassFactory() = default;
};
using LPCLASSFACTORY = IClassFactory*;

extern const IID IID_IUnknown;
extern const IID IID_IClassFactory;

// ---- GUID text: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" --------------------------------

// Writes the 38 characters and a NUL; returns 39, or 0 when cchMax is too small.
int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax);
// Braces required, hex digits of either case; CO_E_CLASSSTRING otherwise.
HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid);
HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid);

// ---- Task memory (strings handed from callee to caller) ------------------------------------

// The C heap, inline: every part and module can hand task memory over
// without linking the activation code.
inline LPVOID CoTaskMemAlloc(std::size_t cb) { return std::malloc(cb == 0 ? 1 : cb); }
inline void CoTaskMemFree(LPVOID pv) { std::free(pv); }

// ---- Initialisation: a count per thread ----------------------------------------------------

// S_OK for the first call on a thread, S_FALSE for nested ones.
HRESULT OleInitialize(LPVOID pvReserved);
void OleUninitialize();
HRESULT CoInitialize(LPVOID pvReserved);
void CoUninitialize();

// ---- Activation through the registry --------------------------------------------------------

using LPFNGETCLASSOBJECT = HRESULT (*)(REFCLSID rclsid, REFIID riid, LPVOID* ppv);
using LPFNCANUNLOADNOW = HRESULT (*)();

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID pvReserved, REFIID riid, LPVOID* ppv);
// Aggregation is not supported: a non-NULL outer unknown gives
// CLASS_E_NOAGGREGATION.
HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv);
// HKEY_CLASSES_ROOT\ProgID\CLSID; a version-independent ProgID follows its
// CurVer once. REGDB_E_CLASSNOTREG (no entry) or CO_E_CLASSSTRING (bad text).
HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid);
// HKEY_CLASSES_ROOT\CLSID\{clsid}\ProgID; the text is freed with CoTaskMemFree.
HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* lplpszProgID);
void CoFreeUnusedLibraries();

namespace kel {

// The GUID as registry text, with braces.
CString GuidToString(REFGUID guid);

// Why the latest activation or registration call of this thread failed
// (which module, which key, what dlopen said); empty after a success.
const CString& ComLastError();
void SetComLastError(const CString& text);

// TRUE while OleInitialize has been called more often than OleUninitialize
// on this thread.
BOOL IsOleInitialized();

// The modules loaded by activation, by absolute path.
int LoadedModuleCount();

}  // namespace kel
