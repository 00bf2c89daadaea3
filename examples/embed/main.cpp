// embed-example: a window of its own with a KelGrid in it and a label beside
// it that says what the user last changed in the grid.
//
//   embed-example [--headless] [--screenshot FILE.png]
//
// The control tells its host nothing by itself (its grid's notifications go
// to the control's own window, not to ours): a host learns values by asking.
// So after every key or mouse button the user gives, the example reads the
// cells back through automation and reports any that differ from what it
// last read. With --headless, a short scripted user adds a line through the
// same input path a real one uses; the example then prints what it read and,
// with --screenshot, writes its picture. On a screen it prints them when the
// window is closed.
#include "GridSite.h"

#include <platform/Controls.h>
#include <platform/DefaultBackend.h>
#include <platform/Keys.h>
#include <platform/Messages.h>
#include <platform/Screenshot.h>
#include <platform/User.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kProgId[] = "KELGRID.KelGridCtrl.1";
constexpr int kRows = 5, kCols = 3;  // heading row and column included
constexpr UINT kCellsMayHaveChanged = WM_APP + 1;
constexpr UINT_PTR kEndOfSessionTimer = 1;

struct Example {
  HWND window = nullptr;
  HWND label = nullptr;
  GridSite grid;
  std::vector<std::vector<std::string>> cells;  // as last read
  bool recheckPosted = false;
  std::string screenshotPath;
  int exitCode = 0;
};
Example g_example;

bool ReadCells(std::vector<std::vector<std::string>>* cells) {
  cells->assign(kRows, std::vector<std::string>(kCols));
  std::string error;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col)
      if (!g_example.grid.GetCell(row, col, &(*cells)[row][col], &error)) {
        std::fprintf(stderr, "embed-example: %s\n", error.c_str());
        return false;
      }
  return true;
}

// Reads the cells again and puts the last one that changed into the label.
void ReportChanges() {
  std::vector<std::vector<std::string>> now;
  if (!ReadCells(&now)) return;
  for (int row = 1; row < kRows; ++row)
    for (int col = 1; col < kCols; ++col) {
      const std::string& before = g_example.cells[row][col];
      if (now[row][col] == before) continue;
      const std::string text = now[0][col] + " of " + now[row][1] + " (row " + std::to_string(row) + ")\nwas \"" +
                               before + "\"\nis now \"" + now[row][col] + "\"";
      SetWindowText(g_example.label, text.c_str());
    }
  g_example.cells = std::move(now);
}

void EndSession() {
  if (!g_example.screenshotPath.empty()) {
    std::string error;
    if (!kel::SaveScreenshot(g_example.window, g_example.screenshotPath, &error)) {
      std::fprintf(stderr, "embed-example: --screenshot: %s\n", error.c_str());
      g_example.exitCode = 1;
    }
  }
  char label[512];
  GetWindowText(g_example.label, label, sizeof label);
  std::string shown = label;
  for (char& c : shown)
    if (c == '\n') c = ' ';
  std::printf("label: %s\n", shown.c_str());
  for (int row = 0; row < kRows; ++row) {
    std::printf("row %d:", row);
    for (const std::string& cell : g_example.cells[row]) std::printf(" \"%s\"", cell.c_str());
    std::printf("\n");
  }
  DestroyWindow(g_example.window);
}

LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case kCellsMayHaveChanged:
      g_example.recheckPosted = false;
      ReportChanges();
      return 0;
    case WM_TIMER:
      if (wParam != kEndOfSessionTimer) break;
      KillTimer(hwnd, kEndOfSessionTimer);
      EndSession();
      return 0;
    case WM_CLOSE:
      EndSession();
      return 0;
    case WM_DESTROY:
      g_example.grid.Close();
      PostQuitMessage(g_example.exitCode);
      return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

bool IsUserInput(UINT msg) {
  return (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) ||
         (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEMOVE);
}

bool CreateExampleWindow(std::string* error) {
  WNDCLASS wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = "KelGridEmbedExample";
  if (!RegisterClass(&wc)) return (*error = "cannot register the window class", false);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  constexpr SIZE kClient{460, 140};
  g_example.window = CreateWindowEx(0, wc.lpszClassName, "KelGrid embedding example", style, 40, 40, kClient.cx,
                                    kClient.cy, nullptr, nullptr, nullptr, nullptr);
  if (!g_example.window) return (*error = "cannot create the window", false);
  // Grow the window by its frame so that the client area has the size asked.
  RECT window{}, client{};
  GetWindowRect(g_example.window, &window);
  GetClientRect(g_example.window, &client);
  SetWindowPos(g_example.window, nullptr, 0, 0, kClient.cx + (window.right - window.left) - client.right,
               kClient.cy + (window.bottom - window.top) - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  g_example.label =
      CreateWindowEx(0, "STATIC", "Type into a cell: the change shows here.", WS_CHILD | WS_VISIBLE | SS_LEFT, 300, 8,
                     152, 124, g_example.window, nullptr, nullptr, nullptr);
  return g_example.label != nullptr || (*error = "cannot create the label", false);
}

bool FillGrid(std::string* error) {
  GridSite& grid = g_example.grid;
  if (!grid.SetShort("NumRows", kRows, error) || !grid.SetShort("NumCols", kCols, error)) return false;
  // The first draw builds the grid window; the cells are written after it.
  if (!grid.Draw()) return (*error = "the control did not draw", false);
  const char* const values[kRows][kCols] = {
      {"", "Item", "Amount"}, {"", "Coffee", "3.20"}, {"", "Bread", "2.45"}, {"", "Milk", "1.10"}, {"", "", ""}};
  for (int row = 0; row < kRows; ++row)
    for (int col = 1; col < kCols; ++col)
      if (!grid.SetCell(row, col, values[row][col], error)) return false;
  return ReadCells(&g_example.cells) || (*error = "cannot read the cells back", false);
}

// The scripted user of --headless adds a line: clicks the empty row's item,
// types "Tea", Tab, "1.75" and Return. The input is queued as a screen's
// would be.
void QueueScriptedUser() {
  HWND gridWindow = GetWindow(g_example.grid.Window(), GW_CHILD);
  POINT at{100, 86};  // inside row 4, column 1
  ClientToScreen(gridWindow ? gridWindow : g_example.grid.Window(), &at);
  RECT top{};
  GetWindowRect(g_example.window, &top);
  const POINT inTop{at.x - top.left, at.y - top.top};
  kel::InputMouseMove(g_example.window, inTop, 0);
  kel::InputMouseButton(g_example.window, inTop, kel::MouseButton::Left, true, 0);
  kel::InputMouseButton(g_example.window, inTop, kel::MouseButton::Left, false, 0);
  kel::InputText("Tea");
  kel::InputKey(VK_TAB, true, false, 0);
  kel::InputKey(VK_TAB, false, false, 0);
  kel::InputText("1.75");
  kel::InputKey(VK_RETURN, true, false, 0);
  kel::InputKey(VK_RETURN, false, false, 0);
}

int Usage(FILE* to, int status) {
  std::fputs("usage: embed-example [--headless] [--screenshot FILE.png]\n", to);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) {
      headless = true;
    } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      g_example.screenshotPath = argv[++i];
    } else if (std::strcmp(argv[i], "--help") == 0) {
      return Usage(stdout, 0);
    } else {
      return Usage(stderr, 2);
    }
  }
  kel::BackendChoice backend = kel::CreateDefaultBackend(headless);
  headless = !backend.headlessReason.empty();
  if (headless) std::fprintf(stderr, "embed-example: running headless: %s\n", backend.headlessReason.c_str());
  kel::InstallBackend(std::move(backend.backend));
  OleInitialize(nullptr);

  std::string error;
  if (!CreateExampleWindow(&error) || !g_example.grid.Create(kProgId, g_example.window, RECT{8, 8, 292, 132}, &error)) {
    std::fprintf(stderr, "embed-example: %s\n", error.c_str());
    if (error.find("not registered") != std::string::npos)
      std::fprintf(stderr, "embed-example: register the control first: kelgrid-regsvr %s\n", KELGRID_MODULE_PATH);
    g_example.grid.Close();  // before the module may go with OleUninitialize
    OleUninitialize();
    return 1;
  }
  ShowWindow(g_example.window, SW_SHOW);
  UpdateWindow(g_example.window);
  if (!FillGrid(&error)) {
    std::fprintf(stderr, "embed-example: %s\n", error.c_str());
    DestroyWindow(g_example.window);
    OleUninitialize();
    return 1;
  }
  if (headless) {
    QueueScriptedUser();
    SetTimer(g_example.window, kEndOfSessionTimer, 500, nullptr);
  }

  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    kel::ProcessMessage(msg);
    // Whatever the user changed, the control changed it while handling this
    // message; ask for the values once the messages it posted have run.
    if (IsUserInput(msg.message) && !g_example.recheckPosted && IsWindow(g_example.window)) {
      g_example.recheckPosted = true;
      PostMessage(g_example.window, kCellsMayHaveChanged, 0, 0);
    }
  }
  OleUninitialize();
  return static_cast<int>(msg.wParam);
}
