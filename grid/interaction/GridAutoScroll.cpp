// The auto-scroll timer of a drag: while the pointer is beyond an edge of the
// cell area, each tick moves the current cell one step towards it (through
// the grid's own key handler, which scrolls but leaves the selection to the
// drag) and extends the selection to the cell at that edge.
#include "grid/GridCtrl.h"

#include <platform/Keys.h>

#include <algorithm>

void CGridCtrl::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != GRID_SCROLL_TIMER_ID) {
    CWnd::OnTimer(nIDEvent);
    return;
  }
  CPoint pointer;
  if (!GetCursorPos(&pointer)) return;
  ScreenToClient(&pointer);
  CRect client;
  GetClientRect(&client);
  const int fixedHeight = GetFixedRowsHeight();
  const int fixedWidth = GetFixedColumnsWidth();
  auto pressKey = [this](UINT vk) { SendMessage(WM_KEYDOWN, vk, 0); };

  const int x = std::clamp(pointer.x, client.left, client.right);
  if (pointer.y > client.bottom) {
    pressKey(VK_DOWN);
    ExtendSelectionTo(CellAtPoint(CPoint(x, client.bottom), TRUE));
  } else if (pointer.y < fixedHeight) {
    pressKey(VK_UP);
    ExtendSelectionTo(CellAtPoint(CPoint(x, fixedHeight + 1), TRUE));
  }

  const int y = std::clamp(pointer.y, client.top, client.bottom);
  if (pointer.x > client.right) {
    pressKey(VK_RIGHT);
    ExtendSelectionTo(CellAtPoint(CPoint(client.right, y), TRUE));
  } else if (pointer.x < fixedWidth) {
    pressKey(VK_LEFT);
    ExtendSelectionTo(CellAtPoint(CPoint(fixedWidth + 1, y), TRUE));
  }
}
