// What a window manager sends when the user closes a window: the
// WM_DELETE_WINDOW client message, to the X window with that id. Kept apart
// from the tests because Xlib's macros clash with GoogleTest's names.
#pragma once

#include <string>

namespace kel::e2e {

// False when no display could be opened.
bool SendCloseRequest(const std::string& windowId);

}  // namespace kel::e2e
