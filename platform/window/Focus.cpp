// Keyboard focus, activation of top-level windows and mouse capture.
#include "window/Focus.h"

#include <platform/Accessibility.h>
#include <platform/Backend.h>

#include "window/Hooks.h"

namespace kel {
namespace {

struct FocusState {
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
};

FocusState& S() {
  static auto& s = *new FocusState;
  return s;
}

bool InSubtree(HWND h, const Window* root) {
  for (Window* w = FindWindowRecord(h); w; w = FindWindowRecord(w->parent)) {
    if (w == root) return true;
    if (!w->IsChild()) return false;
  }
  return false;
}

// The nearest visible, enabled top-level window to activate after `gone`.
HWND NextActive(Window* gone) {
  if (Window* o = FindWindowRecord(gone->owner); o && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED))
    return o->handle;
  for (HWND h : Desktop()->children) {
    Window* w = FindWindowRecord(h);
    if (w && w != gone && !w->destroying && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED)) return h;
  }
  return nullptr;
}

}  // namespace

HWND FocusWindow() {
  if (!FindWindowRecord(S().focus)) S().focus = nullptr;
  return S().focus;
}

void LeaveSubtree(Window* w, Leave why) {
  HWND self = w->handle;
  if (InSubtree(S().capture, w)) ReleaseCapture();
  if (!(w = FindWindowRecord(self))) return;
  if (InSubtree(S().focus, w)) {
    if (why == Leave::kDisabled) {
      SetFocus(nullptr);
    } else if (w->IsChild()) {
      Window* p = FindWindowRecord(w->parent);
      // Hand the focus up to the nearest ancestor that can hold it.
      while (p && p->IsChild() && ((p->style & WS_DISABLED) || !IsReallyVisible(p))) p = FindWindowRecord(p->parent);
      SetFocus(p && p != Desktop() && !p->destroying ? p->handle : nullptr);
    } else {
      SetFocus(nullptr);
    }
  }
  if (!(w = FindWindowRecord(self))) return;
  if (why != Leave::kDisabled && !w->IsChild() && S().active == self) {
    HWND next = NextActive(w);
    if (next) {
      SetActiveWindow(next);
    } else {
      S().active = nullptr;
      SendMessage(self, WM_ACTIVATE, WA_INACTIVE, 0);
    }
  }
}

void ActivateOnShow(Window* topLevel) {
  if (!(topLevel->exStyle & WS_EX_NOACTIVATE)) SetActiveWindow(topLevel->handle);
}

}  // namespace kel

using kel::FindWindowRecord;
using kel::Window;

HWND SetFocus(HWND hwnd) {
  auto& s = kel::S();
  HWND old = kel::FocusWindow();
  if (hwnd != nullptr) {
    Window* w = kel::CheckWindow(hwnd);
    if (!w || w == kel::Desktop()) return nullptr;
    if (hwnd == old) return old;
    // A disabled window takes no keyboard input, nor do the windows inside
    // it: a grid in a form that a modal dialog has disabled cannot take the
    // focus from the dialog.
    for (Window* p = w; p != nullptr && p != kel::Desktop();
         p = p->IsChild() ? kel::FindWindowRecord(p->parent) : nullptr)
      if (p->style & WS_DISABLED) return nullptr;
    if (kel::RunCbtHooks(HCBT_SETFOCUS, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(old)) != 0)
      return nullptr;
    // Focus inside an inactive top-level window activates it first.
    Window* top = kel::TopLevelOf(w);
    if (top && top->handle != s.active) {
      SetActiveWindow(top->handle);
      if (!kel::FindWindowRecord(hwnd)) return nullptr;
      if (s.focus == hwnd) return old;
      old = kel::FocusWindow();
    }
  } else if (old == nullptr) {
    return nullptr;
  }
  // The focus moves before the old window hears of it: while it handles
  // WM_KILLFOCUS, GetFocus names its successor, and a SetFocus from its
  // handler starts from there rather than taking the focus from it again.
  s.focus = hwnd;
  if (old != nullptr) {
    SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // A handler may have moved the focus on, or destroyed its successor.
    if (hwnd == nullptr || kel::FocusWindow() != hwnd) return old;
  }
  SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, CHILDID_SELF);
  return old;
}

HWND GetFocus() { return kel::FocusWindow(); }

HWND SetActiveWindow(HWND hwnd) {
  auto& s = kel::S();
  HWND old = FindWindowRecord(s.active) ? s.active : nullptr;
  Window* w = nullptr;
  if (hwnd != nullptr) {
    w = kel::CheckWindow(hwnd);
    if (!w) return nullptr;
    w = kel::TopLevelOf(w);
    if (!w) return nullptr;
    hwnd = w->handle;
  }
  if (hwnd == old) return old;
  if (kel::RunCbtHooks(HCBT_ACTIVATE, reinterpret_cast<WPARAM>(hwnd), 0) != 0) return nullptr;
  if (old != nullptr) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hwnd));
  }
  s.active = hwnd;
  if (hwnd != nullptr && FindWindowRecord(hwnd)) {
    if (kel::Backend* b = kel::CurrentBackend()) b->ActivateTopLevel(hwnd);
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, hwnd, OBJID_WINDOW, CHILDID_SELF);
    SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
  } else {
    NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, nullptr, OBJID_WINDOW, CHILDID_SELF);
  }
  // Focus left behind in a window that is no longer active is dropped, so
  // keys reach the active window.
  if (HWND f = kel::FocusWindow(); f && hwnd && !kel::InSubtree(f, FindWindowRecord(hwnd))) SetFocus(nullptr);
  return old;
}

HWND GetActiveWindow() { return FindWindowRecord(kel::S().active) ? kel::S().active : nullptr; }
BOOL SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) != nullptr || GetActiveWindow() == hwnd; }
HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND SetCapture(HWND hwnd) {
  auto& s = kel::S();
  HWND old = FindWindowRecord(s.capture) ? s.capture : nullptr;
  if (!kel::CheckWindow(hwnd)) return nullptr;
  s.capture = hwnd;
  if (kel::Backend* b = kel::CurrentBackend()) b->SetMouseCapture(true);
  if (old != nullptr && old != hwnd) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  auto& s = kel::S();
  HWND old = FindWindowRecord(s.capture) ? s.capture : nullptr;
  s.capture = nullptr;
  if (kel::Backend* b = kel::CurrentBackend()) b->SetMouseCapture(false);
  if (old != nullptr) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return FindWindowRecord(kel::S().capture) ? kel::S().capture : nullptr; }
