// The fixture of the real-window tests: one private X server per test
// program with the SDL backend installed on it, and the message loop that a
// test runs while real input or another program's request arrives.
#pragma once

#include <gtest/gtest.h>
#include <platform/User.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/XServer.h"

namespace kel::e2e {

class SdlOnXServerTest : public ::testing::Test {
 protected:
  // Starts the server and installs the SDL backend; when a needed tool is
  // missing, every test of the program skips.
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // Skips the test when the server could not be had (check IsSkipped()).
  void SetUp() override;

  // Runs the message loop until `done` holds or timeoutMs passes.
  static bool Pump(const std::function<bool()>& done, int timeoutMs = 5000);
  // Runs a tool to its end while our loop keeps answering it (xclip -o
  // asking us for the clipboard, xdotool typing through a remapped key).
  static ToolResult RunWhilePumping(const std::vector<std::string>& argv);
  // The text our clipboard holds, read as a program would; empty when the
  // clipboard cannot be opened.
  static std::string ClipboardText(HWND owner = nullptr);

  static inline XServer* s_server = nullptr;
  static inline std::string s_skip;
};

}  // namespace kel::e2e
