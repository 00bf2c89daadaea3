// Modal dialogs: the owner disabled for the dialog's time, the nested
// message loop, and EndDialog.
#include "dialog/DialogState.h"

namespace kel {

namespace {

// The focus is taken out of a window when it is disabled, and activating it
// again would put the focus on its first tab stop: the owner's own dialog
// state is told which control had it, and the focus goes back there.
void RestoreOwnerFocus(const ModalOwner& owner) {
  HWND focus = owner.focus;
  if (focus == nullptr || !::IsWindow(focus) || ::GetFocus() == focus) return;
  HWND top = ::GetAncestor(focus, GA_ROOT);
  if (top == nullptr || !::IsWindowEnabled(top) || !::IsWindowVisible(focus) || ::GetActiveWindow() != top) return;
  ::SetFocus(focus);
}

}  // namespace

HWND DefaultModalOwner() {
  HWND active = ::GetActiveWindow();
  return active != nullptr ? ::GetAncestor(active, GA_ROOT) : nullptr;
}

ModalOwner DisableModalOwner(HWND hWndOwner) {
  ModalOwner owner;
  if (hWndOwner == nullptr) return owner;
  HWND focus = ::GetFocus();
  if (focus != nullptr && (focus == hWndOwner || ::IsChild(hWndOwner, focus))) {
    owner.focus = focus;
    if (DialogState* state = FindDialogState(hWndOwner); state != nullptr && focus != hWndOwner)
      state->lastFocus = focus;
  }
  if (!::IsWindowEnabled(hWndOwner)) return owner;
  ::EnableWindow(hWndOwner, FALSE);
  owner.disabled = hWndOwner;
  return owner;
}

INT_PTR RunModalDialog(HWND hDlg, const ModalOwner& owner) {
  HWND hWndOwnerToEnable = owner.disabled;
  DialogState* state = FindDialogState(hDlg);
  if (state == nullptr) {
    if (hWndOwnerToEnable != nullptr) ::EnableWindow(hWndOwnerToEnable, TRUE);
    return -1;
  }
  state->modal = true;
  state->ownerToEnable = hWndOwnerToEnable;
  if (!state->ended && !::IsWindowVisible(hDlg)) ::ShowWindow(hDlg, SW_SHOWNORMAL);
  INT_PTR result = -1;
  for (;;) {
    state = FindDialogState(hDlg);
    if (state == nullptr) break;
    if (state->ended) {
      result = state->result;
      break;
    }
    MSG msg;
    if (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      ProcessMessage(msg);
      continue;
    }
    // EndDialog may come from input delivered while waiting.
    ::WaitMessage();
  }
  // The owner is enabled before the dialog goes, so that it is activated.
  if (DialogState* left = FindDialogState(hDlg); left != nullptr && left->ownerToEnable != nullptr) {
    ::EnableWindow(left->ownerToEnable, TRUE);
    left->ownerToEnable = nullptr;
  } else if (left == nullptr && hWndOwnerToEnable != nullptr && !::IsWindowEnabled(hWndOwnerToEnable)) {
    ::EnableWindow(hWndOwnerToEnable, TRUE);
  }
  if (::IsWindow(hDlg)) ::DestroyWindow(hDlg);
  RestoreOwnerFocus(owner);
  return result;
}

}  // namespace kel

BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
  kel::DialogState* state = kel::FindDialogState(hDlg);
  if (state == nullptr) return FALSE;
  state->ended = true;
  state->result = nResult;
  if (state->ownerToEnable != nullptr) {
    ::EnableWindow(state->ownerToEnable, TRUE);
    state->ownerToEnable = nullptr;
  }
  ::ShowWindow(hDlg, SW_HIDE);
  return TRUE;
}

INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndOwner, DLGPROC lpDialogFunc,
                               LPARAM lParamInit) {
  HWND owner = hWndOwner != nullptr ? hWndOwner : kel::DefaultModalOwner();
  while (owner != nullptr && (::GetWindowLongPtr(owner, GWL_STYLE) & WS_CHILD)) owner = ::GetParent(owner);
  const kel::ModalOwner modalOwner = kel::DisableModalOwner(owner);
  HWND hDlg = ::CreateDialogIndirectParam(hInstance, lpTemplate, owner, lpDialogFunc, lParamInit);
  return kel::RunModalDialog(hDlg, modalOwner);
}

INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCTSTR lpTemplateName, HWND hWndOwner, DLGPROC lpDialogFunc,
                       LPARAM lParamInit) {
  LPCDLGTEMPLATE t = kel::TemplateByName(hInstance, lpTemplateName);
  if (t == nullptr) return -1;
  return DialogBoxIndirectParam(hInstance, t, hWndOwner, lpDialogFunc, lParamInit);
}
