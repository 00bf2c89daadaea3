/*
 * Holds the tree in memory: each key owns its subkeys through a map ordered without regard to
 * case, and its values in a vector searched one by one. Value operations go through ValueNamed,
 * while removing and moving subkeys both rest on TakeSubkey, which detaches a whole subtree and
 * hands over its ownership.
 */
#include "registry/RegistryKey.h"

#include <platform/AsciiCase.h>

#include <algorithm>

namespace kel {

bool RegistryNameEquals(std::string_view a, std::string_view b) { return EqualsNoCase(a, b); }

bool RegistryNameLess::operator()(std::string_view a, std::string_view b) const { return LessNoCase(a, b); }

RegistryKey::RegistryKey(std::string name, bool isVolatile) : m_name(std::move(name)), m_bVolatile(isVolatile) {}

std::vector<RegistryValue>::iterator RegistryKey::ValueNamed(std::string_view name) {
  return std::find_if(m_values.begin(), m_values.end(),
                      [&](const RegistryValue& v) { return RegistryNameEquals(v.name, name); });
}

// The pointer refers into the vector, so setting a new value or deleting one may invalidate it.
const RegistryValue* RegistryKey::FindValue(std::string_view name) const {
  auto it = const_cast<RegistryKey*>(this)->ValueNamed(name);
  return it == m_values.end() ? nullptr : &*it;
}

void RegistryKey::SetValue(std::string_view name, DWORD type, std::string data) {
  auto it = ValueNamed(name);
  if (it == m_values.end()) {
    m_values.push_back(RegistryValue{std::string(name), type, std::move(data)});
    return;
  }
  // The stored name is left alone: setting "FLAGS" over "Flags" keeps the spelling "Flags" and its
  // place in the order.
  it->type = type;
  it->data = std::move(data);
}

bool RegistryKey::DeleteValue(std::string_view name) {
  auto it = ValueNamed(name);
  if (it == m_values.end()) return false;
  m_values.erase(it);
  return true;
}

RegistryKey* RegistryKey::FindSubkey(std::string_view name) const {
  auto it = m_subkeys.find(name);
  return it == m_subkeys.end() ? nullptr : it->second.get();
}

// An existing subkey of that name is destroyed with everything below it, so look with FindSubkey
// first if it should be kept.
RegistryKey& RegistryKey::AddSubkey(std::string name, bool isVolatile) {
  // `name` is copied here because the next line moves it into the map.
  auto key = std::make_unique<RegistryKey>(name, isVolatile);
  auto& slot = m_subkeys[std::move(name)];
  slot = std::move(key);
  return *slot;
}

bool RegistryKey::RemoveSubkey(std::string_view name) { return TakeSubkey(name) != nullptr; }

std::unique_ptr<RegistryKey> RegistryKey::TakeSubkey(std::string_view name) {
  auto it = m_subkeys.find(name);
  if (it == m_subkeys.end()) return nullptr;
  auto key = std::move(it->second);
  m_subkeys.erase(it);
  return key;
}

void RegistryKey::AdoptSubkey(std::unique_ptr<RegistryKey> key) {
  std::string name = key->Name();
  m_subkeys[std::move(name)] = std::move(key);
}

// An empty path gives this key itself.
RegistryKey* RegistryKey::Find(const std::vector<std::string>& path) {
  RegistryKey* key = this;
  for (const auto& part : path) {
    key = key->FindSubkey(part);
    if (!key) return nullptr;
  }
  return key;
}

}  // namespace kel
