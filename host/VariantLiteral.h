// Literals of forms and scripts as VARIANTs and back: strings are VT_BSTR,
// integers VT_I4, booleans VT_BOOL.
#pragma once

#include "Literal.h"

#include <platform/Automation.h>

#include <string>

namespace kel::host {

// A new VARIANT the caller clears with VariantClear.
VARIANT VariantFromLiteral(const Literal& value);

// VT_EMPTY and VT_NULL give *hasValue false. VT_I2/VT_I4 are integers,
// VT_BOOL a boolean, VT_BSTR a string; other types are converted to text.
bool LiteralFromVariant(const VARIANT& v, Literal* value, bool* hasValue, std::string* error);

}  // namespace kel::host
