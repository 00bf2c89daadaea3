// What kind of object a window, cell or item is: its ATK role and interfaces.
#pragma once

#include "accessibility/AccessibleObject.h"

namespace kel::a11y {

struct RoleInfo {
  AtkRole role = ATK_ROLE_PANEL;
  unsigned ifaces = kComponent;
};

RoleInfo RoleOf(const Node& node);
bool IsChecked(const Node& node);
// A window that only holds others (no text, no control class of its own):
// its children stand in its place in the tree.
bool IsPlainContainer(HWND hwnd);

}  // namespace kel::a11y
