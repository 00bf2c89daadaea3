// kelgrid-host's start on the W-2 form, to its end: the program runs
// headless with an empty script, so it loads the form, makes and draws the
// grid and ends. Two cases:
//
//   HostRun/NoBus        no session bus (and so no screen-reader service)
//   HostRun/NoAtBridge   a bus address in the environment, NO_AT_BRIDGE=1
//
// Both must stay where a build without the service was: nothing of ATK, GLib
// or D-Bus may be loaded or waited for. The module is registered in a
// temporary registry first.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A registry folder of the run's own, gone when the run ends.
struct TempRegistry {
  fs::path dir = fs::temp_directory_path() / ("kelgrid-host-bench-" + std::to_string(getpid()));
  TempRegistry() { fs::create_directories(dir); }
  ~TempRegistry() { fs::remove_all(dir); }
};

fs::path Registry() {
  static const TempRegistry registry;
  return registry.dir;
}

// Runs a program to its end with the environment changes given (an empty
// value removes the variable); false when it fails.
bool Run(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const auto& [name, value] : changes) replaced = replaced || entry.rfind(name + "=", 0) == 0;
    if (!replaced) env.push_back(entry);
  }
  for (const auto& [name, value] : changes)
    if (!value.empty()) env.push_back(name + "=" + value);
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void HostRun(benchmark::State& state, std::vector<std::pair<std::string, std::string>> env) {
  env.emplace_back("KELGRID_REGISTRY", Registry().string());
  env.emplace_back("DISPLAY", "");
  env.emplace_back("WAYLAND_DISPLAY", "");
  if (!Run({KELREGSVR_EXE, KELGRID_MODULE}, env)) {
    state.SkipWithError("registering the module failed");
    return;
  }
  const std::vector<std::string> args = {KELHOST_EXE, "--headless", "--script", "/dev/null",
                                         KELGRID_SOURCE_DIR "/examples/w2.kgf"};
  for (auto _ : state)
    if (!Run(args, env)) state.SkipWithError("kelgrid-host failed");
}

BENCHMARK_CAPTURE(HostRun, NoBus, {{"DBUS_SESSION_BUS_ADDRESS", ""}, {"AT_SPI_BUS_ADDRESS", ""}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(HostRun, NoAtBridge,
                  {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"}, {"NO_AT_BRIDGE", "1"}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
