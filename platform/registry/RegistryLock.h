// The lock that processes sharing a registry folder take around each change:
// an advisory flock on the folder itself, held from reading a hive to
// renaming its new file into place, so that two writers take turns and no
// update is lost. Readers need no lock: files are replaced by rename.
#pragma once

#include <platform/Types.h>

#include <string>

namespace kel {

class RegistryFolderLock {
 public:
  RegistryFolderLock() = default;
  RegistryFolderLock(RegistryFolderLock&& other) noexcept;
  RegistryFolderLock& operator=(RegistryFolderLock&& other) noexcept;
  RegistryFolderLock(const RegistryFolderLock&) = delete;
  RegistryFolderLock& operator=(const RegistryFolderLock&) = delete;
  ~RegistryFolderLock();

  // Creates the folder when missing and waits for its lock. On failure the
  // reason is in *error and ERROR_REGISTRY_IO_FAILED is returned.
  LONG Acquire(const std::string& folder, std::string* error);

 private:
  void Release();

  int m_fd = -1;
};

// Creates the folder and its missing parents, private to the user.
bool MakeRegistryFolders(const std::string& folder, int& error);

}  // namespace kel
