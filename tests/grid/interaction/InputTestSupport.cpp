/*
 * Gives input tests a grid that records its calls, inside a parent window whose WM_COMMAND
 * messages are recorded too. SetUp puts RecordingParentProc in front of the parent's own
 * procedure, and MakeInputGrid then builds the grid, which the helpers for cells, keys and the
 * selection need first.
 */
#include "grid/interaction/InputTestSupport.h"

#include <ostream>

namespace gridtest {

// A window procedure gets no fixture pointer, so it finds the running test here, from SetUp until
// the end of TearDown.
GridInputTest* GridInputTest::s_current = nullptr;

void PrintTo(const GridCall& call, std::ostream* os) {
  *os << call.name << "(" << call.row << ", " << call.col << ", " << call.character << ")";
}

void GridInputTest::SetUp() {
  GridWindowTest::SetUp();
  s_current = this;
  m_parentProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(m_parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingParentProc)));
}

void GridInputTest::TearDown() {
  // Let go of any modifier a failed test may have left held.
  if (m_headless->Modifiers() != 0)
    for (UINT vk : {VK_SHIFT, VK_CONTROL}) m_headless->KeyUp(vk);
  // Runs while s_current is still set: a message reaching the parent meanwhile is forwarded
  // through s_current->m_parentProc, which has no null check.
  GridWindowTest::TearDown();
  s_current = nullptr;
}

LRESULT GridInputTest::RecordingParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && s_current != nullptr) s_current->m_commands.push_back({wParam, lParam});
  return CallWindowProc(s_current->m_parentProc, hwnd, message, wParam, lParam);
}

RecordingGrid& GridInputTest::MakeInputGrid(int rows, int cols, int rowHeight, int colWidth, int clientWidth,
                                            int clientHeight) {
  auto grid = std::make_unique<RecordingGrid>(rows, cols, 1, 1);
  // m_grid owns the object; this second pointer keeps its derived type.
  m_recording = grid.get();
  m_grid = std::move(grid);
  EXPECT_TRUE(m_grid->Create(CRect(0, 0, clientWidth, clientHeight), CWnd::FromHandle(m_parent), kGridId,
                             WS_CHILD | WS_VISIBLE));
  SetUniformSizes(rowHeight, colWidth);
  m_grid->SetFocus();
  m_headless->Pump();
  // Creation, focus and first paint may already have recorded something; tests start from empty
  // lists.
  ForgetRecorded();
  return *m_recording;
}

CPoint GridInputTest::Centre(int row, int col) {
  CRect box;
  EXPECT_TRUE(m_grid->GetCellBox(row, col, &box)) << "cell " << row << "," << col << " is not on screen";
  return box.CenterPoint();
}

void GridInputTest::PressKey(UINT vk, std::initializer_list<UINT> modifiers) {
  for (UINT m : modifiers) m_headless->KeyDown(m);
  m_headless->Key(vk);
  for (UINT m : modifiers) m_headless->KeyUp(m);
}

void GridInputTest::ForgetRecorded() {
  Notifications().clear();
  m_commands.clear();
  m_recording->calls.clear();
}

::testing::AssertionResult GridInputTest::SelectionIs(const CGridCellSpan& span) {
  const CGridCellSpan selected = m_grid->GetSelectedSpan();
  const INT_PTR count = m_grid->m_mapSelected.GetCount();
  const bool empty = span.nMaxRow < span.nMinRow;
  // Equal bounds are not enough: cells (1,1) and (3,3) alone span (1,1)-(3,3), yet count 2, not 9.
  if ((empty && count == 0) || (selected == span && count == span.GetCellCount())) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "selected " << count << " cells in (" << selected.nMinRow << ","
                                       << selected.nMinCol << ")-(" << selected.nMaxRow << "," << selected.nMaxCol
                                       << "), expected (" << span.nMinRow << "," << span.nMinCol << ")-("
                                       << span.nMaxRow << "," << span.nMaxCol << ")";
}

}  // namespace gridtest
