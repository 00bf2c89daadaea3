// The process's registry: the storage folder, the three root hives and the
// table of open key handles. Handles name a key by root and path, so a key
// deleted behind a handle is detected (ERROR_KEY_DELETED) and a reload of
// the file never leaves a handle pointing into a discarded tree.
#pragma once

#include "registry/RegistryHive.h"
#include "registry/RegistryLock.h"

#include <platform/Registry.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace kel {

struct RegistryOpenKey {
  int root = 0;
  std::vector<std::string> path;
  REGSAM access = 0;
};

class RegistryStore {
 public:
  static constexpr int kRootCount = 3;

  static RegistryStore& Instance();

  // Every call through the API holds this for its whole length.
  std::mutex& Mutex() { return m_mutex; }

  // Predefined roots resolve to full access at the root itself.
  LONG Resolve(HKEY handle, RegistryOpenKey& key) const;
  HKEY OpenHandle(RegistryOpenKey key);
  bool CloseHandle(HKEY handle);

  // The root's hive, current with its file; fails with ERROR_BADDB or
  // ERROR_REGISTRY_IO_FAILED.
  LONG Hive(int root, RegistryHive*& hive);

  // Takes the folder's lock for a change: call before Hive(), hold until
  // the change is saved.
  LONG LockForUpdate(RegistryFolderLock& lock);

  std::string LastError() const { return m_lastError; }
  void Reset();

 private:
  RegistryStore();
  LONG Folder(std::string& folder);
  void Report(const std::string& message);

  struct Slot {
    std::uint64_t generation = 1;
    bool used = false;
    RegistryOpenKey key;
  };

  std::mutex m_mutex;
  std::vector<RegistryHive> m_hives;
  std::vector<Slot> m_slots;
  std::vector<std::size_t> m_freeSlots;
  std::string m_folder;
  std::string m_lastError;
};

}  // namespace kel
