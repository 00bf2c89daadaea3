// The screen the window-level test fixtures share: fixed fonts where a test
// compares pixels, a fresh headless backend per test, and a top-level window
// the test's windows live in, destroyed at TearDown. Link kel_test_support.
#pragma once

#include <platform/HeadlessBackend.h>
#include <platform/User.h>

#include <gtest/gtest.h>

#include "support/Golden.h"

namespace kel::test {

// Registers a window class for tests once (later calls find it) and returns
// its name. background: a COLOR_* index, or -1 for none.
inline LPCTSTR TestWindowClass(LPCTSTR name, WNDPROC proc, int background = -1) {
  WNDCLASS wc{};
  if (::GetClassInfo(nullptr, name, &wc)) return name;
  wc.lpfnWndProc = proc;
  if (background >= 0) wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
  wc.lpszClassName = name;
  EXPECT_NE(::RegisterClass(&wc), 0) << name;
  return name;
}

class HeadlessScreenTest : public ::testing::Test {
 protected:
  // Fixed fonts first (they must precede the first text drawn), then a new
  // headless backend in m_headless.
  void InstallScreen(bool fixedFonts) {
    if (fixedFonts) UseFixedFonts();
    m_headless = HeadlessBackend::Install();
  }
  // A top-level window of class cls at r, in m_parent.
  void MakeParent(LPCTSTR cls, LPCTSTR title, DWORD style, RECT r) {
    m_parent = ::CreateWindowEx(0, cls, title, style, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(m_parent, nullptr);
  }
  void TearDown() override {
    if (m_parent != nullptr && ::IsWindow(m_parent)) ::DestroyWindow(m_parent);
    m_parent = nullptr;
  }

  HeadlessBackend* m_headless = nullptr;
  HWND m_parent = nullptr;
};

}  // namespace kel::test
