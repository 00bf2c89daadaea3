#include "grid/GridCellText.h"

#include <platform/Exceptions.h>

#include <new>

// A short text replacing a heap one, or a long text.
void CGridCellText::AssignOther(std::string_view text) {
  if (text.size() <= kInlineCapacity) {
    // The text may lie in the heap block about to go: copy it first.
    char copy[kInlineCapacity + 1];
    std::memcpy(copy, text.data(), text.size());
    Release();
    std::memcpy(m_bytes, copy, text.size());
    m_bytes[text.size()] = '\0';
    m_bytes[kTagByte] = static_cast<char>(text.size());
    return;
  }
  if (text.size() > UINT32_MAX) AfxThrowMemoryException();
  char* block = new (std::nothrow) char[text.size() + 1];
  if (block == nullptr) AfxThrowMemoryException();
  std::memcpy(block, text.data(), text.size());
  block[text.size()] = '\0';
  Release();
  m_heap.text = block;
  m_heap.length = static_cast<uint32_t>(text.size());
  m_bytes[kTagByte] = static_cast<char>(kHeapTag);
}
