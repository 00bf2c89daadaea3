// The form's `Key = value` lines of one control as the property bag the
// control loads from and saves into (the platform's in-memory bag: names
// matched exactly, kept in the order written).
#pragma once

#include "FormFile.h"

#include <platform/PropExchange.h>

#include <string>

namespace kel::host {

// Writes the control's lines into the (empty) bag, in order; false when
// memory ran out.
bool FillPropertyBag(const FormControl& control, kel::PropertyBag* bag);

// The bag's entries as form lines, in the order the control wrote them.
// False when a value has no form literal (a VARIANT type a form can not hold).
bool PropertiesFromBag(const kel::PropertyBag& bag, std::vector<FormProperty>* properties, std::string* error);

}  // namespace kel::host
