/*
 * Translates SDL key, text, mouse and wheel events into the window layer's Input calls. Handle
 * dispatches on the event type; mouse events first pass through Route, which picks the top-level
 * window and converts the point. Key events refresh m_modifiers, which later text and mouse events
 * read, so events must be handled in the order SDL delivers them.
 */
#include "backend/sdl/SdlInput.h"

#include <platform/Backend.h>
#include <platform/User.h>

#include <cmath>

#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/SdlKeyMap.h"

namespace kel {
namespace {

bool ButtonOf(Uint8 sdlButton, MouseButton* button) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      *button = MouseButton::Left;
      return true;
    case SDL_BUTTON_MIDDLE:
      *button = MouseButton::Middle;
      return true;
    case SDL_BUTTON_RIGHT:
      *button = MouseButton::Right;
      return true;
    default:
      return false;
  }
}

}  // namespace

UINT SdlInput::Modifiers() const {
  UINT mods = 0;
  if (m_modifiers & KMOD_SHIFT) mods |= kModShift;
  if (m_modifiers & KMOD_CTRL) mods |= kModControl;
  if (m_modifiers & KMOD_ALT) mods |= kModAlt;
  return mods;
}

bool SdlInput::Route(Uint32 windowId, int x, int y, HWND* topLevel, POINT* point) const {
  HWND target = m_backend.TopLevelOf(windowId);
  if (HWND capture = GetCapture()) {
    HWND captureRoot = GetAncestor(capture, GA_ROOT);
    SDL_Window* from = SDL_GetWindowFromID(windowId);
    SDL_Window* to = m_backend.WindowOf(captureRoot);
    if (to && from && from != to) {
      int fx, fy, tx, ty;
      SDL_GetWindowPosition(from, &fx, &fy);
      SDL_GetWindowPosition(to, &tx, &ty);
      // Window positions are in screen coordinates, so their difference carries the point over:
      // with from at (100, 100) and to at (300, 150), the point (250, 80) becomes (50, 30).
      x += fx - tx;
      y += fy - ty;
    }
    // When the capture has no SDL window, the input stays with the window that reported it.
    if (to) target = captureRoot;
  }
  if (!target) return false;
  *topLevel = target;
  *point = POINT{x, y};
  return true;
}

bool SdlInput::Handle(const SDL_Event& event) {
  HWND topLevel = nullptr;
  POINT point{};
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Stored before the lookup, so a key without a virtual-key code still updates the modifiers.
      m_modifiers = event.key.keysym.mod;
      const UINT vk = VirtualKeyFromSdl(event.key.keysym.sym, event.key.keysym.mod);
      if (vk == 0) return false;
      InputKey(vk, event.type == SDL_KEYDOWN, event.key.repeat != 0, Modifiers());
      return true;
    }
    case SDL_TEXTINPUT:
      // With Control or the left Alt held the platform types nothing (AltGr,
      // which X reports as the right Alt or Mode, still types).
      if ((m_modifiers & KMOD_CTRL) && !(m_modifiers & (KMOD_RALT | KMOD_MODE))) return false;
      // By the test above, Control can be down here only together with the right Alt or Mode; that
      // combination types even with the left Alt held.
      if ((m_modifiers & KMOD_LALT) && !(m_modifiers & KMOD_CTRL)) return false;
      InputText(event.text.text);
      return true;
    case SDL_MOUSEMOTION:
      if (!Route(event.motion.windowID, event.motion.x, event.motion.y, &topLevel, &point)) return false;
      InputMouseMove(topLevel, point, Modifiers());
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MouseButton button;
      if (!ButtonOf(event.button.button, &button)) return false;
      if (!Route(event.button.windowID, event.button.x, event.button.y, &topLevel, &point)) return false;
      InputMouseButton(topLevel, point, button, event.type == SDL_MOUSEBUTTONDOWN, Modifiers());
      return true;
    }
    case SDL_MOUSEWHEEL: {
      float notches = event.wheel.preciseY;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      // Fine wheels give fractions: half a notch becomes 60. Motion under 1/240 of a notch, or
      // purely sideways, rounds to 0 and is not reported.
      const int delta = static_cast<int>(std::lround(notches * 120.0f));
      if (delta == 0) return false;
      if (!Route(event.wheel.windowID, event.wheel.mouseX, event.wheel.mouseY, &topLevel, &point)) return false;
      InputMouseWheel(topLevel, point, delta, Modifiers());
      return true;
    }
    default:
      return false;
  }
}

}  // namespace kel
