// Xlib's default error handler ends the process on any protocol error (a
// stale clipboard request is enough). Under the x11 video driver this
// installs one that reports the error and lets the program go on.
#pragma once

namespace kel {

// Does nothing unless SDL's current video driver is "x11". Safe to call
// more than once.
void InstallXErrorHandler();
// How many X errors the handler has reported so far.
unsigned XErrorCount();

}  // namespace kel
