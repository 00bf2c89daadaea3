// Cell controls and in-place editing tests: a grid with uniform rows and
// columns on the headless backend (fixed fonts, so text widths and pixels
// are stable), whose end-of-edit records are recorded on their way to it.
#pragma once

#include "grid/render/RenderTestSupport.h"

#include "grid/interaction/GridCheckEditor.h"
#include "grid/interaction/GridDropList.h"
#include "grid/interaction/GridTextEditor.h"

#include <platform/Keys.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace gridtest {

// One NMGRIDEDITEND as the grid received it.
struct EditEnd {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
  int row;
  int col;
  UINT mask;
  std::string text;
  UINT exitKey;
};

// The light yellow the control's set-up gives body cells.
constexpr COLORREF kBodyBack = 0x00C8FFFF;

class CellsTest : public GridPaintTest {
 protected:
  void TearDown() override;

  // rows x cols with one heading row and column, every row rowHeight and
  // every column colWidth high and wide, body cells light yellow; the grid
  // has the focus and nothing has been recorded yet.
  CGridCtrl& MakeCellsGrid(int rows, int cols, int rowHeight, int colWidth, int clientWidth, int clientHeight);

  // A key with modifiers (VK_SHIFT, VK_CONTROL) held around it.
  void PressKey(UINT vk, std::initializer_list<UINT> modifiers = {});
  void Type(const std::string& text) { m_headless->Type(text); }

  // The editor that has the focus, or NULL.
  static CGridTextEditor* FocusedEditor();
  template <class Control>
  Control* ControlOf(int row, int col) {
    return dynamic_cast<Control*>(m_grid->GetCellControl(row, col));
  }
  // The width of text in the font a window answers WM_GETFONT with.
  static int TextWidth(HWND hwnd, const std::string& text);
  // A control's window rectangle in grid client coordinates.
  CRect PlacedRect(const CWnd* control) const;
  std::string Text(int row, int col) const { return std::string(m_grid->GetCellText(row, col)); }
  void ForgetRecorded();

  std::vector<EditEnd> m_ends;

 private:
  static LRESULT RecordingGridProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static CellsTest* s_current;
  static WNDPROC s_gridProc;
};

}  // namespace gridtest
