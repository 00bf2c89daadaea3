#include "PacingBackend.h"

#include <platform/Accessibility.h>
#include <platform/User.h>

#include <poll.h>

#include <algorithm>

namespace kel::host {
namespace {
constexpr DWORD kOutsidePollMs = 20;
}

PacingBackend::PacingBackend(std::unique_ptr<Backend> inner, bool realScreen)
    : m_inner(std::move(inner)), m_realScreen(realScreen) {}

bool PacingBackend::WaitForInput(DWORD timeoutMs) {
  if (!m_taker) return m_inner->WaitForInput(timeoutMs);
  DWORD until = 0;
  switch (m_taker->Poll(m_inner->Now(), &until)) {
    case TurnTaker::State::Ready:
      // On a screen, let the window system's own events in between turns;
      // headless, nothing arrives by itself and the clock must stand still.
      if (m_realScreen) m_inner->WaitForInput(0);
      m_taker->QueueTurn();
      return true;
    case TurnTaker::State::Waiting: {
      const DWORD now = m_inner->Now();
      const DWORD left = until > now ? until - now : 0;
      return m_inner->WaitForInput(timeoutMs == INFINITE ? left : std::min(timeoutMs, left));
    }
    case TurnTaker::State::Woken:
      return true;
    case TurnTaker::State::Outside:
      // Meanwhile a screen reader's requests are answered; headless, the
      // clock stands still.
      if (m_realScreen)
        m_inner->WaitForInput(kOutsidePollMs);
      else if (AccessibilityActive())
        ServeAccessibility(kOutsidePollMs);
      else
        ::poll(nullptr, 0, static_cast<int>(kOutsidePollMs));
      return true;
    case TurnTaker::State::Idle:
      break;
  }
  return m_inner->WaitForInput(timeoutMs);
}

}  // namespace kel::host
