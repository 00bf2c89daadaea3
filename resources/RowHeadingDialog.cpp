/*
 * Holds the layout of the row heading dialog as constant data, built on the first call and shared
 * by later ones.
 */
#include "resources/RowHeadingDialog.h"

#include <platform/Controls.h>

namespace kel::res {

const DLGTEMPLATE& RowHeadingTemplate() {
  // The row number adds ES_READONLY, so it can be shown but not typed over.
  constexpr DWORD kField = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP;
  // "<<Previous" starts disabled and has to be enabled by code. "Next>>" is the default button, so
  // Enter in the heading field presses it and not OK.
  static const DLGTEMPLATE dialog = {
      .title = "Set Row Heading",
      .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      .cx = 273,
      .cy = 81,
      .typeface = "MS Sans Serif",
      .pointsize = 8,
      .items =
          {
              {WC_BUTTON, "", IDC_STATIC, 7, 3, 199, 70, WS_VISIBLE | BS_GROUPBOX},
              {WC_STATIC, "Row:", IDC_STATIC, 47, 16, 18, 8, WS_VISIBLE | SS_LEFT},
              {WC_EDIT, "", IDC_ROW_NUMBER, 77, 13, 40, 14, kField | ES_READONLY},
              {WC_STATIC, "Row Heading:", IDC_STATIC, 19, 35, 46, 8, WS_VISIBLE | SS_LEFT},
              {WC_EDIT, "", IDC_ROW_HEADING, 77, 32, 118, 14, kField},
              {WC_BUTTON, "<<Previous", IDC_ROW_PREVIOUS, 82, 52, 46, 14, kButton | BS_PUSHBUTTON | WS_DISABLED},
              {WC_BUTTON, "Next>>", IDC_ROW_NEXT, 137, 52, 46, 14, kButton | BS_DEFPUSHBUTTON},
              {WC_BUTTON, "OK", IDOK, 216, 7, 50, 14, kButton | BS_PUSHBUTTON},
              {WC_BUTTON, "Cancel", IDCANCEL, 216, 24, 50, 14, kButton | BS_PUSHBUTTON},
          },
  };
  return dialog;
}

}  // namespace kel::res
