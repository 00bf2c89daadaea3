// The default procedure of dialog windows: the dialog procedure first, then
// the background, the font, the default button, Close as Cancel, and keeping
// the focus on a control across activation.
#include "dialog/DialogState.h"

#include <platform/Gdi.h>

namespace {

using kel::DialogState;
using kel::FindDialogState;

// Messages whose answer is the dialog procedure's own return value.
bool AnswersDirectly(UINT msg) {
  // For these the return value itself is the result, such as a brush or a comparison. The other
  // messages use the return value only as "handled" and leave their result in DWLP_MSGRESULT.
  switch (msg) {
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      return true;
    default:
      return false;
  }
}

bool CanHoldFocus(HWND hDlg, HWND h) {
  // The remembered handle can be stale by the time it is used: the control may have been
  // destroyed, moved elsewhere or disabled.
  return h != nullptr && ::IsWindow(h) && ::IsChild(hDlg, h) && ::IsWindowEnabled(h);
}

// The control that had the focus last, else the first tab stop.
void RestoreFocus(HWND hDlg, DialogState& state) {
  HWND target = CanHoldFocus(hDlg, state.lastFocus) ? state.lastFocus : ::GetNextDlgTabItem(hDlg, nullptr, FALSE);
  if (target != nullptr) ::SetFocus(target);
}

void RememberFocus(HWND hDlg, DialogState& state) {
  HWND focus = ::GetFocus();
  // Focus outside the dialog leaves the earlier memory untouched.
  if (focus != nullptr && ::IsChild(hDlg, focus)) state.lastFocus = focus;
}

LRESULT EraseBackground(HWND hDlg, HDC dc) {
  // Sent to the dialog itself, so that its procedure can supply the brush; without one the button
  // face colour is used.
  auto brush = reinterpret_cast<HBRUSH>(
      ::SendMessage(hDlg, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hDlg)));
  if (brush == nullptr) brush = ::GetSysColorBrush(COLOR_BTNFACE);
  RECT rc{};
  ::GetClientRect(hDlg, &rc);
  ::FillRect(dc, &rc, brush);
  return TRUE;
}

// Close is Cancel: a disabled Cancel button refuses it.
void CloseAsCancel(HWND hDlg) {
  // A dialog without a Cancel button still gets the command, with a null control handle. It is
  // posted, so the dialog ends after WM_CLOSE has been dealt with.
  HWND cancel = ::GetDlgItem(hDlg, IDCANCEL);
  if (cancel != nullptr && !::IsWindowEnabled(cancel)) {
    ::MessageBeep(0);
    return;
  }
  ::PostMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
}

LRESULT DefaultProcessing(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  DialogState* state = FindDialogState(hDlg);
  // There is no state while CreateWindowEx is still running or after WM_NCDESTROY, so messages at
  // those times get the plain window default.
  if (state == nullptr) return ::DefWindowProc(hDlg, msg, wParam, lParam);
  switch (msg) {
    case WM_INITDIALOG:
      // Reached only when no dialog procedure is set; TRUE asks the creator to set the first
      // focus.
      return TRUE;
    case WM_ERASEBKGND:
      return EraseBackground(hDlg, reinterpret_cast<HDC>(wParam));
    case WM_SETFONT: {
      auto font = reinterpret_cast<HFONT>(wParam);
      // CreateDialogIndirectParam sends the font that is already stored. Without this test the
      // dialog would delete the font it is about to use.
      if (font != state->font) {
        if (state->ownsFont && state->font != nullptr) ::DeleteObject(state->font);
        state->font = font;
        // A font set from outside belongs to the sender and is not deleted with the dialog.
        state->ownsFont = false;
      }
      return 0;
    }
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state->font);
    case WM_CLOSE:
      CloseAsCancel(hDlg);
      return 0;
    case DM_GETDEFID:
      return state->defId != 0 ? static_cast<LRESULT>(MAKELONG(static_cast<WORD>(state->defId), DC_HASDEFID)) : 0;
    case DM_SETDEFID:
      state->defId = static_cast<int>(wParam);
      kel::SetDialogFocus(hDlg, nullptr);
      return TRUE;
    case WM_NEXTDLGCTL: {
      // A nonzero low word of lParam means that wParam is a control handle. Otherwise wParam picks
      // the direction: 0 for the next tab stop, nonzero for the previous one.
      HWND target =
          LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam) : ::GetNextDlgTabItem(hDlg, ::GetFocus(), wParam != 0);
      if (target != nullptr) kel::SetDialogFocus(hDlg, target);
      return 0;
    }
    case WM_ACTIVATE:
      // Deactivation saves the focused control; activation restores it only if the focus is not
      // inside the dialog already.
      if (LOWORD(wParam) == WA_INACTIVE)
        RememberFocus(hDlg, *state);
      else if (HWND focus = ::GetFocus(); focus == nullptr || !::IsChild(hDlg, focus))
        RestoreFocus(hDlg, *state);
      return 0;
    case WM_SETFOCUS:
      RestoreFocus(hDlg, *state);
      return 0;
    case WM_SHOWWINDOW:
      // Hiding saves the focus as well, before the default processing runs.
      if (!wParam) RememberFocus(hDlg, *state);
      return ::DefWindowProc(hDlg, msg, wParam, lParam);
    default:
      return ::DefWindowProc(hDlg, msg, wParam, lParam);
  }
}

}  // namespace

LRESULT DefDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCDESTROY) {
    // The procedure sees this last message while the state still exists; after that the state and
    // its own font are released.
    if (auto proc = reinterpret_cast<DLGPROC>(::GetWindowLongPtr(hDlg, DWLP_DLGPROC))) proc(hDlg, msg, wParam, lParam);
    kel::DestroyDialogState(hDlg);
    return ::DefWindowProc(hDlg, msg, wParam, lParam);
  }
  if (auto proc = reinterpret_cast<DLGPROC>(::GetWindowLongPtr(hDlg, DWLP_DLGPROC))) {
    ::SetWindowLongPtr(hDlg, DWLP_MSGRESULT, 0);
    const INT_PTR handled = proc(hDlg, msg, wParam, lParam);
    if (AnswersDirectly(msg)) {
      // A FALSE from WM_INITDIALOG is a real answer, "do not set the focus", and must be passed
      // on. For the other messages here, zero means no answer and leads to the default.
      if (handled || msg == WM_INITDIALOG) return handled;
    } else if (handled) {
      // The slot was cleared before the call, so a procedure that returns TRUE without setting a
      // result answers 0.
      return ::GetWindowLongPtr(hDlg, DWLP_MSGRESULT);
    }
    // The procedure may have destroyed the dialog, and then there is nothing left to process.
    if (!::IsWindow(hDlg)) return 0;
  }
  return DefaultProcessing(hDlg, msg, wParam, lParam);
}
