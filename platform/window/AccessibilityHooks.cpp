// Loading the accessibility service and passing window events to it. The
// service is a module of its own (kelgrid/libkelaccessibility.so beside this
// library, in the build as installed), so that a program without a screen
// reader loads none of ATK, GLib or D-Bus.
#include "window/AccessibilityObserver.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace kel {
namespace {

AccessibilityObserver* g_observer = nullptr;
bool g_started = false;

bool BusMayBeThere() {
  const char* noBridge = std::getenv("NO_AT_BRIDGE");
  if (noBridge && std::strcmp(noBridge, "1") == 0) return false;
  const char* atBus = std::getenv("AT_SPI_BUS_ADDRESS");
  const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return (atBus && *atBus) || (session && *session);
}

std::string ModulePath() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&StartAccessibility), &info) || !info.dli_fname) return {};
  std::string path = info.dli_fname;
  const std::size_t slash = path.rfind('/');
  path.erase(slash == std::string::npos ? 0 : slash + 1);
  return path + "kelgrid/libkelaccessibility.so";
}

}  // namespace

void StartAccessibility() {
  if (g_started || g_observer) return;
  g_started = true;
  if (!BusMayBeThere()) return;
  const std::string path = ModulePath();
  void* module = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return;
  auto start = reinterpret_cast<KelAccessibilityStartFn>(dlsym(module, "KelAccessibilityStart"));
  g_observer = start ? start() : nullptr;
}

AccessibilityObserver* SetAccessibilityObserver(AccessibilityObserver* observer) {
  g_started = true;
  AccessibilityObserver* old = g_observer;
  g_observer = observer;
  return old;
}

bool AccessibilityActive() { return g_observer != nullptr; }

bool ServeAccessibility(DWORD maxWaitMs) { return g_observer && g_observer->Serve(maxWaitMs); }

}  // namespace kel

void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild) {
  if (kel::g_observer) kel::g_observer->OnWinEvent(event, hwnd, idObject, idChild);
}
