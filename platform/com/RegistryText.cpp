/*
 * Moves text between CString and registry values, and tests for or deletes whole keys. A key
 * opened by one of these functions is closed before it returns, so the calls share no state and
 * need no order. Failure comes back as plain false, without its cause.
 */
#include "com/RegistryText.h"

#include <vector>

namespace kel::reg {

bool ReadString(HKEY root, const CString& path, LPCSTR valueName, CString& text) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0;
  DWORD size = 0;
  // The first query asks only for type and size, which rejects other types and sizes the buffer.
  // REG_EXPAND_SZ text is returned with its variables unexpanded.
  bool ok = RegQueryValueEx(key, valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
            (type == REG_SZ || type == REG_EXPAND_SZ);
  if (ok) {
    // The spare zero byte ends the text even if the value was stored without a terminator.
    std::vector<BYTE> data(size + 1, 0);
    ok = RegQueryValueEx(key, valueName, nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
    if (ok) text = reinterpret_cast<const char*>(data.data());
  }
  RegCloseKey(key);
  return ok;
}

bool WriteString(HKEY root, const CString& path, LPCSTR valueName, const CString& text) {
  HKEY key = nullptr;
  if (RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  // The size of a REG_SZ value includes its terminator, so "abc" is stored as 4 bytes.
  bool ok = RegSetValueEx(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                          static_cast<DWORD>(text.GetLength() + 1)) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

bool KeyExists(HKEY root, const CString& path) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

bool DeleteTree(HKEY root, const CString& path) {
  LSTATUS status = RegDeleteTree(root, path);
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

}  // namespace kel::reg
