// Processes sharing one registry folder: changes take turns under the
// folder's lock, so none is lost, and readers always see a whole file.
#include "platform/registry/RegistryTestFolder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

using RegistryProcesses = RegistryTestFolder;

constexpr int kWrites = 150;

// Runs `body` in a child process; its exit status is 0 when it returns true.
pid_t Spawn(const std::function<bool()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    kel::ResetRegistryForTests();  // a process of its own reads the files itself
    _exit(body() ? 0 : 1);
  }
  return pid;
}

int ExitStatus(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool WriteValues(const std::string& prefix) {
  for (int i = 0; i < kWrites; ++i) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, "Shared", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
      return false;
    const std::string name = prefix + std::to_string(i);
    const LONG status = RegSetValueEx(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return false;
  }
  return true;
}

TEST_F(RegistryProcesses, TwoWritersLoseNoUpdateAndAReaderNeverSeesAHalfFile) {
  ASSERT_EQ(SetString(HKEY_CURRENT_USER, "before", "kept"), ERROR_SUCCESS);
  const pid_t first = Spawn([] { return WriteValues("a"); });
  const pid_t second = Spawn([] { return WriteValues("b"); });
  const pid_t reader = Spawn([] {
    for (int i = 0; i < 4 * kWrites; ++i) {
      DWORD size = 0;
      if (RegQueryValueEx(HKEY_CURRENT_USER, "before", nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return false;
    }
    return true;
  });
  EXPECT_EQ(ExitStatus(first), 0);
  EXPECT_EQ(ExitStatus(second), 0);
  EXPECT_EQ(ExitStatus(reader), 0);

  Reopen();
  HKEY key = Open(HKEY_CURRENT_USER, "Shared", KEY_QUERY_VALUE);
  DWORD values = 0;
  ASSERT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                            nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(values, 2u * kWrites);
  RegCloseKey(key);
  DWORD type = 0;
  std::string data;
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "before", type, data), ERROR_SUCCESS);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"HKEY_CURRENT_USER.reg"});
}

}  // namespace
