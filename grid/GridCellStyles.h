// The attributes a cell rarely has of its own (image, colours, data word,
// font), kept once per distinct value and shared by every cell that has
// it. A cell holds a small index; writing an attribute moves the cell to
// the entry with the new value (copy on write), so no cell can change
// another's attributes.
#pragma once

#include <platform/Types.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

struct CGridCellStyle {
  LPARAM lParam = 0;
  int iImage = -1;
  COLORREF crBack = CLR_DEFAULT;
  COLORREF crText = CLR_DEFAULT;
  LOGFONT lfFont{};

  bool operator==(const CGridCellStyle& other) const;
};

class CGridCellStyles {
 public:
  using Index = uint32_t;
  // The record's own initial values (a zeroed font). Never released.
  static constexpr Index kRecordDefaults = 0;

  CGridCellStyles();
  CGridCellStyles(const CGridCellStyles&) = delete;
  CGridCellStyles& operator=(const CGridCellStyles&) = delete;

  const CGridCellStyle& Get(Index index) const { return *m_entries[index].pStyle; }
  // The index of the entry holding `style`, with one more user.
  Index Acquire(const CGridCellStyle& style);
  // One more user of an index already held.
  Index AddUser(Index index) {
    if (index != kRecordDefaults) ++m_entries[index].nUsers;
    return index;
  }
  void Release(Index index);
  // Release(from) and Acquire(to) in one step; repeated moves between the
  // same two values (a column coloured cell by cell) skip the lookup.
  Index Replace(Index from, const CGridCellStyle& to);

  size_t GetEntryCount() const { return m_byValue.size(); }

 private:
  struct Hash {
    size_t operator()(const CGridCellStyle& style) const;
  };
  struct Entry {
    const CGridCellStyle* pStyle = nullptr;  // the key in m_byValue
    uint32_t nUsers = 0;
  };

  std::unordered_map<CGridCellStyle, Index, Hash> m_byValue;
  std::vector<Entry> m_entries;
  std::vector<Index> m_freeIndices;
  Index m_lastAcquired = kRecordDefaults;
};
