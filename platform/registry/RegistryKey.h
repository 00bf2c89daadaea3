// One key of the registry tree: its values, in the order they were first set,
// and its subkeys, ordered by case-insensitive name.
#pragma once

#include <platform/Types.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kel {

// ASCII case folding: registry names compare without regard to letter case.
bool RegistryNameEquals(std::string_view a, std::string_view b);
struct RegistryNameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

struct RegistryValue {
  std::string name;  // empty: the key's default value
  DWORD type = 0;
  // The bytes as stored; REG_SZ and REG_EXPAND_SZ keep their text without
  // the terminating NUL.
  std::string data;
};

class RegistryKey {
 public:
  explicit RegistryKey(std::string name = {}, bool isVolatile = false);

  const std::string& Name() const { return m_name; }
  bool IsVolatile() const { return m_bVolatile; }

  const std::vector<RegistryValue>& Values() const { return m_values; }
  const RegistryValue* FindValue(std::string_view name) const;
  // Replaces the value's type and data, keeping its position and spelling.
  void SetValue(std::string_view name, DWORD type, std::string data);
  bool DeleteValue(std::string_view name);
  void ClearValues() { m_values.clear(); }

  using SubkeyMap = std::map<std::string, std::unique_ptr<RegistryKey>, RegistryNameLess>;
  const SubkeyMap& Subkeys() const { return m_subkeys; }
  RegistryKey* FindSubkey(std::string_view name) const;
  RegistryKey& AddSubkey(std::string name, bool isVolatile);
  bool RemoveSubkey(std::string_view name);
  std::unique_ptr<RegistryKey> TakeSubkey(std::string_view name);
  void AdoptSubkey(std::unique_ptr<RegistryKey> key);
  void ClearSubkeys() { m_subkeys.clear(); }

  // The key at a path of components below this one, or null.
  RegistryKey* Find(const std::vector<std::string>& path);

 private:
  std::vector<RegistryValue>::iterator ValueNamed(std::string_view name);

  std::string m_name;
  bool m_bVolatile;
  std::vector<RegistryValue> m_values;
  SubkeyMap m_subkeys;
};

}  // namespace kel
