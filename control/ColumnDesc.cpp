/*
 * Keeps an owning linked list reachable by index: a vector of positions is rebuilt on the next
 * look-up after the list's change count moves away from the stamped one, and each removal deletes
 * the record it unlinks.
 */
#include "ColumnDesc.h"

void CDescList::Reindex() const {
  m_index.clear();
  m_index.reserve(static_cast<std::size_t>(GetCount()));
  for (POSITION pos = GetHeadPosition(); pos != nullptr; GetNext(pos)) m_index.push_back(pos);
  m_nIndexedChange = GetChangeCount();
}

CColumnDesc* CDescList::GetRecordAt(INT_PTR nIndex) const {
  if (nIndex < 0) return nullptr;
  // The stamp starts at the highest UINT_PTR value, so the first look-up builds the index.
  if (m_nIndexedChange != GetChangeCount()) Reindex();
  if (static_cast<std::size_t>(nIndex) >= m_index.size()) return nullptr;
  return GetAt(m_index[static_cast<std::size_t>(nIndex)]);
}

CColumnDesc* CDescList::GetOrAddRecordAt(INT_PTR nIndex) {
  if (CColumnDesc* pDesc = GetRecordAt(nIndex)) return pDesc;
  // With 3 records, index 3 becomes the new tail at position 3; callers must therefore add in
  // rising order without gaps.
  auto* pDesc = new CColumnDesc(static_cast<short>(nIndex));
  AddTail(pDesc);
  // The index was current after the look-up: extend it rather than rebuild
  // (should this throw, the stale stamp makes the next look-up rebuild).
  m_index.push_back(GetTailPosition());
  m_nIndexedChange = GetChangeCount();
  return pDesc;
}

void CDescList::RemoveHeadRecord() {
  if (IsEmpty()) return;
  CColumnDesc* pDesc = RemoveHead();
  pDesc->m_items.SetSize(0);
  delete pDesc;
}

void CDescList::RemoveTailRecord() {
  if (IsEmpty()) return;
  CColumnDesc* pDesc = RemoveTail();
  pDesc->m_items.SetSize(0);
  delete pDesc;
}

void CDescList::RemoveAllRecords() {
  while (!IsEmpty()) RemoveHeadRecord();
}
