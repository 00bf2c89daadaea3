// SDL input events to the window layer's input entries: keys as VK_ codes,
// text as WM_CHAR bytes, mouse buttons, motion and the wheel (120 per
// notch). Double clicks are left to the window layer (SDL's click count uses
// a far larger radius than the platform's 4 by 4 pixels).
#pragma once

#include <SDL_events.h>
#include <platform/Types.h>

namespace kel {

class SdlBackend;

class SdlInput {
 public:
  explicit SdlInput(const SdlBackend& backend) : m_backend(backend) {}

  // Hands the event to the window layer; false when it is not input.
  bool Handle(const SDL_Event& event);
  // The modifier keys (SDL KMOD_ bits) as of the latest key event.
  Uint16 SdlModifiers() const { return m_modifiers; }

 private:
  // Where mouse input at (x, y) of an SDL window goes: while a window has
  // the capture, to its top-level window (in that window's coordinates)
  // whichever SDL window reported it.
  bool Route(Uint32 windowId, int x, int y, HWND* topLevel, POINT* point) const;
  UINT Modifiers() const;

  const SdlBackend& m_backend;
  Uint16 m_modifiers = 0;
};

}  // namespace kel
