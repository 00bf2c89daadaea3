// Dialog 203, "Drop List Data": a drop-list column's items as lines of a
// multi-line field, or one of the ten built-in lists picked by its button.
#pragma once

#include <platform/Dialog.h>

namespace kel::res {

// Items of dialog 203.
constexpr int IDC_DROPLIST_ITEMS = 213;
// The radio buttons of the built-in lists. 217 comes first on the dialog
// and starts the group; the IDs are not in the order of the buttons.
constexpr int IDC_DROPLIST_STATES = 214;
constexpr int IDC_DROPLIST_COUNTRIES = 215;
constexpr int IDC_DROPLIST_CURRENCY = 216;
constexpr int IDC_DROPLIST_TAXPAYER_SPOUSE = 217;
constexpr int IDC_DROPLIST_LOCALITIES = 218;
constexpr int IDC_DROPLIST_BOX13_CODES = 219;
constexpr int IDC_DROPLIST_DIVIDENDS = 220;
constexpr int IDC_DROPLIST_YES_OR_NO = 221;
constexpr int IDC_DROPLIST_KEOGH = 222;
constexpr int IDC_DROPLIST_SHORT_LONG_TERM = 223;

const DLGTEMPLATE& DropListDataTemplate();

}  // namespace kel::res
