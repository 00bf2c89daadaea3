// A headless screen, the control classes, and a parent window that records
// the notifications (WM_COMMAND) its children send and can answer their
// WM_CTLCOLOR* questions with a brush of the test's choosing.
#pragma once

#include <platform/Controls.h>
#include <platform/Gdi.h>
#include <platform/HeadlessBackend.h>
#include <platform/Keys.h>
#include <platform/Messages.h>
#include <platform/User.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/Golden.h"
#include "support/HeadlessScreen.h"
#include "support/KeyPress.h"

namespace kel::test {

// One WM_COMMAND as the parent received it: the child's id and the notification code.
struct Notification {
  int id;
  WORD code;
  bool operator==(const Notification&) const = default;
};

// The record of notifications and colour questions is static because the parent's window procedure
// is a plain function with no fixture to refer to. It therefore outlives each test and is cleared
// in SetUp.
class ControlsTest : public HeadlessScreenTest {
 protected:
  void SetUp() override {
    // The screen has to be there before classes are registered and windows made. The records are
    // cleared before the parent exists, since its procedure writes to them.
    InstallScreen(true);
    RegisterControlClasses();
    s_notes.clear();
    s_ctlColors.clear();
    s_brush = nullptr;
    s_parentClicks = 0;
    // A negative height asks for a character height of 11 pixels, not a cell height.
    m_font = ::CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    // The parent is 320 by 240 pixels; the tests place their controls within that.
    MakeParent(ParentClass(), "Controls", WS_POPUP | WS_VISIBLE, RECT{100, 100, 420, 340});
  }
  void TearDown() override {
    // The base is torn down first, because the controls were given m_font and it should not be
    // deleted while they may still draw with it.
    HeadlessScreenTest::TearDown();
    ::DeleteObject(m_font);
  }

  // Makes a visible child of m_parent unless another parent is given. On failure the test is
  // marked as failed but runs on, and null is returned.
  HWND Create(const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id,
              HWND parent = nullptr) {
    HWND hwnd = ::CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent ? parent : m_parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr) << cls;
    if (hwnd) ::SendMessage(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
    // Pending messages are handled before returning, so the first painting and its colour
    // questions are already over when the test goes on.
    m_headless->Pump();
    return hwnd;
  }

  // Keys by name with modifiers (see PressKey).
  void Press(const std::string& keyName) { PressKey(m_headless, keyName); }
  // A script of steps separated by blanks: "type:abc", or a key for Press.
  void Run(const std::string& script) {
    std::istringstream steps(script);
    for (std::string step; steps >> step;) {
      // True only when the step begins with "type:". So "type:j" types a j, and since steps are
      // split at blanks, a script cannot type a blank.
      if (step.rfind("type:", 0) == 0)
        m_headless->Type(step.substr(5));
      else
        Press(step);
    }
  }

  static std::string Text(HWND hwnd) {
    // Holds up to 1023 characters and the closing zero; a longer text is cut.
    char buffer[1024] = {};
    ::SendMessage(hwnd, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }
  static std::vector<WORD> CodesFrom(int id) {
    std::vector<WORD> codes;
    for (const Notification& n : s_notes)
      if (n.id == id) codes.push_back(n.code);
    return codes;
  }
  static int CountOf(int id, WORD code) {
    int count = 0;
    // Each comparison yields 0 or 1, so the sum is the number of matching notes.
    for (const Notification& n : s_notes) count += n.id == id && n.code == code;
    return count;
  }
  void SetClipboard(const std::string& text) { m_headless->SetClipboardText(text); }
  std::string Clipboard() {
    std::string text;
    m_headless->GetClipboardText(&text);
    return text;
  }

  static LPCTSTR ParentClass() { return TestWindowClass("KelControlsTestParent", &ParentProc, COLOR_BTNFACE); }
  static LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_LBUTTONDOWN:
        // Counted, then left to the default handling like any other click.
        ++s_parentClicks;
        break;
      case WM_COMMAND:
        // The low word of wParam is the control's id and the high word the notification code.
        s_notes.push_back(Notification{LOWORD(wParam), HIWORD(wParam)});
        return 0;
      case WM_CTLCOLORBTN:
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORLISTBOX:
      case WM_CTLCOLORSTATIC:
        s_ctlColors.push_back(message);
        // The question is recorded even when no brush is set; the default procedure then gives the
        // answer.
        if (!s_brush) break;
        ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        // Returning the brush makes the control fill its background with it. The transparent mode
        // set just before keeps the text from painting its own background over that.
        return reinterpret_cast<LRESULT>(s_brush);
      default:
        break;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
  }

  HFONT m_font = nullptr;
  static inline std::vector<Notification> s_notes;
  static inline std::vector<UINT> s_ctlColors;
  static inline HBRUSH s_brush = nullptr;
  static inline int s_parentClicks = 0;
};

}  // namespace kel::test
