// kelgrid-host's command line:
//   kelgrid-host [--headless] [--script FILE|-] [--screenshot FILE.png]
//                [--design] [--save FORM] FORM
//   kelgrid-host --help | --version
#pragma once

#include <string>
#include <vector>

namespace kel::host {

struct HostOptions {
  bool help = false;     // --help: print kHostHelp and end
  bool version = false;  // --version: print the version and end
  bool headless = false;
  bool design = false;         // run the first control's properties verb once the form is up
  std::string scriptPath;      // empty: no script; "-": standard input
  std::string screenshotPath;  // written when the script ends (or the form is up, without one)
  std::string savePath;        // the form is saved here when the host ends without an error
  std::string formPath;
};

// False with the reason in *error (the caller prints it with the usage).
bool ParseHostCommandLine(const std::vector<std::string>& args, HostOptions* options, std::string* error);

// One line, for mistakes (on standard error).
extern const char kHostUsage[];
// The usage with every option explained, for --help (on standard output).
extern const char kHostHelp[];

}  // namespace kel::host
