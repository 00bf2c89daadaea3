/*
 * Keeps SDL's drop events switched on while at least one window wants drops, and passes dropped
 * text and files on to DeliverDrop. Two sets carry the state: the windows that exist and those
 * that take drops. Enable, Created and Destroyed change them, and Advertise then sets or removes a
 * window's XdndAware property to match. Handle uses neither set.
 */
#include "backend/sdl/SdlDrop.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <dlfcn.h>
#include <platform/DragDrop.h>
#include <platform/Messages.h>

#include <string>

namespace kel {
namespace {

// Xlib through dlsym: libX11 is loaded whenever the x11 driver runs, and
// nothing else here needs it.
struct Xdnd {
  using InternAtomFn = Atom (*)(Display*, const char*, Bool);
  using ChangePropertyFn = int (*)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int);
  using DeletePropertyFn = int (*)(Display*, Window, Atom);
  using FlushFn = int (*)(Display*);

  InternAtomFn internAtom = reinterpret_cast<InternAtomFn>(dlsym(RTLD_DEFAULT, "XInternAtom"));
  ChangePropertyFn changeProperty = reinterpret_cast<ChangePropertyFn>(dlsym(RTLD_DEFAULT, "XChangeProperty"));
  DeletePropertyFn deleteProperty = reinterpret_cast<DeletePropertyFn>(dlsym(RTLD_DEFAULT, "XDeleteProperty"));
  FlushFn flush = reinterpret_cast<FlushFn>(dlsym(RTLD_DEFAULT, "XFlush"));

  bool Usable() const { return internAtom && changeProperty && deleteProperty && flush; }
};

const Xdnd& Xlib() {
  static const Xdnd xdnd;
  return xdnd;
}

DWORD KeyState(Uint16 sdlModifiers) {
  DWORD keys = 0;
  if (sdlModifiers & KMOD_CTRL) keys |= MK_CONTROL;
  if (sdlModifiers & KMOD_SHIFT) keys |= MK_SHIFT;
  return keys;
}

}  // namespace

void SdlDrop::Enable(SDL_Window* window, bool enable) {
  if (enable)
    m_enabled.insert(window);
  else
    m_enabled.erase(window);
  const Uint8 state = m_enabled.empty() ? SDL_DISABLE : SDL_ENABLE;
  // With two windows enabled, disabling one leaves the state at SDL_ENABLE, so the switch is
  // skipped and just that window is advertised anew below.
  if (SDL_EventState(SDL_DROPTEXT, SDL_QUERY) != state) {
    // Each of these re-advertises every window.
    SDL_EventState(SDL_DROPTEXT, state);
    SDL_EventState(SDL_DROPFILE, state);
    SDL_EventState(SDL_DROPBEGIN, state);
    SDL_EventState(SDL_DROPCOMPLETE, state);
    for (SDL_Window* w : m_windows) Advertise(w);
  }
  Advertise(window);
}

void SdlDrop::Created(SDL_Window* window) {
  m_windows.insert(window);
  Advertise(window);
}

void SdlDrop::Destroyed(SDL_Window* window) {
  // Out of m_windows first: Enable ends in Advertise, which must return early here rather than
  // touch the X window of a destroyed SDL window.
  m_windows.erase(window);
  if (m_enabled.count(window)) Enable(window, false);
}

void SdlDrop::Advertise(SDL_Window* window) const {
  if (!m_windows.count(window)) return;
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo needs the version filled in by the caller before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !Xlib().Usable()) return;
  Display* display = info.info.x11.display;
  const Atom aware = Xlib().internAtom(display, "XdndAware", False);
  if (m_enabled.count(window)) {
    // Xlib takes format 32 data as an array of longs, even where a long has 64 bits; Atom is an
    // unsigned long and so has the right size.
    const Atom version = 5;  // the protocol version SDL speaks
    Xlib().changeProperty(display, info.info.x11.window, aware, XA_ATOM, 32, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(&version), 1);
  } else {
    Xlib().deleteProperty(display, info.info.x11.window, aware);
  }
  Xlib().flush(display);
}

bool SdlDrop::Handle(const SDL_Event& event, Uint16 sdlModifiers) {
  switch (event.type) {
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE:
      return true;
    case SDL_DROPTEXT:
    case SDL_DROPFILE: {
      // SDL reports no position: the pointer is where the drop happened.
      POINT screen{};
      SDL_GetGlobalMouseState(&screen.x, &screen.y);
      // Copied before SDL_free, since the receiver of the event owns its string. A file drop is
      // delivered with null in place of the text.
      const std::string text = event.drop.file ? event.drop.file : "";
      SDL_free(event.drop.file);
      DeliverDrop(screen, event.type == SDL_DROPTEXT ? &text : nullptr, KeyState(sdlModifiers));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace kel
