/*
 * Keeps one root key's tree in memory in step with its text file. Refresh compares a stamp of the
 * file on disk with the stamp of what was last read and calls Load when they differ, and Load
 * parses into a fresh tree that replaces the old one once parsing succeeds. Save formats the
 * current tree, writes it to a temporary file and renames that over the real one. Save
 * dereferences the tree, so a successful Refresh must come first.
 */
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

std::string DescribeErrno(int error) { return std::strerror(error); }

// A single write may accept just part of the text, so the loop resumes at `done`; an interrupted
// call is retried.
bool WriteAll(int fd, const std::string& text) {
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
void CarryVolatileKeys(RegistryKey& from, RegistryKey& to) {
  // The names are copied first because TakeSubkey erases from the map that would otherwise be
  // iterated.
  std::vector<std::string> names;
  for (const auto& [name, child] : from.Subkeys()) names.push_back(name);
  for (const auto& name : names) {
    RegistryKey* child = from.FindSubkey(name);
    RegistryKey* existing = to.FindSubkey(name);
    if (child->IsVolatile()) {
      // When the new file has a key of the same name, the file's key wins and the volatile one
      // goes away with the old tree.
      if (!existing) to.AdoptSubkey(from.TakeSubkey(name));
    } else if (existing) {
      CarryVolatileKeys(*child, *existing);
    }
  }
}

}  // namespace

// Two missing files compare equal whatever the other fields hold, so an absent file is not loaded
// again on each Refresh.
bool RegistryHive::FileStamp::operator==(const FileStamp& o) const {
  if (exists != o.exists) return false;
  return !exists || (device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
                     modified.tv_nsec == o.modified.tv_nsec);
}

RegistryHive::RegistryHive(std::string rootName, std::function<void(const std::string&)> report)
    : m_rootName(std::move(rootName)), m_report(std::move(report)) {}

void RegistryHive::Forget() {
  m_root.reset();
  m_stamp = {};
  m_bDamaged = false;
  m_bStale = false;
  m_folder.clear();
  m_path.clear();
  m_lastReported.clear();
}

void RegistryHive::Fail(const std::string& message) {
  // Only the latest message is remembered; a successful load or save clears it, so the same
  // failure is reported again if it returns.
  if (message == m_lastReported) return;
  m_lastReported = message;
  m_report(message);
}

RegistryHive::FileStamp RegistryHive::FileStamp::Of(const struct stat& st) {
  return FileStamp{true, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

bool RegistryHive::ReadStamp(const std::string& path, FileStamp& stamp, int& error) {
  struct stat st {};
  stamp = {};
  if (stat(path.c_str(), &st) != 0) {
    error = errno;
    // A missing file or parent folder is a valid state, not a failure: the stamp then says exists
    // = false.
    return errno == ENOENT || errno == ENOTDIR;
  }
  stamp = FileStamp::Of(st);
  return true;
}

LONG RegistryHive::Refresh(const std::string& folder) {
  // Another folder means another file, so the old tree goes too, including its volatile keys.
  if (folder != m_folder) {
    Forget();
    m_folder = folder;
    m_path = folder + "/" + m_rootName + ".reg";
  }
  FileStamp now;
  int error = 0;
  if (!ReadStamp(m_path, now, error)) {
    Fail(m_path + ": cannot read: " + DescribeErrno(error));
    return ERROR_REGISTRY_IO_FAILED;
  }
  // A damaged file is also remembered by its stamp, so it is not parsed again until it changes.
  // After a failed write the stamp still matches, which is why m_bStale has to force the load.
  if (!m_bStale && (m_root || m_bDamaged) && now == m_stamp) return m_bDamaged ? ERROR_BADDB : ERROR_SUCCESS;
  return Load();
}

LONG RegistryHive::Load() {
  auto fresh = std::make_unique<RegistryKey>();
  FileStamp stamp;
  int fd = open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno != ENOENT && errno != ENOTDIR) {
    Fail(m_path + ": cannot read: " + DescribeErrno(errno));
    return ERROR_REGISTRY_IO_FAILED;
  }
  if (fd >= 0) {
    std::string text;
    struct stat st {};
    // The stamp comes from the open descriptor, so it describes the file being read even if
    // another process renames a new one into place meanwhile.
    bool ok = fstat(fd, &st) == 0;
    char buf[65536];
    for (ssize_t n; ok && (n = read(fd, buf, sizeof buf)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0)
        ok = false;
      else
        text.append(buf, static_cast<std::size_t>(n));
    }
    // Saved before close, which may overwrite errno.
    int readError = errno;
    close(fd);
    if (!ok) {
      Fail(m_path + ": cannot read: " + DescribeErrno(readError));
      return ERROR_REGISTRY_IO_FAILED;
    }
    stamp = FileStamp::Of(st);
    RegistryParseResult parsed = ParseRegistryFile(text, *fresh);
    if (!parsed.ok) {
      m_root.reset();
      m_stamp = stamp;
      m_bDamaged = true;
      Fail(m_path + ":" + std::to_string(parsed.errorLine) + ": " + parsed.errorReason);
      return ERROR_BADDB;
    }
  }
  // With no file, `fresh` is still an empty tree here, and volatile keys directly below the root
  // are carried into it.
  if (m_root) CarryVolatileKeys(*m_root, *fresh);
  m_root = std::move(fresh);
  m_stamp = stamp;
  m_bDamaged = false;
  m_bStale = false;
  m_lastReported.clear();
  return ERROR_SUCCESS;
}

LONG RegistryHive::Save() {
  std::string text = FormatRegistryFile(*m_root);
  // The temporary file sits in the same folder because rename is atomic only within one file
  // system.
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
    // mkostemp creates the file with mode 0600; copying the old mode keeps permissions the user
    // has set.
    if (m_stamp.exists && stat(m_path.c_str(), &st) == 0) fchmod(fd, st.st_mode & 07777);
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    ok = WriteAll(fd, text) && fsync(fd) == 0;
    if (!ok) error = errno;
    if (close(fd) != 0 && ok) ok = false, error = errno;
    if (ok && rename(temp.c_str(), m_path.c_str()) != 0) ok = false, error = errno;
    if (!ok) unlink(temp.c_str());
  }
  if (!ok) {
    // The file still holds the last good state; read it back next time.
    m_bStale = true;
    Fail(m_path + ": cannot write: " + DescribeErrno(error));
    return ERROR_REGISTRY_IO_FAILED;
  }
  // Syncing the folder makes the rename itself durable. This is best effort: the new file is
  // already in place, so a failure here does not fail the save.
  int dir = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  // Taking the new file's stamp keeps the next Refresh from reloading what was just written.
  ReadStamp(m_path, m_stamp, error);
  m_lastReported.clear();
  return ERROR_SUCCESS;
}

}  // namespace kel
