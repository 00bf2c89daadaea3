// A handler that throws never takes the loop down: sent, posted and timer
// messages whose handler runs out of memory (or throws the framework's
// exception) are reported and count as handled, a creation that fails
// gives no window, and a failed paint says nothing and does not come back.
// Window sizes are limited to 32767 pixels a side.
#include "WindowTestSupport.h"

#include <platform/Exceptions.h>

#include <new>
#include <stdexcept>

namespace kel::test {
namespace {

// Makes window handlers, a timer callback and a creation handler throw, then checks what the
// message functions return and what gets reported. A reporter installed for the length of a test
// appends report texts to one process-wide list, which the tests compare with what they expect.
// The list outlives a test, so it is emptied in the set-up and again before each round that counts
// reports. The size-limit test at the end needs only the window part of the fixture.
std::vector<std::string>& Reports() {
  static std::vector<std::string> reports;
  return reports;
}

int RecordReport(const char* text, UINT) {
  Reports().push_back(text);
  return 1;
}

class HandlerFailure : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Reports().clear();
    // The reporter is process-wide state. Without putting the old one back, later tests would
    // report into this list.
    m_previous = GetExceptionReporter();
    SetExceptionReporter(&RecordReport);
  }
  void TearDown() override {
    SetExceptionReporter(m_previous);
    WindowTest::TearDown();
  }
  ExceptionReporter m_previous = nullptr;
};

void ThrowAs(int kind) {
  switch (kind) {
    case 0:
      throw std::bad_alloc();
    case 1:
      // Carries its own text, yet the same "Out of memory." report is expected for this kind, so
      // the report does not come from what().
      throw std::length_error("vector");
    default:
      AfxThrowMemoryException();
  }
}

void ThrowingTimerProc(HWND, UINT, UINT_PTR, DWORD) { throw std::bad_alloc(); }

TEST_F(HandlerFailure, SentPostedAndTimerMessagesThatThrowAreReportedAndTheLoopGoesOn) {
  for (int kind : {0, 1, 2}) {
    HWND w = TopLevel();
    int handled = 0;
    On(w, [&](HWND, UINT m, WPARAM, LPARAM, bool* h) -> LRESULT {
      if (m == WM_USER) ThrowAs(kind);
      if (m == WM_USER + 1) ++handled;
      *h = m == WM_USER + 1;
      // WM_USER leaves by the throw and never gets here, so the 0 expected from SendMessage is the
      // result given for a failed handler.
      return 7;
    });
    Reports().clear();
    EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 0) << kind;
    PostMessage(w, WM_USER, 0, 0);
    PostMessage(w, WM_USER + 1, 0, 0);
    SetTimer(w, 1, 10, &ThrowingTimerProc);
    m_headless->Advance(10);
    EXPECT_TRUE(PumpPendingMessages()) << kind;
    KillTimer(w, 1);
    EXPECT_EQ(handled, 1) << kind << ": the message after the failed one is handled";
    // One report each for the sent message, the posted one and the timer callback.
    EXPECT_EQ(Reports(), std::vector<std::string>(3, "Out of memory.")) << kind;
    DestroyWindow(w);
  }
}

TEST_F(HandlerFailure, CreationWhoseHandlerThrowsGivesNoWindow) {
  for (UINT failing : {WM_NCCREATE, WM_CREATE}) {
    Reports().clear();
    // On() needs a handle, and none is available until creation returns, so creation messages go
    // through this separate handler.
    rec().creationHandler = [&](HWND, UINT m, WPARAM, LPARAM, bool*) -> LRESULT {
      if (m == failing) throw std::bad_alloc();
      return 0;
    };
    EXPECT_EQ(TopLevel(), nullptr) << failing;
    rec().creationHandler = nullptr;
    EXPECT_EQ(Reports().size(), 1u) << failing;
    EXPECT_EQ(GetTopWindow(nullptr), nullptr) << failing;
  }
}

TEST_F(HandlerFailure, FailedPaintSaysNothingAndDoesNotComeBack) {
  HWND w = TopLevel();
  int paints = 0;
  On(w, [&](HWND, UINT m, WPARAM, LPARAM, bool* h) -> LRESULT {
    if (m != WM_PAINT) return 0;
    ++paints;
    // Thrown before any BeginPaint, so the handler itself has validated nothing. If the update
    // region survived, the second pump would raise paints to 2.
    throw std::bad_alloc();
  });
  InvalidateRect(w, nullptr, TRUE);
  PumpPendingMessages();
  PumpPendingMessages();
  EXPECT_EQ(paints, 1);
  EXPECT_TRUE(Reports().empty());
  EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
}

TEST_F(HandlerFailure, AReportThatCannotBeShownStillEndsTheMessage) {
  // The reporter fails too; the text must then reach stderr, and the send still returns 0.
  SetExceptionReporter([](const char*, UINT) -> int { throw std::bad_alloc(); });
  HWND w = TopLevel();
  On(w, [&](HWND, UINT m, WPARAM, LPARAM, bool*) -> LRESULT {
    if (m == WM_USER) throw std::bad_alloc();
    return 0;
  });
  testing::internal::CaptureStderr();
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Out of memory.\n");
}

TEST_F(HandlerFailure, WindowsAreAtMost32767PixelsASide) {
  struct Case {
    int cx, cy, wantX, wantY;
  } cases[] = {{100000, 10, 32767, 10}, {10, 2147483647, 10, 32767}, {32767, 5, 32767, 5}, {-4, 3, 0, 3}};
  HWND top = TopLevel();
  for (const Case& c : cases) {
    HWND child = Child(top, 1, RECT{0, 0, 1, 1});
    // Captures child by reference, so it measures whichever window the variable holds at the time
    // of the call.
    auto size = [&] {
      RECT r{};
      GetWindowRect(child, &r);
      return std::pair{r.right - r.left, r.bottom - r.top};
    };
    DestroyWindow(child);
    // The x position is 647 below the largest 32-bit int, so x plus a width of 32767 does not fit
    // in one. The size read back must be exact all the same.
    child = CreateWindowEx(0, "Recorder", "", WS_CHILD, 2147483000, 0, c.cx, c.cy, top, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(size(), (std::pair{c.wantX, c.wantY})) << c.cx << "x" << c.cy << " created";
    // Shrinks to 1x1 first; otherwise the next check could pass on the size left over from
    // creation.
    SetWindowPos(child, nullptr, 0, 0, 1, 1, SWP_NOZORDER);
    SetWindowPos(child, nullptr, 0, 0, c.cx, c.cy, SWP_NOZORDER);
    EXPECT_EQ(size(), (std::pair{c.wantX, c.wantY})) << c.cx << "x" << c.cy << " sized";
    DestroyWindow(child);
  }
  HWND wide = TopLevel(40000, 4);
  RECT r{};
  GetClientRect(wide, &r);
  EXPECT_EQ(r.right, 32767);
}

}  // namespace
}  // namespace kel::test
