// Keyboard and mouse tests: a grid whose editing and clipboard operations
// are recorded instead of run, driven through the headless backend's input
// path, with a parent that also records the WM_COMMAND messages it gets.
#pragma once

#include "grid/GridTestSupport.h"

#include <platform/Keys.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace gridtest {

// A call of one of the grid's virtual operations that the interaction code
// reaches: "BeginCellEdit" with its cell and character, or a clipboard
// command by name.
struct GridCall {
  std::string name;
  int row = -1;
  int col = -1;
  UINT character = 0;

  bool operator==(const GridCall& other) const = default;
};
void PrintTo(const GridCall& call, std::ostream* os);

class RecordingGrid : public CGridCtrl {
 public:
  using CGridCtrl::CGridCtrl;
  std::vector<GridCall> calls;

  void BeginCellEdit(int row, int col, UINT character) override {
    calls.push_back({"BeginCellEdit", row, col, character});
  }
  void OnSelectAll() override { calls.push_back({"OnSelectAll"}); }
  void CopySelection() override { calls.push_back({"CopySelection"}); }
  void PasteClipboard() override { calls.push_back({"PasteClipboard"}); }
  void CutSelection() override { calls.push_back({"CutSelection"}); }
};

struct ParentCommand {
  WPARAM wParam;
  LPARAM lParam;
};

class GridInputTest : public GridWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A grid of uniform rows and columns (headings included) in a client area
  // of the given size; nothing is current or selected, the grid has the
  // focus and nothing has been recorded yet.
  RecordingGrid& MakeInputGrid(int rows, int cols, int rowHeight, int colWidth, int clientWidth, int clientHeight);
  RecordingGrid& Grid() { return *m_recording; }
  HWND Hwnd() const { return m_recording->GetSafeHwnd(); }

  // The centre of a cell's box at the current scroll position.
  CPoint Centre(int row, int col);
  void ClickCell(int row, int col) {
    const CPoint p = Centre(row, col);
    m_headless->Click(Hwnd(), p.x, p.y);
  }
  // A key with modifiers held around it (VK_SHIFT, VK_CONTROL).
  void PressKey(UINT vk, std::initializer_list<UINT> modifiers = {});
  // Forgets the notifications, commands and calls recorded so far.
  void ForgetRecorded();

  // Every cell of the selection, which must be exactly the span.
  ::testing::AssertionResult SelectionIs(const CGridCellSpan& span);

  std::vector<ParentCommand> m_commands;
  RecordingGrid* m_recording = nullptr;

 private:
  static LRESULT RecordingParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static GridInputTest* s_current;
  WNDPROC m_parentProc = nullptr;
};

}  // namespace gridtest
