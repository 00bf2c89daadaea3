// Focus, capture, mouse and key routing, double clicks, the wheel, the key
// state and cursors.
#include "WindowTestSupport.h"

namespace kel::test {
namespace {

using FocusInput = WindowTest;

// Both messages are sent rather than queued, so they are in the log when SetFocus returns, without
// pumping. Each carries the other window in wParam.
TEST_F(FocusInput, SetFocusSendsKillToTheOldThenSetToTheNewBeforeReturning) {
  HWND top = TopLevel();
  HWND a = Child(top, 1, {0, 0, 10, 10});
  HWND b = Child(top, 2, {20, 0, 30, 10});
  SetFocus(a);
  // Giving a the focus was logged too; clearing makes the count of 2 cover the change from a to b
  // alone.
  ClearLog();
  EXPECT_EQ(SetFocus(b), a);
  ASSERT_EQ(rec().log.size(), 2u);
  EXPECT_EQ(rec().log[0].hwnd, a);
  EXPECT_EQ(rec().log[0].msg, static_cast<UINT>(WM_KILLFOCUS));
  EXPECT_EQ(reinterpret_cast<HWND>(rec().log[0].wParam), b);
  EXPECT_EQ(rec().log[1].hwnd, b);
  EXPECT_EQ(rec().log[1].msg, static_cast<UINT>(WM_SETFOCUS));
  EXPECT_EQ(reinterpret_cast<HWND>(rec().log[1].wParam), a);
  EXPECT_EQ(GetFocus(), b);
}

// An in-place editor reports when it loses the focus, and the report may open
// the next editor: the old window hears of the loss once, with the focus
// already on its successor, and the successor's SetFocus wins.
TEST_F(FocusInput, WhileKillFocusIsHandledTheFocusIsOnTheSuccessor) {
  HWND top = TopLevel();
  HWND a = Child(top, 1, {0, 0, 10, 10});
  HWND b = Child(top, 2, {20, 0, 30, 10});
  HWND c = Child(top, 3, {40, 0, 50, 10});
  SetFocus(a);
  HWND focusDuringKill = nullptr;
  On(a, [&](HWND, UINT msg, WPARAM, LPARAM, bool*) -> LRESULT {
    if (msg == WM_KILLFOCUS) {
      focusDuringKill = GetFocus();
      // This nested call runs inside SetFocus(b), when b already holds the focus, so it moves the
      // focus from b to c.
      SetFocus(c);
    }
    return 0;
  });
  ClearLog();
  // The outer call still returns the window that had the focus when it was made.
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(focusDuringKill, b);
  EXPECT_EQ(rec().Count(a, WM_KILLFOCUS), 1);
  // By the time a's handler returns, the focus has left b, so telling b that it gained the focus
  // would be wrong.
  EXPECT_EQ(rec().Count(b, WM_SETFOCUS), 0);
  ASSERT_EQ(rec().Count(c, WM_SETFOCUS), 1);
  // The window named as the loser is b, even though b was not told that it had the focus.
  EXPECT_EQ(reinterpret_cast<HWND>(rec().Last(c, WM_SETFOCUS)->wParam), b);
  EXPECT_EQ(GetFocus(), c);
}

// A modal dialog disables its owner; nothing inside the owner may then take
// the focus from the dialog (a grid's WM_SIZE handler tries).
TEST_F(FocusInput, WindowsInsideADisabledWindowCannotTakeTheFocus) {
  HWND form = TopLevel();
  HWND inner = Child(form, 1, {0, 0, 100, 100});
  // Two levels below the form, so the check has to climb the whole parent chain and not stop at
  // the direct parent.
  HWND grid = Child(inner, 2, {0, 0, 50, 50});
  EnableWindow(form, FALSE);
  HWND dialog = TopLevel();
  HWND field = Child(dialog, 3, {0, 0, 50, 20});
  SetFocus(field);
  ClearLog();
  // A refused call returns null and leaves focus, active window and log untouched.
  EXPECT_EQ(SetFocus(grid), nullptr);
  EXPECT_EQ(GetFocus(), field);
  EXPECT_EQ(GetActiveWindow(), dialog);
  EXPECT_EQ(rec().Count(field, WM_KILLFOCUS), 0);

  EnableWindow(form, TRUE);
  // Now the ancestors are enabled and the window's own disabled state is what refuses the focus.
  EnableWindow(grid, FALSE);
  EXPECT_EQ(SetFocus(grid), nullptr);
  EnableWindow(grid, TRUE);
  SetFocus(grid);
  EXPECT_EQ(GetFocus(), grid);
}

TEST_F(FocusInput, FocusGoesToTheParentWhenTheFocusWindowIsDestroyedOrHidden) {
  // Destroying and hiding must both hand the focus to the parent, so both run through the same
  // checks.
  for (bool destroy : {true, false}) {
    HWND top = TopLevel();
    HWND panel = Child(top, 1, {0, 0, 100, 100});
    HWND edit = Child(panel, 2, {0, 0, 10, 10});
    SetFocus(edit);
    ClearLog();
    if (destroy)
      DestroyWindow(edit);
    else
      ShowWindow(edit, SW_HIDE);
    EXPECT_EQ(GetFocus(), panel) << destroy;
    EXPECT_EQ(rec().Count(panel, WM_SETFOCUS), 1);
    if (destroy) {
      // The focus moved before the window heard WM_DESTROY.
      auto seq = rec().Messages(edit, {WM_KILLFOCUS, WM_DESTROY});
      EXPECT_EQ(seq, (std::vector<UINT>{WM_KILLFOCUS, WM_DESTROY}));
    }
    DestroyWindow(top);
  }
}

TEST_F(FocusInput, CaptureRoutesTheMouseAndReportsItsLoss) {
  HWND top = TopLevel(300, 200);
  HWND a = Child(top, 1, {0, 0, 50, 50});
  HWND b = Child(top, 2, {100, 0, 150, 50});
  SetCapture(a);
  ClearLog();
  // The point is given in b's client coordinates. b starts at x = 100 and a at x = 0, so a sees
  // 100 + 10 = 110.
  m_headless->MouseMove(b, 10, 10);  // over b, but a has the capture
  const Received* move = rec().Last(a, WM_MOUSEMOVE);
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(GET_X_LPARAM(move->lParam), 110);  // in a's client coordinates
  EXPECT_EQ(rec().Count(b, WM_MOUSEMOVE), 0);
  EXPECT_EQ(SetCapture(b), a);
  const Received* lost = rec().Last(a, WM_CAPTURECHANGED);
  ASSERT_NE(lost, nullptr);
  // The loser learns in lParam which window took the capture.
  EXPECT_EQ(reinterpret_cast<HWND>(lost->lParam), b);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(rec().Count(b, WM_CAPTURECHANGED), 1);
  // The backend's own mouse capture has to end together with the window's.
  EXPECT_FALSE(m_headless->MouseCaptured());
}

// The limits are inclusive: 500 ms and 2 pixels still pair two clicks, 501 ms or 3 pixels do not.
// The class "Recorder" gets two plain clicks even with no gap at all.
TEST_F(FocusInput, DoubleClicksOnlyForClassesThatAskAndOnlyCloseInTimeAndPlace) {
  struct Case {
    const char* cls;
    DWORD gap;
    int dx;
    bool dbl;
  } cases[] = {
      {"RecorderDbl", 0, 0, true},  {"RecorderDbl", 500, 2, true}, {"RecorderDbl", 501, 0, false},
      {"RecorderDbl", 0, 3, false}, {"Recorder", 0, 0, false},
  };
  for (const Case& c : cases) {
    HWND top = TopLevel(200, 200, WS_POPUP | WS_VISIBLE, c.cls);
    m_headless->Click(top, 50, 50);
    m_headless->Advance(c.gap);
    // Drops the first click's messages, so the counts below describe the second click.
    ClearLog();
    m_headless->Click(top, 50 + c.dx, 50);
    EXPECT_EQ(rec().Count(top, WM_LBUTTONDBLCLK), c.dbl ? 1 : 0) << c.cls << " " << c.gap << " " << c.dx;
    // The double-click message replaces the second WM_LBUTTONDOWN and does not follow it; the
    // button-up comes either way.
    EXPECT_EQ(rec().Count(top, WM_LBUTTONDOWN), c.dbl ? 0 : 1);
    EXPECT_EQ(rec().Count(top, WM_LBUTTONUP), 1);
    DestroyWindow(top);
    // Moves the clock past the double-click time, so the next case's first click cannot pair with
    // this one.
    m_headless->Advance(1000);
  }
}

// An unhandled wheel message climbs from leaf to panel to top, each of them seeing it once. As
// soon as panel marks it handled, top gets nothing.
TEST_F(FocusInput, TheWheelGoesToTheFocusWindowAndOnToParentsThatPassItOn) {
  HWND top = TopLevel();
  HWND panel = Child(top, 1, {0, 0, 100, 100});
  HWND leaf = Child(panel, 2, {0, 0, 10, 10});
  SetFocus(leaf);
  m_headless->Wheel(top, 150, 100, -120);  // the pointer is elsewhere: focus decides
  EXPECT_EQ(rec().Count(leaf, WM_MOUSEWHEEL), 1);
  EXPECT_EQ(rec().Count(panel, WM_MOUSEWHEEL), 1);
  EXPECT_EQ(rec().Count(top, WM_MOUSEWHEEL), 1);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(rec().Last(top, WM_MOUSEWHEEL)->wParam), -120);
  On(panel, [](HWND, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
    *handled = m == WM_MOUSEWHEEL;
    return 0;
  });
  ClearLog();
  m_headless->Wheel(top, 5, 5, 120);
  EXPECT_EQ(rec().Count(panel, WM_MOUSEWHEEL), 1);
  EXPECT_EQ(rec().Count(top, WM_MOUSEWHEEL), 0);
}

TEST_F(FocusInput, KeyStateIsThatOfTheMessageBeingHandled) {
  HWND top = TopLevel();
  SetFocus(top);
  // GetKeyState follows the messages handled so far, GetAsyncKeyState the newest input. Both
  // return a negative SHORT while the key is down, as the high bit is set.
  SHORT shiftDuringA = 0, asyncDuringA = 0, ctrlDuringA = 0;
  On(top, [&](HWND, UINT m, WPARAM w, LPARAM, bool*) -> LRESULT {
    if (m == WM_KEYDOWN && w == 'A') {
      shiftDuringA = GetKeyState(VK_SHIFT);
      asyncDuringA = GetAsyncKeyState(VK_SHIFT);
      ctrlDuringA = GetKeyState(VK_CONTROL);
    }
    return 0;
  });
  // All input arrives before any of it is handled.
  InputKey(VK_SHIFT, true, false, kModShift);
  // Queued between Shift down and Shift up. While this message is handled, GetKeyState must still
  // report Shift as down, although the release has already arrived and GetAsyncKeyState reports it
  // as up.
  InputKey('A', true, false, kModShift);
  InputKey(VK_SHIFT, false, false, 0);
  m_headless->Pump();
  EXPECT_LT(shiftDuringA, 0);
  EXPECT_GE(asyncDuringA, 0);
  EXPECT_GE(ctrlDuringA, 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

TEST_F(FocusInput, MouseMessagesCarryButtonsModifiersAndClientPoints) {
  // The border sets the client area off from the window's corner, so a mix-up of window and client
  // points would show as a difference of one.
  HWND top = TopLevel(200, 200, WS_POPUP | WS_VISIBLE | WS_BORDER);
  SHORT buttonDuringDown = 0;
  On(top, [&](HWND, UINT m, WPARAM, LPARAM, bool*) -> LRESULT {
    if (m == WM_LBUTTONDOWN) buttonDuringDown = GetKeyState(VK_LBUTTON);
    return 0;
  });
  m_headless->KeyDown(VK_CONTROL);
  m_headless->Click(top, 30, 40);
  m_headless->KeyUp(VK_CONTROL);
  const Received* down = rec().Last(top, WM_LBUTTONDOWN);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->wParam, MK_LBUTTON | MK_CONTROL);
  EXPECT_EQ(GET_X_LPARAM(down->lParam), 30);
  EXPECT_EQ(GET_Y_LPARAM(down->lParam), 40);
  EXPECT_LT(buttonDuringDown, 0);
  // The button that has just been released is no longer in wParam, but Ctrl is still held.
  EXPECT_EQ(rec().Last(top, WM_LBUTTONUP)->wParam, MK_CONTROL);
  auto seq = rec().Messages(top, {WM_SETCURSOR, WM_LBUTTONDOWN});
  auto press = std::find(seq.begin(), seq.end(), static_cast<UINT>(WM_LBUTTONDOWN));
  // Makes sure there is an element before the press for the next line to read.
  ASSERT_NE(press, seq.begin());
  EXPECT_EQ(*(press - 1), static_cast<UINT>(WM_SETCURSOR));  // the cursor is set before the press
}

TEST_F(FocusInput, ClassCursorUnlessAParentClaimsWmSetCursor) {
  HWND top = TopLevel(200, 200, WS_POPUP | WS_VISIBLE, "STATIC");
  HWND child = Child(top, 1, {0, 0, 50, 50});  // class cursor IDC_IBEAM
  m_headless->MouseMove(child, 5, 5);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_IBEAM));
  // The backend receives the cursor's resource number, which is 32513 for IDC_IBEAM.
  EXPECT_EQ(m_headless->CursorShape(), 32513u);
  HWND owner = Child(top, 2, {100, 100, 200, 200});
  HWND inner = Child(owner, 3, {0, 0, 50, 50});
  // The cursor message is offered to the parents before the window under the pointer applies its
  // class cursor. Returning TRUE ends the matter, so inner's own cursor is not set.
  On(owner, [](HWND, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
    if (m != WM_SETCURSOR) return 0;
    *handled = true;
    SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
    return TRUE;
  });
  m_headless->MouseMove(inner, 5, 5);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));
}

TEST_F(FocusInput, ClicksOnADisabledChildGoToItsParent) {
  HWND top = TopLevel(200, 200);
  HWND child = Child(top, 1, {50, 50, 100, 100});
  EnableWindow(child, FALSE);
  EXPECT_EQ(rec().Last(child, WM_ENABLE)->wParam, static_cast<WPARAM>(FALSE));
  ClearLog();
  // The point is translated for the parent: the child starts at x = 50, so x = 10 in the child
  // arrives as 60 in top.
  m_headless->Click(child, 10, 10);
  EXPECT_EQ(rec().Count(child, WM_LBUTTONDOWN), 0);
  const Received* down = rec().Last(top, WM_LBUTTONDOWN);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(GET_X_LPARAM(down->lParam), 60);
}

// Unlike the wheel, a key press that the focus window leaves alone does not climb to the parent.
TEST_F(FocusInput, KeysGoToTheFocusWindow) {
  HWND top = TopLevel();
  HWND a = Child(top, 1, {0, 0, 10, 10});
  SetFocus(a);
  ClearLog();
  m_headless->Key(VK_DOWN);
  EXPECT_EQ(rec().Messages(a, {WM_KEYDOWN, WM_KEYUP}), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
  EXPECT_EQ(rec().Count(top, WM_KEYDOWN), 0);
  // While Alt is held, key presses arrive as WM_SYSKEYDOWN, still at the focus window.
  m_headless->KeyDown(VK_MENU);
  m_headless->Key(VK_DOWN);
  m_headless->KeyUp(VK_MENU);
  EXPECT_GE(rec().Count(a, WM_SYSKEYDOWN), 2);  // Alt and Alt+Down
}

}  // namespace
}  // namespace kel::test
