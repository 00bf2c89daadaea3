// Implemented in platform/window/.
// The backend interface: the only place where pixels leave the program and
// input, time and the clipboard come in. The window layer owns windows and
// their surfaces; a backend shows the top-level ones (headless: in memory;
// sdl: as real windows) and feeds input back through the Input* entries
// below, which put it in the same queue that the message loop reads.
//
// Coordinates given to and by a backend are those of the screen for window
// rectangles, and relative to the top-level window's top-left corner (its
// window rectangle, frame included) for mouse positions and dirty areas.
#pragma once

#include <platform/Types.h>

#include <memory>
#include <string>
#include <vector>

namespace kel {

class Surface;

// Modifier keys held at the time of an input event.
constexpr UINT kModShift = 0x1;
constexpr UINT kModControl = 0x2;
constexpr UINT kModAlt = 0x4;

enum class MouseButton { Left, Right, Middle };

class Backend {
 public:
  virtual ~Backend() = default;

  virtual const char* Name() const = 0;
  virtual SIZE ScreenSize() const = 0;

  // ---- Top-level windows (WS_POPUP or overlapped: everything without
  // WS_CHILD). They are created hidden.
  virtual void CreateTopLevel(HWND hwnd, const RECT& screenRect, DWORD style, DWORD exStyle, HWND owner) = 0;
  virtual void DestroyTopLevel(HWND hwnd) = 0;
  virtual void ShowTopLevel(HWND hwnd, bool visible, bool activate) = 0;
  virtual void MoveTopLevel(HWND hwnd, const RECT& screenRect) = 0;
  virtual void SetTopLevelTitle(HWND hwnd, const char* title) {}
  // The window layer activated this window (raise it, give it the keyboard).
  virtual void ActivateTopLevel(HWND hwnd) {}
  // A modal loop disabled (or re-enabled) this window.
  virtual void EnableTopLevel(HWND hwnd, bool enabled) {}
  // Shows the given areas of the window's surface (the surface is the size
  // of the window rectangle). Called after each round of the message loop.
  virtual void Present(HWND hwnd, const Surface& surface, const std::vector<RECT>& dirty) = 0;
  // The window's surface moved the pixels at `destination` offset by
  // (-dx, -dy) to `destination`: move what is shown there the same way, as
  // a window system moves pixels on the screen. False when the backend
  // cannot; the area is then presented anew.
  virtual bool MovePresented(HWND hwnd, const RECT& destination, int dx, int dy) { return false; }

  // ---- Time and input
  // Milliseconds on the backend's clock (virtual when headless).
  virtual DWORD Now() = 0;
  // Waits until input has been delivered (through the Input* entries) or
  // timeoutMs has passed (INFINITE: no timeout). Returns true when input or
  // anything else may have arrived. The headless backend moves its virtual
  // clock instead of waiting.
  virtual bool WaitForInput(DWORD timeoutMs) = 0;

  // ---- Clipboard text (UTF-8)
  virtual bool SetClipboardText(const std::string& text) = 0;
  virtual bool GetClipboardText(std::string* text) = 0;
  virtual bool HasClipboardText() = 0;

  // ---- Pointer
  // A system cursor by its IDC_ number (32512 = IDC_ARROW ...); 0 hides it.
  virtual void SetCursorShape(UINT cursorId) = 0;
  // Mouse capture on or off (the window layer routes captured input itself).
  virtual void SetMouseCapture(bool on) = 0;
  // Whether drops may arrive on this top-level window.
  virtual void EnableDrop(HWND topLevel, bool enable) {}
  virtual void Beep() {}
};

// Installs the backend the window layer uses (and owns) and returns the
// previous one. Top-level windows that exist stay with the old backend's
// surfaces; install the backend before creating windows.
std::unique_ptr<Backend> InstallBackend(std::unique_ptr<Backend> backend);
// The installed backend; NULL when none is installed.
Backend* CurrentBackend();

// Presents every top-level window's dirty areas now (the loop does this
// after each round; screenshots call it before reading).
void PresentDirtyWindows() noexcept;

// The surface a top-level window draws into (NULL for a child or a stale
// handle): what a screenshot of that window shows.
const Surface* TopLevelSurface(HWND topLevel);

// ---- Input entries, called by backends (and scripted input) -----------------
// Input is queued; the message loop turns it into messages, hit-tests it and
// snapshots the key state that GetKeyState reports while it is handled.
void InputMouseMove(HWND topLevel, POINT pt, UINT modifiers);
void InputMouseButton(HWND topLevel, POINT pt, MouseButton button, bool down, UINT modifiers);
void InputMouseWheel(HWND topLevel, POINT pt, int delta, UINT modifiers);  // 120 per notch
// A key to the focus window (or the active window). vk is a VK_ code.
void InputKey(UINT vk, bool down, bool repeat, UINT modifiers);
// Typed text: one WM_CHAR per UTF-8 byte to the focus window.
void InputText(const char* utf8);
// The user (or window manager) activated / asked to close / moved or resized
// a top-level window.
void InputActivate(HWND topLevel);
void InputClose(HWND topLevel);
void InputTopLevelRect(HWND topLevel, const RECT& screenRect);

}  // namespace kel
