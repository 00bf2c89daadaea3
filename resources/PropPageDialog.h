// Dialog 200, the property page: a child dialog with the counts, the fixed
// column and the heading height, and the buttons to the two heading dialogs.
#pragma once

#include <platform/Dialog.h>

namespace kel::res {

// Items of dialog 200.
constexpr int IDC_PPG_COLUMN_HEADINGS = 201;
constexpr int IDC_PPG_ROW_HEADINGS = 202;
constexpr int IDC_PPG_ROWS = 204;
constexpr int IDC_PPG_COLS = 205;
constexpr int IDC_PPG_FIXED_COLUMN = 208;
constexpr int IDC_PPG_ADDRESS = 218;  // hidden: the control's address
constexpr int IDC_PPG_FIXED_HEIGHT = 219;

const DLGTEMPLATE& PropPageTemplate();

}  // namespace kel::res
