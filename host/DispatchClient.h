// Automation calls by member name on an IDispatch, with literals in and out
// and errors that say which member failed and why.
#pragma once

#include "Literal.h"

#include <platform/Automation.h>

#include <string>
#include <vector>

namespace kel::host {

// flags: DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT or DISPATCH_METHOD.
// *hasResult is false when the member returned nothing (VT_EMPTY).
bool InvokeByName(IDispatch* dispatch, const std::string& name, WORD flags, const std::vector<Literal>& args,
                  Literal* result, bool* hasResult, std::string* error);

}  // namespace kel::host
