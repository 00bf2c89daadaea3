/*
 * Holds what the real-window tests of a suite share and runs their message loops. SetUpTestSuite
 * leaves either a running server with the SDL backend installed or, when a tool is missing, a
 * reason in s_skip that SetUp turns into a skip. Pump then drives the loop until a condition
 * holds, RunWhilePumping until a tool ends.
 */
#include "e2e/SdlOnXServer.h"

#include <platform/Backend.h>
#include <platform/Clipboard.h>
#include <platform/DefaultBackend.h>

#include <chrono>
#include <utility>

namespace kel::e2e {
namespace {

long NowMs() {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

void SdlOnXServerTest::SetUpTestSuite() {
  if (auto missing = XServer::MissingTool()) {
    s_skip = *missing + " is not installed";
    return;
  }
  s_server = new XServer();
  s_server->Start();
  // The server has to be up first, because the backend needs its display.
  BackendChoice choice = CreateDefaultBackend(false);
  ASSERT_STREQ(choice.backend->Name(), "sdl") << choice.headlessReason;
  InstallBackend(std::move(choice.backend));
}

void SdlOnXServerTest::TearDownTestSuite() {
  // The backend goes before the server whose display it uses.
  InstallBackend(nullptr);
  delete s_server;
  s_server = nullptr;
}

void SdlOnXServerTest::SetUp() {
  if (!s_skip.empty()) GTEST_SKIP() << s_skip;
}

bool SdlOnXServerTest::Pump(const std::function<bool()>& done, int timeoutMs) {
  const long deadline = NowMs() + timeoutMs;
  for (;;) {
    PumpPendingMessages();
    PresentDirtyWindows();
    // Tested before the deadline, so even a timeout of 0 checks once.
    if (done()) return true;
    if (NowMs() > deadline) return false;
    CurrentBackend()->WaitForInput(10);
  }
}

ToolResult SdlOnXServerTest::RunWhilePumping(const std::vector<std::string>& argv) {
  const int pid = s_server->Spawn(argv);
  return s_server->Finish(pid, 10000, [] {
    PumpPendingMessages();
    CurrentBackend()->WaitForInput(5);
  });
}

std::string SdlOnXServerTest::ClipboardText(HWND owner) {
  std::string text;
  if (!OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

}  // namespace kel::e2e
