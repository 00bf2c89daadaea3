// The module's identifiers: type library, interfaces, classes, ProgIDs,
// versions and the members of the automation interface, read by the type
// library and by the control's dispatch map alike.
#pragma once

#include <platform/Automation.h>
#include <platform/Com.h>

namespace kel::grid {

extern const GUID LIBID_KELGRIDLib;
extern const IID IID_DKelGrid;        // dispinterface _DKelGrid
extern const IID IID_DKelGridEvents;  // dispinterface _DKelGridEvents
extern const CLSID CLSID_KelGrid;     // coclass KelGrid: the control
extern const CLSID CLSID_KelGridPropPage;

inline constexpr const char* kControlProgId = "KELGRID.KelGridCtrl.1";
inline constexpr const char* kPropPageProgId = "KELGRID.KelGridPropPage.1";

// Members of _DKelGrid.
enum KelGridDispId : DISPID {
  dispidNumRows = 1,
  dispidNumCols = 2,
  dispidColZeroIsFixed = 3,
  dispidFixedColHeight = 4,
  dispidGetCellType = 5,
  dispidGetCellContents = 6,
  dispidSetCellContents = 7,
  dispidGetAddress = 8,
  dispidClearGrid = 9,
};

inline constexpr WORD kVerMajor = 1;
inline constexpr WORD kVerMinor = 0;

// Misc status: recompose on resize, can't link inside, inside-out, activate
// when visible, simple frame, set client site first.
inline constexpr DWORD kMiscStatus = 0x30191;

}  // namespace kel::grid
