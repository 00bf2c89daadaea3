// The accessibility service: the module's entry point, which makes our
// application object ATK's root, starts the ATK bridge (which registers with
// the AT-SPI registry on the accessibility bus) and hands the window layer an
// observer. The bridge talks D-Bus through GLib's default main context, which
// Serve iterates from the platform's message loops.
#include "accessibility/Events.h"
#include "accessibility/ObjectTree.h"

#include "window/AccessibilityObserver.h"

#include <atk-bridge.h>

#include <cerrno>

namespace kel::a11y {
namespace {

AtkObject* GetRoot() { return Root(); }
const gchar* GetToolkitName() { return "KelGrid"; }
const gchar* GetToolkitVersion() { return "1.0"; }

class Service final : public AccessibilityObserver {
 public:
  void OnWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild) override {
    if (idObject == OBJID_VSCROLL || idObject == OBJID_HSCROLL) return;
    DispatchWinEvent(event, hwnd, idObject, idChild);
  }

  bool Serve(DWORD maxWaitMs) override {
    // A request handled now may run window code that waits again: serve
    // only from the outermost wait.
    if (m_serving) return false;
    m_serving = true;
    GMainContext* context = g_main_context_default();
    bool handled = false;
    while (g_main_context_iteration(context, FALSE)) handled = true;
    if (!handled && maxWaitMs > 0) {
      // A timeout source bounds the wait; it only wakes the loop.
      bool timedOut = false;
      GSource* timer = maxWaitMs != INFINITE ? g_timeout_source_new(maxWaitMs) : nullptr;
      if (timer) {
        g_source_set_callback(
            timer,
            [](gpointer flag) -> gboolean {
              *static_cast<bool*>(flag) = true;
              return G_SOURCE_REMOVE;
            },
            &timedOut, nullptr);
        g_source_attach(timer, context);
      }
      handled = g_main_context_iteration(context, TRUE) && !timedOut;
      if (timer) {
        g_source_destroy(timer);
        g_source_unref(timer);
      }
      while (g_main_context_iteration(context, FALSE)) handled = true;
    }
    m_serving = false;
    return handled;
  }

 private:
  bool m_serving = false;
};

}  // namespace
}  // namespace kel::a11y

extern "C" __attribute__((visibility("default"))) kel::AccessibilityObserver* KelAccessibilityStart() {
  using namespace kel::a11y;
  if (!g_get_prgname()) g_set_prgname(program_invocation_short_name);
  auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = GetRoot;
  util->get_toolkit_name = GetToolkitName;
  util->get_toolkit_version = GetToolkitVersion;
  // The bridge listens to AtkWindow's signals by name: the type must exist.
  g_type_default_interface_unref(g_type_default_interface_ref(ATK_TYPE_WINDOW));
  if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) return nullptr;
  static Service service;
  return &service;
}
