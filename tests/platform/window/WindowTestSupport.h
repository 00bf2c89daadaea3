// A headless screen per test and a window class whose procedure records
// what it receives, so tests can state message sequences.
#pragma once

#include <platform/HeadlessBackend.h>
#include <platform/Registry.h>
#include <platform/User.h>

#include <gtest/gtest.h>

#include "support/HeadlessScreen.h"
#include "window/SystemValues.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kel::test {

// Logged before any handling, so messages sent while one is being processed follow it in the log.
struct Received {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Every message any "Recorder" window gets, and per-window overrides: an
// override's result replaces the default processing.
class Recorder {
 public:
  using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, bool* handled)>;

  // One instance for the process, because a window procedure is a plain function with no fixture
  // to refer to; WindowTest replaces its contents before and after each test.
  static Recorder& Get() {
    static Recorder r;
    return r;
  }
  std::vector<Received> log;
  std::map<HWND, Handler> handlers;
  // Serves any window that has no entry in `handlers`, for as long as it is set.
  Handler creationHandler;  // for messages before the handle is known

  // The messages of `hwnd` (or all), in order, filtered to `only` if given.
  std::vector<UINT> Messages(HWND hwnd = nullptr, std::vector<UINT> only = {}) const {
    std::vector<UINT> out;
    for (const Received& r : log) {
      if (hwnd && r.hwnd != hwnd) continue;
      if (!only.empty() && std::find(only.begin(), only.end(), r.msg) == only.end()) continue;
      out.push_back(r.msg);
    }
    return out;
  }
  int Count(HWND hwnd, UINT msg) const {
    int n = 0;
    for (const Received& r : log) n += (r.hwnd == hwnd && r.msg == msg);
    return n;
  }
  // Searches from the newest entry back. The pointer points into `log`, so use it before another
  // message arrives or the log is cleared.
  const Received* Last(HWND hwnd, UINT msg) const {
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->hwnd == hwnd && it->msg == msg) return &*it;
    return nullptr;
  }

  // The window's own handler comes before creationHandler, and its result counts only if it sets
  // `handled`. A handler that merely watches therefore leaves DefWindowProc to answer.
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Recorder& r = Get();
    r.log.push_back({hwnd, msg, wParam, lParam});
    bool handled = false;
    LRESULT result = 0;
    auto it = r.handlers.find(hwnd);
    if (it != r.handlers.end())
      result = it->second(hwnd, msg, wParam, lParam, &handled);
    else if (r.creationHandler)
      result = r.creationHandler(hwnd, msg, wParam, lParam, &handled);
    return handled ? result : DefWindowProc(hwnd, msg, wParam, lParam);
  }
};

class WindowTest : public HeadlessScreenTest {
 protected:
  // The screen is installed without fixed fonts, so a fixture that compares text pixels calls
  // UseFixedFonts before this, as WindowGolden does.
  void SetUp() override {
    IsolateRegistry();
    InstallScreen(false);
    RegisterOnce("Recorder", 0);
    RegisterOnce("RecorderDbl", CS_DBLCLKS);
    Recorder::Get() = Recorder{};
  }
  void TearDown() override {
    // Asks for the top window afresh each time, since destroying one window can take others with
    // it.
    for (HWND h = GetTopWindow(nullptr); h; h = GetTopWindow(nullptr)) DestroyWindow(h);
    m_headless->Pump();
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
    // Last, because the windows destroyed above still report to Proc, and dropped because handlers
    // may capture the fixture that is about to go.
    Recorder::Get() = Recorder{};
  }

  // The user's own registry must neither steer these tests nor be written.
  static void IsolateRegistry() {
    static bool done = false;
    if (done) return;
    done = true;
    // The process id keeps test programs running side by side out of each other's folder.
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kel-window-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Registered once `dir` exists, so it runs before `dir` is destroyed. The error code keeps a
    // failed removal from throwing during exit.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    });
    setenv("KELGRID_REGISTRY", dir.c_str(), 1);
    ResetRegistryForTests();
    ReloadSystemColors();
  }

  // Classes outlast a test, so from the second SetUp on the lookup finds them and returns early.
  static void RegisterOnce(const char* name, UINT style) {
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, name, &wc)) return;
    wc.style = style;
    wc.lpfnWndProc = Recorder::Proc;
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    // A system colour used as a class brush is given as its index plus one, so that index 0
    // differs from no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = name;
    ASSERT_NE(RegisterClass(&wc), 0);
  }

  HWND TopLevel(int w = 200, int h = 150, DWORD style = WS_POPUP | WS_VISIBLE, const char* cls = "Recorder") {
    return CreateWindowEx(0, cls, "top", style, 10, 20, w, h, nullptr, nullptr, nullptr, nullptr);
  }
  // `r` holds edges in the parent's client area, not a size: {10, 10, 190, 90} makes a window of
  // 180 x 80.
  HWND Child(HWND parent, int id, RECT r, DWORD style = WS_CHILD | WS_VISIBLE, const char* cls = "Recorder",
             DWORD ex = 0) {
    return CreateWindowEx(ex, cls, "child", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
  // Replaces any earlier handler of the window. Messages sent during CreateWindowEx come before
  // this can be called; only creationHandler sees those.
  void On(HWND hwnd, Recorder::Handler h) { Recorder::Get().handlers[hwnd] = std::move(h); }
  void ClearLog() { Recorder::Get().log.clear(); }
  Recorder& rec() { return Recorder::Get(); }
};

}  // namespace kel::test
