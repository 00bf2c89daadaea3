/*
 * Sends the request over an X connection opened just for it; true does not mean that the window
 * has closed.
 */
#include "CloseRequest.h"

#include <X11/Xlib.h>

namespace kel::e2e {

bool SendCloseRequest(const std::string& windowId) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::stoul(windowId);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  // Closing the connection also flushes the queued event, so no XFlush is needed.
  XCloseDisplay(display);
  return true;
}

}  // namespace kel::e2e
