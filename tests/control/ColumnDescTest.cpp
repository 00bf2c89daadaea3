// CDescList: records found by their position, and a record asked for past
// the end appended at the tail.
#include <gtest/gtest.h>

#include "control/ColumnDesc.h"

namespace {

// A list of n records whose ids are their positions plus 100.
void Fill(CDescList& list, int n) {
  for (int i = 0; i < n; ++i) list.AddTail(new CColumnDesc(static_cast<short>(100 + i)));
}

TEST(DescList, GetRecordAtCountsFromTheHead) {
  CDescList list;
  Fill(list, 3);
  EXPECT_EQ(list.GetRecordAt(0)->m_nId, 100);
  EXPECT_EQ(list.GetRecordAt(2)->m_nId, 102);
  EXPECT_EQ(list.GetRecordAt(3), nullptr);
  EXPECT_EQ(list.GetRecordAt(-1), nullptr);
}

TEST(DescList, GetOrAddRecordAtAppendsAFreshRecordAtTheTail) {
  struct Case {
    int nRecords;
    int nIndex;
    short nIdWanted;  // the record answered
    int nCountAfter;
    int nPositionAfter;  // where that record stands then
  };
  const Case cases[] = {
      {3, 1, 101, 3, 1},  // present: the record itself, nothing added
      {3, 3, 3, 4, 3},    // just past the end: lands at its index
      {3, 7, 7, 4, 3},    // further out: still the tail
      {0, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    CDescList list;
    Fill(list, c.nRecords);
    CColumnDesc* pDesc = list.GetOrAddRecordAt(c.nIndex);
    ASSERT_NE(pDesc, nullptr) << c.nIndex;
    EXPECT_EQ(pDesc->m_nId, c.nIdWanted) << c.nIndex;
    EXPECT_EQ(list.GetCount(), c.nCountAfter) << c.nIndex;
    EXPECT_EQ(list.GetRecordAt(c.nPositionAfter), pDesc) << c.nIndex;
    if (c.nCountAfter > c.nRecords) {
      EXPECT_EQ(pDesc->m_nWidth, kDefaultColumnWidth);
      EXPECT_TRUE(pDesc->m_strHeading.IsEmpty());
    }
  }
}

// Look-ups are by an index kept beside the list; changes made through the
// list's own operations must show in the next look-up.
TEST(DescList, LookUpsFollowChangesMadeThroughTheListItself) {
  CDescList list;
  Fill(list, 4);
  ASSERT_EQ(list.GetRecordAt(3)->m_nId, 103);
  CColumnDesc* removed = list.GetRecordAt(1);
  list.RemoveAt(list.FindIndex(1));
  delete removed;
  EXPECT_EQ(list.GetRecordAt(1)->m_nId, 102);
  EXPECT_EQ(list.GetRecordAt(3), nullptr);
  list.AddHead(new CColumnDesc(99));
  EXPECT_EQ(list.GetRecordAt(0)->m_nId, 99);
  EXPECT_EQ(list.GetRecordAt(3)->m_nId, 103);
  CColumnDesc* replaced = list.GetRecordAt(2);
  auto* other = new CColumnDesc(50);
  list.SetAt(list.FindIndex(2), other);
  delete replaced;
  EXPECT_EQ(list.GetRecordAt(2), other);
  list.InsertBefore(list.FindIndex(1), new CColumnDesc(77));
  EXPECT_EQ(list.GetRecordAt(1)->m_nId, 77);
  EXPECT_EQ(list.GetOrAddRecordAt(9)->m_nId, 9);
  EXPECT_EQ(list.GetRecordAt(5)->m_nId, 9);
  list.RemoveTailRecord();
  EXPECT_EQ(list.GetRecordAt(5), nullptr);
  list.RemoveAllRecords();
  EXPECT_EQ(list.GetRecordAt(0), nullptr);
}

}  // namespace
