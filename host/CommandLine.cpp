#include "CommandLine.h"

namespace kel::host {

const char kHostUsage[] =
    "usage: kelgrid-host [--headless] [--script FILE|-] [--screenshot FILE.png] [--design] [--save FORM] FORM\n";

bool ParseHostCommandLine(const std::vector<std::string>& args, HostOptions* options, std::string* error) {
  HostOptions result;
  auto valueOf = [&](std::size_t* i, std::string* out) {
    const std::string& flag = args[*i];
    if (!out->empty()) {
      *error = flag + " given twice";
      return false;
    }
    if (*i + 1 >= args.size() || args[*i + 1].empty()) {
      *error = flag + " needs a file name";
      return false;
    }
    *out = args[++*i];
    return true;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") {
      result.headless = true;
    } else if (a == "--design") {
      result.design = true;
    } else if (a == "--script") {
      if (!valueOf(&i, &result.scriptPath)) return false;
    } else if (a == "--screenshot") {
      if (!valueOf(&i, &result.screenshotPath)) return false;
    } else if (a == "--save") {
      if (!valueOf(&i, &result.savePath)) return false;
    } else if (a.size() > 1 && a[0] == '-') {
      *error = "unknown option " + a;
      return false;
    } else if (!result.formPath.empty()) {
      *error = "more than one form given (" + result.formPath + ", " + a + ")";
      return false;
    } else {
      result.formPath = a;
    }
  }
  if (result.formPath.empty()) {
    *error = "no form given";
    return false;
  }
  *options = std::move(result);
  return true;
}

}  // namespace kel::host
