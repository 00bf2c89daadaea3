// Timers on the backend's clock. A timer is due when its period has passed;
// when it fires it re-arms from its due time, so a 25 ms timer fires at
// exactly 25, 50, 75 ms.
#include "window/Caret.h"
#include "window/MessageQueue.h"
#include "window/ScrollBar.h"
#include "window/WindowRecord.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace kel {
namespace {

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT period;
  DWORD due;
  TIMERPROC proc;
  bool system;
  std::uint64_t order;  // creation order breaks ties between equal due times
};

struct TimerTable {
  std::vector<Timer> timers;
  std::uint64_t nextOrder = 0;
  UINT_PTR nextThreadId = 1;
};

TimerTable& T() {
  static auto& t = *new TimerTable;
  return t;
}

// Clock values wrap after 49 days; compare by difference.
bool DueBy(DWORD due, DWORD now) { return static_cast<std::int32_t>(now - due) >= 0; }

void Arm(HWND hwnd, UINT_PTR id, UINT ms, TIMERPROC proc, bool system) {
  if (ms == 0) ms = 1;
  DWORD now = Now();
  auto& v = T().timers;
  auto it = std::find_if(v.begin(), v.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id && t.system == system; });
  Timer t{hwnd, id, ms, now + ms, proc, system, T().nextOrder++};
  if (it != v.end())
    *it = t;
  else
    v.push_back(t);
}

bool Disarm(HWND hwnd, UINT_PTR id, bool system) {
  auto& v = T().timers;
  auto it = std::find_if(v.begin(), v.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id && t.system == system; });
  if (it == v.end()) return false;
  v.erase(it);
  return true;
}

}  // namespace

bool NextTimerDue(DWORD* due) {
  auto& v = T().timers;
  if (v.empty()) return false;
  DWORD now = Now();
  DWORD best = 0;
  std::int64_t bestDelta = std::numeric_limits<std::int64_t>::max();
  for (const Timer& t : v) {
    std::int64_t delta = static_cast<std::int32_t>(t.due - now);
    if (delta < bestDelta) {
      bestDelta = delta;
      best = t.due;
    }
  }
  *due = best;
  return true;
}

bool RetrieveTimer(MSG* msg, HWND filter, bool remove) {
  DWORD now = Now();
  auto& v = T().timers;
  Timer* pick = nullptr;
  for (Timer& t : v) {
    if (!DueBy(t.due, now) || (filter && t.hwnd != filter)) continue;
    if (!pick || static_cast<std::int32_t>(t.due - pick->due) < 0 || (t.due == pick->due && t.order < pick->order))
      pick = &t;
  }
  if (!pick) return false;
  *msg = MSG{};
  msg->hwnd = pick->hwnd;
  msg->message = pick->system ? WM_SYSTIMER : WM_TIMER;
  msg->wParam = pick->id;
  msg->lParam = reinterpret_cast<LPARAM>(pick->proc);
  msg->time = pick->due;
  if (remove) {
    pick->due += pick->period;
    // A clock that jumped far ahead gets one message, not a burst.
    if (DueBy(pick->due, now)) pick->due = now + pick->period;
  }
  return true;
}

void RemoveWindowTimers(HWND hwnd) {
  std::erase_if(T().timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

void SetSystemTimer(HWND hwnd, UINT_PTR id, UINT ms) { Arm(hwnd, id, ms, nullptr, true); }
void KillSystemTimer(HWND hwnd, UINT_PTR id) { Disarm(hwnd, id, true); }

void OnSystemTimer(HWND hwnd, UINT_PTR id) {
  if (id == kCaretTimerId)
    ToggleCaretBlink();
  else
    OnScrollRepeatTimer(hwnd, id);
}

}  // namespace kel

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  if (hwnd != nullptr) {
    if (!kel::CheckWindow(hwnd)) return 0;
    kel::Arm(hwnd, id, elapseMs, proc, false);
    return id == 0 ? 1 : id;
  }
  // A timer without a window gets a fresh id unless it names one of its own.
  auto& v = kel::T().timers;
  bool known = std::any_of(v.begin(), v.end(), [&](const kel::Timer& t) { return !t.hwnd && t.id == id && !t.system; });
  if (!known) id = kel::T().nextThreadId++;
  kel::Arm(nullptr, id, elapseMs, proc, false);
  return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  if (hwnd != nullptr && !kel::FindWindowRecord(hwnd)) return FALSE;
  return kel::Disarm(hwnd, id, false) ? TRUE : FALSE;
}
