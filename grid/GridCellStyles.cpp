/*
 * Stores each distinct style once and lends out small indices to it, counting the cells that use
 * each. A map finds the index of a known value and a vector leads from the index back to the map's
 * key, so the two must change together. Acquire adds a user and Release takes one away; the last
 * Release frees the index for reuse by a later style. Index 0 is made by the constructor and is
 * never counted.
 */
#include "grid/GridCellStyles.h"

#include <platform/Exceptions.h>

#include <cstring>
#include <string_view>

bool CGridCellStyle::operator==(const CGridCellStyle& other) const {
  return lParam == other.lParam && iImage == other.iImage && crBack == other.crBack && crText == other.crText &&
         std::memcmp(&lfFont, &other.lfFont, sizeof(LOGFONT)) == 0;
}

size_t CGridCellStyles::Hash::operator()(const CGridCellStyle& style) const {
  size_t h =
      std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(&style.lfFont), sizeof(LOGFONT)));
  for (size_t part : {static_cast<size_t>(style.lParam), static_cast<size_t>(style.iImage),
                      static_cast<size_t>(style.crBack), static_cast<size_t>(style.crText)})
    h = (h ^ part) * 0x100000001B3ULL;
  return h;
}

CGridCellStyles::CGridCellStyles() {
  // Makes the default style index 0, so it must be the first entry. Map keys keep their address
  // when the map grows, so the stored pointer stays valid.
  const auto [it, inserted] = m_byValue.emplace(CGridCellStyle{}, kRecordDefaults);
  m_entries.push_back(Entry{&it->first, 1});
}

CGridCellStyles::Index CGridCellStyles::Acquire(const CGridCellStyle& style) {
  if (Get(m_lastAcquired) == style) return AddUser(m_lastAcquired);
  return kel::GuardAllocation([&] {
    auto found = m_byValue.find(style);
    if (found == m_byValue.end()) {
      Index index;
      const bool appended = m_freeIndices.empty();
      if (!appended) {
        index = m_freeIndices.back();
      } else {
        index = static_cast<Index>(m_entries.size());
        // Release runs as cells go and must never allocate: the free list
        // can always take every entry.
        if (m_freeIndices.capacity() < m_entries.size() + 1) m_freeIndices.reserve(2 * (m_entries.size() + 1));
        m_entries.emplace_back();
      }
      try {
        found = m_byValue.emplace(style, index).first;
      } catch (...) {
        if (appended) m_entries.pop_back();
        throw;
      }
      // The free index is taken only now, so a failed insertion leaves it in the list.
      if (!m_freeIndices.empty() && m_freeIndices.back() == index) m_freeIndices.pop_back();
      m_entries[index] = Entry{&found->first, 0};
    }
    m_lastAcquired = found->second;
    return AddUser(found->second);
  });
}

void CGridCellStyles::Release(Index index) {
  if (index == kRecordDefaults) return;
  Entry& entry = m_entries[index];
  if (--entry.nUsers != 0) return;
  // The shortcut in Acquire reads this entry, so it may not point to one that is gone.
  if (m_lastAcquired == index) m_lastAcquired = kRecordDefaults;
  m_byValue.erase(*entry.pStyle);
  entry = Entry{};
  m_freeIndices.push_back(index);
}

CGridCellStyles::Index CGridCellStyles::Replace(Index from, const CGridCellStyle& to) {
  if (Get(from) == to) return from;
  // Acquired before the release, so if this throws the cell still holds its old style.
  const Index index = Acquire(to);
  Release(from);
  return index;
}
