// The clipboard over the backend's clipboard text. Text set here goes to the
// backend at once (the system clipboard under a screen); text read is copied
// into a block that the clipboard owns until it is emptied or closed.
#include <platform/Backend.h>
#include <platform/Clipboard.h>
#include <platform/User.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct ClipboardState {
  bool open = false;
  HWND openWindow = nullptr;
  HWND owner = nullptr;
  std::vector<HGLOBAL> handedOut;  // blocks given by GetClipboardData

  void FreeHandedOut() {
    for (HGLOBAL mem : handedOut) GlobalFree(mem);
    handedOut.clear();
  }
};

ClipboardState& State() {
  static auto& state = *new ClipboardState;
  return state;
}

// The text of a block: up to its first NUL byte or its end.
bool TextOfBlock(HGLOBAL mem, std::string* text) {
  const SIZE_T size = GlobalSize(mem);
  const char* bytes = static_cast<const char*>(GlobalLock(mem));
  if (!bytes) return false;
  const void* nul = std::memchr(bytes, '\0', size);
  text->assign(bytes, nul ? static_cast<const char*>(nul) - bytes : size);
  GlobalUnlock(mem);
  return true;
}

// The backend's text. Empty text counts as none: an emptied clipboard and
// one that never held text look the same on every backend.
bool ReadText(std::string* text) {
  kel::Backend* backend = kel::CurrentBackend();
  return backend && backend->HasClipboardText() && backend->GetClipboardText(text) && !text->empty();
}

}  // namespace

BOOL OpenClipboard(HWND newOwner) {
  ClipboardState& state = State();
  if (newOwner && !IsWindow(newOwner)) return FALSE;
  if (state.open && state.openWindow != newOwner) return FALSE;
  state.open = true;
  state.openWindow = newOwner;
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState& state = State();
  if (!state.open) return FALSE;
  state.FreeHandedOut();
  state.open = false;
  state.openWindow = nullptr;
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardState& state = State();
  kel::Backend* backend = kel::CurrentBackend();
  if (!state.open || !backend) return FALSE;
  state.FreeHandedOut();
  if (!backend->SetClipboardText(std::string())) return FALSE;
  state.owner = state.openWindow;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE mem) {
  ClipboardState& state = State();
  kel::Backend* backend = kel::CurrentBackend();
  std::string text;
  if (!state.open || !backend || format != CF_TEXT || !mem || !TextOfBlock(mem, &text)) return nullptr;
  if (!backend->SetClipboardText(text)) return nullptr;
  // The text now lives in the backend; the block is the clipboard's to free.
  GlobalFree(mem);
  return mem;
}

// Without memory for the copy there is no data, as with any failure.
HANDLE GetClipboardData(UINT format) {
  ClipboardState& state = State();
  HGLOBAL mem = nullptr;
  try {
    std::string text;
    if (!state.open || format != CF_TEXT || !ReadText(&text)) return nullptr;
    mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    if (!mem) return nullptr;
    std::memcpy(GlobalLock(mem), text.c_str(), text.size() + 1);
    GlobalUnlock(mem);
    state.handedOut.push_back(mem);
  } catch (const std::bad_alloc&) {
    if (mem) GlobalFree(mem);
    return nullptr;
  }
  return mem;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  std::string text;
  return format == CF_TEXT && ReadText(&text) ? TRUE : FALSE;
}

HWND GetClipboardOwner() {
  HWND owner = State().owner;
  return IsWindow(owner) ? owner : nullptr;
}

HWND GetOpenClipboardWindow() {
  const ClipboardState& state = State();
  return state.open ? state.openWindow : nullptr;
}
