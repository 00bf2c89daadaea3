// A headless screen with an owner window, and modal dialogs driven from the
// idle handler: each time the dialog's nested loop waits, the next step of
// the test's script runs (keys, clicks, checks), through the real input path.
#pragma once

#include <platform/Dlg.h>
#include <platform/HeadlessBackend.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/Golden.h"
#include "support/HeadlessScreen.h"
#include "support/KeyPress.h"

namespace kel::test {

class DialogTest : public HeadlessScreenTest {
 protected:
  void SetUp() override {
    InstallScreen(true);
    m_headless->SetIdleHandler([this] { return RunNextStep(); });
    s_boxes.clear();
    m_previousHandler = SetMessageBoxHandler(&RecordingBox);
    MakeParent(OwnerClass(), "Owner", WS_POPUP | WS_VISIBLE | WS_CAPTION, RECT{50, 50, 550, 450});
    m_headless->Pump();
  }
  void TearDown() override {
    SetMessageBoxHandler(m_previousHandler);
    m_headless->SetIdleHandler(nullptr);
    HeadlessScreenTest::TearDown();
    CWnd::DeleteTempMap();
  }

  // Steps run one per wait of a nested loop. When the script is used up
  // while a loop still waits, the test fails and the innermost dialog is
  // ended with -2 so that the test does not hang.
  void Script(std::vector<std::function<void()>> steps) { m_steps.assign(steps.begin(), steps.end()); }
  bool RunNextStep() {
    if (m_steps.empty()) {
      HWND active = ::GetActiveWindow();
      ADD_FAILURE() << "a dialog still waits for input after the script ended";
      if (active == nullptr) return false;
      ::EndDialog(active, -2);
      return true;
    }
    auto step = std::move(m_steps.front());
    m_steps.pop_front();
    step();
    return true;
  }
  bool ScriptDone() const { return m_steps.empty(); }

  // Keys by name with modifiers (see PressKey).
  void Press(const std::string& keyName) { PressKey(m_headless, keyName); }
  std::function<void()> Keys(const std::string& keyName) {
    return [this, keyName] { Press(keyName); };
  }

  static std::string Text(HWND hwnd) {
    char buffer[512] = {};
    ::GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
  }
  static int FocusId() { return ::GetDlgCtrlID(::GetFocus()); }
  // A left click in the middle of the window, as the mouse gives it.
  void ClickCentre(HWND hwnd) {
    ASSERT_NE(hwnd, nullptr);
    RECT rc;
    ::GetClientRect(hwnd, &rc);
    m_headless->Click(hwnd, rc.right / 2, rc.bottom / 2);
  }

  // Message boxes: each one's text and type is recorded, then the real box
  // is shown (and answered by the script).
  struct BoxSeen {
    std::string text;
    UINT type;
  };
  static int RecordingBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
    s_boxes.push_back(BoxSeen{text, type});
    return ::MessageBox(owner, text, caption, type);
  }

  // The class of the fixture's window (m_parent, which owns the dialogs).
  static LPCTSTR OwnerClass() { return TestWindowClass("KelDialogTestOwner", &::DefWindowProc, COLOR_WINDOW); }

  std::deque<std::function<void()>> m_steps;
  MessageBoxHandler m_previousHandler = nullptr;
  static inline std::vector<BoxSeen> s_boxes;
};

// A template of a modal dialog in the style of the project's dialogs.
inline DLGTEMPLATE ModalTemplate(const char* title, short cx, short cy, std::vector<DLGITEMTEMPLATE> items) {
  DLGTEMPLATE t;
  t.title = title;
  t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = cx;
  t.cy = cy;
  t.typeface = "MS Sans Serif";
  t.pointsize = 8;
  t.items = std::move(items);
  return t;
}

constexpr DWORD kVisible = WS_VISIBLE;
constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefPush = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;

}  // namespace kel::test
