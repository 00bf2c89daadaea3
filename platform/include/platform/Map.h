// Implemented in platform/base/.
// CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>: a hash map over std::unordered_map,
// hashed by HashKey<ARG_KEY> (specialise it for a key type of your own).
//
// The bucket table is allocated on the first insertion (or by InitHashTable
// with bAllocNow) and released when the map becomes empty. A walk with
// GetStartPosition/GetNextAssoc visits every entry once while the map is not
// changed, and may remove the entry it has just been given.
#pragma once

#include <platform/Exceptions.h>
#include <platform/Object.h>
#include <platform/String.h>

#include <string_view>
#include <type_traits>
#include <unordered_map>

template <class ARG_KEY>
UINT HashKey(ARG_KEY key) {
  using K = std::remove_cvref_t<ARG_KEY>;
  if constexpr (std::is_pointer_v<K>) {
    return static_cast<UINT>(reinterpret_cast<UINT_PTR>(key) >> 4);
  } else if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
    return static_cast<UINT>(key);
  } else {
    static_assert(sizeof(K) == 0, "specialise HashKey for this key type");
  }
}

inline UINT HashString(std::string_view s) {
  UINT nHash = 0;
  for (char c : s) nHash = (nHash << 5) + nHash + static_cast<unsigned char>(c);
  return nHash;
}
template <>
inline UINT HashKey<LPCTSTR>(LPCTSTR key) {
  return HashString(key != nullptr ? std::string_view(key) : std::string_view());
}
template <>
inline UINT HashKey<const CString&>(const CString& key) {
  return HashString(key.str());
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
 public:
  // nBlockSize is accepted for callers that tune it; nodes are allocated one by one.
  explicit CMap(INT_PTR nBlockSize = 10) {}

  INT_PTR GetCount() const { return static_cast<INT_PTR>(m_map.size()); }
  INT_PTR GetSize() const { return GetCount(); }
  BOOL IsEmpty() const { return m_map.empty(); }
  UINT GetHashTableSize() const { return m_nHashTableSize; }
  BOOL IsHashTableAllocated() const { return m_bTableAllocated; }

  // Sets the bucket count, allocating the table now or at the first insertion.
  void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE) {
    if (nHashSize == 0) AfxThrowInvalidArgException();
    m_nHashTableSize = nHashSize;
    if (bAllocNow || m_bTableAllocated) AllocateTable();
  }

  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    auto it = m_map.find(key);
    if (it == m_map.end()) return FALSE;
    rValue = it->second;
    return TRUE;
  }
  // The value for key, inserting a default-constructed one when it is missing.
  VALUE& operator[](ARG_KEY key) {
    auto it = m_map.find(key);
    if (it != m_map.end()) return it->second;
    if (!m_bTableAllocated) AllocateTable();
    return kel::GuardAllocation([&]() -> VALUE& { return m_map.try_emplace(KEY(key)).first->second; });
  }
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

  BOOL RemoveKey(ARG_KEY key) {
    if (m_map.erase(key) == 0) return FALSE;
    if (m_map.empty()) RemoveAll();
    return TRUE;
  }
  void RemoveAll() {
    Table().swap(m_map);
    m_bTableAllocated = FALSE;
  }

  POSITION GetStartPosition() const { return ToPos(m_map.begin()); }
  // Hands out the entry at rNextPosition and moves it to the next one (NULL
  // after the last).
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
    if (rNextPosition == nullptr) AfxThrowInvalidArgException();
    auto it = m_map.find(reinterpret_cast<const Entry*>(rNextPosition)->first);
    rKey = it->first;
    rValue = it->second;
    rNextPosition = ToPos(++it);
  }

 private:
  struct Hash {
    size_t operator()(const KEY& key) const { return HashKey<ARG_KEY>(key); }
  };
  using Table = std::unordered_map<KEY, VALUE, Hash>;
  using Entry = typename Table::value_type;

  POSITION ToPos(typename Table::const_iterator it) const {
    return it == m_map.end() ? nullptr : reinterpret_cast<POSITION>(const_cast<Entry*>(&*it));
  }
  void AllocateTable() {
    kel::GuardAllocation([&] { m_map.rehash(m_nHashTableSize); });
    m_bTableAllocated = TRUE;
  }

  Table m_map;
  UINT m_nHashTableSize = 17;
  BOOL m_bTableAllocated = FALSE;
};

// The typed maps, each with a run-time class of its own.
class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
 public:
  using CMap::CMap;
  static const CRuntimeClass classCMapPtrToPtr;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCMapPtrToPtr; }
};

class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
 public:
  using CMap::CMap;
  static const CRuntimeClass classCMapStringToPtr;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCMapStringToPtr; }
};
