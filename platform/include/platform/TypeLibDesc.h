// Implemented in platform/com/.
// A type library written as C++ data: a module describes its library once
// (its resources do) and hands it out through its control module object
// (COleControlModule::GetTypeLibDesc); LoadRegTypeLib and the dispatch
// objects' GetTypeInfo read it through ITypeLib and ITypeInfo.
//
//   const kel::TypeLibDesc kTypeLib{
//       .name = "KELGRIDLib", .libid = LIBID_KELGRID, .wMajor = 1, .wMinor = 0,
//       .wLibFlags = LIBFLAG_FCONTROL, .help = "KelGrid ActiveX Control module",
//       .interfaces = {{.name = "_DKelGrid", .iid = DIID_DKelGrid, .wTypeFlags = TYPEFLAG_FHIDDEN,
//                       .members = {{.name = "NumRows", .id = 1, .kind = kel::MemberKind::Property, .vt = VT_I2},
//                                   {.name = "GetCellType", .id = 5, .kind = kel::MemberKind::Method,
//                                    .vt = VT_I2, .params = {{"nRow", VT_I2}, {"nCol", VT_I2}}}}}},
//       .coclasses = {{.name = "KelGrid", .clsid = CLSID_KelGrid, ...}}};
#pragma once

#include <platform/Automation.h>

#include <string>
#include <vector>

namespace kel {

struct ParamDesc {
  std::string name;
  VARTYPE vt;
};

enum class MemberKind { Property, Method };

struct MemberDesc {
  std::string name;
  DISPID id;
  MemberKind kind;
  VARTYPE vt;  // the property's type or the method's result (VT_EMPTY: none)
  std::vector<ParamDesc> params = {};
  bool readOnly = false;
  std::string help = {};
};

struct InterfaceDesc {
  std::string name;
  IID iid;
  std::string help = {};
  WORD wTypeFlags = 0;  // TYPEFLAG_FDISPATCHABLE is always added
  std::vector<MemberDesc> members = {};
};

struct CoClassDesc {
  std::string name;
  CLSID clsid;
  std::string help = {};
  WORD wTypeFlags = TYPEFLAG_FCANCREATE;
  IID defaultInterface = GUID_NULL;
  IID defaultSource = GUID_NULL;  // GUID_NULL: no event interface
};

struct TypeLibDesc {
  std::string name;
  GUID libid;
  WORD wMajor = 1;
  WORD wMinor = 0;
  WORD wLibFlags = 0;
  std::string help = {};
  std::string helpFile = {};
  std::vector<InterfaceDesc> interfaces = {};
  std::vector<CoClassDesc> coclasses = {};
};

// A type library object over a copy of the description (so it outlives the
// module that described it); the caller releases it.
ITypeLib* CreateTypeLib(const TypeLibDesc& desc);

// The description is malformed: two members with one DISPID or one name
// (ASCII case folded) in an interface, or a coclass naming an interface the
// library lacks. Returns the problem, or an empty text.
CString ValidateTypeLib(const TypeLibDesc& desc);

}  // namespace kel
