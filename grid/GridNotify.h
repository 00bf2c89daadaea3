// The WM_NOTIFY record the grid sends to its owner. Its codes are the
// list-view notifications of Messages.h: LVN_ITEMCHANGING when the current
// cell is about to move, LVN_ITEMCHANGED when it has moved, and
// LVN_BEGINLABELEDIT / LVN_ENDLABELEDIT around a change of a cell's text.
#pragma once

#include <platform/Messages.h>

struct NMGRIDCELL {
  NMHDR hdr;
  int iRow;
  int iColumn;
};
