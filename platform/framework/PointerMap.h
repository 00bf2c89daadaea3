// A map from a handle to the framework object over it, in one array with
// open addressing: finding, entering and dropping an entry allocate nothing
// while the array has room (a node-based map allocates one per entry, and
// a wrapper is attached and detached for every pen or DC a paint makes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kel {

template <class Key, class Value>
class PointerMap {
 public:
  // NULL when `key` has no entry.
  Value* Find(Key key) const {
    if (m_count == 0) return nullptr;
    for (std::size_t i = Home(key);; i = Next(i)) {
      const Entry& entry = m_entries[i];
      if (entry.key == key) return entry.value;
      if (entry.key == Key()) return nullptr;
    }
  }

  // Enters or replaces the entry of `key` (never NULL); throws bad_alloc
  // when the array must grow and cannot.
  void Set(Key key, Value* value) {
    if (2 * (m_count + 1) > m_entries.size()) Grow();
    std::size_t i = Home(key);
    for (; m_entries[i].key != Key(); i = Next(i))
      if (m_entries[i].key == key) {
        m_entries[i].value = value;
        return;
      }
    m_entries[i] = {key, value};
    ++m_count;
  }

  // Drops the entry of `key` if it is `value`'s. Allocates nothing.
  void EraseIf(Key key, const Value* value) {
    if (m_count == 0) return;
    std::size_t hole = Home(key);
    for (;; hole = Next(hole)) {
      if (m_entries[hole].key == Key()) return;
      if (m_entries[hole].key == key) break;
    }
    if (m_entries[hole].value != value) return;
    // Entries after the hole that would no longer be reached from their
    // home slot move back into it.
    for (std::size_t i = Next(hole); m_entries[i].key != Key(); i = Next(i)) {
      const std::size_t home = Home(m_entries[i].key);
      const bool homeAfterHole = hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
      if (homeAfterHole) continue;
      m_entries[hole] = m_entries[i];
      hole = i;
    }
    m_entries[hole] = Entry();
    --m_count;
  }

 private:
  struct Entry {
    Key key = Key();
    Value* value = nullptr;
  };

  std::size_t Home(Key key) const {
    // Fibonacci hashing: handles differ mostly in their middle bits.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> m_shift);
  }
  std::size_t Next(std::size_t i) const { return (i + 1) & (m_entries.size() - 1); }

  void Grow() {
    std::vector<Entry> old(m_entries.empty() ? 16 : 2 * m_entries.size());
    old.swap(m_entries);
    m_shift = 64;
    for (std::size_t n = m_entries.size(); n > 1; n >>= 1) --m_shift;
    m_count = 0;
    for (const Entry& entry : old)
      if (entry.key != Key()) Set(entry.key, entry.value);
  }

  std::vector<Entry> m_entries;
  std::size_t m_count = 0;
  int m_shift = 64;
};

}  // namespace kel
