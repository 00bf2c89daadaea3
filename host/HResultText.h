// HRESULTs as the host's messages print them: "0x80040200 (SELFREG_E_TYPELIB)".
#pragma once

#include <platform/Types.h>

#include <string>

namespace kel::host {

std::string HResultText(HRESULT hr);

}  // namespace kel::host
