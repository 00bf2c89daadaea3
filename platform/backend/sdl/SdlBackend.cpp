// Map: creation and SDL start-up; top-level windows (create, show, move,
// activate, modality); presenting; the event pump; clipboard and pointer.
#include "backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <platform/Accessibility.h>
#include <platform/User.h>

#include <algorithm>
#include <cstring>

#include <platform/Surface.h>

#include "backend/sdl/SdlXErrors.h"

namespace kel {

// ---- Start-up ----------------------------------------------------------------

std::unique_ptr<SdlBackend> SdlBackend::Create(std::string* error) {
  // Keep the default signal handling (Ctrl+C ends the program), let the
  // first click on an inactive window through, and leave SDL's automatic
  // capture while a button is held on.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Windows are software surfaces from the first frame. Left to itself SDL
  // would move a window's surface to an OpenGL texture on first use: it
  // re-creates the window for that (a black window flashes) and loads the
  // GL driver with its threads and tens of megabytes, for nothing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("SDL could not open the display: ") + SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
    if (error) *error = std::string("SDL found no display (video driver \"") + (driver ? driver : "none") + "\")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  InstallXErrorHandler();
  SDL_StartTextInput();
  // Drops stay off until a window registers a target.
  for (Uint32 type : {SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE}) SDL_EventState(type, SDL_DISABLE);
  return std::unique_ptr<SdlBackend>(new SdlBackend());
}

SdlBackend::SdlBackend() : m_input(*this) {}

SdlBackend::~SdlBackend() {
  for (auto& [hwnd, top] : m_topLevels) {
    if (!top.window) continue;
    m_drop.Destroyed(top.window);
    SDL_DestroyWindow(top.window);
  }
  m_topLevels.clear();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SIZE SdlBackend::ScreenSize() const {
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(0, &bounds) != 0) return SIZE{1024, 768};
  return SIZE{bounds.w, bounds.h};
}

// ---- Top-level windows -----------------------------------------------------

namespace {
// The window layer's handle of an SDL window, kept on the window.
constexpr const char* kHwndKey = "kelgrid.hwnd";
}  // namespace

SdlBackend::TopLevel* SdlBackend::Find(HWND hwnd) {
  auto it = m_topLevels.find(hwnd);
  return it == m_topLevels.end() ? nullptr : &it->second;
}

SDL_Window* SdlBackend::WindowOf(HWND topLevel) const {
  auto it = m_topLevels.find(topLevel);
  return it == m_topLevels.end() ? nullptr : it->second.window;
}

HWND SdlBackend::TopLevelOf(Uint32 sdlWindowId) const {
  SDL_Window* window = SDL_GetWindowFromID(sdlWindowId);
  if (!window) return nullptr;
  return static_cast<HWND>(SDL_GetWindowData(window, kHwndKey));
}

namespace {
// How long after our own move a different geometry from X counts as stale.
constexpr Uint32 kStaleGeometryMs = 250;
}  // namespace

void SdlBackend::CreateTopLevel(HWND hwnd, const RECT& screenRect, DWORD style, DWORD exStyle, HWND owner) {
  TopLevel top;
  top.owner = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  // A popup without a caption is a drop-down list or the like: no frame of
  // the window manager's, no task bar entry, never the active window.
  top.popup = (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION;
  top.flags = SDL_WINDOW_HIDDEN;
  if (top.popup) top.flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_POPUP_MENU;
  if (style & WS_THICKFRAME) top.flags |= SDL_WINDOW_RESIZABLE;
  if (exStyle & WS_EX_TOOLWINDOW) top.flags |= SDL_WINDOW_SKIP_TASKBAR;
  if (exStyle & WS_EX_TOPMOST) top.flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  top.rect = screenRect;
  m_topLevels[hwnd] = top;
}

bool SdlBackend::Realize(HWND hwnd, TopLevel& top) {
  if (top.window) return true;
  const RECT& r = top.rect;
  const int width = std::max<LONG>(1, r.right - r.left);
  const int height = std::max<LONG>(1, r.bottom - r.top);
  top.window = SDL_CreateWindow(top.title.c_str(), r.left, r.top, width, height, top.flags);
  if (!top.window) {
    SDL_Log("kelgrid: SDL could not create a window: %s", SDL_GetError());
    return false;
  }
  SDL_SetWindowData(top.window, kHwndKey, hwnd);
  m_drop.Created(top.window);
  if (top.dropEnabled) m_drop.Enable(top.window, true);
  return true;
}

void SdlBackend::DestroyTopLevel(HWND hwnd) {
  TopLevel* top = Find(hwnd);
  if (!top) return;
  const HWND owner = top->owner;
  const bool hadFocus = top->window && top->shown && (SDL_GetWindowFlags(top->window) & SDL_WINDOW_INPUT_FOCUS);
  if (top->window) {
    m_drop.Destroyed(top->window);
    SDL_DestroyWindow(top->window);
  }
  m_topLevels.erase(hwnd);
  // Without a window manager nobody else hands the keyboard back.
  if (hadFocus && owner) GiveKeyboard(owner);
}

void SdlBackend::ShowTopLevel(HWND hwnd, bool visible, bool activate) {
  TopLevel* top = Find(hwnd);
  if (!top || top->shown == visible) return;
  if (!visible) {
    top->shown = false;
    if (!top->window) return;
    const bool hadFocus = SDL_GetWindowFlags(top->window) & SDL_WINDOW_INPUT_FOCUS;
    SDL_HideWindow(top->window);
    if (hadFocus && top->owner) GiveKeyboard(top->owner);
    return;
  }
  if (!Realize(hwnd, *top)) return;
  top->shown = true;
  if (top->owner && !top->popup) {
    TopLevel* owner = Find(top->owner);
    if (owner && owner->window && !owner->enabled) SDL_SetWindowModalFor(top->window, owner->window);
  }
  SDL_ShowWindow(top->window);
  // What the window layer has drawn so far goes up at once: the window
  // never shows the display's garbage or black.
  if (const Surface* surface = TopLevelSurface(hwnd))
    Present(hwnd, *surface, {RECT{0, 0, surface->Width(), surface->Height()}});
  // A window just mapped takes the keyboard. An owned popup gives it back
  // to its owner, which stays where it is in the stacking: beneath the
  // popup.
  if (activate && !(top->popup && top->owner))
    Focus(hwnd);
  else if (top->owner)
    GiveKeyboard(top->owner);
}

void SdlBackend::MoveTopLevel(HWND hwnd, const RECT& screenRect) {
  TopLevel* top = Find(hwnd);
  if (!top) return;
  top->rect = screenRect;
  if (!top->window) return;
  const int width = std::max<LONG>(1, screenRect.right - screenRect.left);
  const int height = std::max<LONG>(1, screenRect.bottom - screenRect.top);
  int x, y, w, h;
  SDL_GetWindowPosition(top->window, &x, &y);
  SDL_GetWindowSize(top->window, &w, &h);
  top->placed = screenRect;
  top->placing = true;
  top->placedAt = SDL_GetTicks();
  // The window layer echoes sizes that came from SDL: do not feed them back.
  if (x != screenRect.left || y != screenRect.top) SDL_SetWindowPosition(top->window, screenRect.left, screenRect.top);
  if (w != width || h != height) SDL_SetWindowSize(top->window, width, height);
}

void SdlBackend::SetTopLevelTitle(HWND hwnd, const char* title) {
  TopLevel* top = Find(hwnd);
  if (!top) return;
  top->title = title ? title : "";
  if (top->window) SDL_SetWindowTitle(top->window, top->title.c_str());
}

void SdlBackend::Focus(HWND hwnd) {
  TopLevel* top = Find(hwnd);
  if (!top || !top->shown || !top->window) return;
  SDL_RaiseWindow(top->window);
  SDL_SetWindowInputFocus(top->window);
}

void SdlBackend::GiveKeyboard(HWND hwnd) {
  TopLevel* top = Find(hwnd);
  if (!top || !top->shown || !top->window) return;
  SDL_SetWindowInputFocus(top->window);
}

void SdlBackend::ActivateTopLevel(HWND hwnd) {
  if (TopLevel* top = Find(hwnd); top && !(top->popup && top->owner)) Focus(hwnd);
}

HWND SdlBackend::ModalFor(HWND hwnd) const {
  for (const auto& [other, top] : m_topLevels)
    if (top.owner == hwnd && top.enabled && top.shown && !top.popup) return other;
  return nullptr;
}

void SdlBackend::EnableTopLevel(HWND hwnd, bool enabled) {
  TopLevel* top = Find(hwnd);
  if (!top) return;
  top->enabled = enabled;
  if (enabled || !top->window) return;
  if (HWND dialog = ModalFor(hwnd)) {
    SDL_SetWindowModalFor(Find(dialog)->window, top->window);
    Focus(dialog);
  }
}

// ---- Presenting ------------------------------------------------------------

void SdlBackend::Present(HWND hwnd, const Surface& surface, const std::vector<RECT>& dirty) {
  TopLevel* top = Find(hwnd);
  if (!top || !top->window || dirty.empty()) return;
  SDL_Surface* screen = SDL_GetWindowSurface(top->window);
  if (!screen) return;
  std::vector<SDL_Rect> rects;
  rects.reserve(dirty.size());
  if (SDL_MUSTLOCK(screen)) SDL_LockSurface(screen);
  for (const RECT& r : dirty) {
    const int left = std::max<LONG>(0, r.left), top_ = std::max<LONG>(0, r.top);
    const int right = std::min({static_cast<int>(r.right), surface.Width(), screen->w});
    const int bottom = std::min({static_cast<int>(r.bottom), surface.Height(), screen->h});
    if (left >= right || top_ >= bottom) continue;
    // kel::Surface is ARGB8888; SDL converts when the screen's format differs.
    auto* dst = static_cast<Uint8*>(screen->pixels) + top_ * screen->pitch + left * screen->format->BytesPerPixel;
    // The surface's rows need not lie in order: each run of rows that lie
    // end to end goes in one call.
    for (int y = top_; y < bottom;) {
      int end = y + 1;
      while (end < bottom && surface.Row(end) == surface.Row(end - 1) + surface.Width()) ++end;
      SDL_ConvertPixels(right - left, end - y, SDL_PIXELFORMAT_ARGB8888, surface.Row(y) + left, surface.Width() * 4,
                        screen->format->format, dst, screen->pitch);
      dst += static_cast<std::ptrdiff_t>(end - y) * screen->pitch;
      y = end;
    }
    rects.push_back(SDL_Rect{left, top_, right - left, bottom - top_});
  }
  if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  if (!rects.empty()) SDL_UpdateWindowSurfaceRects(top->window, rects.data(), static_cast<int>(rects.size()));
}

// ---- Events ----------------------------------------------------------------

DWORD SdlBackend::Now() { return SDL_GetTicks(); }

bool SdlBackend::WaitForInput(DWORD timeoutMs) {
  SDL_Event event;
  const int timeout = timeoutMs == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(timeoutMs, 0x7FFFFFFF));
  // Waiting also serves the clipboard: other programs' requests for our
  // text are answered inside SDL's event pump.
  if (AccessibilityActive()) {
    switch (WaitServingAccessibility(timeout, &event)) {
      case Woken::Timeout:
        return false;
      case Woken::Served:
        return true;  // a request may have queued messages
      case Woken::Event:
        break;
    }
  } else if (!SDL_WaitEventTimeout(&event, timeout)) {
    return false;
  }
  bool input = Handle(event);
  while (SDL_PollEvent(&event)) input = Handle(event) || input;
  return input;
}

// SDL and the accessibility bus each have their own wait: wait on the bus in
// short slices and look at SDL's queue in between.
SdlBackend::Woken SdlBackend::WaitServingAccessibility(int timeoutMs, SDL_Event* event) {
  constexpr int kSliceMs = 10;
  const Uint32 start = SDL_GetTicks();
  for (;;) {
    if (SDL_PollEvent(event)) return Woken::Event;
    const int elapsed = static_cast<int>(SDL_GetTicks() - start);
    if (timeoutMs >= 0 && elapsed >= timeoutMs) return Woken::Timeout;
    const int slice = timeoutMs < 0 ? kSliceMs : std::min(kSliceMs, timeoutMs - elapsed);
    if (ServeAccessibility(static_cast<DWORD>(slice))) return Woken::Served;
  }
}

bool SdlBackend::Handle(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
    HandleWindowEvent(event.window);
    return true;
  }
  if (m_drop.Handle(event, m_input.SdlModifiers())) return true;
  return m_input.Handle(event);
}

void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
  const HWND hwnd = TopLevelOf(event.windowID);
  TopLevel* top = Find(hwnd);
  if (!top) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      InputClose(hwnd);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MOVED: {
      int x, y, w, h;
      SDL_GetWindowPosition(top->window, &x, &y);
      SDL_GetWindowSize(top->window, &w, &h);
      const RECT now{x, y, x + w, y + h};
      if (top->placing) {
        const RECT& p = top->placed;
        if (now.left == p.left && now.top == p.top && now.right == p.right && now.bottom == p.bottom) {
          top->placing = false;
          break;
        }
        // X reports a configuration from before our own move, and SDL has
        // taken it as the window's place: put it back. Nothing but us moves
        // a popup; a framed window may have been placed by a window
        // manager, which wins once our request is old.
        if (top->popup || SDL_GetTicks() - top->placedAt < kStaleGeometryMs) {
          SDL_SetWindowPosition(top->window, p.left, p.top);
          SDL_SetWindowSize(top->window, std::max<LONG>(1, p.right - p.left), std::max<LONG>(1, p.bottom - p.top));
          break;
        }
        top->placing = false;
      }
      InputTopLevelRect(hwnd, now);
      break;
    }
    case SDL_WINDOWEVENT_EXPOSED:
      // The window surface still holds what was presented last.
      SDL_UpdateWindowSurface(top->window);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // A window manager gave the keyboard to a window that a modal dialog
      // disables: pass it on to the dialog.
      if (!top->enabled) {
        if (HWND dialog = ModalFor(hwnd)) Focus(dialog);
      } else if (!top->popup && GetActiveWindow() != hwnd) {
        InputActivate(hwnd);
      }
      break;
    default:
      break;
  }
}

// ---- Clipboard, pointer, drops ---------------------------------------------

bool SdlBackend::SetClipboardText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

bool SdlBackend::GetClipboardText(std::string* text) {
  char* utf8 = SDL_GetClipboardText();
  if (!utf8) return false;
  text->assign(utf8);
  SDL_free(utf8);
  return true;
}

bool SdlBackend::HasClipboardText() { return SDL_HasClipboardText() == SDL_TRUE; }

void SdlBackend::SetMouseCapture(bool on) {
  // Fails unless the pointer is over one of our windows; SDL's automatic
  // capture covers the usual case of a held button anyway.
  SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

void SdlBackend::EnableDrop(HWND topLevel, bool enable) {
  TopLevel* top = Find(topLevel);
  if (!top) return;
  top->dropEnabled = enable;
  if (top->window) m_drop.Enable(top->window, enable);
}

}  // namespace kel
