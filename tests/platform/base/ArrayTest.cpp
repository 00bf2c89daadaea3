/*
 * Exercises the platform's growable arrays through several element types: numbers, strings, object
 * pointers and a type whose copying can be made to fail. The tests follow an array through
 * resizing, inserting and removing, and compare its whole contents after most steps. Bad indexes
 * and counts must raise CInvalidArgException, and exhausted memory CMemoryException; both are
 * thrown as pointers.
 */
#include <platform/Array.h>

#include <gtest/gtest.h>

#include <limits>
#include <new>
#include <vector>

namespace {

template <class A>
std::vector<UINT> Contents(const A& a) {
  std::vector<UINT> v;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) v.push_back(a[i]);
  return v;
}

TEST(CArrayTest, SetSizeGrowsWithZerosAndShrinksKeepingThePrefix) {
  CUIntArray a;
  a.SetSize(3, 16);
  EXPECT_EQ(Contents(a), (std::vector<UINT>{0, 0, 0}));
  a[1] = 7;
  // Shrinking drops the 7, and growing again fills with zeros, so the old value must not reappear.
  a.SetSize(1);
  a.SetSize(3);
  EXPECT_EQ(Contents(a), (std::vector<UINT>{0, 0, 0}));
  a.SetAt(0, 5);
  a.SetSize(2);
  EXPECT_EQ(Contents(a), (std::vector<UINT>{5, 0}));
  EXPECT_EQ(a.GetUpperBound(), 1);
  a.SetSize(0);
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.GetUpperBound(), -1);
  EXPECT_THROW(a.SetSize(-1), CInvalidArgException*);
}

TEST(CArrayTest, InsertAtAndRemoveAt) {
  CUIntArray a;
  for (UINT v : {1u, 2u, 3u}) a.Add(v);
  a.InsertAt(1, 9, 2);
  EXPECT_EQ(Contents(a), (std::vector<UINT>{1, 9, 9, 2, 3}));
  // The size is 5, so positions 5 and 6 become zero, 4 lands at 7 and the size becomes 8.
  a.InsertAt(7, 4);  // past the end: grows with zeros first
  EXPECT_EQ(Contents(a), (std::vector<UINT>{1, 9, 9, 2, 3, 0, 0, 4}));
  a.RemoveAt(1, 2);
  EXPECT_EQ(Contents(a), (std::vector<UINT>{1, 2, 3, 0, 0, 4}));
  a.RemoveAt(5);
  a.RemoveAt(0);
  EXPECT_EQ(Contents(a), (std::vector<UINT>{2, 3, 0, 0}));

  CUIntArray b;
  b.Add(8);
  b.Add(9);
  a.InsertAt(1, &b);
  EXPECT_EQ(Contents(a), (std::vector<UINT>{2, 8, 9, 3, 0, 0}));

  // With six elements, these are a negative index, the first index past the end, a range that ends
  // at 7, and a negative count. None of them may change the array.
  for (auto [index, count] : {std::pair<INT_PTR, INT_PTR>{-1, 1}, {6, 1}, {4, 3}, {0, -1}}) {
    EXPECT_THROW(a.RemoveAt(index, count), CInvalidArgException*) << index << "," << count;
  }
  EXPECT_EQ(a.GetSize(), 6);
}

TEST(CArrayTest, AddingAnElementOfTheArrayItself) {
  CStringArray a;
  a.Add("first");
  for (int i = 0; i < 100; ++i) a.Add(a[0]);  // the reference may move as the array grows
  EXPECT_EQ(a.GetSize(), 101);
  EXPECT_EQ(a[100], "first");
  // Source and target are the same array, so the count to copy has to be the one from before it
  // grew: 101 becomes 202.
  a.Append(a);
  EXPECT_EQ(a.GetSize(), 202);

  CStringArray c;
  c.Copy(a);
  a.RemoveAll();
  EXPECT_EQ(c.GetCount(), 202);
  EXPECT_EQ(c.GetAt(201), "first");
}

TEST(CArrayTest, AccessOutsideTheArrayIsRefused) {
  CObArray a;
  a.SetSize(2);
  EXPECT_EQ(a[1], nullptr);
  EXPECT_THROW(a.GetAt(2), CInvalidArgException*);
  EXPECT_THROW(a.ElementAt(-1), CInvalidArgException*);
  EXPECT_THROW(a.SetAt(5, nullptr), CInvalidArgException*);
  // Unlike SetAt, this extends the array: index 4 makes the size 5.
  a.SetAtGrow(4, nullptr);
  EXPECT_EQ(a.GetSize(), 5);
}

// An element whose copy fails for want of memory, as a growing array's copy
// of a string may.
struct FailingCopy {
  static inline bool fail = false;
  FailingCopy() = default;
  FailingCopy(const FailingCopy&) {
    if (fail) throw std::bad_alloc();
  }
  FailingCopy& operator=(const FailingCopy&) = default;
};

TEST(CArrayTest, RunningOutOfMemoryRaisesTheMemoryException) {
  CArray<FailingCopy> a;
  a.SetSize(4);
  FailingCopy::fail = true;
  CMemoryException* caught = nullptr;
  try {
    a.Add(FailingCopy());
  } catch (CMemoryException* e) {
    caught = e;
  }
  // Reset before the assertion, which would leave the test early and keep copies failing.
  FailingCopy::fail = false;
  ASSERT_NE(caught, nullptr);
  caught->Delete();  // the shared instance survives Delete
  EXPECT_EQ(a.GetSize(), 4);

  // More elements than the address space holds: refused before allocating.
  CUIntArray huge;
  // The byte count for this many elements doesn't fit the address space. The next line repeats the
  // call to show that a handler for the base class catches it too.
  EXPECT_THROW(huge.SetSize(std::numeric_limits<INT_PTR>::max()), CMemoryException*);
  EXPECT_THROW(huge.SetSize(std::numeric_limits<INT_PTR>::max()), CException*);
  EXPECT_TRUE(huge.IsEmpty());
}

}  // namespace
