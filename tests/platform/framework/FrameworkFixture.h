// A headless window system per test, a framework window class, and a probe
// window whose handlers write what they received to a log.
#pragma once

#include <platform/Framework.h>
#include <platform/HeadlessBackend.h>

#include <gtest/gtest.h>

#include "support/HeadlessScreen.h"

#include <string>
#include <vector>

namespace kel::test {

using Log = std::vector<std::string>;

class FrameworkTest : public HeadlessScreenTest {
 protected:
  void SetUp() override {
    InstallScreen(false);
    m_class = AfxRegisterWndClass(CS_DBLCLKS);
    s_foreignLog.clear();
  }
  void TearDown() override {
    HeadlessScreenTest::TearDown();
    CWnd::DeleteTempMap();
  }

  // A plain window procedure for windows the framework does not own; it
  // logs into s_foreignLog and answers 1000 + message.
  static LRESULT ForeignProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER || message == WM_CHAR || message == WM_KEYUP) {
      s_foreignLog.push_back("foreign " + std::to_string(message));
      return 1000 + message;
    }
    return ::DefWindowProc(hWnd, message, wParam, lParam);
  }
  static LPCTSTR ForeignClass() { return TestWindowClass("KelTestForeign", &ForeignProc); }
  HWND CreateForeign(HWND hWndParent, int nID, DWORD style = WS_CHILD | WS_VISIBLE) {
    return ::CreateWindowEx(0, ForeignClass(), "", style, 0, 0, 50, 20, hWndParent,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr, nullptr);
  }

  LPCTSTR m_class = nullptr;
  static inline Log s_foreignLog;
};

}  // namespace kel::test
