// Implemented in platform/com/.
// Property exchange: one routine (a control's DoPropExchange) saves, loads
// and resets a control's persistent properties through CPropExchange.
//
// Stores behind the exchange:
//   CPropbagPropExchange  a name-keyed property bag the container implements
//                         (IPropertyBag); order does not matter, names are
//                         matched as the bag matches them (kel::PropertyBag:
//                         exactly).
//   CStreamPropExchange   a sequential stream (IStream): values in exchange
//                         order, names not stored. Encoding: the version and
//                         LONGs as 4 bytes, SHORTs as 2 bytes, little-endian;
//                         BOOLs as one byte 0 or 1; strings as a 4-byte byte
//                         count and the bytes. When the stream runs out the
//                         exchange has ended: that call and every later one
//                         return FALSE and leave their value as it was, and
//                         HasEnded() tells the control to stop.
//   CResetPropExchange    no store: loading where every key is missing.
//
// Value exchanges:
//   mode                  with a default        without a default
//   saving                writes the value      writes the value
//   loading, key present  reads the value       reads the value
//   loading, key missing  assigns the default   leaves the value (FALSE)
//   reset                 assigns the default   leaves the value (FALSE)
#pragma once

#include <platform/Automation.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// ---- The stores' interfaces ------------------------------------------------------------

// The container's record of properties a load could not take: the name and,
// in pExcepInfo, why (scode, description).
class IErrorLog : public IUnknown {
 public:
  virtual HRESULT AddError(LPCOLESTR pszPropName, EXCEPINFO* pExcepInfo) = 0;

 protected:
  ~IErrorLog() = default;
};

// A name-keyed store. Read: pVar->vt on entry is the type wanted (VT_EMPTY:
// any); a missing name gives E_INVALIDARG.
class IPropertyBag : public IUnknown {
 public:
  virtual HRESULT Read(LPCOLESTR pszPropName, VARIANT* pVar, IErrorLog* pErrorLog) = 0;
  virtual HRESULT Write(LPCOLESTR pszPropName, VARIANT* pVar) = 0;

 protected:
  ~IPropertyBag() = default;
};

// A sequential byte stream. Read gives fewer bytes than asked at the end
// (*pcbRead says how many) and still S_OK.
class IStream : public IUnknown {
 public:
  virtual HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) = 0;
  virtual HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) = 0;

 protected:
  ~IStream() = default;
};
using LPSTREAM = IStream*;

extern const IID IID_IPropertyBag;
extern const IID IID_IErrorLog;
extern const IID IID_IStream;

// ---- CPropExchange ------------------------------------------------------------------------

class CPropExchange {
 public:
  virtual ~CPropExchange() = default;

  // TRUE when loading, reset included.
  BOOL IsLoading() const { return m_bLoading; }
  DWORD GetVersion() const { return m_dwVersion; }
  // TRUE once a sequential store has run out or failed; later exchanges do
  // nothing.
  BOOL HasEnded() const { return m_bEnded; }
  // TRUE for a store that keeps values in exchange order and no names (a
  // stream): a value left out would shift every later one.
  virtual BOOL IsSequential() const { return FALSE; }

  // Saving writes dwVersionDefault; loading stores the version found (the
  // default when there is none) in dwVersionLoaded. bConvert is kept for the
  // class library's signature: data of any version is read alike.
  virtual BOOL ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL bConvert) = 0;
  // pvProp (and pvDefault, which may be NULL) point at a BOOL, SHORT, LONG
  // or CString for VT_BOOL, VT_I2, VT_I4 or VT_BSTR.
  virtual BOOL ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault = nullptr) = 0;
  // Tells the container which property a load could not take and why (a
  // bag's error log, when the container gave one; other stores drop it).
  virtual void LogError(LPCTSTR pszPropName, SCODE scode, LPCTSTR pszDescription) {}

 protected:
  explicit CPropExchange(BOOL bLoading) : m_bLoading(bLoading) {}
  // Assigns *pvDefault to *pvProp (both of type vtProp); FALSE without one.
  static BOOL CopyDefault(VARTYPE vtProp, void* pvProp, const void* pvDefault);

  BOOL m_bLoading;
  DWORD m_dwVersion = 0;
  BOOL m_bEnded = FALSE;
};

BOOL PX_Bool(CPropExchange* pPX, LPCTSTR pszPropName, BOOL& bValue);
BOOL PX_Bool(CPropExchange* pPX, LPCTSTR pszPropName, BOOL& bValue, BOOL bDefault);
BOOL PX_Short(CPropExchange* pPX, LPCTSTR pszPropName, SHORT& sValue);
BOOL PX_Short(CPropExchange* pPX, LPCTSTR pszPropName, SHORT& sValue, SHORT sDefault);
BOOL PX_Long(CPropExchange* pPX, LPCTSTR pszPropName, LONG& lValue);
BOOL PX_Long(CPropExchange* pPX, LPCTSTR pszPropName, LONG& lValue, LONG lDefault);
BOOL PX_String(CPropExchange* pPX, LPCTSTR pszPropName, CString& strValue);
BOOL PX_String(CPropExchange* pPX, LPCTSTR pszPropName, CString& strValue, const CString& strDefault);

// ---- The three exchanges --------------------------------------------------------------------

class CPropbagPropExchange : public CPropExchange {
 public:
  CPropbagPropExchange(IPropertyBag* pPropBag, BOOL bLoading, IErrorLog* pErrorLog = nullptr);
  BOOL ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL bConvert) override;
  BOOL ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault = nullptr) override;
  void LogError(LPCTSTR pszPropName, SCODE scode, LPCTSTR pszDescription) override;

 private:
  IPropertyBag* m_pPropBag;
  IErrorLog* m_pErrorLog;
};

class CStreamPropExchange : public CPropExchange {
 public:
  CStreamPropExchange(IStream* pStream, BOOL bLoading);
  BOOL IsSequential() const override { return TRUE; }
  BOOL ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL bConvert) override;
  BOOL ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault = nullptr) override;

 private:
  BOOL ReadBytes(void* pv, ULONG cb);
  BOOL WriteBytes(const void* pv, ULONG cb);
  BOOL ReadValue(VARTYPE vtProp, void* pvProp);
  BOOL WriteValue(VARTYPE vtProp, const void* pvProp);

  IStream* m_pStream;
};

class CResetPropExchange : public CPropExchange {
 public:
  CResetPropExchange() : CPropExchange(TRUE) {}
  BOOL ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL bConvert) override;
  BOOL ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault = nullptr) override;
};

// ---- Ready-made stores ----------------------------------------------------------------------

namespace kel {

// A property bag in memory: names matched exactly (case-sensitive), kept in
// the order first written; a rewrite keeps the name's place. Read coerces to
// the type asked for. The creator owns it; reference counts do not end it.
class PropertyBag final : public IPropertyBag {
 public:
  PropertyBag() = default;
  ~PropertyBag();
  PropertyBag(const PropertyBag&) = delete;
  PropertyBag& operator=(const PropertyBag&) = delete;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Read(LPCOLESTR pszPropName, VARIANT* pVar, IErrorLog* pErrorLog) override;
  HRESULT Write(LPCOLESTR pszPropName, VARIANT* pVar) override;

  int GetCount() const { return static_cast<int>(m_items.size()); }
  const CString& GetName(int i) const { return m_items[static_cast<std::size_t>(i)].first; }
  const VARIANT& GetValue(int i) const { return m_items[static_cast<std::size_t>(i)].second; }
  // The index of the name, or -1.
  int Find(LPCTSTR pszName) const;
  void RemoveAll();

 private:
  std::vector<std::pair<CString, VARIANT>> m_items;
  // Looks names up without making a string (which could fail for memory).
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> m_index;  // name -> position in m_items
};

// A stream over bytes in memory: writes append at the position, reads go
// from it.
class MemoryStream final : public IStream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<BYTE> bytes) : m_bytes(std::move(bytes)) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override;

  const std::vector<BYTE>& GetBytes() const { return m_bytes; }
  void Rewind() { m_nPos = 0; }
  // Keeps the first n bytes (a cut-off stream, for example).
  void Truncate(std::size_t n);

 private:
  std::vector<BYTE> m_bytes;
  std::size_t m_nPos = 0;
};

}  // namespace kel
