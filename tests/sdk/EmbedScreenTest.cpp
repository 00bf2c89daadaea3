// The embedding example on a real screen: shown on a private X server, a
// line typed into its grid with xdotool, the window closed as a window
// manager closes it (WM_DELETE_WINDOW). The label it printed on closing
// names the last change the user made.
#include <gtest/gtest.h>

#include <string>

#include "e2e/XServer.h"
#include "host/TempDir.h"
#include "sdk/CloseRequest.h"

namespace kel::e2e {
namespace {

constexpr int kStepTimeoutMs = 60000;

TEST(EmbedScreen, TypingALineIntoTheGridUpdatesTheLabel) {
  if (auto missing = XServer::MissingTool()) GTEST_SKIP() << *missing << " is not installed";
  XServer server;
  server.Start();
  kel::test::TempDir dir;
  setenv("KELGRID_REGISTRY", dir.Path("registry").c_str(), 1);
  const ToolResult reg = server.Run({KELREGSVR_EXE, KELGRID_MODULE}, {}, kStepTimeoutMs);
  ASSERT_EQ(reg.status, 0) << reg.output;

  const int example = server.Spawn({EMBED_EXAMPLE_EXE});
  const ToolResult found = server.Run(
      {"xdotool", "search", "--sync", "--onlyvisible", "--name", "KelGrid embedding example"}, {}, kStepTimeoutMs);
  ASSERT_EQ(found.status, 0) << "the example's window did not show";
  const std::string window = found.output.substr(0, found.output.find('\n'));

  // The empty last row's item (the grid sits at 8, 8 in the window), then
  // Tab to its amount and Return.
  for (const std::vector<std::string>& step :
       std::vector<std::vector<std::string>>{{"mousemove", "--window", window, "108", "94", "click", "1"},
                                             {"type", "Tea"},
                                             {"key", "Tab"},
                                             {"type", "1.75"},
                                             {"key", "Return"}}) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), step.begin(), step.end());
    ASSERT_EQ(server.Run(argv).status, 0) << "xdotool " << step.front();
  }
  ASSERT_TRUE(SendCloseRequest(window));

  const ToolResult ended = server.Finish(example, kStepTimeoutMs, [] {});
  EXPECT_EQ(ended.status, 0) << ended.output;
  EXPECT_NE(ended.output.find("label: Amount of Tea (row 4) was \"\" is now \"1.75\"\n"), std::string::npos)
      << ended.output;
  EXPECT_NE(ended.output.find("row 4: \"\" \"Tea\" \"1.75\"\n"), std::string::npos) << ended.output;
}

}  // namespace
}  // namespace kel::e2e
