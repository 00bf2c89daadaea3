// Dialog 202, "Set Row Heading": one row's heading at a time, walked with
// "Next>>" and "<<Previous".
#pragma once

#include <platform/Dialog.h>

namespace kel::res {

// Items of dialog 202.
constexpr int IDC_ROW_NEXT = 205;
constexpr int IDC_ROW_PREVIOUS = 206;
constexpr int IDC_ROW_NUMBER = 209;  // read-only: the index of the row shown
constexpr int IDC_ROW_HEADING = 210;

const DLGTEMPLATE& RowHeadingTemplate();

}  // namespace kel::res
