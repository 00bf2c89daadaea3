/*
 * Holds the layout of the column heading dialog as constant data, built once and handed out by
 * reference, with the IDs by which its controls are reached.
 */
#include "resources/ColumnHeadingDialog.h"

#include <platform/Controls.h>

namespace kel::res {

const DLGTEMPLATE& ColumnHeadingTemplate() {
  // Each field adds its own limits: the column number is read-only, the width takes digits only,
  // and the heading takes free text.
  constexpr DWORD kField = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  // Has no push style, because "Next>>" needs BS_DEFPUSHBUTTON: Enter in a field presses it rather
  // than OK.
  constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP;
  constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
  // Built on the first call. "<<Previous" and "Items" start disabled, so code must enable them
  // before they can be used. The order of the items is also the tab order.
  static const DLGTEMPLATE dialog = {
      .title = "Set Column Heading",
      .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      .cx = 272,
      .cy = 130,
      .typeface = "MS Sans Serif",
      .pointsize = 8,
      .items =
          {
              {WC_BUTTON, "OK", IDOK, 215, 7, 50, 14, kButton | BS_PUSHBUTTON},
              {WC_BUTTON, "Cancel", IDCANCEL, 215, 24, 50, 14, kButton | BS_PUSHBUTTON},
              {WC_STATIC, "Column:", IDC_STATIC, 47, 16, 26, 8, kLabel},
              {WC_STATIC, "Column Heading:", IDC_STATIC, 19, 65, 55, 8, kLabel},
              {WC_EDIT, "", IDC_COLUMN_NUMBER, 77, 13, 40, 14, kField | ES_READONLY},
              {WC_EDIT, "", IDC_COLUMN_HEADING, 77, 62, 118, 14, kField},
              {WC_BUTTON, "Next>>", IDC_COLUMN_NEXT, 137, 103, 46, 14, kButton | BS_DEFPUSHBUTTON},
              {WC_BUTTON, "<<Previous", IDC_COLUMN_PREVIOUS, 82, 103, 46, 14, kButton | BS_PUSHBUTTON | WS_DISABLED},
              {WC_BUTTON, "", IDC_STATIC, 7, 4, 199, 120, WS_VISIBLE | BS_GROUPBOX},
              {WC_STATIC, "Data Type:", IDC_STATIC, 37, 35, 36, 8, kLabel},
              {WC_LISTBOX, "", IDC_COLUMN_DATA_TYPE, 77, 31, 89, 27,
               WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
              {WC_BUTTON, "Items", IDC_COLUMN_ITEMS, 170, 43, 26, 14, kButton | BS_PUSHBUTTON | WS_DISABLED},
              {WC_STATIC, "Col Width:", IDC_STATIC, 40, 84, 34, 8, kLabel},
              {WC_EDIT, "", IDC_COLUMN_WIDTH, 77, 81, 40, 14, kField | ES_NUMBER},
          },
  };
  return dialog;
}

}  // namespace kel::res
