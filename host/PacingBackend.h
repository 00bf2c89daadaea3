// The backend the host installs: it forwards everything to the real one
// (headless or screen) and, whenever a message loop has nothing left to do
// and would wait, gives the script its next turn instead. Because every loop
// waits through the backend, a nested modal loop (a dialog, a message box)
// hands out turns just like the host's own loop.
#pragma once

#include <platform/Backend.h>

#include <memory>

namespace kel::host {

class TurnTaker {
 public:
  enum class State {
    Ready,    // wants a turn now
    Waiting,  // wants a turn once the clock reaches *until
    Idle,     // wants nothing (no script, the script ended, or a turn is queued)
    Woken,    // has just queued a message itself: the loop must look again
    Outside,  // waits for something outside the window system: ask again soon
  };
  virtual ~TurnTaker() = default;
  virtual State Poll(DWORD now, DWORD* until) = 0;
  // Queues the turn (a posted message, so that it runs from the loop).
  virtual void QueueTurn() = 0;
};

class PacingBackend : public Backend {
 public:
  explicit PacingBackend(std::unique_ptr<Backend> inner, bool realScreen);

  Backend& Inner() { return *m_inner; }
  void SetTurnTaker(TurnTaker* taker) { m_taker = taker; }

  const char* Name() const override { return m_inner->Name(); }
  SIZE ScreenSize() const override { return m_inner->ScreenSize(); }
  void CreateTopLevel(HWND hwnd, const RECT& screenRect, DWORD style, DWORD exStyle, HWND owner) override {
    m_inner->CreateTopLevel(hwnd, screenRect, style, exStyle, owner);
  }
  void DestroyTopLevel(HWND hwnd) override { m_inner->DestroyTopLevel(hwnd); }
  void ShowTopLevel(HWND hwnd, bool visible, bool activate) override { m_inner->ShowTopLevel(hwnd, visible, activate); }
  void MoveTopLevel(HWND hwnd, const RECT& screenRect) override { m_inner->MoveTopLevel(hwnd, screenRect); }
  void SetTopLevelTitle(HWND hwnd, const char* title) override { m_inner->SetTopLevelTitle(hwnd, title); }
  void ActivateTopLevel(HWND hwnd) override { m_inner->ActivateTopLevel(hwnd); }
  void EnableTopLevel(HWND hwnd, bool enabled) override { m_inner->EnableTopLevel(hwnd, enabled); }
  void Present(HWND hwnd, const Surface& surface, const std::vector<RECT>& dirty) override {
    m_inner->Present(hwnd, surface, dirty);
  }
  bool MovePresented(HWND hwnd, const RECT& destination, int dx, int dy) override {
    return m_inner->MovePresented(hwnd, destination, dx, dy);
  }
  DWORD Now() override { return m_inner->Now(); }
  bool WaitForInput(DWORD timeoutMs) override;
  bool SetClipboardText(const std::string& text) override { return m_inner->SetClipboardText(text); }
  bool GetClipboardText(std::string* text) override { return m_inner->GetClipboardText(text); }
  bool HasClipboardText() override { return m_inner->HasClipboardText(); }
  void SetCursorShape(UINT cursorId) override { m_inner->SetCursorShape(cursorId); }
  void SetMouseCapture(bool on) override { m_inner->SetMouseCapture(on); }
  void EnableDrop(HWND topLevel, bool enable) override { m_inner->EnableDrop(topLevel, enable); }
  void Beep() override { m_inner->Beep(); }

 private:
  std::unique_ptr<Backend> m_inner;
  bool m_realScreen;
  TurnTaker* m_taker = nullptr;
};

}  // namespace kel::host
