// kelgrid-regsvr [-u] path/MODULE: loads the module and calls its
// DllRegisterServer (or, with -u, DllUnregisterServer).
// kelgrid-regsvr --help | --version
#include "HResultText.h"

#include <platform/Com.h>

#include <dlfcn.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr char kUsage[] =
    "usage: kelgrid-regsvr [-u] path/MODULE\n"
    "       kelgrid-regsvr --help | --version\n";

constexpr char kHelp[] =
    "usage: kelgrid-regsvr [-u] path/MODULE\n"
    "\n"
    "Registers the control module MODULE (KELGRID.OCX, say) for the user who runs it:\n"
    "loads it and calls its DllRegisterServer.\n"
    "\n"
    "  -u         unregister instead (DllUnregisterServer)\n"
    "  --help     show this help\n"
    "  --version  show the version\n"
    "\n"
    "The registry is $KELGRID_REGISTRY, default $XDG_CONFIG_HOME/kelgrid/registry\n"
    "(~/.config/kelgrid/registry). See kelgrid-regsvr(1).\n";

// Returns the process exit status: 0 when the entry point succeeded, 1 for a failure on the way.
// main keeps 2 for a wrong command line.
int Run(bool unregister, const std::string& path) {
  // The module records where it was loaded from; give it the absolute path,
  // and never let dlopen search the library path for a bare name.
  char absolute[PATH_MAX];
  // realpath also fails when the file does not exist, so a mistyped path is reported here with the
  // system's reason.
  if (!realpath(path.c_str(), absolute)) {
    std::perror(("kelgrid-regsvr: " + path).c_str());
    return 1;
  }
  // RTLD_NOW resolves the module's functions at load time, so a missing symbol shows up here and
  // not halfway through registration.
  void* module = dlopen(absolute, RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::fprintf(stderr, "kelgrid-regsvr: cannot load %s: %s\n", absolute, dlerror());
    return 1;
  }
  const char* entryName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  using Entry = HRESULT (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(module, entryName));
  if (!entry) {
    std::fprintf(stderr, "kelgrid-regsvr: %s does not export %s\n", absolute, entryName);
    dlclose(module);
    return 1;
  }
  // COM is ready before the entry point runs and is shut down while the module is still loaded.
  OleInitialize(nullptr);
  const HRESULT hr = entry();
  OleUninitialize();
  int status = 0;
  if (FAILED(hr)) {
    std::fprintf(stderr, "kelgrid-regsvr: %s in %s failed: %s\n", entryName, absolute,
                 kel::host::HResultText(hr).c_str());
    status = 1;
  } else {
    std::printf("kelgrid-regsvr: %s in %s succeeded\n", entryName, absolute);
  }
  // Comes last because entry points into the module.
  dlclose(module);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  bool unregister = false;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Arguments are taken left to right, so help or version wins over whatever follows it, but not
    // over an error found earlier.
    if (a == "--help" || a == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("kelgrid-regsvr %s\n", KELGRID_VERSION);
      return 0;
    }
    if (a == "-u" && !unregister) {
      unregister = true;
    } else if (!a.empty() && a[0] != '-' && path.empty()) {
      // -u may stand before or after the path. A file whose name starts with a dash has to be
      // written as ./-name.
      path = a;
    } else {
      // A second -u or a second path lands here because the branches above take one of each.
      std::string why;
      if (a.empty())
        why = "an empty module name";
      else if (a[0] != '-')
        why = "more than one module given";
      else if (a == "-u")
        why = "-u given twice";
      else
        why = "unknown option " + a;
      std::fprintf(stderr, "kelgrid-regsvr: %s\n%s", why.c_str(), kUsage);
      return 2;
    }
  }
  if (path.empty()) {
    std::fprintf(stderr, "kelgrid-regsvr: no module given\n%s", kUsage);
    return 2;
  }
  return Run(unregister, path);
}
