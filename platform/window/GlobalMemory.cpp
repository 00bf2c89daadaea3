// Global memory blocks. Fixed blocks are their own handles; moveable blocks
// get tokens that can never equal an allocation's address (malloc aligns to
// 16 bytes, tokens have bit 3 set), so every handle is checked against the
// table before it is used.
#include <platform/GlobalMemory.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

constexpr UINT kKnownFlags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_MODIFY | GMEM_DDESHARE;

struct Block {
  void* memory = nullptr;
  SIZE_T size = 0;
  UINT flags = 0;
  unsigned locks = 0;
  bool moveable() const { return (flags & GMEM_MOVEABLE) != 0; }
};

class BlockTable {
 public:
  std::mutex mutex;
  std::unordered_map<HGLOBAL, Block> blocks;

  Block* Find(HGLOBAL h) {
    auto it = blocks.find(h);
    return it == blocks.end() ? nullptr : &it->second;
  }
  HGLOBAL NextToken() { return reinterpret_cast<HGLOBAL>((++m_lastToken << 4) | 0x8); }

 private:
  std::uintptr_t m_lastToken = 0;
};

BlockTable& Table() {
  static auto& table = *new BlockTable;
  return table;
}

// Resizes raw memory, clearing the growth when asked; the old memory stays
// valid when this fails.
void* Resize(void* memory, SIZE_T oldSize, SIZE_T newSize, bool zero) {
  void* grown = std::realloc(memory, newSize ? newSize : 1);
  if (grown && zero && newSize > oldSize) std::memset(static_cast<char*>(grown) + oldSize, 0, newSize - oldSize);
  return grown;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  if (flags & ~(kKnownFlags & ~GMEM_MODIFY)) return nullptr;
  Block block;
  block.flags = flags;
  block.size = bytes;
  const bool emptyMoveable = (flags & GMEM_MOVEABLE) && bytes == 0;
  if (!emptyMoveable) {
    block.memory = (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
    if (!block.memory) return nullptr;
  }
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  HGLOBAL handle = block.moveable() ? table.NextToken() : block.memory;
  try {
    table.blocks.emplace(handle, block);
  } catch (const std::bad_alloc&) {
    std::free(block.memory);  // no room to note the block: there is none
    return nullptr;
  }
  return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags) {
  if (flags & ~kKnownFlags) return nullptr;
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  Block* block = table.Find(mem);
  if (!block) return nullptr;
  // Movability never changes: a handle stays the kind it was made as.
  if (flags & GMEM_MODIFY) return mem;
  const bool zero = (flags & GMEM_ZEROINIT) != 0;
  const bool mayMove = (flags & GMEM_MOVEABLE) != 0;
  if (block->moveable()) {
    if (block->locks && !mayMove) {
      // Someone holds the address: only an in-place shrink is possible.
      if (bytes == 0 || bytes > block->size) return nullptr;
      block->size = bytes;
      return mem;
    }
    if (bytes == 0) {
      std::free(block->memory);
      block->memory = nullptr;
      block->size = 0;
      block->locks = 0;
      return mem;
    }
    void* moved = block->memory ? Resize(block->memory, block->size, bytes, zero)
                                : (zero ? std::calloc(bytes, 1) : std::malloc(bytes));
    if (!moved) return nullptr;
    block->memory = moved;
    block->size = bytes;
    return mem;
  }
  // Fixed: shrinking keeps the address; growing moves the block, and so its
  // handle, which only a caller that passed GMEM_MOVEABLE expects.
  if (bytes <= block->size) {
    block->size = bytes;
    return mem;
  }
  if (!mayMove) return nullptr;
  Block moved = *block;
  moved.memory = Resize(block->memory, block->size, bytes, zero);
  if (!moved.memory) return nullptr;
  moved.size = bytes;
  table.blocks.erase(mem);
  table.blocks.emplace(moved.memory, moved);
  return moved.memory;
}

HGLOBAL GlobalFree(HGLOBAL mem) {
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  Block* block = table.Find(mem);
  if (!block) return mem;
  std::free(block->memory);
  table.blocks.erase(mem);
  return nullptr;
}

LPVOID GlobalLock(HGLOBAL mem) {
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  Block* block = table.Find(mem);
  if (!block || !block->memory) return nullptr;
  if (block->moveable()) ++block->locks;
  return block->memory;
}

BOOL GlobalUnlock(HGLOBAL mem) {
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  Block* block = table.Find(mem);
  if (!block || block->locks == 0) return FALSE;
  return --block->locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL mem) {
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  Block* block = table.Find(mem);
  return block ? block->size : 0;
}
