/*
 * Drives CMap through insertion, lookup, replacement, removal and iteration, then checks
 * string-keyed and pointer-keyed maps. Walk makes one full pass and counts how often each key
 * turns up, so the iteration test can compare whole passes. The CellRef maps pack a row and a
 * column into one DWORD key with MAKELONG.
 */
#include <platform/Map.h>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The -1 defaults mark a value that the map constructed itself, as no test stores a negative row
// or column.
struct CellRef {
  int row = -1;
  int col = -1;
};

using CellMap = CMap<DWORD, DWORD, CellRef, CellRef&>;

std::map<DWORD, int> Walk(const CellMap& m) {
  std::map<DWORD, int> seen;
  // GetNextAssoc moves pos on and sets it to null after the last entry, so the loop has no step of
  // its own. An empty map starts at null and yields an empty result.
  for (POSITION pos = m.GetStartPosition(); pos != nullptr;) {
    DWORD key;
    CellRef value;
    m.GetNextAssoc(pos, key, value);
    // Counting instead of just noting the key makes a second visit show up as 2.
    seen[key] += 1;
  }
  return seen;
}

TEST(CMapTest, LookupSetAtAndRemoveKey) {
  CellMap m(10);
  // FALSE puts the allocation off: the size 17 is recorded now, and the table appears with the
  // first SetAt.
  m.InitHashTable(17, FALSE);
  EXPECT_EQ(m.GetHashTableSize(), 17u);
  EXPECT_FALSE(m.IsHashTableAllocated());

  CellRef r{2, 3};
  m.SetAt(MAKELONG(2, 3), r);
  EXPECT_TRUE(m.IsHashTableAllocated());
  // Indexing with an absent key inserts it, which brings the count to 2.
  CellRef& fresh = m[MAKELONG(4, 5)];
  EXPECT_EQ(fresh.row, -1);  // new values are default-constructed
  EXPECT_EQ(m.GetCount(), 2);

  CellRef out;
  ASSERT_TRUE(m.Lookup(MAKELONG(2, 3), out));
  EXPECT_EQ(out.row, 2);
  EXPECT_EQ(out.col, 3);
  // The first argument goes into the low word: (2, 3) gives 0x00030002 and (3, 2) gives
  // 0x00020003, so swapped cells are different keys.
  EXPECT_FALSE(m.Lookup(MAKELONG(3, 2), out));

  r.row = 7;
  m.SetAt(MAKELONG(2, 3), r);  // replaces
  EXPECT_EQ(m.GetCount(), 2);
  EXPECT_TRUE(m.Lookup(MAKELONG(2, 3), out));
  EXPECT_EQ(out.row, 7);

  EXPECT_TRUE(m.RemoveKey(MAKELONG(2, 3)));
  EXPECT_FALSE(m.RemoveKey(MAKELONG(2, 3)));
  EXPECT_TRUE(m.IsHashTableAllocated());
  EXPECT_TRUE(m.RemoveKey(MAKELONG(4, 5)));
  // Removing the last entry releases the table; the configured size stays.
  EXPECT_TRUE(m.IsEmpty());
  EXPECT_FALSE(m.IsHashTableAllocated());
  EXPECT_EQ(m.GetHashTableSize(), 17u);
  EXPECT_EQ(m.GetStartPosition(), nullptr);
}

TEST(CMapTest, IterationVisitsEachEntryOnceAndSurvivesRemovingTheCurrentEntry) {
  CellMap m;
  for (int row = 0; row < 40; ++row) {
    for (int col = 0; col < 5; ++col) m[MAKELONG(row, col)] = CellRef{row, col};
  }
  std::map<DWORD, int> seen = Walk(m);
  EXPECT_EQ(seen.size(), 200u);
  for (auto& [key, times] : seen) EXPECT_EQ(times, 1) << key;
  EXPECT_EQ(Walk(m), seen);  // the same order while the map is unchanged

  // Remove every entry of an even row, fetching the next one first.
  std::set<DWORD> kept;
  for (POSITION pos = m.GetStartPosition(); pos != nullptr;) {
    DWORD key;
    CellRef value;
    // pos already stands at the next entry when the current key is removed, so the removal can't
    // pull the position away. The 20 even rows of 5 cells go, leaving 100 of 200.
    m.GetNextAssoc(pos, key, value);
    if (value.row % 2 == 0) {
      EXPECT_TRUE(m.RemoveKey(key));
    } else {
      kept.insert(key);
    }
  }
  EXPECT_EQ(m.GetCount(), 100);
  EXPECT_EQ(kept.size(), 100u);
  for (auto& [key, times] : Walk(m)) EXPECT_TRUE(kept.count(key)) << key;

  for (POSITION pos = m.GetStartPosition(); pos != nullptr;) {
    DWORD key;
    CellRef value;
    m.GetNextAssoc(pos, key, value);
    m.RemoveKey(key);
  }
  EXPECT_TRUE(m.IsEmpty());
  EXPECT_FALSE(m.IsHashTableAllocated());
}

TEST(CMapTest, StringKeysCompareByBytes) {
  CMapStringToPtr m;
  int a = 0, b = 0;
  m.SetAt("Key", &a);
  m.SetAt("key", &b);
  void* p = nullptr;
  ASSERT_TRUE(m.Lookup("Key", p));
  EXPECT_EQ(p, &a);
  ASSERT_TRUE(m.Lookup("key", p));
  EXPECT_EQ(p, &b);
  EXPECT_FALSE(m.Lookup("KEY", p));
  // Equal text must hash alike in both key types, or an entry stored under one could not be found
  // with the other.
  EXPECT_EQ(HashKey<LPCTSTR>("abc"), HashKey<const CString&>(CString("abc")));

  CMapPtrToPtr pointers;
  pointers[&a] = &b;
  ASSERT_TRUE(pointers.Lookup(&a, p));
  EXPECT_EQ(p, &b);
}

}  // namespace
