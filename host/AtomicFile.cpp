#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kel::host {

namespace {

bool SystemFailure(std::string* error, const std::string& path, const char* what) {
  *error = path + ": " + what + ": " + std::strerror(errno);
  return false;
}

}  // namespace

bool ReadWholeStream(std::FILE* f, const std::string& name, std::string* bytes, std::string* error) {
  std::string data;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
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
  std::string temp = path + ".tmp.XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return SystemFailure(error, path, "cannot create a temporary file beside it");

  struct stat old {};
  mode_t mode = 0666;
  if (stat(path.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }
  const char* failed = nullptr;
  if (fchmod(fd, mode) != 0) failed = "cannot set the temporary file's permissions";
  for (std::size_t done = 0; !failed && done < bytes.size();) {
    ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) failed = "cannot write";
    else done += static_cast<std::size_t>(w);
  }
  if (!failed && fsync(fd) != 0) failed = "cannot flush";
  if (close(fd) != 0 && !failed) failed = "cannot write";
  if (!failed && std::rename(temp.c_str(), path.c_str()) != 0) failed = "cannot replace";
  if (failed) {
    SystemFailure(error, path, failed);
    unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace kel::host
