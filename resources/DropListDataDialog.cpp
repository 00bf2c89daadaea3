/*
 * Holds the layout of the drop list dialog as constant data: a column of radio buttons for the
 * built-in lists beside a multi-line field for typed items.
 */
#include "resources/DropListDataDialog.h"

#include <platform/Controls.h>

namespace kel::res {

const DLGTEMPLATE& DropListDataTemplate() {
  // Clicking an auto radio button clears the others in its group. The group starts at the WS_GROUP
  // item, so a new radio button has to come after that one and next to the rest.
  constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
  constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  // ES_WANTRETURN makes Enter start a new line in the items field instead of pressing a button.
  // The widest radio button ends at 13 + 91 = 104, inside the group box, which ends at 7 + 105 =
  // 112.
  static const DLGTEMPLATE dialog = {
      .title = "Drop List Data",
      .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      .cx = 299,
      .cy = 180,
      .typeface = "MS Sans Serif",
      .pointsize = 8,
      .items =
          {
              {WC_STATIC,
               "Enter each item to be displayed in the drop list on a seperate line or select one of the "
               "pre-defined droplist types.",
               IDC_STATIC, 7, 7, 205, 19, WS_VISIBLE | SS_LEFT},
              {WC_BUTTON, "", IDC_STATIC, 7, 30, 105, 143, WS_VISIBLE | BS_GROUPBOX},
              {WC_BUTTON, "Taxpayer/Spouse", IDC_DROPLIST_TAXPAYER_SPOUSE, 13, 39, 73, 10, kRadio | WS_GROUP},
              {WC_BUTTON, "States", IDC_DROPLIST_STATES, 13, 51, 73, 10, kRadio},
              {WC_BUTTON, "Countries", IDC_DROPLIST_COUNTRIES, 13, 64, 73, 10, kRadio},
              {WC_BUTTON, "Currency", IDC_DROPLIST_CURRENCY, 13, 78, 73, 10, kRadio},
              {WC_BUTTON, "Localities", IDC_DROPLIST_LOCALITIES, 13, 91, 73, 10, kRadio},
              {WC_BUTTON, "Box13 Codes", IDC_DROPLIST_BOX13_CODES, 13, 105, 73, 10, kRadio},
              {WC_BUTTON, "Dividends", IDC_DROPLIST_DIVIDENDS, 13, 119, 73, 10, kRadio},
              {WC_BUTTON, "Yes or No", IDC_DROPLIST_YES_OR_NO, 13, 133, 73, 10, kRadio},
              {WC_BUTTON, "Keogh", IDC_DROPLIST_KEOGH, 13, 146, 73, 10, kRadio},
              {WC_BUTTON, "Short/Long Term Invst", IDC_DROPLIST_SHORT_LONG_TERM, 13, 160, 91, 10, kRadio},
              {WC_EDIT, "", IDC_DROPLIST_ITEMS, 118, 34, 109, 139,
               WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
              {WC_BUTTON, "OK", IDOK, 240, 9, 50, 14, kButton},
              {WC_BUTTON, "Cancel", IDCANCEL, 240, 27, 50, 14, kButton},
          },
  };
  return dialog;
}

}  // namespace kel::res
