/*
 * Forks an Xvfb on an unused display, then forks X tools against it and collects their exit status
 * and stdout. Start must succeed first, because SpawnChild copies the display name it stored into
 * each tool's environment. Run and Spawn share SpawnChild: Run polls its child to the end, while
 * Spawn keeps the child in a list for a later Finish. Poll reaps a child that has ended and Kill
 * one that has not, and both reset its pid and descriptor so that the destructor can pass over it.
 */
#include "e2e/XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace kel::e2e {
namespace {

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // With "/usr/bin:/bin" the second pass finds no colon, so end becomes 13 and start 14, which
  // ends the loop after the last entry.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The pointers borrow from args, which must outlive the result; exec needs the closing null.
std::vector<char*> Argv(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Expects a non-blocking descriptor: end of file and "nothing there yet" both simply return, and
// what was read stays appended.
void ReadAvailable(int fd, std::string& into) {
  char buf[4096];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      into.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return;
  }
}

}  // namespace

long XServer::NowMs() {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::optional<std::string> XServer::MissingTool() {
  for (const char* tool : {"Xvfb", "xdotool", "xclip", "xwininfo"})
    if (!OnPath(tool)) return std::string(tool);
  return std::nullopt;
}

void XServer::Start() {
  unsetenv("WAYLAND_DISPLAY");
  for (int n = 90; n <= 199; ++n) {
    const std::string number = std::to_string(n);
    if (Exists("/tmp/.X" + number + "-lock") || Exists("/tmp/.X11-unix/X" + number)) continue;
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const int pid = fork();
    if (pid == 0) {
      // Xvfb writes the display number to this descriptor once it accepts
      // connections: readiness without polling the socket.
      dup2(ready[1], 3);
      int devnull = open("/dev/null", O_RDWR);
      dup2(devnull, 0);
      dup2(devnull, 1);
      dup2(devnull, 2);
      setpgid(0, 0);
      execlp("Xvfb", "Xvfb", (":" + number).c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24", "-displayfd",
             "3", static_cast<char*>(nullptr));
      _exit(127);
    }
    // Without this the parent would itself hold the pipe open, and a server that exits would never
    // show up as end of file below.
    close(ready[1]);
    std::string answer;
    const long deadline = NowMs() + 15000;
    pollfd pfd{ready[0], POLLIN, 0};
    while (answer.find('\n') == std::string::npos && NowMs() < deadline) {
      if (poll(&pfd, 1, 100) > 0) {
        char buf[32];
        ssize_t got = read(ready[0], buf, sizeof buf);
        if (got <= 0) break;  // the server ended: the display was taken meanwhile
        answer.append(buf, static_cast<size_t>(got));
      }
    }
    close(ready[0]);
    if (answer.find('\n') != std::string::npos) {
      m_serverPid = pid;
      m_display = ":" + number;
      setenv("DISPLAY", m_display.c_str(), 1);
      return;
    }
    // No full line came, through exit or timeout: reap this server before trying the next number.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  throw std::runtime_error("no Xvfb could be started on displays :90 to :199");
}

XServer::~XServer() {
  for (Child& child : m_spawned) Kill(child);
  if (m_serverPid > 0) {
    kill(m_serverPid, SIGTERM);
    waitpid(m_serverPid, nullptr, 0);
  }
}

XServer::Child XServer::SpawnChild(const std::vector<std::string>& argv, const std::string& input) const {
  int in[2], out[2];
  // Close-on-exec keeps the tool from inheriting the write end of its own stdin, which would hide
  // the end of input from it.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const int pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 2);
    setenv("DISPLAY", m_display.c_str(), 1);
    std::vector<char*> args = Argv(argv);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  // Small inputs only: they fit the pipe, so writing cannot block.
  if (!input.empty()) [[maybe_unused]]
    ssize_t written = write(in[1], input.data(), input.size());
  close(in[1]);
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  return Child{pid, out[0], {}};
}

// Reading on every call keeps a talkative child from blocking on a full pipe. The second read,
// after the reaping, picks up what was written since the first. Don't call it again after true,
// since waitpid takes pid -1 to mean any child.
bool XServer::Poll(Child& child, ToolResult& result) {
  if (child.outFd >= 0) ReadAvailable(child.outFd, child.output);
  int status = 0;
  if (waitpid(child.pid, &status, WNOHANG) != child.pid) return false;
  if (child.outFd >= 0) {
    ReadAvailable(child.outFd, child.output);
    close(child.outFd);
    child.outFd = -1;
  }
  child.pid = -1;
  // Death by signal maps as in a shell: SIGKILL (9) gives 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.output = std::move(child.output);
  return true;
}

void XServer::Kill(Child& child) {
  if (child.pid > 0) {
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
    child.pid = -1;
  }
  if (child.outFd >= 0) {
    close(child.outFd);
    child.outFd = -1;
  }
}

int XServer::Spawn(const std::vector<std::string>& argv, const std::string& input) {
  m_spawned.push_back(SpawnChild(argv, input));
  return m_spawned.back().pid;
}

ToolResult XServer::Run(const std::vector<std::string>& argv, const std::string& input, int timeoutMs) const {
  Child child = SpawnChild(argv, input);
  ToolResult result;
  const long deadline = NowMs() + timeoutMs;
  while (!Poll(child, result)) {
    // On timeout the partial output is dropped and the status stays -1.
    if (NowMs() > deadline) {
      Kill(child);
      return ToolResult{};
    }
    pollfd pfd{child.outFd, POLLIN, 0};
    poll(&pfd, 1, 10);
  }
  return result;
}

}  // namespace kel::e2e
