// CColumnDesc: how one column (or, as CRowDesc, one row) of the grid is to
// look; CDescList: the control's ordered, owning list of them.
//
// The record's position in its list decides which column or row it
// describes; m_nId is stored and persisted but never used for look-up.
#pragma once

#include <platform/Array.h>
#include <platform/List.h>
#include <platform/String.h>
#include <platform/Types.h>

#include <vector>

// Width a new column record gets.
constexpr short kDefaultColumnWidth = 67;

class CColumnDesc {
 public:
  CColumnDesc() = default;
  // A fresh record for column (row) nId: default width, type 0, no heading.
  explicit CColumnDesc(short nId) : m_nId(nId) {}

  CColumnDesc(const CColumnDesc&) = delete;
  CColumnDesc& operator=(const CColumnDesc&) = delete;

  short m_nId = 0;
  short m_nWidth = kDefaultColumnWidth;  // rows never read it
  CString m_strHeading;                  // may hold line feeds
  int m_nCellType = 0;                   // CELLTYPE_ of the column; rows keep 0
  CStringArray m_items;                  // drop-list items of a type-2 column
};

using CRowDesc = CColumnDesc;

// The records are created with new, appended at the tail and owned by the
// list: removing one through RemoveHeadRecord/RemoveTailRecord or
// RemoveAllRecords frees it, and so does the list's destruction.
class CDescList : public CList<CColumnDesc*, CColumnDesc*> {
 public:
  CDescList() : CList(10) {}
  ~CDescList() override { RemoveAllRecords(); }

  // The record at position nIndex counted from the head; NULL beyond the end
  // (or for a negative index). Constant time while the list is unchanged or
  // only grown through GetOrAddRecordAt.
  CColumnDesc* GetRecordAt(INT_PTR nIndex) const;
  // The record at nIndex, else a fresh CColumnDesc(nIndex) appended at the
  // tail: it lands at position nIndex only when the list ends just before.
  CColumnDesc* GetOrAddRecordAt(INT_PTR nIndex);

  // Frees the head (tail) record; nothing when the list is empty.
  void RemoveHeadRecord();
  void RemoveTailRecord();
  // Frees every record, from the head.
  void RemoveAllRecords();

 private:
  // Positions by index, rebuilt when the list has changed behind them.
  void Reindex() const;
  mutable std::vector<POSITION> m_index;
  mutable UINT_PTR m_nIndexedChange = ~UINT_PTR{0};
};
