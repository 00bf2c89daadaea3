// A private X server for one test process: Xvfb on the first free display
// of :90..:199, and the X tools (xdotool, xclip) run against it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kel::e2e {

struct ToolResult {
  int status = -1;  // exit status; -1 when it did not end in time
  std::string output;
};

class XServer {
 public:
  XServer() = default;
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();

  // The name of a needed program that is not installed (the caller skips),
  // or nothing.
  static std::optional<std::string> MissingTool();
  // Starts the server and points DISPLAY at it (WAYLAND_DISPLAY is unset);
  // throws std::runtime_error when no server could be started.
  void Start();
  const std::string& Display() const { return m_display; }

  // Runs a tool to its end, with DISPLAY set, feeding `input` on stdin.
  ToolResult Run(const std::vector<std::string>& argv, const std::string& input = {}, int timeoutMs = 10000) const;

  // A tool that keeps running (xclip serving a selection, or xclip -o
  // waiting for the program under test to answer): started now, collected
  // by Finish, which waits at most timeoutMs while `pump` is called.
  int Spawn(const std::vector<std::string>& argv, const std::string& input = {});
  template <typename Pump>
  ToolResult Finish(int pid, int timeoutMs, Pump&& pump);

 private:
  struct Child {
    int pid = -1;
    int outFd = -1;
    std::string output;
  };
  Child SpawnChild(const std::vector<std::string>& argv, const std::string& input) const;
  // One look at a child: true once it has ended (the result is filled).
  static bool Poll(Child& child, ToolResult& result);
  static void Kill(Child& child);
  static long NowMs();

  int m_serverPid = -1;
  std::string m_display;
  std::vector<Child> m_spawned;
};

template <typename Pump>
ToolResult XServer::Finish(int pid, int timeoutMs, Pump&& pump) {
  ToolResult result;
  for (Child& child : m_spawned) {
    if (child.pid != pid) continue;
    const long deadline = NowMs() + timeoutMs;
    while (!Poll(child, result)) {
      if (NowMs() > deadline) {
        Kill(child);
        result.status = -1;
        return result;
      }
      pump();
    }
    return result;
  }
  return result;
}

}  // namespace kel::e2e
