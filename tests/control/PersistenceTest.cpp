// The persisted property set: reset defaults, key order and values through
// a property bag, the stream round trip, a cut-off stream and the key
// matching of a name-keyed store.
#include "ControlTestSupport.h"

#include <platform/PropExchange.h>

#include <string>
#include <vector>

namespace controltest {
namespace {

// A descriptor copied by value, so that whole lists can be compared with ==. Row lists are read
// through it too, which is why expected row records also carry a width and a type.
struct Record {
  short id;
  short width;
  std::string heading;
  int type;
  std::vector<std::string> items;

  // Compares member by member, strings and item vectors included, so one lost trailing blank or
  // two swapped items make records differ.
  bool operator==(const Record&) const = default;
};

std::vector<Record> Records(const CDescList& list) {
  std::vector<Record> out;
  // GetNext returns the record at pos and moves pos on; it becomes null after the last record,
  // which ends the loop. An empty list starts at null and gives an empty vector.
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    const CColumnDesc* d = list.GetNext(pos);
    Record r{d->m_nId, d->m_nWidth, d->m_strHeading.GetString(), d->m_nCellType, {}};
    for (INT_PTR j = 0; j < d->m_items.GetSize(); ++j) r.items.push_back(d->m_items[j].GetString());
    out.push_back(std::move(r));
  }
  return out;
}

// The id is the caller's choice and need not match the record's position in the list. The list
// holds the returned pointer, so callers must not delete it.
CColumnDesc* AddRecord(CDescList& list, short id, short width, const char* heading, int type,
                       std::vector<const char*> items = {}) {
  auto* d = new CColumnDesc(id);
  d->m_nWidth = width;
  d->m_strHeading = heading;
  d->m_nCellType = type;
  for (const char* item : items) d->m_items.Add(item);
  list.AddTail(d);
  return d;
}

class PersistenceTest : public ControlTest {
 protected:
  // A control as the design-time dialogs leave it: three columns (text, a
  // drop list whose items keep trailing blanks, a check box), three rows.
  CKelGridCtrl* MakeConfigured() {
    CKelGridCtrl* ctrl = MakeControl();
    // ASSERT_ macros return without a value, so a helper that returns the control can only use
    // EXPECT_ here.
    EXPECT_EQ(ctrl->InitNew(), S_OK);
    ctrl->m_numCols = 3;
    ctrl->m_numRows = 3;
    ctrl->m_colZeroIsFixed = TRUE;
    ctrl->m_fixedColHeight = 34;
    ctrl->ClearColumnList();
    ctrl->ClearRowList();
    AddRecord(ctrl->m_columnList, 0, 90, "Box", 0);
    AddRecord(ctrl->m_columnList, 1, 120, "Taxpayer or\nSpouse", 2, {"Taxpayer", "Spouse  ", ""});
    // The grid refuses a negative width, but the property set has to carry it through unchanged.
    AddRecord(ctrl->m_columnList, 2, -5, "Statutory", 1);
    // The bag gets no width key for rows, so a loaded row has the default 67. Another width here
    // would make the comparison after a load fail.
    AddRecord(ctrl->m_rowList, 0, 67, "", 0);
    AddRecord(ctrl->m_rowList, 1, 67, "Line 1 ", 0);
    // The id 7 stands at position 2 on purpose: it shows whether keys are numbered by position or
    // by id.
    AddRecord(ctrl->m_rowList, 7, 67, "Line\n2", 0);
    return ctrl;
  }

  // Compares the persisted members and the two lists only. What reached the grid has to be checked
  // by the test itself.
  static void ExpectSameConfiguration(CKelGridCtrl* a, CKelGridCtrl* b) {
    EXPECT_EQ(a->m_numRows, b->m_numRows);
    EXPECT_EQ(a->m_numCols, b->m_numCols);
    EXPECT_EQ(a->m_colZeroIsFixed, b->m_colZeroIsFixed);
    EXPECT_EQ(a->m_fixedColHeight, b->m_fixedColHeight);
    EXPECT_EQ(Records(a->m_columnList), Records(b->m_columnList));
    EXPECT_EQ(Records(a->m_rowList), Records(b->m_rowList));
  }
};

TEST_F(PersistenceTest, ResetGivesTheDefaultsAndMarksTheControlModified) {
  CKelGridCtrl* ctrl = MakeControl();
  ASSERT_EQ(ctrl->InitNew(), S_OK);
  EXPECT_EQ(ctrl->m_numRows, 5);
  EXPECT_EQ(ctrl->m_numCols, 5);
  EXPECT_TRUE(ctrl->m_colZeroIsFixed);
  EXPECT_EQ(ctrl->m_fixedColHeight, 19);
  std::vector<Record> expected;
  // A default record has its position as id, width 67, no heading, type 0 and no items.
  for (short i = 0; i < 5; ++i) expected.push_back({i, 67, "", 0, {}});
  EXPECT_EQ(Records(ctrl->m_columnList), expected);
  EXPECT_EQ(Records(ctrl->m_rowList), expected);
  EXPECT_EQ(ctrl->m_grid.GetNumRows(), 5);
  EXPECT_EQ(ctrl->m_grid.GetNumCols(), 5);
  EXPECT_EQ(ctrl->m_grid.GetNumFixedCols(), 1);
  EXPECT_EQ(ctrl->m_grid.GetHeightOfRow(0), 19);
  EXPECT_TRUE(ctrl->IsModified());
}

TEST_F(PersistenceTest, PropertyBagGetsEveryKeyInOrderAndLoadsBackTheSame) {
  CKelGridCtrl* saved = MakeConfigured();
  kel::PropertyBag bag;
  ASSERT_EQ(saved->Save(&bag, TRUE), S_OK);
  // The TRUE passed to Save asks it to clear the modified flag.
  EXPECT_FALSE(saved->IsModified());

  // The platform's own keys (version, extent) come first.
  std::vector<std::string> names;
  // Takes every key from the first of the control's own to the end of the bag, so an extra key at
  // the end fails the comparison too. If the key is not found the loop does not run, and the empty
  // vector fails it.
  for (int i = bag.Find("ColZeroIsFixed"); i >= 0 && i < bag.GetCount(); ++i)
    names.push_back(bag.GetName(i).GetString());
  const int version = bag.Find("_Version");
  ASSERT_GE(version, 0);
  EXPECT_EQ(bag.GetValue(version).lVal, 0x00010000);
  // The numbers in the keys are positions: the row with id 7 is saved under Row2. Only the column
  // of type 2 has item keys, a count followed by its items, and the empty third item still gets
  // its own key. Rows have no width key.
  const std::vector<std::string> expected = {"ColZeroIsFixed",
                                             "NumRows",
                                             "NumCols",
                                             "FixedColHeight",
                                             "Column0Id",
                                             "Column0CellType",
                                             "Column0Width",
                                             "Column0Desc",
                                             "Column1Id",
                                             "Column1CellType",
                                             "Column1Width",
                                             "Column1Desc",
                                             "Column1NumDropListItems",
                                             "Column1DropListItem0",
                                             "Column1DropListItem1",
                                             "Column1DropListItem2",
                                             "Column2Id",
                                             "Column2CellType",
                                             "Column2Width",
                                             "Column2Desc",
                                             "Row0Id",
                                             "Row0CellType",
                                             "Row0Desc",
                                             "Row1Id",
                                             "Row1CellType",
                                             "Row1Desc",
                                             "Row2Id",
                                             "Row2CellType",
                                             "Row2Desc"};
  EXPECT_EQ(names, expected);
  const int item1 = bag.Find("Column1DropListItem1");
  ASSERT_GE(item1, 0);
  EXPECT_EQ(kel::StringFromBSTR(bag.GetValue(item1).bstrVal), "Spouse  ");

  CKelGridCtrl* loaded = MakeControl();
  // Cleared first, so that the flag found set at the end must come from the load.
  loaded->SetModifiedFlag(FALSE);
  ASSERT_EQ(loaded->Load(&bag), S_OK);
  // The record at position 2 was the one with id 7.
  ExpectSameConfiguration(saved, loaded);
  EXPECT_EQ(loaded->m_grid.GetNumRows(), 3);
  EXPECT_EQ(loaded->m_grid.GetNumCols(), 3);
  EXPECT_EQ(loaded->m_grid.GetHeightOfRow(0), 34);
  EXPECT_TRUE(loaded->IsModified());
}

TEST_F(PersistenceTest, StreamRoundTripKeepsEveryValueInItsPlace) {
  CKelGridCtrl* saved = MakeConfigured();
  // Column 3 has no record: a default one is written in its place.
  saved->m_numCols = 4;
  kel::MemoryStream stream;
  ASSERT_EQ(saved->Save(&stream, FALSE), S_OK);

  CKelGridCtrl* loaded = MakeControl();
  // Saving leaves the stream at its end; without this the load would start reading there.
  stream.Rewind();
  ASSERT_EQ(loaded->Load(&stream), S_OK);
  EXPECT_EQ(loaded->m_numCols, 4);
  std::vector<Record> columns = Records(saved->m_columnList);
  // The record written for column 3 takes its position as id and the default values. It is added
  // to the expected list by hand because saving does not add it to the source control's own list.
  columns.push_back({3, 67, "", 0, {}});
  EXPECT_EQ(Records(loaded->m_columnList), columns);
  EXPECT_EQ(Records(loaded->m_rowList), Records(saved->m_rowList));
  EXPECT_EQ(loaded->m_grid.GetNumCols(), 4);
}

TEST_F(PersistenceTest, CutOffStreamKeepsWhatWasReadAndSkipsTheChangeHandlers) {
  CKelGridCtrl* saved = MakeConfigured();
  // 9 rows and a height of 40 differ from the defaults 5 and 19, so finding them after the load
  // proves that they were read from the stream.
  saved->m_numRows = 9;
  saved->m_fixedColHeight = 40;
  kel::MemoryStream full;
  ASSERT_EQ(saved->Save(&full, FALSE), S_OK);

  // Find where column 1's item "Spouse  " ends; cut the stream inside the
  // next item, so that column 1 is incomplete.
  const std::vector<BYTE>& bytes = full.GetBytes();
  const std::string all(bytes.begin(), bytes.end());
  const std::size_t spouse = all.find("Spouse  ");
  ASSERT_NE(spouse, std::string::npos);
  // The 8 is the length of "Spouse  " and the 2 reaches into what is stored for the item after it.
  // If the text began at offset 100, bytes 0 to 109 would be kept.
  kel::MemoryStream cut(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(spouse) + 8 + 2));

  CKelGridCtrl* loaded = MakeControl();
  loaded->SetModifiedFlag(FALSE);
  EXPECT_EQ(loaded->Load(&cut), STG_E_READFAULT);
  EXPECT_EQ(loaded->m_numRows, 9);
  EXPECT_EQ(loaded->m_numCols, 3);
  EXPECT_EQ(loaded->m_fixedColHeight, 40);
  // Column 0 was complete before the cut and stays. Column 1 is dropped whole, although its
  // heading and two of its items had been read.
  EXPECT_EQ(Records(loaded->m_columnList), (std::vector<Record>{{0, 90, "Box", 0, {}}}));
  EXPECT_TRUE(loaded->m_rowList.IsEmpty());
  // The grid keeps the counts of construction.
  EXPECT_EQ(loaded->m_grid.GetNumRows(), 5);
  EXPECT_EQ(loaded->m_grid.GetNumCols(), 5);
  // 10 is the height from construction: neither the 40 just read nor the reset default of 19 has
  // reached the grid.
  EXPECT_EQ(loaded->m_grid.GetHeightOfRow(0), 10);
  EXPECT_FALSE(loaded->IsModified());
}

TEST_F(PersistenceTest, NameKeyedStoreReadsOnlyTheCountedColumnsAndExactNames) {
  kel::PropertyBag bag;
  auto put = [&](const char* name, auto value) {
    Variant v;
    // The parameter is taken by value, so a string literal arrives as const char* and passes this
    // test. The branch not taken is not compiled, which keeps the cast to SHORT away from
    // pointers.
    if constexpr (std::is_same_v<decltype(value), const char*>) {
      SetText(v, value);
    } else {
      SetI2(v, static_cast<SHORT>(value));
    }
    bag.Write(name, &v);
  };
  put("NumCols", 3);
  put("numrows", 2);  // a different key: NumRows keeps its default
  // Five columns are written but NumCols is 3, so those at 3 and 4 must not appear in the result.
  // The widths run 10, 20, 30 and so on.
  for (int i = 0; i < 5; ++i) {
    const std::string prefix = "Column" + std::to_string(i);
    put((prefix + "Width").c_str(), 10 * (i + 1));
    put((prefix + "Desc").c_str(), prefix.c_str());
  }
  put("Column1CellType", 2);
  put("Column1NumDropListItems", 3);
  put("Column1DropListItem0", "Yes");
  put("Column1DropListItem2", "No ");  // item 1 missing: an empty item
  put("Column2CellType", 2);
  put("Column2NumDropListItems", 0);

  CKelGridCtrl* ctrl = MakeControl();
  ASSERT_EQ(ctrl->Load(&bag), S_OK);
  EXPECT_EQ(ctrl->m_numRows, 5);
  EXPECT_EQ(ctrl->m_numCols, 3);
  // The bag has no id keys, so each id falls back to the position, and column 0, without a type
  // key, gets type 0. Column 2 has an item count of 0 and so an empty item list.
  EXPECT_EQ(Records(ctrl->m_columnList), (std::vector<Record>{
                                             {0, 10, "Column0", 0, {}},
                                             {1, 20, "Column1", 2, {"Yes", "", "No "}},
                                             {2, 30, "Column2", 2, {}},
                                         }));
  EXPECT_EQ(ctrl->m_rowList.GetCount(), 5);
}

TEST_F(PersistenceTest, NegativeCountsLeaveTheListsEmptyAndTheGridAlone) {
  kel::PropertyBag bag;
  Variant minus;
  // A count of -1 is no load error: no records are read, and the grid keeps its five rows and
  // columns from construction.
  SetI2(minus, -1);
  bag.Write("NumRows", &minus);
  bag.Write("NumCols", &minus);

  CKelGridCtrl* ctrl = MakeControl();
  ASSERT_EQ(ctrl->Load(&bag), S_OK);
  EXPECT_TRUE(ctrl->m_columnList.IsEmpty());
  EXPECT_TRUE(ctrl->m_rowList.IsEmpty());
  EXPECT_EQ(ctrl->m_grid.GetNumRows(), 5);
  EXPECT_EQ(ctrl->m_grid.GetNumCols(), 5);
}

TEST_F(PersistenceTest, LoadingAfterTheFirstDrawReplacesTheListsButNotTheGrid) {
  CKelGridCtrl* source = MakeConfigured();
  kel::PropertyBag bag;
  ASSERT_EQ(source->Save(&bag, FALSE), S_OK);

  CKelGridCtrl* ctrl = MakeControl();
  ASSERT_EQ(ctrl->InitNew(), S_OK);
  ActivateAndDraw(ctrl);
  ASSERT_EQ(ctrl->Load(&bag), S_OK);
  EXPECT_EQ(Records(ctrl->m_columnList), Records(source->m_columnList));
  // The loaded record for column 1 has the heading "Taxpayer or\nSpouse", which a second set-up
  // would have put here.
  EXPECT_EQ(ctrl->m_grid.GetCellText(0, 1), "");  // the set-up does not run again
  // The column count still reaches the grid, so after such a load the grid has the new size with
  // the old headings.
  EXPECT_EQ(ctrl->m_grid.GetNumCols(), 3);
}

}  // namespace
}  // namespace controltest
