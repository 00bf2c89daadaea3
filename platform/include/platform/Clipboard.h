// Implemented in platform/window/.
// The clipboard: plain text (CF_TEXT, UTF-8 like all text here) shared with
// other programs through the backend, the system clipboard on a screen and a
// memory slot when headless. One window at a time has it open.
#pragma once

#include <platform/GlobalMemory.h>
#include <platform/Types.h>

constexpr UINT CF_TEXT = 1;

// FALSE while another window has the clipboard open. NULL opens it for the
// program rather than for a window.
BOOL OpenClipboard(HWND newOwner);
BOOL CloseClipboard();
// Clears the clipboard and makes the window that opened it the owner;
// FALSE when the clipboard is not open.
BOOL EmptyClipboard();
// Puts text on the clipboard. `mem` is a global block holding text up to its
// first NUL byte (or its end); the clipboard takes the block on success and
// the caller must not use or free it afterwards. NULL when the clipboard is
// not open, the format is not CF_TEXT or the block is bad (the caller then
// still owns it). Delayed rendering (a NULL block) is not offered.
HANDLE SetClipboardData(UINT format, HANDLE mem);
// The clipboard's text as a NUL-terminated global block that the clipboard
// owns; valid until the clipboard is emptied or closed. NULL when it is not
// open or holds no text of that format.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
