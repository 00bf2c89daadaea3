/*
 * Puts a recording window procedure in front of the grid's own, so that end-of-edit records are
 * copied into m_ends before the grid handles them, and gives the cell tests their keys, text
 * widths and control rectangles. MakeCellsGrid has to come first: it makes the grid the other
 * helpers use and installs the procedure. The procedure finds its test through static pointers, so
 * one grid at a time can be recorded.
 */
#include "grid/interaction/CellsTestSupport.h"

#include <platform/Gdi.h>

namespace gridtest {

CellsTest* CellsTest::s_current = nullptr;
WNDPROC CellsTest::s_gridProc = nullptr;

void CellsTest::TearDown() {
  if (m_headless->Modifiers() != 0)
    for (UINT vk : {VK_SHIFT, VK_CONTROL}) m_headless->KeyUp(vk);
  GridPaintTest::TearDown();
  // Cleared after the base class is done, so records sent during its teardown still meet a live
  // fixture; with null, nothing is recorded.
  s_current = nullptr;
}

CGridCtrl& CellsTest::MakeCellsGrid(int rows, int cols, int rowHeight, int colWidth, int clientWidth,
                                    int clientHeight) {
  CGridCtrl& grid = MakeGrid(rows, cols, 1, 1, clientWidth, clientHeight);
  SetUniformSizes(rowHeight, colWidth);
  for (int i = 1; i < rows; ++i)
    for (int j = 1; j < cols; ++j) grid.SetCellBackColor(i, j, kBodyBack);
  s_current = this;
  // SetWindowLongPtr returns the procedure it replaces, which must be kept: RecordingGridProc
  // passes every message on to it.
  s_gridProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(grid.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingGridProc)));
  grid.SetFocus();
  m_headless->Pump();
  ForgetRecorded();
  return grid;
}

LRESULT CellsTest::RecordingGridProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && s_current != nullptr) {
    // The code is checked before info is read, because other notifications need not carry the
    // longer record.
    const auto* record = reinterpret_cast<const NMGRIDEDITEND*>(lParam);
    if (record->hdr.code == LVN_ENDLABELEDIT)
      s_current->m_ends.push_back({record->hdr.hwndFrom, record->hdr.idFrom, record->hdr.code, record->info.iRow,
                                   record->info.iColumn, record->info.nMask, std::string(record->info.strText),
                                   static_cast<UINT>(record->info.lParam)});
  }
  return CallWindowProc(s_gridProc, hwnd, message, wParam, lParam);
}

void CellsTest::PressKey(UINT vk, std::initializer_list<UINT> modifiers) {
  for (UINT m : modifiers) m_headless->KeyDown(m);
  m_headless->Key(vk);
  for (UINT m : modifiers) m_headless->KeyUp(m);
}

CGridTextEditor* CellsTest::FocusedEditor() {
  // Gives null when the focus is on a window of another class or on none.
  return dynamic_cast<CGridTextEditor*>(CWnd::FromHandlePermanent(::GetFocus()));
}

int CellsTest::TextWidth(HWND hwnd, const std::string& text) {
  HDC dc = ::GetDC(hwnd);
  const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessage(hwnd, WM_GETFONT, 0, 0)));
  SIZE size{};
  ::GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(hwnd, dc);
  return static_cast<int>(size.cx);
}

CRect CellsTest::PlacedRect(const CWnd* control) const {
  CRect rect;
  control->GetWindowRect(&rect);
  m_grid->ScreenToClient(&rect);
  return rect;
}

void CellsTest::ForgetRecorded() {
  Notifications().clear();
  m_ends.clear();
}

}  // namespace gridtest
