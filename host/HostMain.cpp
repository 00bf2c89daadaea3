// kelgrid-host: opens a form, shows its controls (on the screen, or headless
// without a display), runs a script against them, and saves the form.
#include "CommandLine.h"
#include "HostApp.h"
#include "PacingBackend.h"

#include <platform/DefaultBackend.h>
#include <platform/Exceptions.h>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
  using namespace kel::host;
  HostOptions options;
  std::string error;
  if (!ParseHostCommandLine(std::vector<std::string>(argv + 1, argv + argc), &options, &error)) {
    std::fprintf(stderr, "kelgrid-host: %s\n%s", error.c_str(), kHostUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kHostHelp, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("kelgrid-host %s\n", KELGRID_VERSION);
    return 0;
  }
  kel::BackendChoice choice = kel::CreateDefaultBackend(options.headless);
  const bool headless = !choice.headlessReason.empty();
  if (headless) std::fprintf(stderr, "kelgrid-host: running headless: %s\n", choice.headlessReason.c_str());
  auto pacing = std::make_unique<PacingBackend>(std::move(choice.backend), !headless);
  PacingBackend& pacer = *pacing;
  kel::InstallBackend(std::move(pacing));
  // Handlers and automation calls report their own allocation failures;
  // what is left (reading the form, say) ends the run with a message.
  try {
    HostApp app(std::move(options), pacer, headless);
    return app.Run();
  } catch (const std::bad_alloc&) {
  } catch (CMemoryException* e) {
    e->Delete();
  }
  std::fputs("kelgrid-host: out of memory\n", stderr);
  return 1;
}
