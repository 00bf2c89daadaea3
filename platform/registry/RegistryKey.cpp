#include "registry/RegistryKey.h"

#include <platform/AsciiCase.h>

#include <algorithm>

namespace kel {

bool RegistryNameEquals(std::string_view a, std::string_view b) { return EqualsNoCase(a, b); }

bool RegistryNameLess::operator()(std::string_view a, std::string_view b) const { return LessNoCase(a, b); }

RegistryKey::RegistryKey(std::string name, bool isVolatile) : m_name(std::move(name)), m_bVolatile(isVolatile) {}

std::vector<RegistryValue>::iterator RegistryKey::valueNamed(std::string_view name) {
  return std::find_if(m_values.begin(), m_values.end(),
                      [&](const RegistryValue& v) { return RegistryNameEquals(v.name, name); });
}

const RegistryValue* RegistryKey::findValue(std::string_view name) const {
  auto it = const_cast<RegistryKey*>(this)->valueNamed(name);
  return it == m_values.end() ? nullptr : &*it;
}

void RegistryKey::setValue(std::string_view name, DWORD type, std::string data) {
  auto it = valueNamed(name);
  if (it == m_values.end()) {
    m_values.push_back(RegistryValue{std::string(name), type, std::move(data)});
    return;
  }
  it->type = type;
  it->data = std::move(data);
}

bool RegistryKey::deleteValue(std::string_view name) {
  auto it = valueNamed(name);
  if (it == m_values.end()) return false;
  m_values.erase(it);
  return true;
}

RegistryKey* RegistryKey::findSubkey(std::string_view name) const {
  auto it = m_subkeys.find(name);
  return it == m_subkeys.end() ? nullptr : it->second.get();
}

RegistryKey& RegistryKey::addSubkey(std::string name, bool isVolatile) {
  auto key = std::make_unique<RegistryKey>(name, isVolatile);
  auto& slot = m_subkeys[std::move(name)];
  slot = std::move(key);
  return *slot;
}

bool RegistryKey::removeSubkey(std::string_view name) { return takeSubkey(name) != nullptr; }

std::unique_ptr<RegistryKey> RegistryKey::takeSubkey(std::string_view name) {
  auto it = m_subkeys.find(name);
  if (it == m_subkeys.end()) return nullptr;
  auto key = std::move(it->second);
  m_subkeys.erase(it);
  return key;
}

void RegistryKey::adoptSubkey(std::unique_ptr<RegistryKey> key) {
  std::string name = key->name();
  m_subkeys[std::move(name)] = std::move(key);
}

RegistryKey* RegistryKey::find(const std::vector<std::string>& path) {
  RegistryKey* key = this;
  for (const auto& part : path) {
    key = key->findSubkey(part);
    if (!key) return nullptr;
  }
  return key;
}

}  // namespace kel
