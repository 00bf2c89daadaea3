/*
 * Turns the host's arguments into a HostOptions in one pass from left to right, and holds the
 * usage and help texts. Options are gathered in a local result and handed over only when the whole
 * line is valid, so a failed parse leaves the caller's options as they were. The first mistake
 * ends the pass with its reason.
 */
#include "CommandLine.h"

namespace kel::host {

const char kHostUsage[] =
    "usage: kelgrid-host [--headless] [--script FILE|-] [--screenshot FILE.png] [--design] [--save FORM] FORM\n"
    "       kelgrid-host --help | --version\n";

const char kHostHelp[] =
    "usage: kelgrid-host [--headless] [--script FILE|-] [--screenshot FILE.png] [--design] [--save FORM] FORM\n"
    "\n"
    "Opens the form file FORM, creates its controls through the registry and shows them.\n"
    "\n"
    "  --headless             run without a screen (also when no DISPLAY or WAYLAND_DISPLAY is set)\n"
    "  --script FILE|-        run the script FILE (- reads standard input) once the form is drawn;\n"
    "                         headless, the host ends when the script does\n"
    "  --screenshot FILE.png  write the form as PNG when the script ends (or once it is drawn)\n"
    "  --design               open the first control's property page\n"
    "  --save FORM            save the form, with the controls' properties, when the host ends\n"
    "  --help                 show this help\n"
    "  --version              show the version\n"
    "\n"
    "Controls are found in the registry ($KELGRID_REGISTRY, default ~/.config/kelgrid/registry);\n"
    "register a module with kelgrid-regsvr. See kelgrid-host(1).\n";

bool ParseHostCommandLine(const std::vector<std::string>& args, HostOptions* options, std::string* error) {
  HostOptions result;
  // Takes the argument after the flag as its value, whatever it looks like: "--script --design"
  // names a script file "--design". It moves the loop's index onto the value, so the loop goes on
  // behind it. An empty value is refused, so a filled *out means the flag came before.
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
    // Ends the parse at once with fresh options: mistakes after it go unseen, while one before it
    // has already failed the parse.
    if (a == "--help" || a == "-h") {
      *options = HostOptions{};
      options->help = true;
      return true;
    } else if (a == "--version") {
      *options = HostOptions{};
      options->version = true;
      return true;
    } else if (a == "--headless") {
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
      // A lone "-" also lands here, as a form path.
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
