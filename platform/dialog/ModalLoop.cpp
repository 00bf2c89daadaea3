// Modal dialogs: the owner disabled for the dialog's time, the nested
// message loop, and EndDialog.
#include "dialog/DialogState.h"

namespace kel {

HWND DisableModalOwner(HWND hWndOwner) {
  if (hWndOwner == nullptr || !::IsWindowEnabled(hWndOwner)) return nullptr;
  ::EnableWindow(hWndOwner, FALSE);
  return hWndOwner;
}

INT_PTR RunModalDialog(HWND hDlg, HWND hWndOwnerToEnable) {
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

INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndOwner,
                               DLGPROC lpDialogFunc, LPARAM lParamInit) {
  HWND owner = hWndOwner;
  while (owner != nullptr && (::GetWindowLongPtr(owner, GWL_STYLE) & WS_CHILD)) owner = ::GetParent(owner);
  HWND disabled = kel::DisableModalOwner(owner);
  HWND hDlg = ::CreateDialogIndirectParam(hInstance, lpTemplate, owner, lpDialogFunc, lParamInit);
  return kel::RunModalDialog(hDlg, disabled);
}

INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCTSTR lpTemplateName, HWND hWndOwner, DLGPROC lpDialogFunc,
                       LPARAM lParamInit) {
  LPCDLGTEMPLATE t = kel::TemplateByName(hInstance, lpTemplateName);
  if (t == nullptr) return -1;
  return DialogBoxIndirectParam(hInstance, t, hWndOwner, lpDialogFunc, lParamInit);
}
