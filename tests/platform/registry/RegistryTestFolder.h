// A fixture that points the registry at a fresh temporary folder and offers
// small helpers for reading and writing values and the root files.
#pragma once

#include <platform/Registry.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Derived tests share process-wide state, namely the KELGRID_REGISTRY variable and the registry's
// memory, so both are set up anew and cleared again around each test.
class RegistryTestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelgrid-registry-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
    setenv("KELGRID_REGISTRY", m_folder.c_str(), 1);
    // The reset follows the setenv, so that the next registry call starts with the new folder.
    kel::ResetRegistryForTests();
  }
  void TearDown() override {
    kel::ResetRegistryForTests();
    unsetenv("KELGRID_REGISTRY");
    std::filesystem::remove_all(m_folder);
  }

  // Forgets everything in memory, so the next call reads the files again.
  static void Reopen() { kel::ResetRegistryForTests(); }

  std::filesystem::path RootFile(const char* root = "HKEY_CURRENT_USER") const {
    return std::filesystem::path(m_folder) / (std::string(root) + ".reg");
  }
  // A file that cannot be opened reads as an empty string.
  std::string ReadFile(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteFile(const std::filesystem::path& path, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next registry call.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) names.push_back(entry.path().filename());
    // Directory order is unspecified; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }

  // A failure is recorded but does not stop the test, which then goes on with a null key. The
  // caller closes the key.
  static HKEY Create(HKEY parent, const char* path, REGSAM access = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(parent, path, 0, nullptr, 0, access, nullptr, &key, nullptr), ERROR_SUCCESS) << path;
    return key;
  }
  static HKEY Open(HKEY parent, const char* path, REGSAM access = KEY_READ) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(parent, path, 0, access, &key), ERROR_SUCCESS) << path;
    return key;
  }
  // The size includes the closing NUL, as REG_SZ data should: "3" is passed as 2 bytes.
  static LONG SetString(HKEY key, const char* name, const std::string& text, DWORD type = REG_SZ) {
    return RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>(text.size() + 1));
  }
  // The value's type and bytes as RegQueryValueEx returns them.
  static LONG Query(HKEY key, const char* name, DWORD& type, std::string& data) {
    DWORD size = 0;
    // The first call has no buffer and just fetches the size; if it fails, data keeps its old
    // content.
    if (LONG status = RegQueryValueEx(key, name, nullptr, &type, nullptr, &size); status != ERROR_SUCCESS)
      return status;
    data.assign(size, '\0');
    LONG status = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    // The second call sets size to the number of bytes it delivered.
    data.resize(size);
    return status;
  }

  std::string m_folder;
};
