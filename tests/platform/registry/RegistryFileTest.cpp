/*
 * Exercises the registry's on-disk text form in both directions: API calls produce root files
 * whose exact text is compared, and hand-written root files are read back, refused or picked up
 * again through the same API. The fixture gives each test a temporary folder, so a test may damage
 * files or change modes freely. The registry holds state in memory between calls, so Reopen()
 * comes before a step that must start from the disk or from a changed environment. Failures are
 * checked by status code, by message and by what is left in the folder.
 */
#include "platform/registry/RegistryTestFolder.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using RegistryFile = RegistryTestFolder;

// The search resumes one character after the last hit, so overlapping matches count: "aa" occurs
// twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The expected text pins the order as well as the syntax. Sections come out sorted, with "50%
// [off]" ahead of "Desktop" although it was created later, and the parent "Control Panel" gets a
// section of its own. Values keep the order in which they were set.
TEST_F(RegistryFile, WritesPlainTextAPersonCanRead) {
  HKEY key = Create(HKEY_CURRENT_USER, "Control Panel\\Desktop");
  ASSERT_EQ(SetString(key, "WheelScrollLines", "3"), ERROR_SUCCESS);
  // An empty name is the key's default value, written as @. The quote, backslash and newline are
  // escaped; c3 a9 is valid UTF-8 and stays as it is, while the lone ff is not and becomes \xff.
  ASSERT_EQ(SetString(key, "", "say \"hi\"\\\n\xc3\xa9\xff"), ERROR_SUCCESS);
  DWORD flags = 0x30191;
  ASSERT_EQ(RegSetValueEx(key, "Flags", 0, REG_DWORD, reinterpret_cast<BYTE*>(&flags), 4), ERROR_SUCCESS);
  const BYTE blob[] = {0x00, 0xff, 0x7f};
  ASSERT_EQ(RegSetValueEx(key, "Blob", 0, REG_BINARY, blob, 3), ERROR_SUCCESS);
  RegCloseKey(key);
  // Percent signs and brackets would clash with the section syntax, so they appear as %25, %5b and
  // %5d.
  RegCloseKey(Create(HKEY_CURRENT_USER, "Control Panel\\50% [off]"));

  EXPECT_EQ(ReadFile(RootFile()),
            "KelGridRegistry 1\n"
            "\n[Control Panel]\n"
            "\n[Control Panel\\50%25 %5boff%5d]\n"
            "\n[Control Panel\\Desktop]\n"
            "\"WheelScrollLines\" = sz \"3\"\n"
            "@ = sz \"say \\\"hi\\\"\\\\\\n\xc3\xa9\\xff\"\n"
            "\"Flags\" = dword 0x00030191\n"
            "\"Blob\" = binary 00ff7f\n");
}

// A person's file may have CRLF line ends, comments, blank lines and loose spacing. A value ahead
// of the first section belongs to the root key itself, and keys and values are found whatever
// their case.
TEST_F(RegistryFile, ReadsHandWrittenFiles) {
  WriteFile(RootFile("HKEY_LOCAL_MACHINE"),
            "KelGridRegistry 1\r\n"
            "\"root value\" = dword 0x1\r\n"
            "; a comment\r\n"
            "   # another\r\n"
            "\r\n"
            "[Software\\KelGrid\\Deep]   \r\n"
            "  @   =   expand_sz   \"%HOME%\\x41\"  \r\n"
            "\"q\" = hex(11) 0102030405060708\r\n");
  HKEY key = Open(HKEY_LOCAL_MACHINE, "software\\kelgrid\\deep");
  DWORD type = 0;
  std::string data;
  ASSERT_EQ(Query(key, nullptr, type, data), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_EXPAND_SZ);
  // The escape \x41 turns into A, %HOME% is stored unexpanded, and the closing NUL is added on
  // reading: 6 + 1 + 1 = 8 bytes.
  EXPECT_EQ(data, std::string("%HOME%A\0", 8));
  ASSERT_EQ(Query(key, "Q", type, data), ERROR_SUCCESS);
  // The number in hex(11) is the type code, and 11 is REG_QWORD. The digits are the raw bytes in
  // stored order.
  EXPECT_EQ(type, REG_QWORD);
  EXPECT_EQ(data, "\x01\x02\x03\x04\x05\x06\x07\x08");
  RegCloseKey(key);
  ASSERT_EQ(Query(HKEY_LOCAL_MACHINE, "root value", type, data), ERROR_SUCCESS);
  // A dword is handed out in little-endian order, so 0x1 reads as 01 00 00 00.
  EXPECT_EQ(data, std::string("\x01\0\0\0", 4));
}

struct DamageCase {
  // A std::string because one case has a NUL in its middle; its length is passed as 24, which is
  // 18 bytes of header line and 6 of section line.
  std::string text;
  int line;
  const char* reason;
};

// Writing a root means writing its file, so a file that could not be parsed must block changes as
// well as reads; otherwise one SetString would replace a person's text with whatever had been
// understood of it.
TEST_F(RegistryFile, DamagedFileIsReportedAndNeverOverwritten) {
  const DamageCase cases[] = {
      {"", 1, "first line"},
      {"KelGridRegistry 2\n", 1, "first line"},
      {"KelGridRegistry 1\n[A]\n\"x\" = sz \"open\n", 3, "unterminated string"},
      {"KelGridRegistry 1\n\n[A]\n\"x\" = text \"a\"\n", 4, "unknown value type"},
      {"KelGridRegistry 1\n[A]\n\"x\" = sz \"\\q\"\n", 3, "unknown escape"},
      {"KelGridRegistry 1\n[A]\n\"x\" = sz \"\\x4\"\n", 3, "two hex digits"},
      {"KelGridRegistry 1\n[A]\n\"x\" = sz \"a\\x00b\"\n", 3, "NUL"},
      {"KelGridRegistry 1\n[A]\n\"x\" = sz \"a\" extra\n", 3, "after the value"},
      {"KelGridRegistry 1\n[A]\n\"X\" = dword 0x1\n\"x\" = dword 0x2\n", 4, "value listed twice"},
      {"KelGridRegistry 1\n[A\\B]\n[a\\b]\n", 3, "key listed twice"},
      {"KelGridRegistry 1\n[A]\n\"b\" = binary 0ff\n", 3, "odd number"},
      {"KelGridRegistry 1\n[A]\n\"d\" = dword 0x123456789\n", 3, "dword"},
      {"KelGridRegistry 1\n[A]\n\"h\" = hex(1) 00\n", 3, "own spelling"},
      {"KelGridRegistry 1\n[A\n", 2, "']'"},
      {"KelGridRegistry 1\n[A\\\\B]\n", 2, "empty key name"},
      {"KelGridRegistry 1\n[A%5cB]\n", 2, "backslash"},
      {"KelGridRegistry 1\nplain words\n", 2, "expected a section"},
      {std::string("KelGridRegistry 1\n[A\0B]\n", 24), 2, "NUL"},  // raw, not %00: it could not be written back
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Drops what the previous case left in memory, so that this text is judged by itself.
    Reopen();
    WriteFile(RootFile(), c.text);
    // Capturing has to start before the first registry call, because that call reads the file and
    // reports the damage.
    testing::internal::CaptureStderr();

    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "A", 0, KEY_READ, &key), ERROR_BADDB);
    EXPECT_EQ(SetString(HKEY_CURRENT_USER, "v", "x"), ERROR_BADDB);
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_BADDB);
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, nullptr), ERROR_BADDB);

    std::string where = RootFile().string() + ":" + std::to_string(c.line) + ":";
    std::string error = kel::RegistryLastError();
    // With a start position of 0, rfind can match at the very beginning and nowhere else, so this
    // tests for the prefix "path:line:".
    EXPECT_EQ(error.rfind(where, 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // Four calls have failed by now, yet the damage is printed once.
    EXPECT_EQ(Occurrences(testing::internal::GetCapturedStderr(), where), 1u);
    EXPECT_EQ(ReadFile(RootFile()), c.text);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"HKEY_CURRENT_USER.reg"});

    // The other roots are not affected.
    EXPECT_EQ(SetString(HKEY_LOCAL_MACHINE, "v", "x"), ERROR_SUCCESS);
    // Otherwise the folder listing of the next case would show a second file.
    std::filesystem::remove(RootFile("HKEY_LOCAL_MACHINE"));
  }
}

TEST_F(RegistryFile, ChangesOnDiskAreReadAgain) {
  WriteFile(RootFile(), "KelGridRegistry 1\n[A]\n\"v\" = sz \"unclosed\n");
  // The failure must not stick: the next call on this root has to notice the replaced file.
  EXPECT_EQ(SetString(HKEY_CURRENT_USER, "v", "x"), ERROR_BADDB);

  // Another process repairs the file (a new file renamed over the old one).
  WriteFile(RootFile().string() + ".new", "KelGridRegistry 1\n[A]\n\"v\" = sz \"fixed\"\n");
  std::filesystem::rename(RootFile().string() + ".new", RootFile());
  HKEY session = nullptr;
  // A volatile key is not stored in the file, so a reload that simply rebuilt the tree from disk
  // would lose it.
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Session", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                           &session, nullptr),
            ERROR_SUCCESS);
  HKEY a = Open(HKEY_CURRENT_USER, "A");
  DWORD type;
  std::string data;
  ASSERT_EQ(Query(a, "v", type, data), ERROR_SUCCESS);
  EXPECT_EQ(data, std::string("fixed", 6));

  WriteFile(RootFile().string() + ".new", "KelGridRegistry 1\n[A]\n\"v\" = sz \"changed elsewhere\"\n");
  std::filesystem::rename(RootFile().string() + ".new", RootFile());
  // The handle was opened before the file was replaced, and still has to reach the new content.
  ASSERT_EQ(Query(a, "v", type, data), ERROR_SUCCESS);
  EXPECT_EQ(data, std::string("changed elsewhere", 18));
  // This process's volatile key outlives the reload.
  EXPECT_EQ(SetString(session, "still", "here"), ERROR_SUCCESS);
  RegCloseKey(a);
  RegCloseKey(session);
}

TEST_F(RegistryFile, FailedWriteReportsAndKeepsNoHalfState) {
  // A folder that cannot be made: its parent is a regular file.
  std::string blocker = m_folder + "/blocker";
  WriteFile(blocker, "not a folder");
  setenv("KELGRID_REGISTRY", (blocker + "/registry").c_str(), 1);
  Reopen();

  HKEY key = nullptr;
  // The first write has to create the folder, which fails below a regular file.
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "K", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_REGISTRY_IO_FAILED);
  EXPECT_EQ(SetString(HKEY_CURRENT_USER, "v", "x"), ERROR_REGISTRY_IO_FAILED);
  EXPECT_NE(kel::RegistryLastError().find("cannot write"), std::string::npos) << kel::RegistryLastError();
  // What could not be written is not kept in memory either.
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "K", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  DWORD size = 0;
  // Asking for the size without a buffer is enough to learn whether the value exists.
  EXPECT_EQ(RegQueryValueEx(HKEY_CURRENT_USER, "v", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"blocker"});
}

TEST_F(RegistryFile, ManyWritesLeaveNoTemporaryFilesAndKeepTheFileMode) {
  RegCloseKey(Create(HKEY_CURRENT_USER, "Start"));
  // A mode set by hand has to survive the writes below, even where a write replaces the file.
  ASSERT_EQ(chmod(RootFile().c_str(), 0640), 0);
  HKEY key = Create(HKEY_CURRENT_USER, "Counter");
  for (DWORD i = 0; i < 20; ++i) {
    ASSERT_EQ(RegSetValueEx(key, "n", 0, REG_DWORD, reinterpret_cast<BYTE*>(&i), 4), ERROR_SUCCESS);
  }
  RegCloseKey(key);
  RegCloseKey(Create(HKEY_CLASSES_ROOT, "Other"));
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"HKEY_CLASSES_ROOT.reg", "HKEY_CURRENT_USER.reg"}));
  struct stat st {};
  ASSERT_EQ(stat(RootFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

struct FolderCase {
  const char* kelgridRegistry;  // null: unset
  const char* xdgConfigHome;
  const char* home;
  const char* expected;  // below the test folder
};

// KELGRID_REGISTRY wins, then XDG_CONFIG_HOME, then .config below HOME. The third case shows that
// an empty variable counts as unset and that a relative XDG_CONFIG_HOME is passed over.
TEST_F(RegistryFile, StorageFolderFollowsTheEnvironment) {
  const std::string base = m_folder;
  const FolderCase cases[] = {
      {"/reg-a", "/xdg", "/home", "/reg-a"},
      {nullptr, "/xdg", "/home", "/xdg/kelgrid/registry"},
      {"", "relative/xdg", "/home", "/home/.config/kelgrid/registry"},
      {nullptr, nullptr, "/home", "/home/.config/kelgrid/registry"},
  };
  const char* saved = std::getenv("HOME");
  // Copied at once, since the pointer from getenv may not outlive the setenv calls below.
  std::string savedHome = saved ? saved : "";
  auto put = [&](const char* name, const char* value) {
    if (!value) {
      unsetenv(name);
    } else {
      // Absolute values are moved below the test folder: "/xdg" becomes base + "/xdg". Empty and
      // relative ones are set unchanged, because that is what their case tests.
      setenv(name, value[0] == '/' ? (base + value).c_str() : value, 1);
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    put("KELGRID_REGISTRY", c.kelgridRegistry);
    put("XDG_CONFIG_HOME", c.xdgConfigHome);
    put("HOME", c.home);
    Reopen();
    ASSERT_EQ(SetString(HKEY_CURRENT_USER, "where", c.expected), ERROR_SUCCESS);
    EXPECT_TRUE(std::filesystem::exists(base + c.expected + "/HKEY_CURRENT_USER.reg"));
  }
  setenv("HOME", savedHome.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  setenv("KELGRID_REGISTRY", base.c_str(), 1);
}

}  // namespace
