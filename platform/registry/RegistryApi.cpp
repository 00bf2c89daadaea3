// The Reg* functions over the process's RegistryStore. Each call takes the
// store's lock, resolves its handle to a key of a current hive, checks the
// handle's access rights, and writes the hive back after a change to a key
// that is not volatile.
#include "registry/RegistryPath.h"
#include "registry/RegistryStore.h"

#include <platform/Registry.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>
#include <new>

using kel::RegistryHive;
using kel::RegistryKey;
using kel::RegistryOpenKey;
using kel::RegistryStore;
using kel::RegistryValue;

namespace {

// Runs one API call under the store's lock; running out of memory fails the
// call instead of escaping into C-style callers.
template <typename Body>
LSTATUS Guarded(Body body) {
  // The guard lives inside the try block, so a failed allocation in the body releases the mutex
  // before the catch turns it into a status. Bodies call the helpers below rather than other Reg*
  // functions, which would take the same lock a second time.
  try {
    std::lock_guard lock(RegistryStore::Instance().Mutex());
    return body();
  } catch (const std::bad_alloc&) {
    return ERROR_OUTOFMEMORY;
  }
}

// The state of one call, kept as a local of its body so that the folder lock spans the hive read,
// the change and the save. `hive` and `key` are borrowed from the store and are used only while
// its mutex is held.
struct OpenedKey {
  kel::RegistryFolderLock lock;  // held by calls that change the hive
  RegistryOpenKey open;
  RegistryHive* hive = nullptr;
  RegistryKey* key = nullptr;
};

// Chosen by what a call may do, not by what it ends up doing: RegCreateKeyEx passes Change even
// when the key turns out to exist, because the lock has to come before the hive is read.
enum class Purpose { Read, Change };

// `needAny`: the handle must hold at least one of these rights (0: none).
// A change locks the folder before reading the hive, so that what it writes
// back is built on the latest file.
LSTATUS OpenKey(HKEY handle, REGSAM needAny, OpenedKey& out, Purpose purpose = Purpose::Read) {
  RegistryStore& store = RegistryStore::Instance();
  // A handle stands for a root, a path and access rights, not for a key pointer, so the key is
  // looked up afresh on every call.
  if (LSTATUS status = store.Resolve(handle, out.open); status != ERROR_SUCCESS) return status;
  // One matching bit is enough: for KEY_CREATE_SUB_KEY | DELETE, a handle holding just DELETE
  // passes. Testing this first means a refused call takes no folder lock.
  if (needAny && !(out.open.access & needAny)) return ERROR_ACCESS_DENIED;
  if (purpose == Purpose::Change)
    if (LSTATUS status = store.LockForUpdate(out.lock); status != ERROR_SUCCESS) return status;
  if (LSTATUS status = store.Hive(out.open.root, out.hive); status != ERROR_SUCCESS) return status;
  // The path was found when the handle was opened, so a miss now means the key has since gone,
  // reported as ERROR_KEY_DELETED rather than as a file not found. If the path is created again,
  // the old handle reaches the new key.
  out.key = out.hive->Root().Find(out.open.path);
  return out.key ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// `changed` may already be detached from the tree, as after a delete; just its volatile flag is
// read. The file writer skips volatile keys, so a change to one leaves nothing to write.
LSTATUS SaveUnlessVolatile(const OpenedKey& opened, const RegistryKey& changed) {
  return changed.IsVolatile() ? ERROR_SUCCESS : opened.hive->Save();
}

// A null subkey counts as an empty path, which callers use to mean the handle's own key.
LSTATUS SplitSubKey(LPCSTR subKey, std::vector<std::string>& parts) {
  return kel::SplitRegistryPath(subKey ? subKey : "", parts) ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
}

bool IsString(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

// String data is stored without its NUL but reported with it: "abc" is held as 3 bytes and
// reported as 4, while a DWORD is 4 in both. CopyData adds the missing byte, so the two must
// agree.
DWORD ReportedSize(const RegistryValue& value) {
  return static_cast<DWORD>(value.data.size() + (IsString(value.type) ? 1 : 0));
}

// The size protocol shared by the query and enumeration calls.
LSTATUS CopyData(const RegistryValue& value, LPDWORD type, LPBYTE data, LPDWORD size) {
  // A buffer without a size cannot be bounded, so it is refused before any output is written.
  if (data && !size) return ERROR_INVALID_PARAMETER;
  // The type is set before the size test, so a caller still learns it from a size query or after
  // ERROR_MORE_DATA.
  if (type) *type = value.type;
  if (!size) return ERROR_SUCCESS;
  DWORD needed = ReportedSize(value);
  if (data) {
    // For "abc" and a 3-byte buffer, *size becomes 4 and the buffer stays untouched, so the caller
    // can allocate and retry. With a null buffer the same size is returned with ERROR_SUCCESS.
    if (*size < needed) {
      *size = needed;
      return ERROR_MORE_DATA;
    }
    std::memcpy(data, value.data.data(), value.data.size());
    // This byte is within bounds because ReportedSize counted it in the check above.
    if (IsString(value.type)) data[value.data.size()] = 0;
  }
  *size = needed;
  return ERROR_SUCCESS;
}

// Names come back NUL-terminated; *length is the buffer size on entry and
// the name's length without the NUL on return.
LSTATUS CopyName(const std::string& name, LPSTR buffer, LPDWORD length) {
  if (!buffer || !length) return ERROR_INVALID_PARAMETER;
  // A name of 3 characters needs *length to be at least 4 and returns 3. When the buffer is too
  // small, *length stays as it was, so the caller has to grow the buffer without being told the
  // size.
  if (*length < name.size() + 1) return ERROR_MORE_DATA;
  std::memcpy(buffer, name.data(), name.size());
  buffer[name.size()] = '\0';
  *length = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// Keys carry no class string here: every class reads as empty.
LSTATUS CopyEmptyClass(LPSTR buffer, LPDWORD length) {
  if (!buffer) return ERROR_SUCCESS;
  if (!length) return ERROR_INVALID_PARAMETER;
  // An empty name still needs room for its NUL, so a length of 0 gives ERROR_MORE_DATA.
  return CopyName({}, buffer, length);
}

// A caller that asks for the write time gets a defined zero instead of whatever its variable held.
void ClearTime(PFILETIME time) {
  if (time) *time = FILETIME{0, 0};
}

// Walks `parts` below `opened.key`, creating what is missing. Sets
// *created when a key was made and *dirty when the file needs writing.
LSTATUS CreatePath(const OpenedKey& opened, const std::vector<std::string>& parts, bool isVolatile,
                   RegistryKey*& result, bool& created, bool& dirty) {
  RegistryKey* key = opened.key;
  std::size_t depth = 0;
  // Stops at the first missing part. With {A, B, C} and just A present, depth ends at 1, so B and
  // C are to be created. An empty path leaves depth at 0 and yields the opened key itself.
  for (; depth < parts.size(); ++depth) {
    RegistryKey* child = key->FindSubkey(parts[depth]);
    if (!child) break;
    key = child;
  }
  created = depth < parts.size();
  dirty = false;
  if (created) {
    // The right to create is needed only when something is missing, so a handle without it can
    // still reach existing keys through the create calls.
    if (!(opened.open.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    // The file's reader takes paths up to this depth from the root; a deeper
    // key would make the whole hive unreadable.
    if (opened.open.path.size() + parts.size() > kel::kMaxRegistryDepth) return ERROR_INVALID_PARAMETER;
    // The file writer skips a volatile key together with everything below it, so a stored child
    // there would be lost. Testing the deepest existing key is enough, since the new keys all hang
    // below it.
    if (key->IsVolatile() && !isVolatile) return ERROR_CHILD_MUST_BE_VOLATILE;
    // All checks come before this loop, so a refused call leaves no half-built path.
    for (; depth < parts.size(); ++depth) key = &key->AddSubkey(parts[depth], isVolatile);
    // Volatile keys do not go to the file, so creating them needs no save.
    dirty = !isVolatile;
  }
  result = key;
  return ERROR_SUCCESS;
}

// The new handle's path is the parent's path plus `parts`, counted from the root of the hive. Its
// rights are the ones requested here, and OpenKey tests later calls against them. A null result
// means no handle could be given out.
HKEY OpenHandleBelow(const OpenedKey& parent, const std::vector<std::string>& parts, REGSAM access) {
  RegistryOpenKey child{parent.open.root, parent.open.path, access};
  child.path.insert(child.path.end(), parts.begin(), parts.end());
  return RegistryStore::Instance().OpenHandle(std::move(child));
}

// Finds hKey\subKey for deletion: the parent key and the target's name.
LSTATUS FindForDelete(const OpenedKey& opened, LPCSTR subKey, RegistryKey*& parent, std::string& name) {
  std::vector<std::string> parts;
  if (LSTATUS status = SplitSubKey(subKey, parts); status != ERROR_SUCCESS) return status;
  // An empty path would name the handle's own key, which has no parent to be removed from here.
  if (parts.empty()) return ERROR_INVALID_PARAMETER;
  // The last part is the target and the rest leads to its parent: "A\B" gives the name B and the
  // parent path {A}. The name is copied before pop_back destroys it.
  name = parts.back();
  parts.pop_back();
  parent = opened.key->Find(parts);
  // Success guarantees that both the parent and the child exist, so the delete calls use them
  // without a further null check.
  return parent && parent->FindSubkey(name) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

}  // namespace

LSTATUS RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult) {
  return Guarded([&]() -> LSTATUS {
    // The result is cleared right after this check, so the later failures leave a null handle
    // instead of a stale one.
    if (!phkResult || ulOptions != 0) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    OpenedKey parent;
    std::vector<std::string> parts;
    // No right is asked of the parent handle for opening a key below it.
    if (LSTATUS status = OpenKey(hKey, 0, parent); status != ERROR_SUCCESS) return status;
    if (LSTATUS status = SplitSubKey(lpSubKey, parts); status != ERROR_SUCCESS) return status;
    if (!parent.key->Find(parts)) return ERROR_FILE_NOT_FOUND;
    *phkResult = OpenHandleBelow(parent, parts, samDesired);
    return *phkResult ? ERROR_SUCCESS : ERROR_OUTOFMEMORY;
  });
}

LSTATUS RegOpenKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
  // Left outside Guarded because RegOpenKeyEx takes the lock itself.
  return RegOpenKeyEx(hKey, lpSubKey, 0, KEY_ALL_ACCESS, phkResult);
}

LSTATUS RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions, REGSAM samDesired,
                       const SECURITY_ATTRIBUTES* lpSecurityAttributes, PHKEY phkResult, LPDWORD lpdwDisposition) {
  return Guarded([&]() -> LSTATUS {
    // Volatile is the one option bit accepted; any other bit fails the call.
    if (!phkResult || Reserved != 0 || (dwOptions & ~REG_OPTION_VOLATILE) != 0) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    OpenedKey parent;
    std::vector<std::string> parts;
    // Passes no required rights, since CreatePath asks for KEY_CREATE_SUB_KEY once it knows that a
    // key is missing.
    if (LSTATUS status = OpenKey(hKey, 0, parent, Purpose::Change); status != ERROR_SUCCESS) return status;
    if (LSTATUS status = SplitSubKey(lpSubKey, parts); status != ERROR_SUCCESS) return status;
    RegistryKey* key = nullptr;
    bool created = false, dirty = false;
    LSTATUS status = CreatePath(parent, parts, dwOptions & REG_OPTION_VOLATILE, key, created, dirty);
    // `dirty` is false for an existing key and for a new volatile one, so neither rewrites the
    // file. The handle is opened after a successful save, so a failed write hands none out.
    if (status == ERROR_SUCCESS && dirty) status = parent.hive->Save();
    if (status != ERROR_SUCCESS) return status;
    if (lpdwDisposition) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *phkResult = OpenHandleBelow(parent, parts, samDesired);
    return *phkResult ? ERROR_SUCCESS : ERROR_OUTOFMEMORY;
  });
}

LSTATUS RegCreateKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
  return RegCreateKeyEx(hKey, lpSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, phkResult,
                        nullptr);
}

LSTATUS RegCloseKey(HKEY hKey) {
  return Guarded([&] { return RegistryStore::Instance().CloseHandle(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; });
}

LSTATUS RegFlushKey(HKEY hKey) {
  // Every change is on disk when its call returns; only the handle is checked.
  return Guarded([&] {
    // Goes through OpenKey for reading, so a handle whose key was deleted gets ERROR_KEY_DELETED
    // rather than success.
    OpenedKey opened;
    return OpenKey(hKey, 0, opened);
  });
}

LSTATUS RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                        LPDWORD lpcbData) {
  return Guarded([&]() -> LSTATUS {
    if (lpReserved) return ERROR_INVALID_PARAMETER;
    OpenedKey opened;
    if (LSTATUS status = OpenKey(hKey, KEY_QUERY_VALUE, opened); status != ERROR_SUCCESS) return status;
    // A null name selects the unnamed value, the one RegSetValue and RegQueryValue work on.
    const RegistryValue* value = opened.key->FindValue(lpValueName ? lpValueName : "");
    return value ? CopyData(*value, lpType, lpData, lpcbData) : ERROR_FILE_NOT_FOUND;
  });
}

LSTATUS RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData, DWORD cbData) {
  return Guarded([&]() -> LSTATUS {
    std::string_view name = lpValueName ? lpValueName : "";
    // A null pointer is accepted with a length of 0 and stores empty data. The name limit is the
    // one the file reader enforces, so a longer name would be refused when the hive is read back.
    if (Reserved != 0 || (!lpData && cbData != 0) || name.size() > MAX_VALUE_NAME) return ERROR_INVALID_PARAMETER;
    // The file's dword form holds exactly four bytes.
    if (dwType == REG_DWORD && cbData != sizeof(DWORD)) return ERROR_INVALID_PARAMETER;
    OpenedKey opened;
    if (LSTATUS status = OpenKey(hKey, KEY_SET_VALUE, opened, Purpose::Change); status != ERROR_SUCCESS) return status;
    std::string data(reinterpret_cast<const char*>(lpData), lpData ? cbData : 0);
    // "ab\0cd" is stored as "ab". Text passed without a NUL is kept whole, as std::string supplies
    // the terminator that strlen needs. The file reader refuses a NUL inside string values.
    if (IsString(dwType)) data.resize(std::strlen(data.c_str()));  // the text ends at its NUL
    opened.key->SetValue(name, dwType, std::move(data));
    return SaveUnlessVolatile(opened, *opened.key);
  });
}

LSTATUS RegDeleteValue(HKEY hKey, LPCSTR lpValueName) {
  return Guarded([&]() -> LSTATUS {
    OpenedKey opened;
    if (LSTATUS status = OpenKey(hKey, KEY_SET_VALUE, opened, Purpose::Change); status != ERROR_SUCCESS) return status;
    // Returns before the save, so a miss does not rewrite the file.
    if (!opened.key->DeleteValue(lpValueName ? lpValueName : "")) return ERROR_FILE_NOT_FOUND;
    return SaveUnlessVolatile(opened, *opened.key);
  });
}

LSTATUS RegSetValue(HKEY hKey, LPCSTR lpSubKey, DWORD dwType, LPCSTR lpData, DWORD cbData) {
  return Guarded([&]() -> LSTATUS {
    if (dwType != REG_SZ || !lpData) return ERROR_INVALID_PARAMETER;
    OpenedKey opened;
    std::vector<std::string> parts;
    if (LSTATUS status = OpenKey(hKey, 0, opened, Purpose::Change); status != ERROR_SUCCESS) return status;
    if (LSTATUS status = SplitSubKey(lpSubKey, parts); status != ERROR_SUCCESS) return status;
    if (parts.empty() && !(opened.open.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    RegistryKey* key = nullptr;
    bool created = false, dirty = false;
    // Missing keys are created as stored ones, so this fails with ERROR_CHILD_MUST_BE_VOLATILE
    // below a volatile key.
    if (LSTATUS status = CreatePath(opened, parts, false, key, created, dirty); status != ERROR_SUCCESS) return status;
    key->SetValue("", REG_SZ, lpData);
    // `dirty` is not needed: a key created above is not volatile, so this one save writes both the
    // new path and its value.
    return SaveUnlessVolatile(opened, *key);
  });
}

LSTATUS RegQueryValue(HKEY hKey, LPCSTR lpSubKey, LPSTR lpData, PLONG lpcbData) {
  return Guarded([&]() -> LSTATUS {
    // The size is a signed LONG here; a negative one would turn into a huge DWORD below and defeat
    // the bounds check.
    if ((lpData && !lpcbData) || (lpcbData && *lpcbData < 0)) return ERROR_INVALID_PARAMETER;
    OpenedKey opened;
    std::vector<std::string> parts;
    if (LSTATUS status = OpenKey(hKey, KEY_QUERY_VALUE, opened); status != ERROR_SUCCESS) return status;
    if (LSTATUS status = SplitSubKey(lpSubKey, parts); status != ERROR_SUCCESS) return status;
    const RegistryKey* key = opened.key->Find(parts);
    if (!key) return ERROR_FILE_NOT_FOUND;
    const RegistryValue* found = key->FindValue("");
    if (found && !IsString(found->type)) return ERROR_INVALID_DATA;
    // A key without an unnamed value reads as an empty string, so the caller gets a size of 1 for
    // the NUL rather than an error.
    RegistryValue value = found ? *found : RegistryValue{"", REG_SZ, ""};
    DWORD size = lpcbData ? static_cast<DWORD>(*lpcbData) : 0;
    LSTATUS status = CopyData(value, nullptr, reinterpret_cast<LPBYTE>(lpData), lpcbData ? &size : nullptr);
    // Written back on ERROR_MORE_DATA too, since that is when the caller needs the required size.
    if (lpcbData) *lpcbData = static_cast<LONG>(size);
    return status;
  });
}

LSTATUS RegDeleteKey(HKEY hKey, LPCSTR lpSubKey) {
  return Guarded([&]() -> LSTATUS {
    OpenedKey opened;
    if (LSTATUS status = OpenKey(hKey, KEY_CREATE_SUB_KEY | DELETE, opened, Purpose::Change); status != ERROR_SUCCESS)
      return status;
    RegistryKey* parent = nullptr;
    std::string name;
    if (LSTATUS status = FindForDelete(opened, lpSubKey, parent, name); status != ERROR_SUCCESS) return status;
    // Only a key without subkeys can be removed here; RegDeleteTree takes whole branches.
    if (!parent->FindSubkey(name)->Subkeys().empty()) return ERROR_KEY_HAS_CHILDREN;
    // The removed key is held until the return, because its volatile flag decides whether the file
    // must be written.
    auto removed = parent->TakeSubkey(name);
    return SaveUnlessVolatile(opened, *removed);
  });
}

LSTATUS RegDeleteTree(HKEY hKey, LPCSTR lpSubKey) {
  return Guarded([&]() -> LSTATUS {
    OpenedKey opened;
    if (LSTATUS status = OpenKey(hKey, KEY_CREATE_SUB_KEY | DELETE, opened, Purpose::Change); status != ERROR_SUCCESS)
      return status;
    // Without a subkey the handle's own key is emptied but stays in place, so the handle remains
    // usable.
    if (!lpSubKey || !*lpSubKey) {
      opened.key->ClearSubkeys();
      opened.key->ClearValues();
      // Testing this key alone covers the cleared branch, as CreatePath allows only volatile keys
      // below a volatile one.
      return SaveUnlessVolatile(opened, *opened.key);
    }
    RegistryKey* parent = nullptr;
    std::string name;
    if (LSTATUS status = FindForDelete(opened, lpSubKey, parent, name); status != ERROR_SUCCESS) return status;
    // The whole branch leaves the tree with its top key, so no walk over the children is needed.
    auto removed = parent->TakeSubkey(name);
    return SaveUnlessVolatile(opened, *removed);
  });
}

LSTATUS RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved, LPSTR lpClass,
                     LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
  return Guarded([&]() -> LSTATUS {
    if (lpReserved) return ERROR_INVALID_PARAMETER;
    OpenedKey opened;
    if (LSTATUS status = OpenKey(hKey, KEY_ENUMERATE_SUB_KEYS, opened); status != ERROR_SUCCESS) return status;
    const auto& subkeys = opened.key->Subkeys();
    // Callers count up from 0 until this status. The lock is released between calls, so keys added
    // or removed meanwhile can shift the positions.
    if (dwIndex >= subkeys.size()) return ERROR_NO_MORE_ITEMS;
    auto it = std::next(subkeys.begin(), dwIndex);
    if (LSTATUS status = CopyName(it->second->Name(), lpName, lpcchName); status != ERROR_SUCCESS) return status;
    ClearTime(lpftLastWriteTime);
    return CopyEmptyClass(lpClass, lpcchClass);
  });
}

LSTATUS RegEnumValue(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                     LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  return Guarded([&]() -> LSTATUS {
    if (lpReserved) return ERROR_INVALID_PARAMETER;
    OpenedKey opened;
    if (LSTATUS status = OpenKey(hKey, KEY_QUERY_VALUE, opened); status != ERROR_SUCCESS) return status;
    const auto& values = opened.key->Values();
    if (dwIndex >= values.size()) return ERROR_NO_MORE_ITEMS;
    const RegistryValue& value = values[dwIndex];
    // On success *lpcchValueName holds the name's length instead of the buffer's size, even if
    // CopyData then reports ERROR_MORE_DATA. The caller must set it again before the next call or
    // a retry.
    if (LSTATUS status = CopyName(value.name, lpValueName, lpcchValueName); status != ERROR_SUCCESS) return status;
    return CopyData(value, lpType, lpData, lpcbData);
  });
}

LSTATUS RegQueryInfoKey(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
                        LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                        LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                        PFILETIME lpftLastWriteTime) {
  return Guarded([&]() -> LSTATUS {
    if (lpReserved) return ERROR_INVALID_PARAMETER;
    OpenedKey opened;
    if (LSTATUS status = OpenKey(hKey, KEY_QUERY_VALUE, opened); status != ERROR_SUCCESS) return status;
    // Runs before the counts are written, so a class buffer that is too small leaves them
    // untouched.
    if (LSTATUS status = CopyEmptyClass(lpClass, lpcchClass); status != ERROR_SUCCESS) return status;
    DWORD maxSubKey = 0, maxValueName = 0, maxValue = 0;
    // Name lengths exclude the NUL, so a longest name of 4 needs a 5-byte buffer. The longest data
    // size comes from ReportedSize and already includes it for strings.
    for (const auto& [name, child] : opened.key->Subkeys()) maxSubKey = std::max<DWORD>(maxSubKey, name.size());
    for (const auto& value : opened.key->Values()) {
      maxValueName = std::max<DWORD>(maxValueName, value.name.size());
      maxValue = std::max(maxValue, ReportedSize(value));
    }
    // Each count is optional; a null pointer skips it.
    auto put = [](LPDWORD out, std::size_t v) {
      if (out) *out = static_cast<DWORD>(v);
    };
    put(lpcSubKeys, opened.key->Subkeys().size());
    put(lpcbMaxSubKeyLen, maxSubKey);
    put(lpcbMaxClassLen, 0);
    put(lpcValues, opened.key->Values().size());
    put(lpcbMaxValueNameLen, maxValueName);
    put(lpcbMaxValueLen, maxValue);
    put(lpcbSecurityDescriptor, 0);
    ClearTime(lpftLastWriteTime);
    return ERROR_SUCCESS;
  });
}

namespace kel {

std::string RegistryLastError() {
  // The returned string is built before the guard is released, so no other call can change the
  // text halfway through.
  std::lock_guard lock(RegistryStore::Instance().Mutex());
  return RegistryStore::Instance().LastError();
}

void ResetRegistryForTests() {
  std::lock_guard lock(RegistryStore::Instance().Mutex());
  RegistryStore::Instance().Reset();
}

}  // namespace kel
