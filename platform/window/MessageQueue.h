// The thread's message queue: posted messages, raw input waiting to become
// messages, the quit flag, timers and the key state, plus the hand-off
// between the stages of retrieval (posted -> input -> paint -> timers).
#pragma once

#include <platform/Backend.h>
#include <platform/User.h>

#include <array>

namespace kel {

// Internal timers (scroll-bar repeat, caret blink) arrive as this message and
// are handled by DispatchMessage itself, never by a window procedure.
constexpr UINT WM_SYSTIMER = 0x0118;

using KeyStateArray = std::array<BYTE, 256>;

struct InputEvent {
  enum Kind { kMouseMove, kMouseButton, kWheel, kKey, kChar } kind = kMouseMove;
  HWND topLevel = nullptr;
  POINT pt{};  // top-level window coordinates
  MouseButton button = MouseButton::Left;
  bool down = false;
  bool repeat = false;
  int delta = 0;
  UINT vk = 0;
  BYTE ch = 0;
  DWORD time = 0;
  KeyStateArray keys{};  // the key state right after this event
};

void QueueInput(const InputEvent& e);
bool HasPendingInput();
// Turns the first raw input event into zero or more messages; false when
// there was none.
bool ConvertNextInput();
// Input messages ready for retrieval, with the key state they carry.
struct InputMessage {
  MSG msg;
  KeyStateArray keys;
};
void PushInputMessage(const MSG& msg, const KeyStateArray& keys);
// Queues a message ahead of every posted one (TranslateMessage's WM_CHAR).
void PostFront(const MSG& msg);

// Key state: the asynchronous state follows input as it arrives; the
// synchronous state is what GetKeyState reports, taken from each input
// message as it is retrieved.
KeyStateArray& AsyncKeyState();
KeyStateArray& SyncKeyState();
// The MK_ flags of a key state.
WPARAM MouseKeyFlags(const KeyStateArray& keys);
// The pointer's last screen position.
POINT& PointerPos();

// Timers.
bool NextTimerDue(DWORD* due);
bool RetrieveTimer(MSG* msg, HWND filter, bool remove);
void RemoveWindowTimers(HWND hwnd);
void SetSystemTimer(HWND hwnd, UINT_PTR id, UINT ms);
void KillSystemTimer(HWND hwnd, UINT_PTR id);
void OnSystemTimer(HWND hwnd, UINT_PTR id);

// Paint stage: sends pending WM_NCPAINTs and makes the next WM_PAINT.
bool RetrievePaint(MSG* msg, HWND filter);

void RemoveWindowMessages(HWND hwnd);
DWORD Now();

}  // namespace kel
