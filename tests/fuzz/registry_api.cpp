// Registry API sequences: every change the API accepts is written so that
// the files read back (no hive lost) and hold what the process saw.
#include "support/FuzzBytes.h"
#include "support/FuzzCheck.h"

#include <platform/Registry.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const HKEY kRoots[] = {HKEY_CURRENT_USER, HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE};
const DWORD kTypes[] = {REG_SZ, REG_EXPAND_SZ, REG_DWORD, REG_BINARY, REG_NONE, REG_QWORD, REG_MULTI_SZ, 0x7fffffff};

// A key path from a few short names, some awkward on purpose.
std::string KeyPath(fuzz::FuzzBytes& in) {
  static const char* const kNames[] = {"A",    "a",         "Software",  "%41", "[x]", "sp ace ", "caf\xc3\xa9",
                                       "\xff", "tab\there", "new\nline", "",    "\\",  "k"};
  std::string path;
  const int parts = in.Range(0, 3);
  for (int i = 0; i < parts; ++i) {
    if (i) path += '\\';
    path += in.Flag() ? std::string(in.Pick(kNames)) : in.String(12);
  }
  if (in.Range(0, 63) == 0) {
    // Deep paths over several calls must not pass the reader's limit.
    for (int i = 0, n = in.Range(1, 300); i < n; ++i) path += "\\d";
  }
  return path;
}

// Every key and value under the key, as text; volatile keys are left out
// because the files never hold them.
void Describe(HKEY key, std::string& out, int depth) {
  // On the heap: keys nest 512 deep.
  std::vector<char> buffer(MAX_VALUE_NAME + 1);
  char* name = buffer.data();
  for (DWORD i = 0;; ++i) {
    DWORD length = static_cast<DWORD>(buffer.size());
    DWORD type = 0, size = 0;
    if (RegEnumValue(key, i, name, &length, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
    std::string data(size, '\0');
    length = static_cast<DWORD>(buffer.size());
    FUZZ_CHECK(RegEnumValue(key, i, name, &length, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) ==
               ERROR_SUCCESS);
    out +=
        std::string(depth, ' ') + "value " + std::string(name, length) + " " + std::to_string(type) + " " + data + "\n";
  }
  for (DWORD i = 0;; ++i) {
    DWORD length = static_cast<DWORD>(buffer.size());
    if (RegEnumKeyEx(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY child = nullptr;
    FUZZ_CHECK(RegOpenKeyEx(key, name, 0, KEY_READ, &child) == ERROR_SUCCESS);
    out += std::string(depth, ' ') + "key " + name + "\n";
    Describe(child, out, depth + 1);
    RegCloseKey(child);
  }
}

std::string DescribeAll() {
  std::string out;
  for (HKEY root : kRoots) {
    out += "root\n";
    Describe(root, out, 1);
  }
  return out;
}

const std::string& Folder() {
  // Never destroyed: the clean-up at exit still needs it.
  static const std::string* folder = new std::string([] {
    // tmpfs where there is one: the store flushes every write.
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? std::string("/dev/shm")
                                                                    : std::filesystem::temp_directory_path().string();
    pattern += "/kelgrid-fuzz-registry-XXXXXX";
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    setenv("KELGRID_REGISTRY", pattern.c_str(), 1);
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return pattern;
  }());
  return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const auto& entry : std::filesystem::directory_iterator(Folder())) std::filesystem::remove_all(entry);
  kel::ResetRegistryForTests();
  fuzz::FuzzBytes in(data, size);
  std::vector<HKEY> open;
  bool anyVolatile = false;
  auto someKey = [&]() -> HKEY {
    if (!open.empty() && in.Flag())
      return open[static_cast<std::size_t>(in.Range(0, static_cast<int>(open.size()) - 1))];
    return in.Pick(kRoots);
  };
  for (int step = 0; step < 24 && !in.Empty(); ++step) {
    switch (in.Range(0, 6)) {
      case 0: {
        HKEY key = nullptr;
        const DWORD options = in.Range(0, 7) == 0 ? REG_OPTION_VOLATILE : 0;
        if (RegCreateKeyEx(someKey(), KeyPath(in).c_str(), 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key,
                           nullptr) == ERROR_SUCCESS) {
          open.push_back(key);
          anyVolatile |= options != 0;
        }
        break;
      }
      case 1: {
        const std::string name = in.String(20);
        const DWORD type = in.Pick(kTypes);
        std::string bytes = in.String(40);
        if (type == REG_DWORD) bytes.resize(4);
        RegSetValueEx(someKey(), name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                      static_cast<DWORD>(bytes.size()));
        break;
      }
      case 2:
        RegDeleteValue(someKey(), in.String(20).c_str());
        break;
      case 3:
        RegDeleteKey(someKey(), KeyPath(in).c_str());
        break;
      case 4:
        RegDeleteTree(someKey(), in.Flag() ? nullptr : KeyPath(in).c_str());
        break;
      case 5: {
        const std::string text = in.String(30);
        RegSetValue(someKey(), KeyPath(in).c_str(), REG_SZ, text.c_str(), static_cast<DWORD>(text.size()));
        break;
      }
      case 6:
        if (!open.empty()) {
          RegCloseKey(open.back());
          open.pop_back();
        }
        break;
    }
  }
  for (HKEY key : open) RegCloseKey(key);
  if (anyVolatile) return 0;  // volatile keys are not in the files: nothing to compare
  const std::string seen = DescribeAll();
  kel::ResetRegistryForTests();
  const std::string reread = DescribeAll();
  FUZZ_CHECK(kel::RegistryLastError().empty());
  FUZZ_CHECK(reread == seen);
  return 0;
}
