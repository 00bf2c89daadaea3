// AtkAction: "click" on buttons, check boxes and radio buttons, "press" on a
// combo box (drops or closes its list), "click" on a list item (selects it).
// Actions are posted: a click that opens a modal dialog must not run that
// dialog's loop inside the request that asked for the click.
#include "accessibility/AccessibleObject.h"
#include "accessibility/ObjectTree.h"

#include <platform/Controls.h>

namespace kel::a11y {
namespace {

const char* ActionName(const Node& node) {
  if (node.kind == Kind::Window && IsClass(node.hwnd, WC_COMBOBOX)) return "press";
  return "click";
}

gint GetNActions(AtkAction* a) { return NodeOf(a) ? 1 : 0; }

const gchar* GetName(AtkAction* a, gint i) {
  Node* node = NodeOf(a);
  return node && i == 0 ? ActionName(*node) : nullptr;
}

gboolean DoAction(AtkAction* a, gint i) {
  Node* node = NodeOf(a);
  if (!node || node->defunct || i != 0 || !IsWindow(node->hwnd) || !IsWindowEnabled(node->hwnd)) return FALSE;
  if (node->kind == Kind::ListItem) {
    const bool combo = IsClass(node->hwnd, WC_COMBOBOX);
    return PostMessage(node->hwnd, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(node->row), 0);
  }
  if (IsClass(node->hwnd, WC_COMBOBOX)) {
    const bool dropped = SendMessage(node->hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
    return PostMessage(node->hwnd, CB_SHOWDROPDOWN, dropped ? FALSE : TRUE, 0);
  }
  return PostMessage(node->hwnd, BM_CLICK, 0, 0);
}

}  // namespace

void InitAction(AtkActionIface* iface) {
  iface->get_n_actions = GetNActions;
  iface->get_name = GetName;
  iface->do_action = DoAction;
}

}  // namespace kel::a11y
