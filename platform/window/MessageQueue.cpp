// Posting, sending, retrieving and dispatching messages, and the loop entry
// points built on them.
#include "window/MessageQueue.h"

#include "window/AccessibilityObserver.h"
#include "window/Hooks.h"
#include "window/Painting.h"
#include "window/WindowRecord.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

namespace kel {
namespace {

// Keeps the pending messages of one thread and runs the loop that hands them to window procedures.
// PeekMessage takes the next message through Retrieve, which looks at posted messages first, then
// the quit flag, input, painting and timers; GetMessage repeats that and lets WaitMessage block in
// between. DispatchMessage routes the result to a timer callback or a window procedure, while
// SendMessage calls the procedure at once, past the queue. The state lives in the single Queue
// behind Q(), which takes no lock.
struct Queue {
  std::deque<MSG> posted;
  std::deque<InputMessage> input;
  bool quit = false;
  int quitCode = 0;
  MSG current{};
  int sendDepth = 0;
  MessageFilter filter = nullptr;
};

Queue& Q() {
  // Allocated once and never freed, so the queue stays usable while static objects are being
  // destroyed.
  static auto& q = *new Queue;
  return q;
}

// A range of 0 to 0 means no filter; otherwise both ends are included.
bool InRange(UINT msg, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (msg >= lo && msg <= hi); }

bool Matches(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
  if (hwnd != nullptr && m.hwnd != hwnd) return false;
  return InRange(m.message, lo, hi);
}

void Stamp(MSG* m) {
  m->time = Now();
  m->pt = PointerPos();
}

// Finds the next message without waiting; `remove` takes it off the queue.
bool Retrieve(MSG* out, HWND hwnd, UINT lo, UINT hi, bool remove) {
  Queue& q = Q();
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (!Matches(*it, hwnd, lo, hi)) continue;
    *out = *it;
    if (remove) q.posted.erase(it);
    return true;
  }
  // Quit is a flag rather than a queue entry, so matching posted messages come out before it, and
  // repeated requests yield one WM_QUIT with the latest exit code. The window filter does not
  // apply to it.
  if (q.quit && InRange(WM_QUIT, lo, hi)) {
    *out = MSG{};
    out->message = WM_QUIT;
    out->wParam = static_cast<WPARAM>(q.quitCode);
    Stamp(out);
    if (remove) q.quit = false;
    return true;
  }
  // One raw event may convert to no message, or to none that matches, so the scan repeats after
  // each conversion until something fits or the raw input runs out.
  for (;;) {
    for (auto it = q.input.begin(); it != q.input.end(); ++it) {
      if (!Matches(it->msg, hwnd, lo, hi)) continue;
      *out = it->msg;
      if (remove) {
        // The synchronous key state moves on only when the message is really taken; a peek without
        // removal leaves it alone.
        SyncKeyState() = it->keys;
        q.input.erase(it);
      }
      return true;
    }
    if (!ConvertNextInput()) break;
  }
  // `remove` plays no part here: a WM_PAINT is made from the window's update state and keeps
  // coming back until painting or validation clears that.
  if (InRange(WM_PAINT, lo, hi) && RetrievePaint(out, hwnd)) {
    Stamp(out);
    return true;
  }
  if ((InRange(WM_TIMER, lo, hi) || InRange(WM_SYSTIMER, lo, hi)) && RetrieveTimer(out, hwnd, remove)) {
    out->pt = PointerPos();
    return true;
  }
  return false;
}

}  // namespace

void PushInputMessage(const MSG& msg, const KeyStateArray& keys) { Q().input.push_back({msg, keys}); }

void PostFront(const MSG& msg) { Q().posted.push_front(msg); }

void RemoveWindowMessages(HWND hwnd) {
  auto& p = Q().posted;
  std::erase_if(p, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
  auto& in = Q().input;
  std::erase_if(in, [hwnd](const InputMessage& m) { return m.msg.hwnd == hwnd; });
}

DWORD Now() {
  Backend* b = CurrentBackend();
  return b ? b->Now() : 0;
}

MessageFilter SetMessageFilter(MessageFilter filter) {
  MessageFilter old = Q().filter;
  Q().filter = filter;
  return old;
}

void ProcessMessage(const MSG& msg) {
  // The filter gets a pointer to this copy, so changes it makes carry over into translation and
  // dispatch. A nonzero result from it ends the processing.
  MSG copy = msg;
  if (Q().filter && GuardHandler(copy.hwnd, copy.message, [&]() -> LRESULT { return Q().filter(&copy); })) return;
  TranslateMessage(&copy);
  DispatchMessage(&copy);
}

BOOL PumpPendingMessages() {
  MSG msg;
  BOOL ok = TRUE;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Retrieval has just cleared the quit flag; setting it again lets the enclosing loop see the
      // quit too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      ok = FALSE;
      break;
    }
    ProcessMessage(msg);
  }
  PresentDirtyWindows();
  return ok;
}

}  // namespace kel

using kel::Q;

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (proc == nullptr) return 0;
  return kel::GuardHandler(hwnd, msg, [&] { return proc(hwnd, msg, wParam, lParam); });
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  kel::Window* w = kel::CheckWindow(hwnd);
  if (!w) return 0;
  // Counts nested sends for InSendMessage. DispatchMessage leaves it unchanged, as it calls the
  // procedure without going through here.
  ++Q().sendDepth;
  LRESULT r = CallWindowProc(w->proc, hwnd, msg, wParam, lParam);
  --Q().sendDepth;
  return r;
}

BOOL InSendMessage() { return Q().sendDepth > 0 ? TRUE : FALSE; }

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd != nullptr && !kel::CheckWindow(hwnd)) return FALSE;
  MSG m{};
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = kel::Now();
  m.pt = kel::PointerPos();
  Q().posted.push_back(m);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  Q().quit = true;
  Q().quitCode = exitCode;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (msg == nullptr) return FALSE;
  // Retrieving works on the queue outside any handler: without memory for
  // it now, there is no message yet and the loop asks again.
  try {
    if (!kel::Retrieve(msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0)) return FALSE;
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  kel::GuardHandler(msg->hwnd, msg->message, [&]() -> LRESULT {
    kel::RunGetMessageHooks(msg, removeFlags & PM_REMOVE);
    return 0;
  });
  return TRUE;
}

// Returns -1 for a null `msg` or a bad window, 0 for WM_QUIT and 1 otherwise, so a caller that
// tests only for nonzero takes the error for a message. A wake-up need not bring a matching
// message, hence the loop.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (msg == nullptr || (hwnd != nullptr && !kel::CheckWindow(hwnd))) return -1;
  for (;;) {
    if (PeekMessage(msg, hwnd, filterMin, filterMax, PM_REMOVE)) return msg->message == WM_QUIT ? 0 : 1;
    WaitMessage();
  }
}

BOOL WaitMessage() {
  kel::PresentDirtyWindows();
  kel::ServeAccessibility(0);
  kel::Backend* b = kel::CurrentBackend();
  if (!b) {
    std::fprintf(stderr, "kelplatform: a message loop waits but no backend is installed\n");
    std::abort();
  }
  DWORD timeout = INFINITE;
  DWORD due;
  if (kel::NextTimerDue(&due)) {
    DWORD now = b->Now();
    // A timer due at 1500 when the clock reads 1400 gives a wait of 100; one already due gives 0.
    timeout = due > now ? due - now : 0;
  }
  return b->WaitForInput(timeout) ? TRUE : FALSE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (msg == nullptr) return 0;
  if (msg->message == kel::WM_SYSTIMER) {
    kel::OnSystemTimer(msg->hwnd, msg->wParam);
    return 0;
  }
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    return kel::GuardHandler(msg->hwnd, WM_TIMER, [&]() -> LRESULT {
      reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
      return 0;
    });
  }
  kel::Window* w = kel::CheckWindow(msg->hwnd);
  if (!w) return 0;
  // A procedure may run a loop of its own and dispatch further messages. Restoring the outer
  // message afterwards keeps GetMessageTime and GetMessagePos right for the rest of the outer
  // handler.
  MSG saved = Q().current;
  Q().current = *msg;
  LRESULT r;
  // DeliverPaint also clears the update region when the procedure neither calls BeginPaint nor
  // changes the region; otherwise the same WM_PAINT would be retrieved again without end.
  if (msg->message == WM_PAINT)
    r = kel::GuardHandler(msg->hwnd, WM_PAINT, [&] { return kel::DeliverPaint(msg->hwnd); });
  else
    r = CallWindowProc(w->proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
  Q().current = saved;
  return r;
}

LONG GetMessageTime() { return static_cast<LONG>(Q().current.time); }

// Each coordinate keeps its low 16 bits, x in the low word. A position of -1 becomes 0xFFFF, so
// callers must read the halves as signed.
DWORD GetMessagePos() { return MAKELONG(static_cast<WORD>(Q().current.pt.x), static_cast<WORD>(Q().current.pt.y)); }

DWORD GetTickCount() { return kel::Now(); }
