/*
 * Creates the registry folder and holds an exclusive flock on it through an open descriptor. The
 * lock lasts as long as the object that owns the descriptor; moving the object hands the lock on,
 * and m_fd of -1 means nothing is held.
 */
#include "registry/RegistryLock.h"

#include <platform/Registry.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kel {

bool MakeRegistryFolders(const std::string& folder, int& error) {
  // Starting at 1 skips the leading slash: "/a/b" creates "/a" and then "/a/b". An existing
  // component is accepted.
  for (std::size_t pos = 1; pos <= folder.size(); ++pos) {
    if (pos != folder.size() && folder[pos] != '/') continue;
    std::string prefix = folder.substr(0, pos);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
      error = errno;
      return false;
    }
  }
  return true;
}

RegistryFolderLock::RegistryFolderLock(RegistryFolderLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

RegistryFolderLock& RegistryFolderLock::operator=(RegistryFolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    m_fd = std::exchange(other.m_fd, -1);
  }
  return *this;
}

RegistryFolderLock::~RegistryFolderLock() { Release(); }

void RegistryFolderLock::Release() {
  if (m_fd >= 0) close(m_fd);  // closing drops the flock
  m_fd = -1;
}

LONG RegistryFolderLock::Acquire(const std::string& folder, std::string* error) {
  // An flock belongs to the open file, so a second descriptor in this process would wait forever
  // for the one still held here.
  Release();
  int code = 0;
  if (!MakeRegistryFolders(folder, code)) {
    *error = folder + ": cannot write: " + std::strerror(code);
    return ERROR_REGISTRY_IO_FAILED;
  }
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    *error = folder + ": cannot open: " + std::strerror(errno);
    return ERROR_REGISTRY_IO_FAILED;
  }
  // Blocks until the other holder lets go; a signal merely restarts the wait.
  while (flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    *error = folder + ": cannot lock: " + std::strerror(errno);
    close(fd);
    return ERROR_REGISTRY_IO_FAILED;
  }
  m_fd = fd;
  return ERROR_SUCCESS;
}

}  // namespace kel
