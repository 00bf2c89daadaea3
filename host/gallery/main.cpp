// kelgrid-gallery [--headless] [--screenshot FILE.png]
// kelgrid-gallery --help | --version
// Shows the gallery dialog on the screen (headless without a display), or
// writes it, with its dropped list, as a PNG and exits.
#include <platform/DefaultBackend.h>
#include <platform/Screenshot.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "GalleryDialog.h"

namespace {

constexpr char kUsage[] =
    "usage: kelgrid-gallery [--headless] [--screenshot FILE.png]\n"
    "       kelgrid-gallery --help | --version\n";

constexpr char kHelp[] =
    "usage: kelgrid-gallery [--headless] [--screenshot FILE.png]\n"
    "\n"
    "Shows every standard control of the KelGrid platform in one dialog.\n"
    "\n"
    "  --headless             run without a screen\n"
    "  --screenshot FILE.png  write the dialog, with its list dropped, as PNG and end\n"
    "  --help                 show this help\n"
    "  --version              show the version\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kHelp, stdout);
      return 0;
    } else if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("kelgrid-gallery %s\n", KELGRID_VERSION);
      return 0;
    } else if (std::strcmp(argv[i], "--headless") == 0) {
      headless = true;
    } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      screenshot = argv[++i];
    } else {
      return Usage();
    }
  }
  // A screenshot is always taken headless, so that it does not depend on
  // the screen it would otherwise be shown on.
  kel::BackendChoice choice = kel::CreateDefaultBackend(headless || !screenshot.empty());
  if (screenshot.empty() && !choice.headlessReason.empty()) {
    std::fprintf(stderr, "kelgrid-gallery: nothing to show on: %s (use --screenshot FILE.png)\n",
                 choice.headlessReason.c_str());
    return 1;
  }
  kel::InstallBackend(std::move(choice.backend));
  CGalleryDlg dlg;
  if (screenshot.empty()) return dlg.DoModal() == -1 ? 1 : 0;

  DLGTEMPLATE shown = *CGalleryDlg::GalleryTemplate();
  shown.style |= WS_VISIBLE;
  if (!dlg.CreateIndirect(&shown)) {
    std::fprintf(stderr, "kelgrid-gallery: the gallery dialog could not be made\n");
    return 1;
  }
  kel::PumpPendingMessages();
  std::string error;
  if (!kel::SaveScreenshot(dlg.m_hWnd, screenshot, &error)) {
    std::fprintf(stderr, "kelgrid-gallery: %s\n", error.c_str());
    return 1;
  }
  dlg.DestroyWindow();
  return 0;
}
