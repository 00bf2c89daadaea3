// The module's identifiers: type library, interfaces, classes, ProgIDs and
// versions.
#pragma once

#include <platform/Com.h>

namespace kel::grid {

extern const GUID LIBID_KELGRIDLib;
extern const IID IID_DKelGrid;        // dispinterface _DKelGrid
extern const IID IID_DKelGridEvents;  // dispinterface _DKelGridEvents
extern const CLSID CLSID_KelGrid;     // coclass KelGrid: the control
extern const CLSID CLSID_KelGridPropPage;

inline constexpr const char* kControlProgId = "KELGRID.KelGridCtrl.1";
inline constexpr const char* kPropPageProgId = "KELGRID.KelGridPropPage.1";

inline constexpr WORD kVerMajor = 1;
inline constexpr WORD kVerMinor = 0;

// Misc status: recompose on resize, can't link inside, inside-out, activate
// when visible, simple frame, set client site first.
inline constexpr DWORD kMiscStatus = 0x30191;

}  // namespace kel::grid
