// The module's dialog templates.
#pragma once

#include <platform/Dialog.h>

namespace kel::res {

// Dialog 1, the About box.
const DLGTEMPLATE& AboutBoxTemplate();
// Dialog 200, the property page: a child dialog, as yet without fields.
const DLGTEMPLATE& PropPageTemplate();

// Makes the module's templates findable by ID for hInstance, and forgets them.
void RegisterDialogTemplates(HINSTANCE hInstance);
void UnregisterDialogTemplates(HINSTANCE hInstance);

}  // namespace kel::res
