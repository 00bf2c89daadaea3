// The module's dialog templates.
#pragma once

#include <platform/Dialog.h>

namespace kel::res {

// Dialog 1, the About box.
const DLGTEMPLATE& AboutBoxTemplate();

// Makes the module's templates findable by ID for hInstance, and forgets them.
void RegisterDialogTemplates(HINSTANCE hInstance);
void UnregisterDialogTemplates(HINSTANCE hInstance);

}  // namespace kel::res
