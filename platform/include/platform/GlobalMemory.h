// Implemented in platform/window/.
// Global memory blocks: the handles that carry clipboard and drag-and-drop
// data between a program and the system. A moveable block is reached only
// through GlobalLock; a fixed block's handle is its address.
#pragma once

#include <platform/Types.h>

#include <cstddef>

using SIZE_T = std::size_t;
using HANDLE = void*;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// NULL when the flags are unknown or memory is short. A moveable block of
// zero bytes is valid but has no memory: GlobalLock gives NULL until
// GlobalReAlloc grows it.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// Grows or shrinks a block, keeping its contents (GMEM_ZEROINIT clears the
// growth). A locked moveable block, or a fixed block that would have to
// move, changes only when GMEM_MOVEABLE is passed; a fixed block may then get
// a new handle. With GMEM_MODIFY only the attributes change. NULL on failure,
// the block untouched.
HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags);
// NULL on success; the handle itself when it is not a live block.
HGLOBAL GlobalFree(HGLOBAL mem);
// The block's address, counting one more lock; NULL for a bad handle or a
// block without memory.
LPVOID GlobalLock(HGLOBAL mem);
// TRUE while the block is still locked after this call.
BOOL GlobalUnlock(HGLOBAL mem);
// 0 for a bad handle.
SIZE_T GlobalSize(HGLOBAL mem);
