// What the dialog manager keeps about each dialog window, from its creation
// to WM_NCDESTROY, beside the window's own DWLP_ data.
#pragma once

#include <platform/Dialog.h>

#include <vector>

namespace kel {

struct DialogState {
  HFONT font = nullptr;
  bool ownsFont = false;
  SIZE baseUnits{};
  // The items in template order: the order of Tab and the arrow keys.
  std::vector<HWND> items;
  int defId = 0;  // 0: none set (Enter then means IDOK)
  // The control that had the focus when the dialog was last deactivated.
  HWND lastFocus = nullptr;
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  // The owner a modal loop disabled, to enable again when it ends.
  HWND ownerToEnable = nullptr;
};

// NULL for windows that are not dialogs (or stale ones).
DialogState* FindDialogState(HWND hDlg);
DialogState& CreateDialogState(HWND hDlg);
void DestroyDialogState(HWND hDlg);

// The dialog's children in navigation order: its items first, then any
// child made later.
std::vector<HWND> DialogChildren(HWND hDlg);

// Registers "#32770" (and the standard controls) and installs the hooks
// below, once.
void RegisterDialogClass();
// Chains the dialog manager into the platform's message filter (for
// dialogs without a framework object) and watches focus changes to keep the
// default push button's look.
void InstallDialogHooks();

// A registered template by MAKEINTRESOURCE(id); NULL for a string name.
LPCDLGTEMPLATE TemplateByName(HINSTANCE hInstance, LPCTSTR lpTemplateName);

// What a modal loop takes from its owner and gives back when it ends.
struct ModalOwner {
  HWND disabled = nullptr;  // the window to enable again (NULL: none was disabled)
  HWND focus = nullptr;     // the owner's focus window when the dialog began
};
// The owner of a modal dialog or box for which none was given: the active
// window's top-level window (NULL when nothing is active).
HWND DefaultModalOwner();
// Remembers the focus inside a modal dialog's (top-level) owner, then
// disables the owner for the dialog's time.
ModalOwner DisableModalOwner(HWND hWndOwner);
// Shows hDlg and runs messages until EndDialog is called for it, then
// enables the owner again, destroys the dialog and gives the focus back to
// the window in the owner that had it. Returns the result given to
// EndDialog, or -1 when the loop met WM_QUIT (posted again) or the dialog
// went away.
INT_PTR RunModalDialog(HWND hDlg, const ModalOwner& owner);

// Moves the focus as navigation does: selects an edit field's text and
// shows which push button Enter presses.
void SetDialogFocus(HWND hDlg, HWND hCtl);
// The dialog whose navigation a window takes part in: its nearest dialog
// ancestor, past DS_CONTROL child dialogs; NULL when there is none.
HWND NavigationDialogOf(HWND hwnd);

}  // namespace kel
