/*
 * Runs each grid test under a parent window whose procedure copies incoming WM_NOTIFY records into
 * one list shared by all tests. Setup makes the screen and then the parent, MakeGrid puts a grid
 * into it, and teardown destroys the grid before the screen. The list is cleared at each of these
 * stages, so a test sees only what its own actions sent.
 */
#include "GridTestSupport.h"

namespace gridtest {

namespace {

constexpr const char* kParentClass = "GridTestParent";

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    const auto* record = reinterpret_cast<const NMGRIDCELL*>(lParam);
    // Copies the fields out, since the record belongs to the sender and need not outlive the call.
    Notifications().push_back(
        Notification{record->hdr.code, record->iRow, record->iColumn, record->hdr.idFrom, record->hdr.hwndFrom});
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

std::vector<Notification>& Notifications() {
  static std::vector<Notification> notifications;
  return notifications;
}

void GridWindowTest::SetUp() {
  InstallScreen(false);
  MakeParent(kel::test::TestWindowClass(kParentClass, ParentProc), "grid test", WS_POPUP | WS_VISIBLE,
             RECT{0, 0, 1000, 800});
  Notifications().clear();
}

void GridWindowTest::TearDown() {
  m_grid.reset();
  HeadlessScreenTest::TearDown();
  Notifications().clear();
}

CGridCtrl& GridWindowTest::MakeGrid(int rows, int cols, int fixedRows, int fixedCols, int clientWidth,
                                    int clientHeight) {
  // A second call destroys the earlier grid, so references to it end there.
  m_grid = std::make_unique<CGridCtrl>(rows, cols, fixedRows, fixedCols);
  // EXPECT, because ASSERT can't be used in a function that returns a value.
  EXPECT_TRUE(m_grid->Create(CRect(0, 0, clientWidth, clientHeight), CWnd::FromHandle(m_parent), kGridId,
                             WS_CHILD | WS_VISIBLE));
  Notifications().clear();
  return *m_grid;
}

void GridWindowTest::SetUniformSizes(int rowHeight, int colWidth) {
  for (int i = 0; i < m_grid->GetNumRows(); ++i) m_grid->SetHeightOfRow(i, rowHeight);
  for (int j = 0; j < m_grid->GetNumCols(); ++j) m_grid->SetWidthOfColumn(j, colWidth);
  m_grid->RecalcScrollBars();
}

RECT GridWindowTest::TakeUpdateRect() {
  RECT update{};
  GetUpdateRect(m_grid->GetSafeHwnd(), &update, FALSE);
  // A null rectangle validates the whole client area.
  ValidateRect(m_grid->GetSafeHwnd(), nullptr);
  return update;
}

BOOL GridWindowTest::IsAreaInvalid(const RECT& area) {
  HWND hwnd = m_grid->GetSafeHwnd();
  RECT client{};
  GetClientRect(hwnd, &client);
  // Validate everything around the area; whatever stays invalid lies in it.
  const RECT around[] = {
      {client.left, client.top, client.right, area.top},
      {client.left, area.bottom, client.right, client.bottom},
      {client.left, area.top, area.left, area.bottom},
      {area.right, area.top, client.right, area.bottom},
  };
  for (const RECT& r : around) ValidateRect(hwnd, &r);
  RECT update{};
  const BOOL invalid = GetUpdateRect(hwnd, &update, FALSE);
  ValidateRect(hwnd, nullptr);
  return invalid;
}

}  // namespace gridtest
