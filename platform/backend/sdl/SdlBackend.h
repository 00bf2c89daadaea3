// The real screen through SDL2: each top-level window is an SDL window
// whose software surface shows the window's kel::Surface. Input is read in
// WaitForInput and handed to the window layer by SdlInput; drops by SdlDrop.
#pragma once

#include <SDL_video.h>
#include <platform/Backend.h>

#include <map>
#include <memory>
#include <string>

#include "backend/sdl/SdlCursor.h"
#include "backend/sdl/SdlDrop.h"
#include "backend/sdl/SdlInput.h"

namespace kel {

class SdlBackend : public Backend {
 public:
  // Starts SDL's video; NULL with the reason in *error when there is no
  // real display (SDL failed, or fell back to its offscreen or dummy driver).
  static std::unique_ptr<SdlBackend> Create(std::string* error);
  ~SdlBackend() override;

  // The SDL window of a top-level window, and back.
  SDL_Window* WindowOf(HWND topLevel) const;
  HWND TopLevelOf(Uint32 sdlWindowId) const;

  const char* Name() const override { return "sdl"; }
  SIZE ScreenSize() const override;
  void CreateTopLevel(HWND hwnd, const RECT& screenRect, DWORD style, DWORD exStyle, HWND owner) override;
  void DestroyTopLevel(HWND hwnd) override;
  void ShowTopLevel(HWND hwnd, bool visible, bool activate) override;
  void MoveTopLevel(HWND hwnd, const RECT& screenRect) override;
  void SetTopLevelTitle(HWND hwnd, const char* title) override;
  void ActivateTopLevel(HWND hwnd) override;
  void EnableTopLevel(HWND hwnd, bool enabled) override;
  void Present(HWND hwnd, const Surface& surface, const std::vector<RECT>& dirty) override;
  DWORD Now() override;
  bool WaitForInput(DWORD timeoutMs) override;
  bool SetClipboardText(const std::string& text) override;
  bool GetClipboardText(std::string* text) override;
  bool HasClipboardText() override;
  void SetCursorShape(UINT cursorId) override { m_cursor.SetShape(cursorId); }
  void SetMouseCapture(bool on) override;
  void EnableDrop(HWND topLevel, bool enable) override;

 private:
  struct TopLevel {
    // Made when the window is first shown: a window that is never shown (a
    // drop list never opened, of which a grid may have thousands) costs the
    // display nothing.
    SDL_Window* window = nullptr;
    Uint32 flags = 0;  // for SDL_CreateWindow
    RECT rect{};       // where the window layer wants it
    std::string title;
    bool dropEnabled = false;
    HWND owner = nullptr;  // the owner's top-level window
    bool popup = false;    // borderless, never activated (a drop-down list)
    bool enabled = true;
    bool shown = false;
    // Where the window layer last placed the window, while X has not yet
    // confirmed it: geometry events from before the move are stale.
    RECT placed{};
    bool placing = false;
    Uint32 placedAt = 0;
  };

  SdlBackend();
  TopLevel* Find(HWND hwnd);
  // Makes the SDL window of a top-level window that is about to show.
  bool Realize(HWND hwnd, TopLevel& top);
  // Raises the window and gives it the keyboard: activation.
  void Focus(HWND hwnd);
  // Gives the window the keyboard and leaves the stacking alone: the owner
  // of a popup that has just shown (raising it would hide the popup).
  void GiveKeyboard(HWND hwnd);
  // A visible enabled window owned by `hwnd`: the modal dialog in front of it.
  HWND ModalFor(HWND hwnd) const;
  // Returns true for events that are input for the window layer.
  bool Handle(const SDL_Event& event);
  enum class Woken { Event, Served, Timeout };
  Woken WaitServingAccessibility(int timeoutMs, SDL_Event* event);
  void HandleWindowEvent(const SDL_WindowEvent& event);

  std::map<HWND, TopLevel> m_topLevels;
  SdlCursor m_cursor;
  SdlInput m_input;
  SdlDrop m_drop;
};

}  // namespace kel
