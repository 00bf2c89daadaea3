// CGridCellText: the text of one cell in 16 bytes. Texts of up to 14 bytes
// live inside the object; longer ones in one heap block of their own. A
// grid holds millions of these, and most cell texts are short.
#pragma once

#include <platform/String.h>

#include <cstdint>
#include <cstring>
#include <string_view>

class CGridCellText {
 public:
  CGridCellText() { Clear(); }
  ~CGridCellText() { Release(); }
  CGridCellText(const CGridCellText& other) : CGridCellText() { Assign(other.View()); }
  CGridCellText& operator=(const CGridCellText& other) {
    if (this != &other) Assign(other.View());
    return *this;
  }
  CGridCellText(CGridCellText&& other) noexcept {
    std::memcpy(m_bytes, other.m_bytes, kSize);
    other.Clear();
  }
  CGridCellText& operator=(CGridCellText&& other) noexcept {
    if (this != &other) {
      Release();
      std::memcpy(m_bytes, other.m_bytes, kSize);
      other.Clear();
    }
    return *this;
  }
  CGridCellText& operator=(const char* text) {
    Assign(text != nullptr ? std::string_view(text) : std::string_view());
    return *this;
  }
  CGridCellText& operator=(const CString& text) {
    Assign(std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
    return *this;
  }

  int GetLength() const { return static_cast<int>(IsInline() ? m_bytes[kTagByte] : m_heap.length); }
  BOOL IsEmpty() const { return GetLength() == 0; }
  void Empty() {
    Release();
    Clear();
  }
  LPCTSTR GetString() const { return IsInline() ? m_bytes : m_heap.text; }
  operator LPCTSTR() const { return GetString(); }
  CString ToString() const { return CString(GetString(), GetLength()); }
  std::string_view View() const { return std::string_view(GetString(), static_cast<size_t>(GetLength())); }

  friend bool operator==(const CGridCellText& a, const char* b) { return a.View() == std::string_view(b); }
  // Exchanges the two texts without allocating: both forms are plain bytes.
  friend void swap(CGridCellText& a, CGridCellText& b) noexcept {
    char held[kSize];
    std::memcpy(held, a.m_bytes, kSize);
    std::memcpy(a.m_bytes, b.m_bytes, kSize);
    std::memcpy(b.m_bytes, held, kSize);
  }

 private:
  static constexpr size_t kSize = 16;
  static constexpr size_t kTagByte = kSize - 1;
  static constexpr size_t kInlineCapacity = kSize - 2;  // one byte for the NUL, one for the tag
  static constexpr unsigned char kHeapTag = 0xFF;

  struct Heap {
    char* text;
    uint32_t length;
  };
  union {
    char m_bytes[kSize];  // inline: the text, its NUL, ..., its length in the last byte
    Heap m_heap;          // heap: the last byte holds kHeapTag
  };

  bool IsInline() const { return static_cast<unsigned char>(m_bytes[kTagByte]) != kHeapTag; }
  void Clear() {
    m_bytes[0] = '\0';
    m_bytes[kTagByte] = 0;
  }
  void Release() {
    if (!IsInline()) delete[] m_heap.text;
  }
  // A short text over a short one is the common store: kept inline here.
  void Assign(std::string_view text) {
    if (text.size() <= kInlineCapacity && IsInline()) {
      std::memmove(m_bytes, text.data(), text.size());  // may be this text itself
      m_bytes[text.size()] = '\0';
      m_bytes[kTagByte] = static_cast<char>(text.size());
      return;
    }
    AssignOther(text);
  }
  void AssignOther(std::string_view text);
};

static_assert(sizeof(CGridCellText) == 16);
