// Input: the entries backends call, the raw queue, and the conversion of raw
// input into mouse and key messages (hit-testing, WM_SETCURSOR, activation
// by click, double clicks, key state snapshots), plus TranslateMessage.
#include "window/MessageQueue.h"

#include "window/Focus.h"
#include "window/ScrollBar.h"
#include "window/WindowClass.h"
#include "window/WindowRecord.h"

#include <cstdlib>
#include <deque>

namespace kel {
namespace {

// State shared by the queueing and the converting side. async changes as soon as a backend reports
// input, and a copy of it travels with each event, so a later conversion sees the keys as they
// were then. GetKeyState and TranslateMessage read sync instead.
struct InputState {
  std::deque<InputEvent> raw;
  KeyStateArray async{};
  KeyStateArray sync{};
  POINT pointer{0, 0};
  // The last button press, for double clicks.
  HWND lastDownWindow = nullptr;
  UINT lastDownMessage = 0;
  DWORD lastDownTime = 0;
  POINT lastDownPoint{};
};

InputState& I() {
  static auto& s = *new InputState;
  return s;
}

void SetKey(KeyStateArray& k, UINT vk, bool down) {
  if (vk > 0xFF) return;
  // Must test the down bit before the next line sets it, or auto-repeat would flip the toggle too.
  // From 0x00 a press gives 0x81, a repeat keeps 0x81, the release leaves 0x01 and the next press
  // gives 0x80.
  if (down && !(k[vk] & 0x80)) k[vk] ^= 0x01;  // the toggle flips on each press
  k[vk] = static_cast<BYTE>(down ? (k[vk] | 0x80) : (k[vk] & ~0x80));
}

// The mask does not tell left from right, so the general key and the left one both follow it. This
// also corrects a modifier whose own press or release was not reported.
void ApplyModifiers(KeyStateArray& k, UINT mods) {
  SetKey(k, VK_SHIFT, (mods & kModShift) != 0);
  SetKey(k, VK_LSHIFT, (mods & kModShift) != 0);
  SetKey(k, VK_CONTROL, (mods & kModControl) != 0);
  SetKey(k, VK_LCONTROL, (mods & kModControl) != 0);
  SetKey(k, VK_MENU, (mods & kModAlt) != 0);
  SetKey(k, VK_LMENU, (mods & kModAlt) != 0);
}

bool Down(const KeyStateArray& k, UINT vk) { return (k[vk] & 0x80) != 0; }

UINT ButtonVk(MouseButton b) {
  return b == MouseButton::Left ? VK_LBUTTON : b == MouseButton::Right ? VK_RBUTTON : VK_MBUTTON;
}

UINT ClientButtonMessage(MouseButton b, bool down) {
  switch (b) {
    case MouseButton::Left:
      return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case MouseButton::Right:
      return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    default:
      return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  }
}

// Each coordinate keeps its low 16 bits, so a negative one survives only if the receiver
// sign-extends it: -5 travels as 0xFFFB.
LPARAM PackPoint(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

struct Hit {
  HWND hwnd = nullptr;
  LRESULT code = HTNOWHERE;
};

// The window under the point, deepest first; disabled children leave the
// input to their parent, HTTRANSPARENT (and a disabled transparent window)
// passes it to what lies below.
Hit HitTest(Window* w, POINT screen) {
  POINT o = ClientOriginOnScreen(w);
  POINT local{screen.x - o.x, screen.y - o.y};
  RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  if (Inside(client, local)) {
    for (HWND h : FrontToBack(w)) {
      Window* c = FindWindowRecord(h);
      if (!c || !(c->style & WS_VISIBLE) || !Inside(c->rect, local)) continue;
      if (c->style & WS_DISABLED) {
        // A disabled window keeps input from what lies below it, unless it
        // is transparent.
        if (c->exStyle & WS_EX_TRANSPARENT) continue;
        break;
      }
      Hit r = HitTest(c, screen);
      if (r.code != HTTRANSPARENT) return r;
    }
  }
  // Copied before the send, because the WM_NCHITTEST handler may destroy the window and w must not
  // be read after that.
  HWND self = w->handle;
  LRESULT code = SendMessage(self, WM_NCHITTEST, 0, PackPoint(screen));
  return Hit{self, code};
}

// Updates the record of the last press while it answers, so it must be called once per button
// press and not as a mere query.
bool IsDoubleClick(HWND target, UINT downMsg, POINT screen, DWORD time) {
  InputState& s = I();
  // The system metrics give the full width and height of the tolerance area, hence the halves: a
  // metric of 4 allows 2 pixels to either side, so after a press at x = 100 the range is 98 to
  // 102.
  int cx = GetSystemMetrics(SM_CXDOUBLECLK) / 2, cy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  // The unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 it gives
  // 32.
  bool dbl = s.lastDownWindow == target && s.lastDownMessage == downMsg &&
             time - s.lastDownTime <= GetDoubleClickTime() && std::abs(screen.x - s.lastDownPoint.x) <= cx &&
             std::abs(screen.y - s.lastDownPoint.y) <= cy;
  if (dbl) {
    s.lastDownWindow = nullptr;  // a third press starts over
  } else {
    s.lastDownWindow = target;
    s.lastDownMessage = downMsg;
    s.lastDownTime = time;
    s.lastDownPoint = screen;
  }
  return dbl;
}

HWND KeyTarget() {
  if (HWND f = FocusWindow()) return f;
  return GetActiveWindow();
}

void ConvertMouse(const InputEvent& e) {
  Window* top = FindWindowRecord(e.topLevel);
  if (!top) return;
  // Event points are relative to the upper left corner of the top-level window's rectangle, so
  // they are moved to where that window stands now.
  POINT screen{top->rect.left + e.pt.x, top->rect.top + e.pt.y};
  bool isButton = e.kind == InputEvent::kMouseButton;
  // While a scroll bar is being tracked it consumes mouse input, wheel included, and no message is
  // pushed. The key state is therefore set by hand here instead of going along with a message.
  if (IsScrollTracking()) {
    SyncKeyState() = e.keys;
    if (e.kind == InputEvent::kMouseMove) ScrollTrackMouseMove(screen);
    if (isButton && !e.down && e.button == MouseButton::Left) ScrollTrackButtonUp(screen);
    return;
  }
  MSG m{};
  m.time = e.time;
  m.pt = screen;
  if (e.kind == InputEvent::kWheel) {
    // The wheel follows the keyboard focus, not the window under the pointer. The delta sits in
    // the high word as a signed 16-bit value, so -120 is stored as 0xFF88.
    HWND target = KeyTarget();
    if (!target) return;
    m.hwnd = target;
    m.message = WM_MOUSEWHEEL;
    m.wParam = MAKEWPARAM(static_cast<WORD>(MouseKeyFlags(e.keys)), static_cast<WORD>(static_cast<SHORT>(e.delta)));
    m.lParam = PackPoint(screen);
    PushInputMessage(m, e.keys);
    return;
  }
  UINT clientMsg = isButton ? ClientButtonMessage(e.button, e.down) : WM_MOUSEMOVE;
  HWND capture = GetCapture();
  Hit hit;
  if (capture) {
    // Captured input skips hit-testing, WM_SETCURSOR and activation, and counts as client input
    // wherever the pointer is. Its client coordinates can thus be negative or lie beyond the
    // client area.
    hit = Hit{capture, HTCLIENT};
  } else {
    if (!(top->style & WS_VISIBLE)) return;
    if (top->style & WS_DISABLED) {
      // A window disabled by a modal loop takes no clicks.
      if (isButton && e.down) MessageBeep(0);
      return;
    }
    hit = HitTest(top, screen);
    if (!FindWindowRecord(hit.hwnd) || hit.code == HTERROR || hit.code == HTTRANSPARENT) return;
    SendMessage(hit.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hit.hwnd),
                MAKELPARAM(static_cast<WORD>(hit.code), static_cast<WORD>(clientMsg)));
    // Asked only for a press in a top-level window that is not active. The answer decides two
    // things separately: whether to activate, and whether the press is swallowed or goes on to the
    // window.
    if (isButton && e.down && GetActiveWindow() != top->handle && FindWindowRecord(hit.hwnd)) {
      LRESULT r = SendMessage(hit.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle),
                              MAKELPARAM(static_cast<WORD>(hit.code), static_cast<WORD>(clientMsg)));
      if ((r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) && !(top->exStyle & WS_EX_NOACTIVATE))
        SetActiveWindow(top->handle);
      if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT) return;
    }
  }
  // The handlers called above may have destroyed the window, so it is looked up anew before its
  // class is read.
  Window* target = FindWindowRecord(hit.hwnd);
  if (!target) return;
  bool client = hit.code == HTCLIENT;
  m.hwnd = hit.hwnd;
  if (client) {
    m.message = clientMsg;
    // Only classes with CS_DBLCLKS get double clicks. A press on another class clears the record,
    // so two presses on one window are not paired across a press made in between on such a window.
    if (isButton && e.down && (target->cls->info.style & CS_DBLCLKS) &&
        IsDoubleClick(hit.hwnd, clientMsg, screen, e.time))
      m.message = clientMsg + 2;  // WM_xBUTTONDBLCLK follows WM_xBUTTONUP
    else if (isButton && e.down && !(target->cls->info.style & CS_DBLCLKS))
      I().lastDownWindow = nullptr;
    POINT o = ClientOriginOnScreen(target);
    m.wParam = MouseKeyFlags(e.keys);
    m.lParam = PackPoint(POINT{screen.x - o.x, screen.y - o.y});
  } else {
    // Client and nonclient mouse messages run in the same order, so an offset converts them:
    // WM_LBUTTONDOWN, 0x201 - 0x200 + 0xA0, becomes 0xA1, WM_NCLBUTTONDOWN.
    m.message = clientMsg - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    bool bar = hit.code == HTVSCROLL || hit.code == HTHSCROLL;
    // Nonclient double clicks do not depend on CS_DBLCLKS. Scroll bars are left out so that quick
    // presses on them each remain a plain press.
    if (isButton && e.down && !bar && IsDoubleClick(hit.hwnd, m.message, screen, e.time)) m.message += 2;
    m.wParam = static_cast<WPARAM>(hit.code);
    m.lParam = PackPoint(screen);
  }
  // Nonclient messages carry the hit code in wParam, so this is where their button and modifier
  // flags are kept.
  m.lPrivate = static_cast<DWORD>(MouseKeyFlags(e.keys));
  PushInputMessage(m, e.keys);
}

bool ExtendedKey(UINT vk) {
  switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE:
    case VK_DIVIDE:
      return true;
    default:
      return false;
  }
}

void ConvertKey(const InputEvent& e) {
  HWND target = KeyTarget();
  if (!target) return;
  bool alt = Down(e.keys, VK_MENU), ctrl = Down(e.keys, VK_CONTROL);
  // Ctrl with Alt counts as ordinary typing, as AltGr produces it. VK_MENU is tested by itself
  // because the snapshot is taken after the key changed: when Alt is released, alt is already
  // false, yet the message must be WM_SYSKEYUP.
  bool sys = (alt && !ctrl) || e.vk == VK_F10 || e.vk == VK_MENU;
  MSG m{};
  m.hwnd = target;
  m.time = e.time;
  m.pt = I().pointer;
  if (e.kind == InputEvent::kChar) {
    m.message = WM_CHAR;
    m.wParam = e.ch;
    m.lParam = 1;
  } else {
    m.message = e.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    m.wParam = e.vk;
    // Starts from a repeat count of 1. Releasing the left arrow without Alt adds bits 24, 30 and
    // 31, which gives 0xC1000001.
    DWORD lp = 1;
    if (ExtendedKey(e.vk)) lp |= 1u << 24;
    if (alt) lp |= 1u << 29;
    if (e.repeat || !e.down) lp |= 1u << 30;
    if (!e.down) lp |= 1u << 31;
    m.lParam = static_cast<LPARAM>(lp);
  }
  PushInputMessage(m, e.keys);
}

// Takes the snapshot of async, so callers must apply the event's own key or button change first.
InputEvent Stamped(InputEvent e) {
  e.time = Now();
  e.keys = I().async;
  return e;
}

void QueueMouse(InputEvent::Kind kind, HWND top, POINT pt, UINT mods, MouseButton button, bool down, int delta) {
  ApplyModifiers(I().async, mods);
  // Done before stamping, so a button press already shows its own button as down in the flags and
  // a release no longer does.
  if (kind == InputEvent::kMouseButton) SetKey(I().async, ButtonVk(button), down);
  // The pointer moves at once, so GetCursorPos can be ahead of mouse messages still waiting in the
  // queue.
  if (Window* t = FindWindowRecord(top)) I().pointer = POINT{t->rect.left + pt.x, t->rect.top + pt.y};
  InputEvent e;
  e.kind = kind;
  e.topLevel = top;
  e.pt = pt;
  e.button = button;
  e.down = down;
  e.delta = delta;
  QueueInput(Stamped(e));
}

}  // namespace

void QueueInput(const InputEvent& e) { I().raw.push_back(e); }
bool HasPendingInput() { return !I().raw.empty(); }
KeyStateArray& AsyncKeyState() { return I().async; }
KeyStateArray& SyncKeyState() { return I().sync; }
POINT& PointerPos() { return I().pointer; }

WPARAM MouseKeyFlags(const KeyStateArray& k) {
  WPARAM f = 0;
  if (Down(k, VK_LBUTTON)) f |= MK_LBUTTON;
  if (Down(k, VK_RBUTTON)) f |= MK_RBUTTON;
  if (Down(k, VK_MBUTTON)) f |= MK_MBUTTON;
  if (Down(k, VK_SHIFT)) f |= MK_SHIFT;
  if (Down(k, VK_CONTROL)) f |= MK_CONTROL;
  return f;
}

bool ConvertNextInput() {
  InputState& s = I();
  if (s.raw.empty()) return false;
  InputEvent e = s.raw.front();
  // Removed before it is converted, because conversion sends messages whose handlers may run a
  // loop of their own and come back here; the same event must not be taken twice. True means an
  // event was consumed, even if it produced no message.
  s.raw.pop_front();
  if (e.kind == InputEvent::kKey || e.kind == InputEvent::kChar)
    ConvertKey(e);
  else
    ConvertMouse(e);
  return true;
}

void InputMouseMove(HWND top, POINT pt, UINT mods) {
  QueueMouse(InputEvent::kMouseMove, top, pt, mods, MouseButton::Left, false, 0);
}

void InputMouseButton(HWND top, POINT pt, MouseButton button, bool down, UINT mods) {
  QueueMouse(InputEvent::kMouseButton, top, pt, mods, button, down, 0);
}

void InputMouseWheel(HWND top, POINT pt, int delta, UINT mods) {
  QueueMouse(InputEvent::kWheel, top, pt, mods, MouseButton::Left, false, delta);
}

void InputKey(UINT vk, bool down, bool repeat, UINT mods) {
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) vk = VK_SHIFT;
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) vk = VK_CONTROL;
  if (vk == VK_LMENU || vk == VK_RMENU) vk = VK_MENU;
  ApplyModifiers(I().async, mods);
  // Follows ApplyModifiers so that the key's own change wins when the mask does not yet reflect
  // it, as when Shift goes down with a mask still lacking it.
  SetKey(I().async, vk, down);
  InputEvent e;
  e.kind = InputEvent::kKey;
  e.vk = vk;
  e.down = down;
  e.repeat = repeat;
  QueueInput(Stamped(e));
}

void InputText(const char* utf8) {
  if (utf8 == nullptr) return;
  // One event per byte, not per character: a two-byte sequence such as 0xC3 0xA9 arrives as two
  // WM_CHAR messages, which the receiver has to join.
  for (const char* p = utf8; *p; ++p) {
    InputEvent e;
    e.kind = InputEvent::kChar;
    e.ch = static_cast<BYTE>(*p);
    QueueInput(Stamped(e));
  }
}

void InputActivate(HWND top) {
  Window* w = FindWindowRecord(top);
  if (w && !w->IsChild() && !(w->style & WS_DISABLED)) SetActiveWindow(top);
}

void InputClose(HWND top) {
  // Posted rather than sent, so the close handler does not run inside the backend's call.
  if (FindWindowRecord(top)) PostMessage(top, WM_CLOSE, 0, 0);
}

void InputTopLevelRect(HWND top, const RECT& r) {
  Window* w = FindWindowRecord(top);
  if (!w || w->IsChild()) return;
  // SetWindowPos passes moves of top-level windows on to the backend; if that reports the same
  // rectangle back, the exchange ends here.
  if (r.left == w->rect.left && r.top == w->rect.top && r.right == w->rect.right && r.bottom == w->rect.bottom) return;
  SetWindowPos(top, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace kel

using kel::Down;

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr) return FALSE;
  UINT m = msg->message;
  if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN) return (m == WM_KEYUP || m == WM_SYSKEYUP) ? TRUE : FALSE;
  const kel::KeyStateArray& k = kel::SyncKeyState();
  bool ctrl = Down(k, VK_CONTROL), alt = Down(k, VK_MENU);
  UINT vk = static_cast<UINT>(msg->wParam);
  // Stays -1 when the key yields no character here; printable keys get theirs through InputText.
  // Ctrl with a letter gives its place in the alphabet, so Ctrl+C is 'C' - 'A' + 1 = 3, but not
  // with Alt held too.
  int ch = -1;
  // Keys that bring no text input of their own.
  if (vk == VK_BACK)
    ch = ctrl ? 0x7F : 0x08;
  else if (vk == VK_TAB && !ctrl)
    ch = 0x09;
  else if (vk == VK_RETURN)
    ch = ctrl ? 0x0A : 0x0D;
  else if (vk == VK_ESCAPE)
    ch = 0x1B;
  else if (ctrl && !alt && vk >= 'A' && vk <= 'Z')
    ch = static_cast<int>(vk - 'A' + 1);
  else if (ctrl && !alt && vk == VK_OEM_4)
    ch = 0x1B;
  else if (ctrl && !alt && vk == VK_OEM_5)
    ch = 0x1C;
  else if (ctrl && !alt && vk == VK_OEM_6)
    ch = 0x1D;
  if (ch >= 0) {
    // The copy keeps the window, time and lParam of the key press; just the message and the
    // character differ.
    MSG c = *msg;
    c.message = m == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    c.wParam = static_cast<WPARAM>(ch);
    kel::PostFront(c);
  }
  return TRUE;
}

SHORT GetKeyState(int vk) {
  if (vk < 0 || vk > 0xFF) return 0;
  BYTE b = kel::SyncKeyState()[static_cast<std::size_t>(vk)];
  // The down bit moves to the sign bit, so the result is negative while the key is held: 0x81
  // becomes 0x8001.
  return static_cast<SHORT>(((b & 0x80) ? 0x8000 : 0) | (b & 0x01));
}

SHORT GetAsyncKeyState(int vk) {
  if (vk < 0 || vk > 0xFF) return 0;
  return static_cast<SHORT>((kel::AsyncKeyState()[static_cast<std::size_t>(vk)] & 0x80) ? 0x8000 : 0);
}

BOOL GetCursorPos(LPPOINT point) {
  if (point == nullptr) return FALSE;
  *point = kel::PointerPos();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  // Changes the recorded position without queueing a mouse event; a later report from the backend
  // replaces it.
  kel::PointerPos() = POINT{x, y};
  return TRUE;
}

UINT GetDoubleClickTime() { return 500; }

BOOL MessageBeep(UINT) {
  if (kel::Backend* b = kel::CurrentBackend()) b->Beep();
  return TRUE;
}
