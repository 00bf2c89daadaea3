/*
 * Tests the registry calls for status codes, sizes and returned bytes, on top of a fixture that
 * keeps each root's data in a file. Many tests follow one path: write through the API, call Reopen
 * so that the state has to come back from the file, then open the keys again and read. Handles
 * obtained before Reopen are no longer valid after it, while the predefined roots can be used
 * throughout. Tests on refused calls also look at the file itself, to see that nothing was
 * written.
 */
#include "platform/registry/RegistryTestFolder.h"

#include <cstring>

namespace {

using RegistryApi = RegistryTestFolder;

// Takes ints so that the tables can list zeros and values above 127, which a plain string literal
// would cut short or make awkward.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

std::string AllBytes() {
  std::string s;
  // The counter is an int because a char could never reach 256 and the loop would not end.
  for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
  return s;
}

TEST_F(RegistryApi, ValueSurvivesReopenAndLeavesOnlyTheRootFile) {
  HKEY desktop = Create(HKEY_CURRENT_USER, "Control Panel\\Desktop");
  ASSERT_EQ(SetString(desktop, "WheelScrollLines", "5"), ERROR_SUCCESS);
  // The second write replaces the first, so only "7" may come back.
  ASSERT_EQ(SetString(desktop, "WheelScrollLines", "7"), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(desktop), ERROR_SUCCESS);
  Reopen();

  HKEY key = Open(HKEY_CURRENT_USER, "Control Panel\\Desktop", KEY_QUERY_VALUE);
  DWORD type = 0;
  std::string data;
  ASSERT_EQ(Query(key, "WheelScrollLines", type, data), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  // Length 2 takes in the literal's own NUL, since the stored size of a string value includes the
  // terminator.
  EXPECT_EQ(data, std::string("7", 2));
  RegCloseKey(key);
  // Exactly one entry means that no temporary file stays behind and that roots which were not
  // written get no file.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"HKEY_CURRENT_USER.reg"});
}

struct RoundTripCase {
  const char* valueName;
  DWORD type;
  std::string stored;    // the bytes handed to RegSetValueEx
  std::string expected;  // the bytes RegQueryValueEx gives back
};

TEST_F(RegistryApi, ValuesOfEveryTypeRoundTripThroughTheFile) {
  // Mixes what a text file format has to escape or carry through: quotes, backslashes, line
  // breaks, control bytes, valid UTF-8 and, near the end, bytes that are not valid UTF-8.
  const std::string awkward = "say \"hi\"\\ C:\\dir\\\nline 2\r\n\ttab \x01\x7f caf\xc3\xa9 \xe2\x82\xac \xff\x80 end";
  // Strings come back with exactly one NUL at the end: "abc" given as 3 bytes returns 4,
  // "abc\0def" given as 7 is cut to 4, and no bytes at all return 1. The other types return what
  // was stored. The empty name is the default value, and a value really named "@" must stay
  // separate from it.
  const std::vector<RoundTripCase> cases = {
      {"", REG_SZ, "the default value" + std::string(1, '\0'), "the default value" + std::string(1, '\0')},
      {"awkward", REG_SZ, awkward + '\0', awkward + '\0'},
      {"no terminator", REG_SZ, "abc", std::string("abc\0", 4)},
      {"cut at NUL", REG_SZ, std::string("abc\0def", 7), std::string("abc\0", 4)},
      {"empty", REG_SZ, "", std::string(1, '\0')},
      {"expand", REG_EXPAND_SZ, std::string("%HOME%\\x\0", 9), std::string("%HOME%\\x\0", 9)},
      {"zero", REG_DWORD, Bytes({0, 0, 0, 0}), Bytes({0, 0, 0, 0})},
      {"misc status", REG_DWORD, Bytes({0x91, 0x01, 0x03, 0x00}), Bytes({0x91, 0x01, 0x03, 0x00})},
      {"all ones", REG_DWORD, Bytes({0xff, 0xff, 0xff, 0xff}), Bytes({0xff, 0xff, 0xff, 0xff})},
      {"every byte", REG_BINARY, AllBytes(), AllBytes()},
      {"no bytes", REG_BINARY, "", ""},
      {"quad", REG_QWORD, Bytes({1, 2, 3, 4, 5, 6, 7, 8}), Bytes({1, 2, 3, 4, 5, 6, 7, 8})},
      {"@", REG_NONE, "", ""},
      {"name with \"quotes\", \\ and\nnewline \xc3\xa9", REG_SZ, std::string("x\0", 2), std::string("x\0", 2)},
  };
  HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\KelGrid\\Types");
  for (const auto& c : cases) {
    // The size is passed explicitly because the data may contain NULs or lack a final one.
    ASSERT_EQ(RegSetValueEx(key, c.valueName, 0, c.type, reinterpret_cast<const BYTE*>(c.stored.data()),
                            static_cast<DWORD>(c.stored.size())),
              ERROR_SUCCESS)
        << c.valueName;
  }
  RegCloseKey(key);
  Reopen();

  key = Open(HKEY_LOCAL_MACHINE, "Software\\KelGrid\\Types");
  // The index also serves as the enumeration index below, so this loop requires values to keep the
  // order in which they were written, even through the file. A repeated name in the table would
  // break that match.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].valueName);
    DWORD type = 0;
    std::string data;
    ASSERT_EQ(Query(key, cases[i].valueName, type, data), ERROR_SUCCESS);
    EXPECT_EQ(type, cases[i].type);
    EXPECT_EQ(data, cases[i].expected);
    char name[256];
    // Goes in as the room in the buffer and comes out as the length of the name without its NUL,
    // so it is set anew on each pass.
    DWORD nameLength = sizeof name;
    ASSERT_EQ(RegEnumValue(key, static_cast<DWORD>(i), name, &nameLength, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(std::string(name, nameLength), cases[i].valueName);
  }
  RegCloseKey(key);
}

TEST_F(RegistryApi, KeyNamesWithAwkwardBytesRoundTrip) {
  // None of the names contains a backslash, because that would split it into two key levels.
  const std::vector<std::string> names = {"100% [sure]", "caf\xc3\xa9",   "tab\there",
                                          "line\nbreak", "bad \xff byte", "quote \" and ; #"};
  // Closing the handle at once does not remove the key.
  for (const auto& name : names) RegCloseKey(Create(HKEY_CLASSES_ROOT, ("Odd\\" + name).c_str()));
  Reopen();
  for (const auto& name : names) {
    HKEY key = Open(HKEY_CLASSES_ROOT, ("Odd\\" + name).c_str());
    EXPECT_NE(key, nullptr) << name;
    RegCloseKey(key);
  }
}

TEST_F(RegistryApi, QuerySizeProtocol) {
  HKEY key = Create(HKEY_CURRENT_USER, "Sizes");
  ASSERT_EQ(SetString(key, "text", "abc"), ERROR_SUCCESS);
  DWORD number = 42;
  ASSERT_EQ(RegSetValueEx(key, "number", 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), sizeof number), ERROR_SUCCESS);

  DWORD type = 0, size = 0;
  // Without a data buffer the call reports just the type and the size: 4 bytes, which is "abc" and
  // its NUL.
  EXPECT_EQ(RegQueryValueEx(key, "text", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 4u);

  char buffer[8];
  // The filler shows whether a refused query wrote anything into the buffer.
  std::memset(buffer, '#', sizeof buffer);
  // One byte too few. The call must report the 4 bytes needed and the type, and leave the buffer
  // alone.
  size = 3;
  type = 0;
  EXPECT_EQ(RegQueryValueEx(key, "text", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(std::string(buffer, 3), "###");

  // The size is both input and output, so it is set to the real room before every query that
  // passes a buffer.
  size = sizeof buffer;
  EXPECT_EQ(RegQueryValueEx(key, "text", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 4u);
  EXPECT_STREQ(buffer, "abc");

  DWORD read = 0;
  size = sizeof read;
  EXPECT_EQ(RegQueryValueEx(key, "number", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(read, 42u);

  // A data buffer without a size is refused, since the call could not know how much fits.
  EXPECT_EQ(RegQueryValueEx(key, "number", nullptr, nullptr, reinterpret_cast<BYTE*>(&read), nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueEx(key, "missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // A REG_DWORD must be four bytes long, so three are refused.
  EXPECT_EQ(RegSetValueEx(key, "short", 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), 3), ERROR_INVALID_PARAMETER);
  // Null data is refused here because the stated length is not zero.
  EXPECT_EQ(RegSetValueEx(key, "null data", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
}

TEST_F(RegistryApi, NamesAreCaseInsensitiveAndCasePreserving) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\KelGrid");
  ASSERT_EQ(SetString(key, "Value", "one"), ERROR_SUCCESS);
  RegCloseKey(key);

  DWORD disposition = 0;
  // The other spelling must find the existing key, not create a second one beside it.
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\kelgrid", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                           &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  // Replaces the data but keeps the spelling of the first write, which is why "Value" is expected
  // after Reopen.
  ASSERT_EQ(SetString(key, "VALUE", "two"), ERROR_SUCCESS);
  RegCloseKey(key);
  Reopen();

  key = Open(HKEY_CURRENT_USER, "software\\KELGRID");
  DWORD type;
  std::string data;
  ASSERT_EQ(Query(key, "vAlUe", type, data), ERROR_SUCCESS);
  EXPECT_EQ(data, std::string("two", 4));
  char name[32];
  DWORD length = sizeof name;
  ASSERT_EQ(RegEnumValue(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "Value");
  // Nothing at index 1 proves that the two spellings did not become two values.
  EXPECT_EQ(RegEnumValue(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  RegCloseKey(key);

  HKEY software = Open(HKEY_CURRENT_USER, "Software");
  // The earlier enumeration overwrote the length, so the full room is restored.
  length = sizeof name;
  ASSERT_EQ(RegEnumKeyEx(software, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "KelGrid");
  RegCloseKey(software);
}

TEST_F(RegistryApi, KeyOpenedForReadingRefusesWrites) {
  HKEY setup = Create(HKEY_CURRENT_USER, "Guarded\\Child");
  ASSERT_EQ(SetString(setup, "kept", "original"), ERROR_SUCCESS);
  RegCloseKey(setup);
  // A copy of the file taken before the refused calls; it is compared at the end to show that none
  // of them changed it.
  std::string before = ReadFile(RootFile());

  HKEY guarded = Open(HKEY_CURRENT_USER, "Guarded", KEY_READ);
  HKEY child = Open(guarded, "Child", KEY_READ);
  HKEY created = nullptr;
  EXPECT_EQ(SetString(child, "kept", "changed"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(SetString(child, "new", "x"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValue(child, "kept"), ERROR_ACCESS_DENIED);
  // With a null subkey, RegSetValue writes the default value of the key itself, so the handle's
  // own rights apply.
  EXPECT_EQ(RegSetValue(child, nullptr, REG_SZ, "x", 1), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCreateKeyEx(guarded, "New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr),
            ERROR_ACCESS_DENIED);
  // A refused create leaves the output handle as it was.
  EXPECT_EQ(created, nullptr);
  EXPECT_EQ(RegDeleteKey(guarded, "Child"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteTree(guarded, nullptr), ERROR_ACCESS_DENIED);

  // Opening an existing subkey through RegCreateKeyEx needs no create right.
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(guarded, "child", 0, nullptr, 0, KEY_READ, nullptr, &created, &disposition), ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(created);

  // The rights are separate: a handle that may set values still may not read them, not even their
  // size.
  HKEY writeOnly = Open(HKEY_CURRENT_USER, "Guarded\\Child", KEY_SET_VALUE);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueEx(writeOnly, "kept", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
  for (HKEY key : {guarded, child, writeOnly}) RegCloseKey(key);
  EXPECT_EQ(ReadFile(RootFile()), before);
}

TEST_F(RegistryApi, DeletingKeysAndValues) {
  HKEY leaf = Create(HKEY_CLASSES_ROOT, "CLSID\\{1}\\InprocServer32");
  ASSERT_EQ(SetString(leaf, "ThreadingModel", "Apartment"), ERROR_SUCCESS);
  ASSERT_EQ(SetString(leaf, "", "/opt/KELGRID.OCX"), ERROR_SUCCESS);
  RegCloseKey(Create(HKEY_CLASSES_ROOT, "CLSID\\{1}\\ProgID"));
  RegCloseKey(Create(HKEY_CLASSES_ROOT, "CLSID\\{2}"));

  EXPECT_EQ(RegDeleteValue(leaf, "threadingmodel"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(leaf, "ThreadingModel"), ERROR_FILE_NOT_FOUND);
  // RegDeleteKey does not remove a key that has subkeys; here both InprocServer32 and ProgID are
  // still below it.
  EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "CLSID\\{1}"), ERROR_KEY_HAS_CHILDREN);
  EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "CLSID\\{1}\\ProgID"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, "CLSID\\{1}\\ProgID"), ERROR_FILE_NOT_FOUND);
  // A null subkey is an error for RegDeleteKey, whereas RegDeleteTree accepts it and works on the
  // key itself.
  EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, nullptr), ERROR_INVALID_PARAMETER);
  Reopen();

  leaf = Open(HKEY_CLASSES_ROOT, "CLSID\\{1}\\InprocServer32");
  DWORD type;
  std::string data;
  EXPECT_EQ(Query(leaf, "ThreadingModel", type, data), ERROR_FILE_NOT_FOUND);
  // A null name and the empty name mean the same default value, which outlives the deletion of its
  // neighbour.
  EXPECT_EQ(Query(leaf, nullptr, type, data), ERROR_SUCCESS);

  EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "clsid\\{1}"), ERROR_SUCCESS);
  // A handle to a deleted key stays valid as a handle but finds no key.
  EXPECT_EQ(Query(leaf, nullptr, type, data), ERROR_KEY_DELETED);
  // The handle still has to be closed, although its key is gone.
  EXPECT_EQ(RegCloseKey(leaf), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "CLSID\\{1}"), ERROR_FILE_NOT_FOUND);
  Reopen();

  HKEY gone = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID\\{1}", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
  HKEY clsid = Open(HKEY_CLASSES_ROOT, "CLSID");
  // The fixture's default access does not include the right to delete, so the key is reopened with
  // KEY_ALL_ACCESS below.
  EXPECT_EQ(RegDeleteTree(clsid, nullptr), ERROR_ACCESS_DENIED);
  RegCloseKey(clsid);
  clsid = Open(HKEY_CLASSES_ROOT, "CLSID", KEY_ALL_ACCESS);
  // A null subkey empties the key but keeps it, so the same handle can still be queried.
  EXPECT_EQ(RegDeleteTree(clsid, nullptr), ERROR_SUCCESS);
  // Both start at 1, so the zeros expected below can only come from the call.
  DWORD subkeys = 1, values = 1;
  EXPECT_EQ(RegQueryInfoKey(clsid, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                            nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 0u);
  EXPECT_EQ(values, 0u);
  RegCloseKey(clsid);
}

TEST_F(RegistryApi, ClosedAndBogusHandlesAreRefused) {
  HKEY key = Create(HKEY_CURRENT_USER, "Handles");
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  HKEY reused = Create(HKEY_CURRENT_USER, "Handles\\Other");  // may take the freed slot
  // The first entry is the handle closed above. It has to stay invalid even if the key opened
  // after it now uses the same slot.
  HKEY bogus[] = {key, nullptr, reinterpret_cast<HKEY>(std::uintptr_t{0x12345}),
                  reinterpret_cast<HKEY>(~std::uintptr_t{0}), reinterpret_cast<HKEY>(std::uintptr_t{0x80000003})};
  for (HKEY handle : bogus) {
    SCOPED_TRACE(reinterpret_cast<std::uintptr_t>(handle));
    DWORD size = 0;
    HKEY out = nullptr;
    EXPECT_EQ(RegQueryValueEx(handle, "x", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(SetString(handle, "x", "y"), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegOpenKeyEx(handle, nullptr, 0, KEY_READ, &out), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegDeleteTree(handle, nullptr), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(handle), ERROR_INVALID_HANDLE);
  }
  // The refused calls on the stale handle must not have closed or damaged the live one.
  EXPECT_EQ(SetString(reused, "x", "y"), ERROR_SUCCESS);
  Reopen();
  // Reopen drops every handle that was open.
  EXPECT_EQ(RegCloseKey(reused), ERROR_INVALID_HANDLE);
  // Closing a predefined root is accepted and reports success.
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(RegistryApi, EnumerationOrderAndBuffers) {
  HKEY key = Create(HKEY_CURRENT_USER, "Enum");
  // Subkeys come back sorted without regard to case, giving A, b, Bb, c, while the values written
  // next come back in the order of writing.
  for (const char* name : {"b", "A", "c", "Bb"}) RegCloseKey(Create(key, name));
  for (const char* name : {"zeta", "alpha", "Mid"}) ASSERT_EQ(SetString(key, name, "v"), ERROR_SUCCESS);

  char name[8];
  // Asks for index 0, 1, 2 and so on until the call fails, and accepts only ERROR_NO_MORE_ITEMS as
  // the reason. The passed function must write into the shared buffer, which is read after each
  // success.
  auto names = [&](auto enumerate) {
    std::vector<std::string> found;
    for (DWORD i = 0;; ++i) {
      DWORD length = sizeof name;
      LONG status = enumerate(i, &length);
      if (status != ERROR_SUCCESS) {
        EXPECT_EQ(status, ERROR_NO_MORE_ITEMS);
        return found;
      }
      found.emplace_back(name, length);
    }
  };
  EXPECT_EQ(names([&](DWORD i, DWORD* length) {
              return RegEnumKeyEx(key, i, name, length, nullptr, nullptr, nullptr, nullptr);
            }),
            (std::vector<std::string>{"A", "b", "Bb", "c"}));
  EXPECT_EQ(names([&](DWORD i, DWORD* length) {
              return RegEnumValue(key, i, name, length, nullptr, nullptr, nullptr, nullptr);
            }),
            (std::vector<std::string>{"zeta", "alpha", "Mid"}));

  DWORD length = 4;  // "zeta" needs room for its NUL
  EXPECT_EQ(RegEnumValue(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  // Index 3 is "c" in sorted order, which needs two bytes with its NUL.
  length = 1;
  EXPECT_EQ(RegEnumKeyEx(key, 3, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

  DWORD count = 0, maxName = 0, maxData = 0;
  ASSERT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, &count, &maxName, nullptr, nullptr, nullptr, &maxData,
                            nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(count, 4u);
  // The longest subkey name is "Bb", counted without a NUL, but the longest data is "v" counted
  // with it, so both are 2.
  EXPECT_EQ(maxName, 2u);
  EXPECT_EQ(maxData, 2u);
  RegCloseKey(key);
}

TEST_F(RegistryApi, DefaultValueThroughRegSetValueAndRegQueryValue) {
  // The length of 0 is not used to cut the string: all six characters are stored, and the size
  // read back is 7 with the NUL. The call also creates the missing keys on the path.
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "KELGRID.KelGridCtrl.1\\CLSID", REG_SZ, "{guid}", 0), ERROR_SUCCESS);
  Reopen();
  char buffer[16];
  // RegQueryValue takes a signed LONG for the size, unlike the DWORD of RegQueryValueEx.
  LONG size = sizeof buffer;
  ASSERT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "kelgrid.kelgridctrl.1\\clsid", buffer, &size), ERROR_SUCCESS);
  EXPECT_STREQ(buffer, "{guid}");
  EXPECT_EQ(size, 7);

  size = 3;
  EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "KELGRID.KelGridCtrl.1\\CLSID", buffer, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 7);
  // A key without a default value reads as the empty string.
  size = sizeof buffer;
  // This key exists only because the one below it was created. The size of 1 is the lone NUL.
  ASSERT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "KELGRID.KelGridCtrl.1", buffer, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 1);
  EXPECT_STREQ(buffer, "");
  // A missing key is an error, unlike a missing default value.
  EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "Missing", buffer, &size), ERROR_FILE_NOT_FOUND);
  // RegSetValue accepts only string data.
  EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "X", REG_DWORD, "1", 1), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryApi, VolatileKeysStayInMemory) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  // Both levels are new, and the missing parent becomes volatile as well, since "Session" must not
  // appear in the file.
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Session\\Now", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                           &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  ASSERT_EQ(SetString(key, "pid", "1"), ERROR_SUCCESS);
  HKEY child = nullptr;
  // A lasting key cannot sit below one that vanishes, so the request is refused.
  EXPECT_EQ(
      RegCreateKeyEx(key, "Lasting", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &child, nullptr),
      ERROR_CHILD_MUST_BE_VOLATILE);
  // Creating a lasting key gives the root something to save, so the check below looks at a real
  // file.
  RegCloseKey(Create(HKEY_CURRENT_USER, "Kept"));
  RegCloseKey(key);
  EXPECT_EQ(ReadFile(RootFile()).find("Session"), std::string::npos);
  Reopen();
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Session", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryApi, BadPathsAndArgumentsAreRefused) {
  HKEY key = nullptr;
  // An empty first level, an empty middle level and a name of 256 characters, one above the limit
  // of 255.
  for (const std::string& path : {std::string("\\Leading"), std::string("Double\\\\Slash"), std::string(256, 'k')}) {
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER)
        << path;
  }
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "X", 0, nullptr, 0x4, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_INVALID_PARAMETER);
  // The key does not exist either, but the missing output pointer is reported first.
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "X", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
  // The refused calls must not even cause the file to be created.
  EXPECT_FALSE(std::filesystem::exists(RootFile()));
}

// The reader takes key paths up to 512 levels; the API refuses to create a
// deeper key however the path is split over calls, and the hive stays whole.
TEST_F(RegistryApi, KeysDeeperThanTheFileCanHoldAreRefused) {
  // A marker written before the deep keys. Reading it after Reopen shows that the file could still
  // be loaded.
  ASSERT_EQ(SetString(HKEY_CURRENT_USER, "kept", "yes"), ERROR_SUCCESS);
  // Builds a path of n levels, so 3 gives "k\k\k". The smallest result is one level.
  auto levels = [](int n) {
    std::string path = "k";
    for (int i = 1; i < n; ++i) path += "\\k";
    return path;
  };
  HKEY first = Create(HKEY_CURRENT_USER, levels(200).c_str());
  HKEY second = Create(first, levels(200).c_str());
  HKEY key = nullptr;
  // The levels add up across handles: 200 + 200 + 200 = 600, above 512, although each path on its
  // own is short enough.
  EXPECT_EQ(RegCreateKeyEx(second, levels(200).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_INVALID_PARAMETER);
  // One level too many, 400 + 113 = 513. RegSetValue creates keys too, so it has to keep the same
  // limit.
  EXPECT_EQ(RegSetValue(second, levels(113).c_str(), REG_SZ, "x", 1), ERROR_INVALID_PARAMETER);
  // Lands exactly on the limit, 400 + 112 = 512, and is allowed; one further level below it is
  // not.
  HKEY deepest = Create(second, levels(112).c_str());
  EXPECT_EQ(RegCreateKeyEx(deepest, "one more", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_INVALID_PARAMETER);
  for (HKEY k : {first, second, deepest}) RegCloseKey(k);

  Reopen();
  DWORD type = 0;
  std::string data;
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "kept", type, data), ERROR_SUCCESS);
  // Reaches the deepest key in a single call from the root, so a path of 512 levels must work when
  // read back as well.
  HKEY reread = Open(HKEY_CURRENT_USER, levels(512).c_str());
  RegCloseKey(reread);
}

}  // namespace
