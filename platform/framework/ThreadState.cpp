/*
 * Gives each thread its own framework state, built on the first ThreadState() call and torn down
 * at thread exit, when temporary wrappers are emptied and the creation hook is removed.
 */
#include "framework/ThreadState.h"

namespace kel {

namespace {
thread_local FrameworkThreadState* t_state = nullptr;
thread_local bool t_stateGone = false;

struct StateOwner {
  FrameworkThreadState state;
  StateOwner() { t_state = &state; }
  // This body runs before the member is destroyed, so ~FrameworkThreadState already sees a null
  // ThreadState().
  ~StateOwner() {
    t_state = nullptr;
    t_stateGone = true;
  }
};
}  // namespace

FrameworkThreadState* ThreadState() {
  if (t_state == nullptr && !t_stateGone) {
    thread_local StateOwner owner;
  }
  return t_state;
}

void FrameworkThreadState::DeleteTemporaries() {
  windows.DeleteTemporaries([](CWnd* p) { p->m_hWnd = nullptr; });
  dcs.DeleteTemporaries([](CDC* p) { p->m_hDC = nullptr; });
  auto gdi = std::move(gdiTemporary);
  gdiTemporary.clear();
  for (auto& [key, p] : gdi) p->m_hObject = nullptr;
}

FrameworkThreadState::~FrameworkThreadState() {
  DeleteTemporaries();
  if (hHookCbt != nullptr) ::UnhookWindowsHookEx(hHookCbt);
}

}  // namespace kel
