// CPropExchange, the PX_ functions and the reset exchange.
#include <platform/PropExchange.h>

// pvProp and pvDefault must both point at the C++ type that goes with vtProp: BOOL, SHORT, LONG or
// CString. Nothing here can check that. With no default, or a type outside these four, the target
// keeps its value and the answer is FALSE.
BOOL CPropExchange::CopyDefault(VARTYPE vtProp, void* pvProp, const void* pvDefault) {
  if (pvDefault == nullptr) return FALSE;
  switch (vtProp) {
    case VT_BOOL:
      *static_cast<BOOL*>(pvProp) = *static_cast<const BOOL*>(pvDefault);
      return TRUE;
    case VT_I2:
      *static_cast<SHORT*>(pvProp) = *static_cast<const SHORT*>(pvDefault);
      return TRUE;
    case VT_I4:
      *static_cast<LONG*>(pvProp) = *static_cast<const LONG*>(pvDefault);
      return TRUE;
    // VT_BSTR is only a tag here: both pointers lead to a CString, so a raw BSTR must not be
    // passed.
    case VT_BSTR:
      *static_cast<CString*>(pvProp) = *static_cast<const CString*>(pvDefault);
      return TRUE;
    default:
      return FALSE;
  }
}

// No default is given, so a bag that lacks the name leaves bValue as it was.
BOOL PX_Bool(CPropExchange* pPX, LPCTSTR pszPropName, BOOL& bValue) {
  return pPX->ExchangeProp(pszPropName, VT_BOOL, &bValue);
}
BOOL PX_Bool(CPropExchange* pPX, LPCTSTR pszPropName, BOOL& bValue, BOOL bDefault) {
  return pPX->ExchangeProp(pszPropName, VT_BOOL, &bValue, &bDefault);
}
BOOL PX_Short(CPropExchange* pPX, LPCTSTR pszPropName, SHORT& sValue) {
  return pPX->ExchangeProp(pszPropName, VT_I2, &sValue);
}
BOOL PX_Short(CPropExchange* pPX, LPCTSTR pszPropName, SHORT& sValue, SHORT sDefault) {
  return pPX->ExchangeProp(pszPropName, VT_I2, &sValue, &sDefault);
}
BOOL PX_Long(CPropExchange* pPX, LPCTSTR pszPropName, LONG& lValue) {
  return pPX->ExchangeProp(pszPropName, VT_I4, &lValue);
}
BOOL PX_Long(CPropExchange* pPX, LPCTSTR pszPropName, LONG& lValue, LONG lDefault) {
  return pPX->ExchangeProp(pszPropName, VT_I4, &lValue, &lDefault);
}
BOOL PX_String(CPropExchange* pPX, LPCTSTR pszPropName, CString& strValue) {
  return pPX->ExchangeProp(pszPropName, VT_BSTR, &strValue);
}
BOOL PX_String(CPropExchange* pPX, LPCTSTR pszPropName, CString& strValue, const CString& strDefault) {
  return pPX->ExchangeProp(pszPropName, VT_BSTR, &strValue, &strDefault);
}

// A reset has no stored version to read, so the default counts as the version loaded, for the
// caller and for m_dwVersion alike.
BOOL CResetPropExchange::ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL) {
  dwVersionLoaded = m_dwVersion = dwVersionDefault;
  return TRUE;
}

// The name plays no part: whatever is asked for goes back to its default, and a property without
// one stays unchanged and yields FALSE.
BOOL CResetPropExchange::ExchangeProp(LPCTSTR, VARTYPE vtProp, void* pvProp, const void* pvDefault) {
  return CopyDefault(vtProp, pvProp, pvDefault);
}
