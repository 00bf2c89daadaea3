/*
 * Puts text on the clipboard and reads it back as CF_TEXT, each call opening the clipboard and
 * closing it again before it returns.
 */
#include "ClipboardText.h"

#include <platform/Clipboard.h>
#include <platform/GlobalMemory.h>

#include <cstring>

namespace kel::host {

bool SetClipboardTextViaApi(const std::string& text, std::string* error) {
  if (text.find('\0') != std::string::npos) {
    *error = "clipboard text can not hold a NUL character";
    return false;
  }
  if (!OpenClipboard(nullptr)) {
    *error = "the clipboard is open in another window";
    return false;
  }
  bool ok = EmptyClipboard() != FALSE;
  HGLOBAL mem = ok ? GlobalAlloc(GMEM_MOVEABLE, text.size() + 1) : nullptr;
  if (mem) {
    if (void* p = GlobalLock(mem)) {
      std::memcpy(p, text.c_str(), text.size() + 1);
      GlobalUnlock(mem);
      ok = SetClipboardData(CF_TEXT, mem) != nullptr;
    } else {
      ok = false;
    }
    // Once SetClipboardData succeeds the system owns the memory, so it is freed here only when the
    // handover failed.
    if (!ok) GlobalFree(mem);
  } else {
    ok = false;
  }
  CloseClipboard();
  if (!ok) *error = "the clipboard did not take the text";
  return ok;
}

bool GetClipboardTextViaApi(std::string* text, bool* present, std::string* error) {
  *present = false;
  if (!OpenClipboard(nullptr)) {
    *error = "the clipboard is open in another window";
    return false;
  }
  // The handle stays the clipboard's: the text is copied out while the clipboard is open, and the
  // memory is unlocked but not freed.
  if (HANDLE mem = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(mem))) {
      *text = p;
      *present = true;
      GlobalUnlock(mem);
    }
  }
  CloseClipboard();
  return true;
}

}  // namespace kel::host
