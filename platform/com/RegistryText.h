// Small text-value helpers over the registry API for activation and
// registration: every key the runtime reads or writes holds strings.
#pragma once

#include <platform/Registry.h>
#include <platform/String.h>

namespace kel::reg {

// The default (or named) string value of root\path; FALSE when the key or
// the value is missing or not a string.
bool ReadString(HKEY root, const CString& path, LPCSTR valueName, CString& text);
// Creates root\path as needed and sets its default (or named) value.
bool WriteString(HKEY root, const CString& path, LPCSTR valueName, const CString& text);
bool KeyExists(HKEY root, const CString& path);
// Removes root\path with everything below it; a missing key is no failure.
bool DeleteTree(HKEY root, const CString& path);

}  // namespace kel::reg
