// Window calls made from static destructors, after the program's other
// statics are gone, still work.
#include "WindowTestSupport.h"

#include <platform/Gdi.h>

#include <cstdlib>

namespace kel::test {
namespace {

// Built before main, so destroyed after anything made on first use later.
struct LateUser {
  HWND top = nullptr;
  HWND child = nullptr;
  ~LateUser() {
    // The handles are set in the death test's child process alone. In any other run of this binary
    // top is still null, and the destructor leaves the exit code as it was.
    if (!top) return;
    SetWindowText(child, "late");
    InvalidateRect(top, nullptr, TRUE);
    UpdateWindow(top);
    HDC dc = GetDC(child);
    RECT r{0, 0, 4, 4};
    FillRect(dc, &r, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    ReleaseDC(child, dc);
    SetTimer(top, 1, 10, nullptr);
    DestroyWindow(top);
    // The exit code is how the result gets out of a destructor: 0 when both windows are gone, 2
    // when either handle is still alive. _Exit ends the process here without running further
    // destructors.
    std::_Exit(IsWindow(top) || IsWindow(child) ? 2 : 0);
  }
} g_lateUser;

// Keeps no state of its own, so it can still be called while statics are being destroyed.
LRESULT PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

using Teardown = WindowTest;

TEST_F(Teardown, WindowsDestroyedFromAStaticDestructorAtExit) {
  // This style starts the binary afresh for the child, so g_lateUser is built before main there as
  // well. The block below must end in std::exit, which runs static destructors.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = "LateUserWindow";
        RegisterClass(&wc);
        g_lateUser.top = CreateWindowEx(0, "LateUserWindow", "late", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 100, 80,
                                        nullptr, nullptr, nullptr, nullptr);
        g_lateUser.child = CreateWindowEx(0, "LateUserWindow", "child", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 40,
                                          30, g_lateUser.top, nullptr, nullptr, nullptr);
        m_headless->Pump();
        std::exit(g_lateUser.child ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kel::test
