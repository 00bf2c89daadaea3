// Window classes: registered by name (ASCII case-insensitive), shared by the
// windows made from them. Built-in classes can be replaced by the part that
// implements the control.
#pragma once

#include <platform/User.h>

#include <memory>
#include <string>
#include <vector>

namespace kel {

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  WNDCLASSEX info{};
  bool system = false;
  std::vector<BYTE> extra;  // cbClsExtra
};

std::shared_ptr<WindowClass> FindWindowClass(LPCTSTR nameOrAtom);

}  // namespace kel
