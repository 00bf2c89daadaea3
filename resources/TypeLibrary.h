// The type library KELGRIDLib 1.0: the dispatch interface _DKelGrid, the
// event interface _DKelGridEvents and the coclass KelGrid.
#pragma once

#include <platform/TypeLibDesc.h>

namespace kel::res {

const kel::TypeLibDesc& KelGridTypeLib();

}  // namespace kel::res
