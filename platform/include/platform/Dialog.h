// Implemented in platform/dialog/.
// The dialog manager: dialog templates as C++ data, the dialog window class
// "#32770" and its default procedure, modeless (child) and modal dialogs,
// keyboard navigation (IsDialogMessage), dialog units, the dialog-item
// helpers and the message box. Names and values follow the original
// platform; AfxMessageBox reaches MessageBox.
//
// A template is written down the way a resource script lists a dialog:
//
//   const DLGTEMPLATE about = {
//       .title = "About KelGrid Control",
//       .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
//       .cx = 260, .cy = 55, .typeface = "MS Sans Serif", .pointsize = 8,
//       .items = {
//           {WC_STATIC, "KelGrid Control, Version 1.0", IDC_STATIC, 40, 10, 170, 8, SS_LEFT | WS_VISIBLE},
//           {WC_BUTTON, "OK", IDOK, 221, 7, 32, 14, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP},
//       }};
//
// Positions and sizes are dialog units: a quarter of the dialog font's
// average character width across, an eighth of its height down. Items get
// WS_CHILD implicitly; WS_VISIBLE, WS_TABSTOP and WS_GROUP are as given.
// Tab and arrow-key order is the order of the items.
#pragma once

#include <platform/Afx.h>
#include <platform/User.h>

#include <vector>

// ---- Dialog styles -----------------------------------------------------------
constexpr DWORD DS_ABSALIGN = 0x0001;  // x and y are screen coordinates
constexpr DWORD DS_SYSMODAL = 0x0002;
constexpr DWORD DS_3DLOOK = 0x0004;
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD DS_NOFAILCREATE = 0x0010;  // items of unknown classes are left out
constexpr DWORD DS_LOCALEDIT = 0x0020;
constexpr DWORD DS_SETFONT = 0x0040;  // implied when the template names a typeface
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_NOIDLEMSG = 0x0100;
constexpr DWORD DS_SETFOREGROUND = 0x0200;
constexpr DWORD DS_CONTROL = 0x0400;  // a child dialog whose items join the parent's navigation
constexpr DWORD DS_CENTER = 0x0800;
constexpr DWORD DS_CENTERMOUSE = 0x1000;
constexpr DWORD DS_CONTEXTHELP = 0x2000;
constexpr DWORD DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS;

// ---- Dialog messages -----------------------------------------------------------
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr UINT DM_REPOSITION = WM_USER + 2;
// DM_GETDEFID answers MAKELONG(id, DC_HASDEFID), or 0 without a default.
constexpr WORD DC_HASDEFID = 0x534B;

// Window data of a dialog (GetWindowLongPtr / SetWindowLongPtr).
constexpr int DWLP_MSGRESULT = 0;
constexpr int DWLP_DLGPROC = static_cast<int>(sizeof(LRESULT));
constexpr int DWLP_USER = DWLP_DLGPROC + static_cast<int>(sizeof(void*));
constexpr int DLGWINDOWEXTRA = DWLP_USER + static_cast<int>(sizeof(LONG_PTR));

// The class of dialog windows.
inline constexpr const char* WC_DIALOG = "#32770";
// The control ID of items that need none (static texts, group boxes).
constexpr int IDC_STATIC = -1;

// A dialog procedure answers TRUE when it handled the message (the result,
// if any, in DWLP_MSGRESULT), FALSE for the default processing. For
// WM_INITDIALOG, WM_CTLCOLOR* and a few more, its answer is the result.
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// ---- Templates -------------------------------------------------------------------
struct DLGITEMTEMPLATE {
  LPCTSTR windowClass;  // a registered class: "BUTTON", "EDIT", "STATIC", ...
  LPCTSTR title;        // the item's text; NULL or "" for none
  int id;               // control ID; IDC_STATIC for none
  short x, y, cx, cy;   // dialog units, in the dialog's client area
  DWORD style;
  DWORD dwExtendedStyle = 0;
};

struct DLGTEMPLATE {
  LPCTSTR title = nullptr;  // the caption
  DWORD style = 0;
  DWORD dwExtendedStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;  // dialog units; the client area's size
  LPCTSTR typeface = nullptr;          // with pointsize, the dialog font
  WORD pointsize = 0;
  std::vector<DLGITEMTEMPLATE> items;
};
using LPCDLGTEMPLATE = const DLGTEMPLATE*;

// ---- Creating and ending dialogs -----------------------------------------------
// A modeless dialog (WS_CHILD templates make a child of hWndParent, such as
// a property page). WM_INITDIALOG carries lParamInit; NULL when the template
// cannot be made (GetLastError says why, and the reason goes to stderr).
HWND CreateDialogIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM lParamInit);
inline HWND CreateDialogIndirect(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent,
                                 DLGPROC lpDialogFunc) {
  return CreateDialogIndirectParam(hInstance, lpTemplate, hWndParent, lpDialogFunc, 0);
}
// By resource: the template registered under MAKEINTRESOURCE(id) (see
// kel::RegisterDialogTemplate).
HWND CreateDialogParam(HINSTANCE hInstance, LPCTSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM lParamInit);

// A modal dialog: disables the owner, runs a nested message loop until
// EndDialog, enables the owner again and destroys the dialog. Returns the
// value given to EndDialog, or -1 when the dialog could not be made or the
// loop met WM_QUIT (which is posted again for the outer loop).
INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndOwner, DLGPROC lpDialogFunc,
                               LPARAM lParamInit);
inline INT_PTR DialogBoxIndirect(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndOwner, DLGPROC lpDialogFunc) {
  return DialogBoxIndirectParam(hInstance, lpTemplate, hWndOwner, lpDialogFunc, 0);
}
INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCTSTR lpTemplateName, HWND hWndOwner, DLGPROC lpDialogFunc,
                       LPARAM lParamInit);

// Ends a modal dialog's loop with nResult: the owner is enabled and the
// dialog hidden at once, and destroyed when its loop returns. A modeless
// dialog is only hidden.
BOOL EndDialog(HWND hDlg, INT_PTR nResult);

// The default processing of dialog windows: the class procedure of "#32770".
LRESULT DefDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Keyboard navigation for hDlg: when pMsg is for hDlg or one of its
// descendants, handles Tab/Shift+Tab, arrows in a group, Enter and Escape
// (as each control's WM_GETDLGCODE allows), dispatches anything else and
// returns TRUE; FALSE for messages of other windows.
BOOL IsDialogMessage(HWND hDlg, LPMSG pMsg);

// ---- Items and units ------------------------------------------------------------
// The next (or previous) visible, enabled WS_TABSTOP item after hCtl (the
// first or last for NULL), wrapping around and descending into DS_CONTROL
// child dialogs; hCtl itself when no other fits, NULL when none does.
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
// The next (or previous) visible, enabled item in hCtl's group: the run of
// items from one with WS_GROUP up to the next one with WS_GROUP.
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);

// Dialog units of hDlg's font to pixels.
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);
// The base units of dialogs without a font of their own: MAKELONG(x, y).
LONG GetDialogBaseUnits();

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
// Checks nIDCheckButton and unchecks the others of nIDFirstButton..nIDLastButton.
BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);

// ---- Message box -----------------------------------------------------------------
// A modal dialog with the text (wrapped to fit), an icon for MB_ICON*, and
// the buttons of the MB_ type (MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL,
// MB_ABORTRETRYIGNORE, MB_RETRYCANCEL). Returns the ID of the button
// chosen; Escape and the close box answer IDCANCEL where there is a Cancel
// button, IDOK for MB_OK, and nothing for MB_YESNO and MB_ABORTRETRYIGNORE.
int MessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT uType);

namespace kel {

// Dialog resources: the templates of a module by ID, as CDialog(nIDTemplate)
// and DialogBoxParam find them. A module registers its templates when it
// loads and unregisters them before it goes. The template must outlive its
// registration.
void RegisterDialogTemplate(HINSTANCE hInstance, UINT nID, LPCDLGTEMPLATE lpTemplate);
void UnregisterDialogTemplates(HINSTANCE hInstance);
// The template of (hInstance, nID); for a NULL or unknown instance, the one
// registered under nID by any module. NULL when there is none.
LPCDLGTEMPLATE FindDialogTemplate(HINSTANCE hInstance, UINT nID);

// The handle of the message box that is open (the innermost), or NULL.
HWND ActiveMessageBox();

}  // namespace kel
