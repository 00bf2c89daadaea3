// Runs one of the host's programs as a child process with the given
// environment additions and standard input, and collects what it wrote.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kel::test {

struct ProcessResult {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env, const std::string& input = {});

}  // namespace kel::test
