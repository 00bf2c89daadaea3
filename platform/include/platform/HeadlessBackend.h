// Implemented in platform/backend/headless/.
// The headless backend: top-level windows live in memory, input is scripted
// and the clock is virtual. Tests and `kelgrid-host --headless` install it:
//
//   auto* headless = kel::HeadlessBackend::Install();
//   HWND w = CreateWindowEx(...);
//   headless->Click(w, 10, 10);        // delivered and handled before return
//   headless->Advance(75);             // timers fire at their exact times
//
// Scripted input goes through the same Input* entries as a real backend's,
// then the pending messages are run (as the loop would before the next
// input arrives).
#pragma once

#include <platform/Backend.h>

#include <functional>
#include <map>
#include <string>

namespace kel {

class Surface;

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(SIZE screen = {1920, 1080});
  ~HeadlessBackend() override;

  // Creates a headless backend, installs it and returns it (the window
  // layer owns it).
  static HeadlessBackend* Install(SIZE screen = {1920, 1080});

  // ---- Virtual time
  // Lets ms milliseconds pass, running messages as the loop would: every
  // timer due within the span fires at its own time, in order.
  void Advance(DWORD ms);
  // Runs the pending messages without moving the clock.
  void Pump();
  // Called when a loop waits with nothing pending (a nested modal loop, say):
  // it may inject input or post messages and returns true if it did. Without
  // one, a wait with no timer pending is a fatal error (the loop would hang).
  void SetIdleHandler(std::function<bool()> handler) { m_idle = std::move(handler); }

  // ---- Scripted input. Points are client coordinates of `hwnd`.
  void MouseMove(HWND hwnd, int x, int y);
  void MouseDown(HWND hwnd, int x, int y, MouseButton button = MouseButton::Left);
  void MouseUp(HWND hwnd, int x, int y, MouseButton button = MouseButton::Left);
  void Click(HWND hwnd, int x, int y, MouseButton button = MouseButton::Left);
  // Two clicks at the same place without time passing.
  void DoubleClick(HWND hwnd, int x, int y);
  void Wheel(HWND hwnd, int x, int y, int delta);
  // Screen coordinates, for input that lands wherever the pointer is.
  void MouseMoveScreen(POINT screen);
  void MouseButtonScreen(POINT screen, MouseButton button, bool down);
  // Keys go to the focus window. Pressing VK_SHIFT, VK_CONTROL or VK_MENU
  // holds that modifier until its KeyUp.
  void KeyDown(UINT vk, bool repeat = false);
  void KeyUp(UINT vk);
  void Key(UINT vk);  // down and up
  void Type(const std::string& utf8);
  UINT Modifiers() const { return m_modifiers; }

  // ---- What the screen shows
  // The presented pixels of a top-level window (NULL if never presented).
  const Surface* Presented(HWND topLevel) const;
  // Every rectangle presented for the window since the last call (past 1024
  // untaken ones, a single box covering them all).
  std::vector<RECT> TakePresentedRects(HWND topLevel);
  // A pixel of any window's client area, as drawn (the top-level's surface).
  COLORREF ClientPixel(HWND hwnd, int x, int y) const;
  // Writes the window's top-level surface as PNG; false with a message in
  // *error on failure.
  bool SavePng(HWND topLevel, const std::string& path, std::string* error = nullptr) const;
  bool IsShown(HWND topLevel) const;
  RECT TopLevelRect(HWND topLevel) const;
  UINT CursorShape() const { return m_cursor; }
  bool MouseCaptured() const { return m_captured; }
  int Beeps() const { return m_beeps; }

  // ---- Backend
  const char* Name() const override { return "headless"; }
  SIZE ScreenSize() const override { return m_screen; }
  void CreateTopLevel(HWND hwnd, const RECT& screenRect, DWORD style, DWORD exStyle, HWND owner) override;
  void DestroyTopLevel(HWND hwnd) override;
  void ShowTopLevel(HWND hwnd, bool visible, bool activate) override;
  void MoveTopLevel(HWND hwnd, const RECT& screenRect) override;
  void Present(HWND hwnd, const Surface& surface, const std::vector<RECT>& dirty) override;
  bool MovePresented(HWND hwnd, const RECT& destination, int dx, int dy) override;
  DWORD Now() override { return m_now; }
  bool WaitForInput(DWORD timeoutMs) override;
  bool SetClipboardText(const std::string& text) override;
  bool GetClipboardText(std::string* text) override;
  bool HasClipboardText() override { return m_hasClipboard; }
  void SetCursorShape(UINT cursorId) override { m_cursor = cursorId; }
  void SetMouseCapture(bool on) override { m_captured = on; }
  void Beep() override { ++m_beeps; }

 private:
  struct TopLevel;
  TopLevel* Find(HWND hwnd);
  const TopLevel* Find(HWND hwnd) const;
  void ModifierKey(UINT vk, bool down);
  void Button(HWND hwnd, int x, int y, MouseButton button, bool down);

  SIZE m_screen;
  DWORD m_now = 0;
  UINT m_modifiers = 0;
  UINT m_cursor = 0;
  bool m_captured = false;
  int m_beeps = 0;
  bool m_hasClipboard = false;
  std::string m_clipboard;
  POINT m_pointer{0, 0};
  std::function<bool()> m_idle;
  std::map<HWND, std::unique_ptr<TopLevel>> m_topLevels;
};

}  // namespace kel
