// One root key's tree and the file that holds it: read on first use and again
// whenever the file on disk has changed, written atomically after each change.
#pragma once

#include "registry/RegistryKey.h"

#include <platform/Types.h>

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>

namespace kel {

class RegistryHive {
 public:
  // `report` hears each distinct failure once ("FILE:LINE: reason").
  RegistryHive(std::string rootName, std::function<void(const std::string&)> report);

  // Makes Root() match the file in `folder`: ERROR_SUCCESS, ERROR_BADDB for a
  // damaged file (left untouched), ERROR_REGISTRY_IO_FAILED when it cannot be
  // read. Keys made volatile in this process survive a reload.
  LONG Refresh(const std::string& folder);
  RegistryKey& Root() { return *m_root; }

  // Writes Root() to the file atomically. On failure the file keeps its
  // previous contents and the next Refresh() reads them back.
  LONG Save();

  void Forget();

 private:
  struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const FileStamp& o) const;
    static FileStamp Of(const struct stat& st);
  };
  static bool ReadStamp(const std::string& path, FileStamp& stamp, int& error);
  LONG Load();
  void Fail(const std::string& message);

  std::string m_rootName;
  std::function<void(const std::string&)> m_report;
  std::string m_folder;
  std::string m_path;
  std::unique_ptr<RegistryKey> m_root;  // null until loaded
  FileStamp m_stamp;                    // of the file m_root was read from
  bool m_bDamaged = false;              // m_stamp is then the damaged file's
  bool m_bStale = false;                // a write failed: m_root is ahead of the file
  std::string m_lastReported;
};

}  // namespace kel
