/*
 * Reads whole files up to a size limit and replaces files by writing a locked temporary beside the
 * target and renaming it over the target. WriteFileAtomically first sweeps up leftovers, and the
 * sweep tells a dead write's temporary from a live one by trying the same flock. Both sides build
 * the name from the same infix and random length, so a change to either must suit both.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kel::host {

namespace {

// Returns false so that a caller can return the call itself. It reads errno, so no call that can
// change errno may come between the failure and this one.
bool SystemFailure(std::string* error, const std::string& path, const char* what) {
  *error = path + ": " + what + ": " + std::strerror(errno);
  return false;
}

constexpr std::string_view kTemporaryInfix = ".tmp.";
constexpr std::size_t kTemporaryRandomLength = 6;  // mkstemp's XXXXXX

std::string TemporaryPattern(const std::string& path) {
  return path + std::string(kTemporaryInfix) + std::string(kTemporaryRandomLength, 'X');
}

}  // namespace

void RemoveStaleTemporaries(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // A bare name is looked for in ".", "/form" in "/", and "a/b/form" in "a/b".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string prefix =
      (slash == std::string::npos ? path : path.substr(slash + 1)) + std::string(kTemporaryInfix);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() != prefix.size() + kTemporaryRandomLength || !name.starts_with(prefix)) continue;
    // O_NONBLOCK keeps a FIFO of a matching name from hanging the open, and O_NOFOLLOW refuses a
    // symbolic link; fstat then lets only regular files through.
    const int fd = openat(dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st {};
    // A live writer holds its temporary locked; one that can be locked was
    // left by a write that died.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
      unlinkat(dirfd(dir), entry->d_name, 0);
    close(fd);
  }
  closedir(dir);
}

bool ReadWholeStream(std::FILE* f, const std::string& name, std::string* bytes, std::string* error) {
  std::string data;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    // Checked before appending, so data never grows past the limit; exactly kMaxInputBytes is
    // still accepted.
    if (data.size() + n > kMaxInputBytes) {
      *error = name + ": larger than " + std::to_string(kMaxInputBytes / (1024 * 1024)) +
               " MB, the most a form or script may hold";
      return false;
    }
    data.append(buf, n);
  }
  if (std::ferror(f) != 0) return SystemFailure(error, name, "cannot read");
  *bytes = std::move(data);
  return true;
}

bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return SystemFailure(error, path, "cannot open");
  const bool ok = ReadWholeStream(f, path, bytes, error);
  std::fclose(f);
  return ok;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
  RemoveStaleTemporaries(path);
  std::string temp = TemporaryPattern(path);
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return SystemFailure(error, path, "cannot create a temporary file beside it");
  flock(fd, LOCK_EX);  // a new file: nobody else holds it

  struct stat old {};
  mode_t mode = 0666;
  if (stat(path.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    // umask reports the old mask only by setting a new one, so the old one is put back at once.
    // The mask is applied by hand because fchmod ignores it: 0666 with mask 022 gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }
  const char* failed = nullptr;
  if (fchmod(fd, mode) != 0) failed = "cannot set the temporary file's permissions";
  for (std::size_t done = 0; !failed && done < bytes.size();) {
    ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0)
      failed = "cannot write";
    else
      done += static_cast<std::size_t>(w);
  }
  if (!failed && fsync(fd) != 0) failed = "cannot flush";
  // Renamed while still open, so the lock covers the temporary's whole life.
  if (!failed && std::rename(temp.c_str(), path.c_str()) != 0) failed = "cannot replace";
  if (failed) {
    // Reported before unlink and close, which could overwrite errno.
    SystemFailure(error, path, failed);
    unlink(temp.c_str());
    close(fd);
    return false;
  }
  close(fd);  // the data is flushed: nothing is lost if closing reports a fault
  return true;
}

}  // namespace kel::host
