/*
 * Tests the linked lists by walking them with positions, which are handles to nodes, with null
 * marking the end. String lists are read in both directions after changes, so a link updated on
 * one side alone would show up. A pointer list covers removal during a walk and the errors an
 * empty list raises.
 */
#include <platform/List.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Item : CObject {
  explicit Item(int v) : value(v) {}
  int value;
};

std::vector<CString> Forward(const CStringList& l) {
  std::vector<CString> v;
  // GetNext returns the element at pos and then moves pos on, which is why the loop has no step of
  // its own.
  for (POSITION pos = l.GetHeadPosition(); pos != nullptr;) v.push_back(l.GetNext(pos));
  return v;
}

std::vector<CString> Backward(const CStringList& l) {
  std::vector<CString> v;
  for (POSITION pos = l.GetTailPosition(); pos != nullptr;) v.push_back(l.GetPrev(pos));
  return v;
}

TEST(CListTest, InsertionKeepsBothDirectionsInStep) {
  CStringList l;
  POSITION b = l.AddTail("b");
  l.AddHead("a");
  POSITION d = l.AddTail("d");
  l.InsertBefore(d, "c");
  l.InsertAfter(d, "e");
  l.InsertAfter(b, "b2");
  EXPECT_EQ(Forward(l), (std::vector<CString>{"a", "b", "b2", "c", "d", "e"}));
  EXPECT_EQ(Backward(l), (std::vector<CString>{"e", "d", "c", "b2", "b", "a"}));
  EXPECT_EQ(l.GetCount(), 6);
  EXPECT_EQ(l.GetHead(), "a");
  EXPECT_EQ(l.GetTail(), "e");

  EXPECT_EQ(l.Find("c"), l.FindIndex(3));
  // The search starts after the given position, so "a" at the head is not found.
  EXPECT_EQ(l.Find("a", l.GetHeadPosition()), nullptr);
  EXPECT_EQ(l.Find("zz"), nullptr);
  EXPECT_EQ(l.FindIndex(6), nullptr);
  EXPECT_EQ(l.FindIndex(-1), nullptr);
  l.SetAt(l.FindIndex(2), "B");
  EXPECT_EQ(l.GetAt(l.FindIndex(2)), "B");

  // Six elements become 12 here and 24 after AddHead. Index 12 therefore begins the third copy and
  // holds "a".
  l.AddTail(&l);  // a list appended to itself doubles once
  l.AddHead(&l);
  EXPECT_EQ(l.GetCount(), 24);
  EXPECT_EQ(l.GetAt(l.FindIndex(12)), "a");
}

TEST(CListTest, RemovalWhileIterating) {
  CObList l;
  for (int i = 0; i < 6; ++i) l.AddTail(new Item(i));
  // Delete the odd items as the walk passes them.
  for (POSITION pos = l.GetHeadPosition(); pos != nullptr;) {
    POSITION current = pos;
    // pos has already moved on when current is removed, so the walk never continues from a removed
    // node.
    auto* item = static_cast<Item*>(l.GetNext(pos));
    if (item->value % 2 == 1) {
      l.RemoveAt(current);
      // The list stores bare pointers, and removing a node doesn't destroy the item; the test
      // deletes it.
      delete item;
    }
  }
  std::vector<int> left;
  for (POSITION pos = l.GetHeadPosition(); pos != nullptr;) left.push_back(static_cast<Item*>(l.GetNext(pos))->value);
  EXPECT_EQ(left, (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(static_cast<Item*>(l.GetTail())->value, 4);

  while (!l.IsEmpty()) delete l.RemoveHead();
  EXPECT_EQ(l.GetHeadPosition(), nullptr);
  EXPECT_EQ(l.GetTailPosition(), nullptr);
  EXPECT_THROW(l.RemoveTail(), CInvalidArgException*);
  EXPECT_THROW(l.GetHead(), CInvalidArgException*);
  // GetNext changes its argument, so it needs a variable and can't take a literal null.
  POSITION none = nullptr;
  EXPECT_THROW(l.GetNext(none), CInvalidArgException*);
}

TEST(CListTest, RemoveHeadAndTailRelinkTheEnds) {
  CStringList l;
  for (const char* s : {"x", "y", "z"}) l.AddTail(s);
  EXPECT_EQ(l.RemoveTail(), "z");
  EXPECT_EQ(l.RemoveHead(), "x");
  EXPECT_EQ(Forward(l), (std::vector<CString>{"y"}));
  EXPECT_EQ(Backward(l), (std::vector<CString>{"y"}));
  l.AddHead("w");
  EXPECT_EQ(Backward(l), (std::vector<CString>{"y", "w"}));
  l.RemoveAll();
  EXPECT_TRUE(l.IsEmpty());
  // With a null position and an empty list, the new element becomes both head and tail.
  l.InsertBefore(nullptr, "only");
  EXPECT_EQ(Backward(l), (std::vector<CString>{"only"}));
}

}  // namespace
