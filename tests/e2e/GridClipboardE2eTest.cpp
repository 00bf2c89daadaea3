// The grid in a real SDL window on a private X server: Ctrl+C puts the
// selection on the X clipboard, where xclip reads it, and text that xclip
// serves is pasted into the grid with Ctrl+V.
#include <gtest/gtest.h>
#include <platform/Backend.h>
#include <platform/Clipboard.h>
#include <platform/DefaultBackend.h>
#include <platform/User.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "e2e/XServer.h"
#include "grid/GridCtrl.h"

namespace kel::e2e {
namespace {

long NowMs() {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Runs the message loop until `done` holds or timeoutMs passes.
bool Pump(const std::function<bool()>& done, int timeoutMs = 5000) {
  const long deadline = NowMs() + timeoutMs;
  for (;;) {
    PumpPendingMessages();
    PresentDirtyWindows();
    if (done()) return true;
    if (NowMs() > deadline) return false;
    CurrentBackend()->WaitForInput(10);
  }
}

std::string OurClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

class GridClipboardE2eTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (auto missing = XServer::MissingTool()) {
      s_skip = *missing + " is not installed";
      return;
    }
    s_server = new XServer();
    s_server->Start();
    BackendChoice choice = CreateDefaultBackend(false);
    ASSERT_STREQ(choice.backend->Name(), "sdl") << choice.headlessReason;
    InstallBackend(std::move(choice.backend));
  }
  static void TearDownTestSuite() {
    InstallBackend(nullptr);
    delete s_server;
    s_server = nullptr;
  }

  void SetUp() override {
    if (!s_skip.empty()) GTEST_SKIP() << s_skip;
    m_parent = CreateWindowEx(0, "STATIC", "grid", WS_POPUP, 100, 80, 400, 240, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_parent, nullptr);
    m_grid = std::make_unique<CGridCtrl>(5, 4, 1, 1);
    ASSERT_TRUE(m_grid->Create(CRect(0, 0, 400, 240), CWnd::FromHandle(m_parent), 3424, WS_CHILD | WS_VISIBLE));
    for (int r = 1; r < 5; ++r)
      for (int c = 1; c < 4; ++c) m_grid->SetCellText(r, c, (std::to_string(r) + std::to_string(c)).c_str());
    ShowWindow(m_parent, SW_SHOW);
    m_grid->SetFocus();
    UpdateWindow(m_parent);
    Pump([] { return false; }, 50);
  }
  void TearDown() override {
    m_grid.reset();
    if (m_parent) DestroyWindow(m_parent);
  }

  void Key(const std::string& key) { ASSERT_EQ(s_server->Run({"xdotool", "key", key}).status, 0) << key; }

  static inline XServer* s_server = nullptr;
  static inline std::string s_skip;
  HWND m_parent = nullptr;
  std::unique_ptr<CGridCtrl> m_grid;
};

TEST_F(GridClipboardE2eTest, CtrlCPutsTheSelectionWhereAnotherProgramReadsIt) {
  m_grid->SetCellText(2, 2, "");
  m_grid->SetCurrentCell(1, 1);  // the grid's keys act only with a current cell
  m_grid->SetSelectionSpan(1, 1, 2, 3);
  const std::string expected = "11\t12\t13\n21\t \t23";
  Key("ctrl+c");
  ASSERT_TRUE(Pump([&] { return OurClipboardText() == expected; })) << "ours: " << OurClipboardText();

  // xclip asks us for the text: the loop keeps running to answer.
  const int reader = s_server->Spawn({"xclip", "-o", "-selection", "clipboard"});
  const ToolResult read = s_server->Finish(reader, 10000, [] {
    PumpPendingMessages();
    CurrentBackend()->WaitForInput(10);
  });
  ASSERT_EQ(read.status, 0);
  EXPECT_EQ(read.output, expected);
}

TEST_F(GridClipboardE2eTest, CtrlVPastesTextAnotherProgramServes) {
  // Another program's line ends: CR LF, one line ending in a TAB.
  const std::string theirs = "p\tq\t\r\nr\ts\r\n";
  ASSERT_EQ(s_server->Run({"xclip", "-i", "-selection", "clipboard"}, theirs).status, 0);
  ASSERT_TRUE(Pump([&] { return OurClipboardText() == theirs; })) << "ours: " << OurClipboardText();

  m_grid->SetCurrentCell(2, 1);
  Key("ctrl+v");
  ASSERT_TRUE(Pump([&] { return m_grid->GetCellText(3, 2) == CString("s"); })) << m_grid->GetCellText(3, 2);
  EXPECT_EQ(m_grid->GetCellText(2, 1), CString("p"));
  EXPECT_EQ(m_grid->GetCellText(2, 2), CString("q"));
  EXPECT_EQ(m_grid->GetCellText(2, 3), CString("23")) << "the TAB before CR LF empties nothing";
  EXPECT_EQ(m_grid->GetCellText(3, 1), CString("r"));
  EXPECT_EQ(m_grid->GetCellText(4, 1), CString("41")) << "the last line break starts no row";
  EXPECT_TRUE(m_grid->m_bAnyModified);
}

}  // namespace
}  // namespace kel::e2e
