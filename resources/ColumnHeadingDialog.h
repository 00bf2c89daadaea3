// Dialog 201, "Set Column Heading": one column's heading, data type and
// width at a time, walked with "Next>>" and "<<Previous"; "Items" opens the
// drop list data dialog for a list column.
#pragma once

#include <platform/Dialog.h>

namespace kel::res {

// Items of dialog 201.
constexpr int IDC_COLUMN_HEADING = 202;
constexpr int IDC_COLUMN_NUMBER = 203;  // read-only: the index of the column shown
constexpr int IDC_COLUMN_NEXT = 205;
constexpr int IDC_COLUMN_PREVIOUS = 206;
constexpr int IDC_COLUMN_DATA_TYPE = 207;  // "Editable", "Checkbox", "Listbox"
constexpr int IDC_COLUMN_WIDTH = 211;
constexpr int IDC_COLUMN_ITEMS = 212;

const DLGTEMPLATE& ColumnHeadingTemplate();

}  // namespace kel::res
