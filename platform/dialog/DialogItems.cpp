// Check boxes and radio buttons of a dialog by control ID.
#include <platform/Controls.h>
#include <platform/Dialog.h>

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
  HWND button = ::GetDlgItem(hDlg, nIDButton);
  if (button == nullptr) return FALSE;
  ::SendMessage(button, BM_SETCHECK, uCheck, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton) {
  HWND button = ::GetDlgItem(hDlg, nIDButton);
  // A missing control reads the same as an unchecked one.
  return button != nullptr ? static_cast<UINT>(::SendMessage(button, BM_GETCHECK, 0, 0)) : BST_UNCHECKED;
}

BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  if (hDlg == nullptr || nIDFirstButton > nIDLastButton) return FALSE;
  // CheckDlgButton's result is ignored, so IDs without a control are skipped. With 10 to 12 and 11
  // chosen, 10 and 12 are cleared; a choice outside the range clears them all.
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    CheckDlgButton(hDlg, id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}
