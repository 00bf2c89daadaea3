/*
 * Turns handles into open keys and root numbers into loaded hives for the whole process. Resolve
 * maps a handle to a root and path, Hive picks the registry folder and refreshes that root's file,
 * and LockForUpdate takes the folder lock. For a change, take the lock before calling Hive, so
 * that the tree being edited includes the last writer's update.
 */
#include "registry/RegistryStore.h"

#include <cstdio>
#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace kel {

namespace {

// The order must match the numbers PredefinedRoot returns, since they index m_hives. The names
// also form the file names, such as HKEY_CURRENT_USER.reg.
const char* const kRootNames[RegistryStore::kRootCount] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                                           "HKEY_LOCAL_MACHINE"};

// A handle carries the slot number plus one in its low 20 bits and the slot's generation above
// them. Slot 4 in generation 3 gives 0x300005.
constexpr unsigned kSlotBits = 20;
constexpr std::uint64_t kSlotMask = (std::uint64_t{1} << kSlotBits) - 1;

int PredefinedRoot(HKEY handle) {
  if (handle == HKEY_CLASSES_ROOT) return 0;
  if (handle == HKEY_CURRENT_USER) return 1;
  if (handle == HKEY_LOCAL_MACHINE) return 2;
  return -1;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

RegistryStore& RegistryStore::Instance() {
  // Never destroyed, so that destructors of other statics may still call in.
  static RegistryStore* store = new RegistryStore;
  return *store;
}

RegistryStore::RegistryStore() {
  // The callbacks capture `this`, so the store must stay at one address.
  for (const char* name : kRootNames) m_hives.emplace_back(name, [this](const std::string& m) { Report(m); });
}

void RegistryStore::Report(const std::string& message) {
  m_lastError = message;
  std::fprintf(stderr, "registry: %s\n", message.c_str());
}

LONG RegistryStore::Resolve(HKEY handle, RegistryOpenKey& key) const {
  if (int root = PredefinedRoot(handle); root >= 0) {
    key = RegistryOpenKey{root, {}, KEY_ALL_ACCESS};
    return ERROR_SUCCESS;
  }
  auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
  std::uint64_t index = value & kSlotMask;
  // The stored number is one-based, so a null handle has index 0 and is refused here.
  if (index == 0 || index > m_slots.size()) return ERROR_INVALID_HANDLE;
  const Slot& slot = m_slots[index - 1];
  // A closed handle fails even when its slot is in use again, because closing raised the
  // generation.
  if (!slot.used || slot.generation != (value >> kSlotBits)) return ERROR_INVALID_HANDLE;
  key = slot.key;
  return ERROR_SUCCESS;
}

HKEY RegistryStore::OpenHandle(RegistryOpenKey key) {
  std::size_t index;
  if (!m_freeSlots.empty()) {
    index = m_freeSlots.back();
    m_freeSlots.pop_back();
  } else {
    // The largest slot number that fits the mask is 1048575; past that the caller gets null.
    if (m_slots.size() == kSlotMask) return nullptr;
    index = m_slots.size();
    m_slots.emplace_back();
  }
  Slot& slot = m_slots[index];
  slot.used = true;
  slot.key = std::move(key);
  std::uint64_t value = (slot.generation << kSlotBits) | (index + 1);
  return reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(value));
}

bool RegistryStore::CloseHandle(HKEY handle) {
  RegistryOpenKey ignored;
  if (Resolve(handle, ignored) != ERROR_SUCCESS) return false;
  // Predefined roots have no slot, so closing them succeeds and changes nothing.
  if (PredefinedRoot(handle) >= 0) return true;
  std::size_t index = (reinterpret_cast<std::uintptr_t>(handle) & kSlotMask) - 1;
  Slot& slot = m_slots[index];
  slot.used = false;
  slot.key = {};
  ++slot.generation;
  m_freeSlots.push_back(index);
  return true;
}

LONG RegistryStore::Folder(std::string& folder) {
  // The folder is chosen once and kept until Reset, so later changes to the environment have no
  // effect before then.
  if (m_folder.empty()) {
    std::string chosen = Environment("KELGRID_REGISTRY");
    if (chosen.empty()) {
      // Relative XDG_CONFIG_HOME values are to be ignored.
      std::string config = Environment("XDG_CONFIG_HOME");
      if (config.empty() || config[0] != '/') {
        std::string home = Environment("HOME");
        if (home.empty()) {
          // Without HOME, the user database supplies the home directory.
          if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
        }
        if (home.empty()) {
          Report("cannot find the registry folder: neither KELGRID_REGISTRY, XDG_CONFIG_HOME nor HOME is set");
          return ERROR_REGISTRY_IO_FAILED;
        }
        config = home + "/.config";
      }
      // HOME=/home/u alone gives /home/u/.config/kelgrid/registry, while KELGRID_REGISTRY is used
      // without this suffix.
      chosen = config + "/kelgrid/registry";
    }
    while (chosen.size() > 1 && chosen.back() == '/') chosen.pop_back();
    m_folder = chosen;
  }
  folder = m_folder;
  return ERROR_SUCCESS;
}

LONG RegistryStore::Hive(int root, RegistryHive*& hive) {
  std::string where;
  if (LONG status = Folder(where); status != ERROR_SUCCESS) return status;
  hive = &m_hives[static_cast<std::size_t>(root)];
  // The hive pointer is set even when Refresh fails, so check the status before using Root().
  return hive->Refresh(where);
}

LONG RegistryStore::LockForUpdate(RegistryFolderLock& lock) {
  std::string where;
  if (LONG status = Folder(where); status != ERROR_SUCCESS) return status;
  std::string error;
  LONG status = lock.Acquire(where, &error);
  if (status != ERROR_SUCCESS) Report(error);
  return status;
}

void RegistryStore::Reset() {
  for (auto& hive : m_hives) hive.Forget();
  for (auto& slot : m_slots) {
    // Free slots were already raised when they closed; raising the used ones makes handles from
    // before the reset invalid.
    if (slot.used) ++slot.generation;
    slot.used = false;
    slot.key = {};
  }
  m_freeSlots.clear();
  // Pushed from the highest down because OpenHandle takes from the back, so slot 0 is handed out
  // first.
  for (std::size_t i = m_slots.size(); i-- > 0;) m_freeSlots.push_back(i);
  m_folder.clear();
  m_lastError.clear();
}

}  // namespace kel
