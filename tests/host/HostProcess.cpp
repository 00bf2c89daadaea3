/*
 * Runs a child program through fork and execve with its three standard streams bound to temporary
 * files, not pipes. The parent fills and rewinds the input file, builds the argument and
 * environment arrays, forks, waits for the child, and only then reads the two output files back. A
 * child that writes a great deal therefore cannot stall on a full pipe while the parent waits.
 */
#include "HostProcess.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kel::test {

namespace {

// A temporary file that is gone when this goes.
struct TempFile {
  std::string path;
  int fd = -1;
  TempFile() {
    path = "/tmp/kelhost-io-XXXXXX";
    fd = mkstemp(path.data());
  }
  ~TempFile() {
    if (fd >= 0) close(fd);
    unlink(path.c_str());
  }
  std::string Contents() const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env, const std::string& input) {
  TempFile in, out, err;
  if (write(in.fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) return {};
  // The child shares this descriptor's offset, so without the rewind it would start reading at the
  // end of its input.
  lseek(in.fd, 0, SEEK_SET);

  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    if (!env.count(entry.substr(0, entry.find('=')))) envStrings.push_back(entry);
  }
  for (const auto& [k, v] : env)
    if (!v.empty()) envStrings.push_back(k + "=" + v);  // an empty value removes the variable
  std::vector<char*> envp, argv;
  for (auto& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::string prog = program;
  argv.push_back(prog.data());
  std::vector<std::string> argCopy = args;
  for (auto& a : argCopy) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in.fd, 0);
    dup2(out.fd, 1);
    dup2(err.fd, 2);
    execve(prog.c_str(), argv.data(), envp.data());
    // Reached only when execve fails. The caller then sees status 127, and _exit keeps the child
    // from running the parent's exit handlers.
    _exit(127);
  }
  ProcessResult result;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = out.Contents();
  result.err = err.Contents();
  return result;
}

}  // namespace kel::test
