/*
 * Formats an HRESULT as a fixed-width hex number and appends its symbolic name when a linear
 * search of a small table finds the code.
 */
#include "HResultText.h"

#include <cstdio>

namespace kel::host {

namespace {

// The code is unsigned because these literals have the top bit set and would narrow in a signed
// HRESULT; the lookup casts its argument to match.
struct Known {
  DWORD code;
  const char* name;
};

// Codes whose names help a person reading an error; others print as numbers.
constexpr Known kKnown[] = {
    {0x80004001, "E_NOTIMPL"},
    {0x80004002, "E_NOINTERFACE"},
    {0x80004003, "E_POINTER"},
    {0x80004005, "E_FAIL"},
    {0x8000FFFF, "E_UNEXPECTED"},
    {0x8007000E, "E_OUTOFMEMORY"},
    {0x80070057, "E_INVALIDARG"},
    {0x80040110, "CLASS_E_NOAGGREGATION"},
    {0x80040111, "CLASS_E_CLASSNOTAVAILABLE"},
    {0x80040154, "REGDB_E_CLASSNOTREG"},
    {0x80040151, "REGDB_E_WRITEREGDB"},
    {0x800401F0, "CO_E_NOTINITIALIZED"},
    {0x800401F3, "CO_E_CLASSSTRING"},
    {0x800401F8, "CO_E_DLLNOTFOUND"},
    {0x800401F9, "CO_E_ERRORINDLL"},
    {0x80040181, "OLEOBJ_E_INVALIDVERB"},
    {0x80040200, "SELFREG_E_TYPELIB"},
    {0x80040201, "SELFREG_E_CLASS"},
    {0x80020003, "DISP_E_MEMBERNOTFOUND"},
    {0x80020004, "DISP_E_PARAMNOTFOUND"},
    {0x80020005, "DISP_E_TYPEMISMATCH"},
    {0x80020006, "DISP_E_UNKNOWNNAME"},
    {0x80020009, "DISP_E_EXCEPTION"},
    {0x8002000A, "DISP_E_OVERFLOW"},
    {0x8002000E, "DISP_E_BADPARAMCOUNT"},
    {0x8002000F, "DISP_E_PARAMNOTOPTIONAL"},
    {0x800A017F, "CTL_E_SETNOTSUPPORTED"},
    {0x800A018A, "CTL_E_GETNOTSUPPORTED"},
};

}  // namespace

std::string HResultText(HRESULT hr) {
  // The prefix, eight digits and terminator take 11 of the 16 bytes.
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(hr));
  std::string text = buf;
  // 0x80004005 gives "0x80004005 (E_FAIL)", while a code not in the table, such as 0, gives just
  // "0x00000000".
  for (const Known& k : kKnown)
    if (k.code == static_cast<DWORD>(hr)) return text + " (" + k.name + ")";
  return text;
}

}  // namespace kel::host
