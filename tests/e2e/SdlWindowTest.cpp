// An SDL window on a private X server receives real input from xdotool as
// the right messages, and shares the clipboard with xclip.
#include <gtest/gtest.h>
#include <platform/Clipboard.h>
#include <platform/Keys.h>
#include <platform/Messages.h>
#include <platform/User.h>

#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/SdlXErrors.h"
#include "e2e/SdlOnXServer.h"
// After gtest: Xlib's macros (None, Bool) would break its headers.
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace kel::e2e {
namespace {

struct Recorded {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
// Filled by RecordingProc in order of arrival. A window procedure is a plain function with no
// fixture to write to, so the list is global, and SetUp empties it for each test.
std::vector<Recorded> g_messages;

LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_SIZE:
      g_messages.push_back({msg, wParam, lParam});
      break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class SdlWindowTest : public SdlOnXServerTest {
 protected:
  static void SetUpTestSuite() {
    SdlOnXServerTest::SetUpTestSuite();
    // Without a server the suite is being skipped, so no window class is needed.
    if (!s_server) return;
    WNDCLASS wc{};
    // Without CS_DBLCLKS the second press of a double click would come as another WM_LBUTTONDOWN,
    // and the double-click test counts one of each.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "E2eRecorder";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    ASSERT_NE(RegisterClass(&wc), 0);
  }

  void SetUp() override {
    SdlOnXServerTest::SetUp();
    // The skip in the base SetUp returns only from that function, so it has to be asked for here
    // before a window is made.
    if (IsSkipped()) return;
    m_hwnd =
        CreateWindowEx(0, "E2eRecorder", "e2e", WS_POPUP, kLeft, kTop, 240, 160, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_hwnd, nullptr);
    ShowWindow(m_hwnd, SW_SHOW);
    SetFocus(m_hwnd);
    UpdateWindow(m_hwnd);
    // The condition never holds, so this pumps for the full 50 ms. Messages caused by showing the
    // window are then thrown away, and a test sees just its own input.
    Pump([] { return false; }, 50);
    g_messages.clear();
  }
  void TearDown() override {
    // Still null when the test was skipped.
    if (m_hwnd) DestroyWindow(m_hwnd);
  }

  // Returns copies in order of arrival, so they outlive a later clear of g_messages.
  static std::vector<Recorded> Of(UINT msg) {
    std::vector<Recorded> out;
    for (const Recorded& r : g_messages)
      if (r.msg == msg) out.push_back(r);
    return out;
  }
  // At least `count`, which suits a Pump condition; tests that need an exact number check it
  // afterwards.
  static bool Has(UINT msg, size_t count = 1) { return Of(msg).size() >= count; }
  // No messages are pumped while the tool runs, so a test calls Pump afterwards to receive the
  // input. A failed assertion here leaves this helper but not the test that called it.
  void Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    ASSERT_EQ(s_server->Run(args).status, 0) << args[1];
  }
  std::string WindowId() {
    SDL_SysWMinfo info;
    // SDL reads the version from the struct to know its layout, so it must be filled in before the
    // call.
    SDL_VERSION(&info.version);
    SDL_GetWindowWMInfo(static_cast<SdlBackend*>(CurrentBackend())->WindowOf(m_hwnd), &info);
    return std::to_string(info.info.x11.window);
  }

  static constexpr int kLeft = 100, kTop = 80;
  HWND m_hwnd = nullptr;
};

TEST_F(SdlWindowTest, KeysArriveAsVirtualKeysAndCharacters) {
  // Eleven keys are released: five single keys, two for shift+b, two for ctrl+c, then F4 and Left.
  // The wait for 11 key-ups therefore covers the whole sequence.
  Xdotool({"key", "--delay", "20", "Tab", "Return", "Escape", "BackSpace", "a", "shift+b", "ctrl+c", "F4", "Left"});
  // ctrl+c ends with three key-ups (c, Control) after its character.
  ASSERT_TRUE(Pump([] { return Has(WM_KEYUP, 11); }));
  std::vector<WPARAM> downs, chars;
  for (const Recorded& r : Of(WM_KEYDOWN)) downs.push_back(r.wParam);
  for (const Recorded& r : Of(WM_CHAR)) chars.push_back(r.wParam);
  // Virtual keys for letters are the capitals whatever Shift does, so a plain a is 'A' here and
  // 'a' among the characters.
  const std::vector<WPARAM> wantDowns = {VK_TAB, VK_RETURN,  VK_ESCAPE, VK_BACK, 'A',    VK_SHIFT,
                                         'B',    VK_CONTROL, 'C',       VK_F4,   VK_LEFT};
  EXPECT_EQ(downs, wantDowns);
  // Tab, Return, Escape and Backspace get their characters from the key,
  // 'a' and 'B' from text input, Ctrl+C its control character.
  const std::vector<WPARAM> wantChars = {9, 13, 27, 8, 'a', 'B', 3};
  EXPECT_EQ(chars, wantChars);
}

TEST_F(SdlWindowTest, TypedTextArrivesAsUtf8Bytes) {
  const std::string text = "Ab1,\xC3\xA9";  // the last is e-acute
  // xdotool maps a spare key code to a character the keyboard lacks only
  // while it types it, so the events are read while it runs.
  const ToolResult typing = RunWhilePumping({"xdotool", "type", "--delay", "60", text});
  ASSERT_EQ(typing.status, 0) << typing.output;
  // One WM_CHAR comes per byte, not per letter: four for "Ab1," and two for the e-acute make six.
  const bool complete = Pump([&] { return Of(WM_CHAR).size() >= text.size(); });
  std::string typed;
  for (const Recorded& r : Of(WM_CHAR)) typed += static_cast<char>(r.wParam);
  EXPECT_TRUE(complete) << "typed so far: " << typed;
  EXPECT_EQ(typed, text);
}

TEST_F(SdlWindowTest, ClicksDoubleClicksAndTheWheel) {
  // The popup has no border, so its client area starts at the window's corner: screen (120, 110)
  // is client (20, 30).
  Xdotool({"mousemove", "--sync", std::to_string(kLeft + 20), std::to_string(kTop + 30)});
  Xdotool({"click", "1"});
  ASSERT_TRUE(Pump([] { return Has(WM_LBUTTONUP); }));
  const Recorded down = Of(WM_LBUTTONDOWN).at(0);
  EXPECT_EQ(GET_X_LPARAM(down.lParam), 20);
  EXPECT_EQ(GET_Y_LPARAM(down.lParam), 30);
  EXPECT_TRUE(down.wParam & MK_LBUTTON);

  // Elsewhere, so that the first click does not pair with the one before.
  g_messages.clear();
  Xdotool({"mousemove", "--sync", std::to_string(kLeft + 60), std::to_string(kTop + 30)});
  Xdotool({"click", "--repeat", "2", "--delay", "60", "1"});
  ASSERT_TRUE(Pump([] { return Has(WM_LBUTTONUP, 2); }));
  // The second press arrives as the double click in place of a button-down, while both releases
  // arrive as WM_LBUTTONUP.
  EXPECT_EQ(Of(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(Of(WM_LBUTTONDBLCLK).size(), 1u);

  g_messages.clear();
  // X reports the right button as 3 and the wheel as buttons 4 (up) and 5 (down). The right click
  // is sent first, so waiting for two wheel messages covers it too.
  Xdotool({"click", "3"});
  Xdotool({"click", "4"});
  Xdotool({"click", "5"});
  ASSERT_TRUE(Pump([] { return Has(WM_MOUSEWHEEL, 2); }));
  EXPECT_EQ(Of(WM_RBUTTONDOWN).size(), 1u);
  const auto wheel = Of(WM_MOUSEWHEEL);
  // HIWORD is unsigned: without the cast to SHORT, -120 would read as 65416.
  EXPECT_EQ(static_cast<SHORT>(HIWORD(wheel[0].wParam)), 120);
  EXPECT_EQ(static_cast<SHORT>(HIWORD(wheel[1].wParam)), -120);
  // Wheel positions are screen coordinates.
  EXPECT_EQ(GET_X_LPARAM(wheel[0].lParam), kLeft + 60);
  EXPECT_EQ(GET_Y_LPARAM(wheel[0].lParam), kTop + 30);
}

// A drop-down list, or a dialog, is made hidden somewhere and moved into
// place before it is shown; X's report of the old place must not pull it
// back.
TEST_F(SdlWindowTest, AWindowStaysWhereItWasMovedWhenShown) {
  struct Case {
    const char* what;
    DWORD style;
  };
  for (const Case& c : {Case{"popup list", WS_POPUP | WS_BORDER}, Case{"dialog", WS_POPUP | WS_CAPTION}}) {
    HWND window =
        CreateWindowEx(WS_EX_TOOLWINDOW, "E2eRecorder", "", c.style, 0, 0, 10, 10, m_hwnd, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr) << c.what;
    // Gives X time to report the first place, (0, 0), before the move.
    Pump([] { return false; }, 50);
    SetWindowPos(window, HWND_TOP, kLeft + 50, kTop + 60, 90, 70, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // A wrong move back would come late, so this waits the full 400 ms instead of stopping as soon
    // as the place is right.
    Pump([] { return false; }, 400);
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, kLeft + 50) << c.what;
    EXPECT_EQ(r.top, kTop + 60) << c.what;
    // Our own rectangle and SDL's position are kept separately, so both must say (150, 140).
    int x = 0, y = 0;
    SDL_GetWindowPosition(static_cast<SdlBackend*>(CurrentBackend())->WindowOf(window), &x, &y);
    EXPECT_EQ(x, kLeft + 50) << c.what;
    EXPECT_EQ(y, kTop + 60) << c.what;
    DestroyWindow(window);
  }
}

TEST_F(SdlWindowTest, TheScreensWindowCarriesTheTitleItWasCreatedWith) {
  SDL_Window* window = static_cast<SdlBackend*>(CurrentBackend())->WindowOf(m_hwnd);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "e2e");
  SetWindowText(m_hwnd, "renamed");
  EXPECT_STREQ(SDL_GetWindowTitle(window), "renamed");
}

TEST_F(SdlWindowTest, ResizingTheSdlWindowResizesTheWindow) {
  // xdotool waits for the X window to change, but our window learns of it through the loop, hence
  // the Pump that follows.
  Xdotool({"windowsize", "--sync", WindowId(), "300", "200"});
  ASSERT_TRUE(Pump([&] {
    RECT r;
    GetWindowRect(m_hwnd, &r);
    return r.right - r.left == 300 && r.bottom - r.top == 200;
  }));
  ASSERT_TRUE(Has(WM_SIZE));
  // A resize may send several WM_SIZE messages; the last one must match the final client area,
  // width in the low word and height in the high word.
  const Recorded size = Of(WM_SIZE).back();
  RECT client;
  GetClientRect(m_hwnd, &client);
  EXPECT_EQ(LOWORD(size.lParam), client.right);
  EXPECT_EQ(HIWORD(size.lParam), client.bottom);
  EXPECT_EQ(client.right, 300);
}

TEST_F(SdlWindowTest, ClipboardTextReachesAnotherProgramAndBack) {
  const std::string ours = "one\ttwo\nthree \xC3\xA9";
  // CF_TEXT ends at a NUL, so one byte is added: 16 bytes of text take 17.
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, ours.size() + 1);
  std::memcpy(GlobalLock(mem), ours.c_str(), ours.size() + 1);
  GlobalUnlock(mem);
  ASSERT_TRUE(OpenClipboard(m_hwnd));
  ASSERT_TRUE(EmptyClipboard());
  // Once this succeeds the clipboard owns the memory, so the test must not free it.
  ASSERT_NE(SetClipboardData(CF_TEXT, mem), nullptr);
  ASSERT_TRUE(CloseClipboard());

  // xclip asks us for the text: the loop has to keep running to answer.
  const ToolResult read = RunWhilePumping({"xclip", "-o", "-selection", "clipboard"});
  ASSERT_EQ(read.status, 0);
  EXPECT_EQ(read.output, ours);

  const std::string theirs = "from\txclip\n2,3";
  ASSERT_EQ(s_server->Run({"xclip", "-i", "-selection", "clipboard"}, theirs).status, 0);
  std::string got;
  // xclip's takeover reaches us as an event, so the clipboard is read again on each turn. Keeping
  // the text in `got` lets a failure show the last one read.
  ASSERT_TRUE(Pump([&] { return (got = ClipboardText(m_hwnd)) == theirs; })) << "last read: " << got;
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(SdlWindowTest, XProtocolErrorDoesNotEndTheProgram) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(static_cast<SdlBackend*>(CurrentBackend())->WindowOf(m_hwnd), &info));
  using DestroyFn = int (*)(Display*, Window);
  using SyncFn = int (*)(Display*, Bool);
  // Looked up among the libraries already loaded in the process, so the test calls Xlib without
  // linking to it; a null result fails the assertion below.
  auto destroyWindow = reinterpret_cast<DestroyFn>(dlsym(RTLD_DEFAULT, "XDestroyWindow"));
  auto sync = reinterpret_cast<SyncFn>(dlsym(RTLD_DEFAULT, "XSync"));
  ASSERT_TRUE(destroyWindow && sync);
  // Compared as a difference, since earlier tests in the same process may have raised the count.
  const unsigned before = XErrorCount();
  destroyWindow(info.info.x11.display, 0x7fffff);  // no such window: BadWindow
  // Xlib buffers requests and errors come back later. XSync waits for the server's answer, so the
  // error has been handled before the count is read.
  sync(info.info.x11.display, False);
  // Getting here is part of the test, as Xlib's default handler ends the process on such an error.
  EXPECT_EQ(XErrorCount(), before + 1);
}

}  // namespace
}  // namespace kel::e2e
