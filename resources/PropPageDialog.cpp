/*
 * Holds the layout of the property page as constant data; as a WS_CHILD template it has no caption
 * and no OK or Cancel of its own.
 */
#include "resources/PropPageDialog.h"

#include <platform/Controls.h>

namespace kel::res {

const DLGTEMPLATE& PropPageTemplate() {
  constexpr DWORD kField = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  // The address field does not use kField, as that would bring in WS_VISIBLE: it lies hidden over
  // the first button, and its text is reached by ID. IDs need to be unique only within one dialog;
  // 218 is also a radio button in the drop list dialog.
  static const DLGTEMPLATE page = {
      .style = WS_CHILD,
      .cx = 250,
      .cy = 62,
      .typeface = "MS Sans Serif",
      .pointsize = 8,
      .items =
          {
              {WC_BUTTON, "Column Headings", IDC_PPG_COLUMN_HEADINGS, 12, 13, 67, 14, kButton},
              {WC_BUTTON, "Row Headings", IDC_PPG_ROW_HEADINGS, 12, 35, 67, 14, kButton},
              {WC_STATIC, "Rows:", IDC_STATIC, 93, 9, 21, 8, WS_VISIBLE | SS_LEFT},
              {WC_EDIT, "", IDC_PPG_ROWS, 120, 7, 27, 14, kField},
              {WC_STATIC, "Cols:", IDC_STATIC, 93, 28, 16, 8, WS_VISIBLE | SS_LEFT},
              {WC_EDIT, "", IDC_PPG_COLS, 120, 25, 27, 14, kField},
              {WC_BUTTON, "Fixed Column 0", IDC_PPG_FIXED_COLUMN, 93, 44, 64, 10,
               WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
              {WC_BUTTON, "", IDC_STATIC, 7, 5, 77, 50, WS_VISIBLE | BS_GROUPBOX},
              {WC_EDIT, "", IDC_PPG_ADDRESS, 49, 15, 6, 12, WS_DISABLED | ES_READONLY},
              {WC_STATIC, "Fixed Col Height:", IDC_STATIC, 153, 9, 54, 8, WS_VISIBLE | SS_LEFT},
              {WC_EDIT, "", IDC_PPG_FIXED_HEIGHT, 214, 7, 33, 14, kField | ES_NUMBER},
          },
  };
  return page;
}

}  // namespace kel::res
