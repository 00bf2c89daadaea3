// The per-cell record, the record that moves several attributes of one cell
// at once, and the cell state bits, info mask bits and cell types.
#pragma once

#include <platform/Object.h>
#include <platform/String.h>
#include <platform/Types.h>

#include "grid/GridCellStyles.h"
#include "grid/GridCellText.h"

class CWnd;

// Cell state bits (CGridCellData::nState). Other bits are stored unchanged.
constexpr UINT CST_FOCUSED = 0x01;
constexpr UINT CST_SELECTED = 0x02;
constexpr UINT CST_READONLY = 0x08;
constexpr UINT CST_MODIFIED = 0x20;

// Which fields of a CGridCellInfo are transferred; only the low byte counts.
constexpr UINT CIM_TEXT = 0x01;
constexpr UINT CIM_IMAGE = 0x02;
constexpr UINT CIM_DATA = 0x04;
constexpr UINT CIM_STATE = 0x08;
constexpr UINT CIM_BACKCOLOR = 0x10;
constexpr UINT CIM_TEXTCOLOR = 0x20;
constexpr UINT CIM_FORMAT = 0x40;
constexpr UINT CIM_FONT = 0x80;

// How a cell is edited and where its value lives.
constexpr int CELLTYPE_EDITABLE = 0;  // strText, in-place text editor
constexpr int CELLTYPE_CHECKBOX = 1;  // the check state of pControl
constexpr int CELLTYPE_LISTBOX = 2;   // the selected item of pControl

// 40 bytes: the text of a short cell lives inside the record, the rarely
// set attributes (image, colours, data word, font) in an entry of the
// grid's CGridCellStyles shared by all cells that have the same ones, and
// the controls of check-box and drop-list cells in the grid's index of
// them. The grid's accessors read and write all of these.
class CGridCellData : public CObject {
 public:
  CGridCellData() = default;
  ~CGridCellData() override = default;

  CGridCellText strText;
  UINT nState = 0;
  UINT nFormat = 0;  // DT_ flags for the text
  int nCellType = CELLTYPE_EDITABLE;
  CGridCellStyles::Index nStyle = CGridCellStyles::kRecordDefaults;
};

// Carries neither the cell type nor the control.
struct CGridCellInfo {
  int iRow = 0;
  int iColumn = 0;
  UINT nMask = 0;
  UINT nState = 0;
  UINT nFormat = 0;
  CString strText;
  int iImage = -1;
  COLORREF crBack = CLR_DEFAULT;
  COLORREF crText = CLR_DEFAULT;
  LPARAM lParam = 0;
  LOGFONT lfFont{};
};
