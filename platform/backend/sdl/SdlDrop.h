// Drops from other programs. SDL turns drop events on and off for all its
// windows at once and advertises every window to drag sources (XdndAware)
// while they are on; under X11 this corrects the advertisement window by
// window, so only windows with a registered target offer to take drops.
#pragma once

#include <SDL_events.h>
#include <SDL_video.h>
#include <platform/Types.h>

#include <set>

namespace kel {

class SdlDrop {
 public:
  // Whether drops on this window are wanted.
  void Enable(SDL_Window* window, bool enable);
  // A new window (SDL advertised it if drops are on) or a destroyed one.
  void Created(SDL_Window* window);
  void Destroyed(SDL_Window* window);
  // Hands SDL_DROP* events over as drops; false for other events.
  bool Handle(const SDL_Event& event, Uint16 sdlModifiers);

 private:
  void Advertise(SDL_Window* window) const;

  std::set<SDL_Window*> m_windows;
  std::set<SDL_Window*> m_enabled;
};

}  // namespace kel
