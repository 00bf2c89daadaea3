// Sending, posting, the loop's delivery order, nested loops, timers and
// TranslateMessage.
#include "WindowTestSupport.h"

namespace kel::test {
namespace {

using MessageLoop = WindowTest;

// The recursion ends at a2, which returns 102. b1 hands that to a1, which logs a-got102 and
// returns 101; b0 hands that to a0, which logs a-got101 and returns 100 to the test.
TEST_F(MessageLoop, SendMessageRunsTheHandlerBeforeReturningEvenFromInsideAHandler) {
  HWND a = TopLevel();
  HWND b = TopLevel();
  std::vector<std::string> trace;
  On(a, [&](HWND, UINT m, WPARAM w, LPARAM, bool* handled) -> LRESULT {
    if (m != WM_USER) return 0;
    *handled = true;
    trace.push_back("a" + std::to_string(w));
    if (w < 2) {
      LRESULT r = SendMessage(b, WM_USER, w, 0);  // b sends back to a: nested
      trace.push_back("a-got" + std::to_string(r));
    }
    return 100 + static_cast<LRESULT>(w);
  });
  On(b, [&](HWND, UINT m, WPARAM w, LPARAM, bool* handled) -> LRESULT {
    if (m != WM_USER) return 0;
    *handled = true;
    trace.push_back("b" + std::to_string(w));
    return SendMessage(a, WM_USER, w + 1, 0);
  });
  EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), 100);
  std::vector<std::string> expected{"a0", "b0", "a1", "b1", "a2", "a-got102", "a-got101"};
  EXPECT_EQ(trace, expected);
}

// The four are raised in exactly the reverse of the expected order: timer due, paint, key, post.
// Order of arrival therefore cannot produce the result.
TEST_F(MessageLoop, PostedMessagesComeBeforeInputBeforePaintBeforeTimers) {
  HWND top = TopLevel();
  HWND child = Child(top, 1, {0, 0, 50, 50});
  m_headless->Pump();  // first paint done
  // Key input goes to the window with the focus, so the child needs it to log WM_KEYDOWN.
  SetFocus(child);
  SetTimer(child, 5, 10, nullptr);
  // One millisecond short of the period, so that the timer does not fire here.
  m_headless->Advance(9);
  m_headless->WaitForInput(1);  // the clock moves without running anything: the timer is due
  ClearLog();
  // Everything is pending at once; one loop round runs it.
  InvalidateRect(child, nullptr, FALSE);
  InputKey('A', true, false, 0);
  PostMessage(child, WM_USER, 0, 0);
  m_headless->Pump();
  auto order = rec().Messages(child, {WM_USER, WM_KEYDOWN, WM_PAINT, WM_TIMER});
  std::vector<UINT> expected{WM_USER, WM_KEYDOWN, WM_PAINT, WM_TIMER};
  EXPECT_EQ(order, expected);
}

TEST_F(MessageLoop, PaintWaitsUntilNothingElseIsPending) {
  HWND top = TopLevel();
  // Gets the first paint out of the way, so the WM_PAINT seen below comes from the InvalidateRect.
  m_headless->Pump();
  ClearLog();
  InvalidateRect(top, nullptr, TRUE);
  for (int i = 0; i < 3; ++i) PostMessage(top, WM_USER + i, 0, 0);
  MSG m;
  std::vector<UINT> got;
  // Ends only because dispatching WM_PAINT clears the update region; a region left over would
  // bring WM_PAINT back at every peek.
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    got.push_back(m.message);
    DispatchMessage(&m);
  }
  std::vector<UINT> expected{WM_USER, WM_USER + 1, WM_USER + 2, WM_PAINT};
  EXPECT_EQ(got, expected);
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));  // painted: no second WM_PAINT
}

TEST_F(MessageLoop, TimerFiresExactlyAtEachPeriodOfVirtualTime) {
  HWND top = TopLevel();
  m_headless->Pump();
  std::vector<DWORD> fired;
  On(top, [&](HWND, UINT m, WPARAM id, LPARAM, bool*) -> LRESULT {
    if (m == WM_TIMER && id == 513) fired.push_back(GetTickCount());
    return 0;
  });
  DWORD start = GetTickCount();
  SetTimer(top, 513, 25, nullptr);
  m_headless->Advance(24);
  EXPECT_TRUE(fired.empty());
  m_headless->Advance(1);
  // Goes from 25 to 85 in one call, passing 50 and 75. The handler reads the clock itself, so the
  // clock must stop at each due time and not jump straight to 85.
  m_headless->Advance(60);
  std::vector<DWORD> expected{start + 25, start + 50, start + 75};
  EXPECT_EQ(fired, expected);
  KillTimer(top, 513);
  m_headless->Advance(100);
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(MessageLoop, TimersOfDifferentPeriodsInterleaveInTimeOrder) {
  HWND top = TopLevel();
  std::vector<std::pair<UINT_PTR, DWORD>> fired;
  DWORD start = GetTickCount();
  On(top, [&](HWND, UINT m, WPARAM id, LPARAM, bool*) -> LRESULT {
    if (m == WM_TIMER) fired.push_back({id, GetTickCount() - start});
    return 0;
  });
  SetTimer(top, 1, 100, nullptr);
  SetTimer(top, 2, 25, nullptr);
  m_headless->Advance(100);
  // At 100 both timers are due; timer 1, set first and with the lower id, comes first.
  std::vector<std::pair<UINT_PTR, DWORD>> expected{{2, 25}, {2, 50}, {2, 75}, {1, 100}, {2, 100}};
  EXPECT_EQ(fired, expected);
}

TEST_F(MessageLoop, NestedLoopRunsUntilItsOwnQuitAndTheOuterLoopContinues) {
  HWND top = TopLevel();
  int outerAfter = 0;
  On(top, [&](HWND h, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
    if (m == WM_USER) {
      *handled = true;
      // A modal loop: runs posted work and a timer, ends on WM_QUIT.
      SetTimer(h, 9, 100, nullptr);
      PostMessage(h, WM_USER + 1, 0, 0);
      MSG msg;
      int rounds = 0;
      // Takes messages for the whole thread and re-enters this same handler while its WM_USER call
      // is still on the stack. GetMessage returns 0 for WM_QUIT, which ends the loop.
      while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        ++rounds;
        DispatchMessage(&msg);
      }
      return rounds;
    }
    if (m == WM_TIMER) {
      // Killed before quitting, so it cannot fire again in the outer loop and post a second
      // WM_QUIT.
      KillTimer(h, 9);
      PostQuitMessage(3);
    }
    if (m == WM_USER + 2) ++outerAfter;
    return 0;
  });
  // Queued before the nested loop starts, so it is the nested loop that runs it: outerAfter is
  // already 1 before the outer Pump.
  PostMessage(top, WM_USER + 2, 0, 0);
  // A lower bound, because other messages such as the window's first paint may add rounds.
  EXPECT_GE(SendMessage(top, WM_USER, 0, 0), 2);  // WM_USER + 2, WM_USER + 1, the timer...
  EXPECT_EQ(rec().Count(top, WM_USER + 1), 1);
  EXPECT_EQ(outerAfter, 1);
  m_headless->Pump();
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));  // consumed by the nested loop
}

TEST_F(MessageLoop, TranslateMessageMakesCharactersForKeysWithoutTextInput) {
  HWND top = TopLevel();
  SetFocus(top);
  struct Case {
    std::vector<UINT> held;
    UINT vk;
    int ch;  // -1: none
  } cases[] = {
      {{}, VK_TAB, 9},        {{}, VK_RETURN, 13},           {{}, VK_ESCAPE, 27},     {{}, VK_BACK, 8},
      {{VK_CONTROL}, 'C', 3}, {{VK_CONTROL}, 'A', 1},        {{VK_SHIFT}, VK_TAB, 9}, {{}, 'A', -1},
      {{}, VK_LEFT, -1},      {{VK_CONTROL}, VK_RETURN, 10},
  };
  for (const Case& c : cases) {
    for (UINT k : c.held) m_headless->KeyDown(k);
    // Cleared after the held keys go down, so that their own key-downs stay out of the sequence
    // checked below.
    ClearLog();
    // Sends the key without text, which is why a plain 'A' yields no character, while Ctrl+C
    // yields 3 and Ctrl+Enter 10.
    m_headless->Key(c.vk);
    std::vector<UINT> chars = rec().Messages(top, {WM_CHAR});
    if (c.ch < 0) {
      EXPECT_TRUE(chars.empty()) << c.vk;
    } else {
      ASSERT_EQ(chars.size(), 1u) << c.vk;
      EXPECT_EQ(rec().Last(top, WM_CHAR)->wParam, static_cast<WPARAM>(c.ch)) << c.vk;
      // The character comes right after its key-down.
      auto seq = rec().Messages(top, {WM_KEYDOWN, WM_CHAR, WM_KEYUP});
      EXPECT_EQ(seq, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP})) << c.vk;
    }
    // Released so that the next case starts without modifiers.
    for (UINT k : c.held) m_headless->KeyUp(k);
  }
}

TEST_F(MessageLoop, TextInputArrivesAsOneCharPerUtf8Byte) {
  HWND top = TopLevel();
  SetFocus(top);
  ClearLog();
  m_headless->Type("a\xC3\xA9");  // "aé"
  std::vector<WPARAM> bytes;
  for (const Received& r : rec().log)
    if (r.msg == WM_CHAR) bytes.push_back(r.wParam);
  // The bytes must arrive unsigned: 0xC3 widened from a signed char would be a huge WPARAM instead
  // of 0xC3.
  EXPECT_EQ(bytes, (std::vector<WPARAM>{'a', 0xC3, 0xA9}));
}

BOOL g_filterCalls = 0;
// A nonzero result swallows the message before dispatch. The count lives at file scope because the
// filter is a plain function pointer and can capture nothing.
BOOL EatUser(MSG* m) {
  ++g_filterCalls;
  return m->message == WM_USER + 7;
}

TEST_F(MessageLoop, TheMessageFilterRunsBeforeDispatchInEveryPlatformLoop) {
  HWND top = TopLevel();
  MessageFilter old = SetMessageFilter(&EatUser);
  PostMessage(top, WM_USER + 7, 0, 0);
  PostMessage(top, WM_USER + 8, 0, 0);
  m_headless->Pump();
  SetMessageFilter(old);
  // At least 2, since the filter also sees whatever else the pump takes out, such as the first
  // paint.
  EXPECT_GE(g_filterCalls, 2);
  EXPECT_EQ(rec().Count(top, WM_USER + 7), 0);
  EXPECT_EQ(rec().Count(top, WM_USER + 8), 1);
}

TEST_F(MessageLoop, CreationHookSeesTheWindowBeforeItsFirstMessage) {
  // Static because the hook is a lambda turned into a function pointer: it can use statics without
  // capturing them.
  static HWND hooked = nullptr;
  static std::size_t logSizeAtHook = 0;
  HHOOK hook = SetWindowsHookEx(
      WH_CBT,
      [](int code, WPARAM w, LPARAM l) -> LRESULT {
        if (code == HCBT_CREATEWND) {
          hooked = reinterpret_cast<HWND>(w);
          logSizeAtHook = Recorder::Get().Messages(hooked).size();
        }
        // The result has to be passed on, as a nonzero one for HCBT_CREATEWND would stop the
        // creation.
        return CallNextHookEx(nullptr, code, w, l);
      },
      nullptr, GetCurrentThreadId());
  HWND top = TopLevel();
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(hooked, top);
  EXPECT_EQ(logSizeAtHook, 0u);
}

}  // namespace
}  // namespace kel::test
