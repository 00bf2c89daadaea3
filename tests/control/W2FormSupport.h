// A control set up like the example W-2 form (6 rows by 6 columns, a fixed
// heading column, drop lists in columns 3 and 4, check boxes in column 5, a
// heading row 32 high), activated and drawn on the headless backend, with
// helpers that act on it as its user and its host do.
#pragma once

#include "ControlTestSupport.h"

#include <initializer_list>
#include <string>

namespace controltest {

constexpr int kW2Rows = 6;
constexpr int kW2Cols = 6;
constexpr int kW2RelationCol = 3;  // "Taxpayer", "Spouse  ", "Joint   "
constexpr int kW2CodeCol = 4;      // "D" ... "T"
constexpr int kW2CheckCol = 5;

class W2FormTest : public ControlTest {
 protected:
  // The control with the W-2 descriptors, drawn in a cx by cy area.
  CKelGridCtrl* MakeW2(int cx = 624, int cy = 184);

  CGridCtrl& Grid() { return m_w2->m_grid; }
  HWND GridHwnd() { return Grid().GetSafeHwnd(); }
  // The cell's box at the current scroll position (a failure if it has none).
  CRect Box(int row, int col);
  // A control's window rectangle in grid client coordinates.
  CRect PlacedRect(HWND control);
  HWND ControlOf(int row, int col);

  // The left button at the centre of the cell's box, on whatever window is
  // there: the grid or a control over it.
  void ClickCell(int row, int col);
  void ClickAt(int x, int y);
  // A click on the first (text) cell, then Shift with the arrows to the
  // last, as a user selects check and list cells, whose controls take
  // clicks themselves.
  void SelectBlock(int firstRow, int firstCol, int lastRow, int lastCol);
  // "ctrl+c", "Down", ... to the focus window.
  void Press(const std::string& key);
  // Chooses an item of a list cell with the mouse, as a user does.
  void ChooseItem(int row, int col, int index);

  std::string Contents(int row, int col) { return CellContents(m_w2, row, col); }
  void Put(const char* property, SHORT value);
  std::string Clipboard();
  void SetClipboard(const std::string& text);

  CKelGridCtrl* m_w2 = nullptr;
};

}  // namespace controltest
