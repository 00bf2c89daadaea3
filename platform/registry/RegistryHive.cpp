#include "registry/RegistryHive.h"

#include "registry/RegistryFormat.h"
#include "registry/RegistryLock.h"

#include <platform/Registry.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kel {

namespace {

std::string describeErrno(int error) { return std::strerror(error); }

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Keys made volatile by this process are not in the file: carry them over
// from the old tree into the newly read one where their parents still exist.
void carryVolatileKeys(RegistryKey& from, RegistryKey& to) {
  std::vector<std::string> names;
  for (const auto& [name, child] : from.subkeys()) names.push_back(name);
  for (const auto& name : names) {
    RegistryKey* child = from.findSubkey(name);
    RegistryKey* existing = to.findSubkey(name);
    if (child->isVolatile()) {
      if (!existing) to.adoptSubkey(from.takeSubkey(name));
    } else if (existing) {
      carryVolatileKeys(*child, *existing);
    }
  }
}

}  // namespace

bool RegistryHive::FileStamp::operator==(const FileStamp& o) const {
  if (exists != o.exists) return false;
  return !exists || (device == o.device && inode == o.inode && size == o.size &&
                     modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec);
}

RegistryHive::RegistryHive(std::string rootName, std::function<void(const std::string&)> report)
    : m_rootName(std::move(rootName)), m_report(std::move(report)) {}

void RegistryHive::forget() {
  m_root.reset();
  m_stamp = {};
  m_bDamaged = false;
  m_bStale = false;
  m_folder.clear();
  m_path.clear();
  m_lastReported.clear();
}

void RegistryHive::fail(const std::string& message) {
  if (message == m_lastReported) return;
  m_lastReported = message;
  m_report(message);
}

RegistryHive::FileStamp RegistryHive::FileStamp::of(const struct stat& st) {
  return FileStamp{true, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

bool RegistryHive::readStamp(const std::string& path, FileStamp& stamp, int& error) {
  struct stat st {};
  stamp = {};
  if (stat(path.c_str(), &st) != 0) {
    error = errno;
    return errno == ENOENT || errno == ENOTDIR;
  }
  stamp = FileStamp::of(st);
  return true;
}

LONG RegistryHive::refresh(const std::string& folder) {
  if (folder != m_folder) {
    forget();
    m_folder = folder;
    m_path = folder + "/" + m_rootName + ".reg";
  }
  FileStamp now;
  int error = 0;
  if (!readStamp(m_path, now, error)) {
    fail(m_path + ": cannot read: " + describeErrno(error));
    return ERROR_REGISTRY_IO_FAILED;
  }
  if (!m_bStale && (m_root || m_bDamaged) && now == m_stamp) return m_bDamaged ? ERROR_BADDB : ERROR_SUCCESS;
  return load();
}

LONG RegistryHive::load() {
  auto fresh = std::make_unique<RegistryKey>();
  FileStamp stamp;
  int fd = open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno != ENOENT && errno != ENOTDIR) {
    fail(m_path + ": cannot read: " + describeErrno(errno));
    return ERROR_REGISTRY_IO_FAILED;
  }
  if (fd >= 0) {
    std::string text;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0;
    char buf[65536];
    for (ssize_t n; ok && (n = read(fd, buf, sizeof buf)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ok = false;
      else text.append(buf, static_cast<std::size_t>(n));
    }
    int readError = errno;
    close(fd);
    if (!ok) {
      fail(m_path + ": cannot read: " + describeErrno(readError));
      return ERROR_REGISTRY_IO_FAILED;
    }
    stamp = FileStamp::of(st);
    RegistryParseResult parsed = ParseRegistryFile(text, *fresh);
    if (!parsed.ok) {
      m_root.reset();
      m_stamp = stamp;
      m_bDamaged = true;
      fail(m_path + ":" + std::to_string(parsed.errorLine) + ": " + parsed.errorReason);
      return ERROR_BADDB;
    }
  }
  if (m_root) carryVolatileKeys(*m_root, *fresh);
  m_root = std::move(fresh);
  m_stamp = stamp;
  m_bDamaged = false;
  m_bStale = false;
  m_lastReported.clear();
  return ERROR_SUCCESS;
}

LONG RegistryHive::save() {
  std::string text = FormatRegistryFile(*m_root);
  std::string temp = m_folder + "/." + m_rootName + ".reg.XXXXXX";
  int error = 0;
  int fd = -1;
  bool ok = MakeRegistryFolders(m_folder, error);
  if (ok) {
    fd = mkostemp(temp.data(), O_CLOEXEC);
    ok = fd >= 0;
    if (!ok) error = errno;
  }
  if (ok) {
    struct stat st {};
    if (m_stamp.exists && stat(m_path.c_str(), &st) == 0) fchmod(fd, st.st_mode & 07777);
    ok = writeAll(fd, text) && fsync(fd) == 0;
    if (!ok) error = errno;
    if (close(fd) != 0 && ok) ok = false, error = errno;
    if (ok && rename(temp.c_str(), m_path.c_str()) != 0) ok = false, error = errno;
    if (!ok) unlink(temp.c_str());
  }
  if (!ok) {
    // The file still holds the last good state; read it back next time.
    m_bStale = true;
    fail(m_path + ": cannot write: " + describeErrno(error));
    return ERROR_REGISTRY_IO_FAILED;
  }
  int dir = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  readStamp(m_path, m_stamp, error);
  m_lastReported.clear();
  return ERROR_SUCCESS;
}

}  // namespace kel
