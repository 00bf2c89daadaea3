// Keys by name for tests that type through the headless backend's real
// input path: "Left", "shift+Home", "ctrl+c", "alt+Down", "F4".
#pragma once

#include <platform/HeadlessBackend.h>
#include <platform/Keys.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kel::test {

// The virtual key of a key name, or 0 with a test failure.
inline UINT KeyCode(const std::string& name) {
  static const std::pair<const char*, UINT> keys[] = {
      {"Left", VK_LEFT},     {"Right", VK_RIGHT}, {"Up", VK_UP},         {"Down", VK_DOWN},
      {"Home", VK_HOME},     {"End", VK_END},     {"PgUp", VK_PRIOR},    {"PgDn", VK_NEXT},
      {"Delete", VK_DELETE}, {"Back", VK_BACK},   {"Return", VK_RETURN}, {"Escape", VK_ESCAPE},
      {"Tab", VK_TAB},       {"Space", VK_SPACE}, {"F4", VK_F4},         {"Insert", VK_INSERT},
  };
  for (const auto& [n, vk] : keys)
    if (name == n) return vk;
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return static_cast<UINT>(name[0] - 'a' + 'A');
  ADD_FAILURE() << "unknown key " << name;
  return 0;
}

// Presses a key with its modifiers held around it.
inline void PressKey(HeadlessBackend* headless, const std::string& keyName) {
  std::vector<UINT> mods;
  std::string rest = keyName;
  for (std::size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();) {
    const std::string mod = rest.substr(0, plus);
    mods.push_back(mod == "shift" ? VK_SHIFT : mod == "ctrl" ? VK_CONTROL : VK_MENU);
    rest = rest.substr(plus + 1);
  }
  for (UINT m : mods) headless->KeyDown(m);
  headless->Key(KeyCode(rest));
  for (auto it = mods.rbegin(); it != mods.rend(); ++it) headless->KeyUp(*it);
}

}  // namespace kel::test
