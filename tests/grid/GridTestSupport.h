// A grid on the headless backend, as a child of a top-level window that
// records the grid's WM_NOTIFY records.
#pragma once

#include "grid/GridCtrl.h"

#include <platform/HeadlessBackend.h>
#include <platform/User.h>

#include <gtest/gtest.h>

#include "support/HeadlessScreen.h"

#include <memory>
#include <vector>

namespace gridtest {

struct Notification {
  UINT code;
  int row;
  int col;
  UINT_PTR idFrom = 0;
  HWND hwndFrom = nullptr;

  bool operator==(const Notification& other) const {
    return code == other.code && row == other.row && col == other.col;
  }
};

// Every WM_NOTIFY the recording parent has received since the last Clear.
std::vector<Notification>& Notifications();

// The control ID the control module gives its grid.
constexpr UINT kGridId = 3424;

class GridWindowTest : public kel::test::HeadlessScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A grid window of the given client size; rows and columns keep the sizes
  // the window creation gives them unless the test changes them.
  CGridCtrl& MakeGrid(int rows, int cols, int fixedRows, int fixedCols, int clientWidth, int clientHeight);
  // Sets every row height and column width, then recomputes the scroll bars.
  void SetUniformSizes(int rowHeight, int colWidth);

  // The window's pending update area, emptied afterwards.
  RECT TakeUpdateRect();
  // Whether any of the area is waiting to be painted. Validates the whole
  // client area on the way, so it answers once per change.
  BOOL IsAreaInvalid(const RECT& area);

  std::unique_ptr<CGridCtrl> m_grid;
};

}  // namespace gridtest
