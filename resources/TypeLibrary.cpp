/*
 * Describes the control's automation surface as one constant data structure: a dispatch interface,
 * an event interface and the coclass that ties them together. The coclass names its default
 * interface and its event source by IID, so those must be the IIDs of the two interface entries.
 * Member numbers come from the KelGridDispId enumeration or, for ReadyState, AboutBox and
 * ReadyStateChange, from the standard DISPID constants, and the members carry their kind, type and
 * any parameters.
 */
#include "resources/TypeLibrary.h"

#include "resources/KelGridIds.h"

namespace kel::res {

using kel::MemberKind;
using kel::grid::CLSID_KelGrid;
using kel::grid::IID_DKelGrid;
using kel::grid::IID_DKelGridEvents;
using kel::grid::LIBID_KELGRIDLib;
using enum kel::grid::KelGridDispId;

// The vt of a property is its value type and that of a method its return type, with VT_EMPTY for a
// method that returns nothing. Parameters stand in natural order, while DISPPARAMS carries them
// reversed: SetCellContents lists Row, Col, Contents, and a caller's rgvarg[0] is Contents. Invoke
// takes the number, not the name, so changing an id breaks clients that stored the old one.
const kel::TypeLibDesc& KelGridTypeLib() {
  // Built on the first call and kept for later ones, so callers share one object by reference.
  // Designated initialisers must follow the order in which the fields are declared.
  static const kel::TypeLibDesc lib{
      .name = "KELGRIDLib",
      .libid = LIBID_KELGRIDLib,
      .wMajor = kel::grid::kVerMajor,
      .wMinor = kel::grid::kVerMinor,
      .wLibFlags = LIBFLAG_FCONTROL,
      .help = "KelGrid ActiveX Control module",
      .helpFile = "KelGrid.hlp",
      .interfaces =
          {
              {.name = "_DKelGrid",
               .iid = IID_DKelGrid,
               .help = "Dispatch interface for KelGrid Control",
               .wTypeFlags = TYPEFLAG_FHIDDEN,
               .members =
                   {
                       {.name = "NumRows", .id = dispidNumRows, .kind = MemberKind::Property, .vt = VT_I2},
                       {.name = "NumCols", .id = dispidNumCols, .kind = MemberKind::Property, .vt = VT_I2},
                       {.name = "ColZeroIsFixed",
                        .id = dispidColZeroIsFixed,
                        .kind = MemberKind::Property,
                        .vt = VT_BOOL},
                       {.name = "FixedColHeight",
                        .id = dispidFixedColHeight,
                        .kind = MemberKind::Property,
                        .vt = VT_I2},
                       {.name = "GetCellType",
                        .id = dispidGetCellType,
                        .kind = MemberKind::Method,
                        .vt = VT_I2,
                        .params = {{"nRow", VT_I2}, {"nCol", VT_I2}}},
                       {.name = "GetCellContents",
                        .id = dispidGetCellContents,
                        .kind = MemberKind::Method,
                        .vt = VT_BSTR,
                        .params = {{"Row", VT_I2}, {"Col", VT_I2}}},
                       {.name = "SetCellContents",
                        .id = dispidSetCellContents,
                        .kind = MemberKind::Method,
                        .vt = VT_EMPTY,
                        .params = {{"Row", VT_I2}, {"Col", VT_I2}, {"Contents", VT_BSTR}}},
                       {.name = "GetAddress", .id = dispidGetAddress, .kind = MemberKind::Method, .vt = VT_I4},
                       {.name = "ClearGrid", .id = dispidClearGrid, .kind = MemberKind::Method, .vt = VT_EMPTY},
                       {.name = "ReadyState",
                        .id = DISPID_READYSTATE,
                        .kind = MemberKind::Property,
                        .vt = VT_I4,
                        .readOnly = true},
                       {.name = "AboutBox", .id = DISPID_ABOUTBOX, .kind = MemberKind::Method, .vt = VT_EMPTY},
                   }},
              {.name = "_DKelGridEvents",
               .iid = IID_DKelGridEvents,
               .help = "Event interface for KelGrid Control",
               .members =
                   {
                       {.name = "ReadyStateChange",
                        .id = DISPID_READYSTATECHANGE,
                        .kind = MemberKind::Method,
                        .vt = VT_EMPTY},
                   }},
          },
      .coclasses =
          {
              {.name = "KelGrid",
               .clsid = CLSID_KelGrid,
               .help = "KelGrid Control",
               .wTypeFlags = TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL,
               .defaultInterface = IID_DKelGrid,
               .defaultSource = IID_DKelGridEvents},
          },
  };
  return lib;
}

}  // namespace kel::res
