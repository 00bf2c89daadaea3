#include "ColumnDesc.h"

CColumnDesc* CDescList::GetRecordAt(INT_PTR nIndex) const {
  if (nIndex < 0) return nullptr;
  POSITION pos = GetHeadPosition();
  for (INT_PTR i = 0; pos != nullptr; ++i) {
    CColumnDesc* pDesc = GetNext(pos);
    if (i == nIndex) return pDesc;
  }
  return nullptr;
}

CColumnDesc* CDescList::GetOrAddRecordAt(INT_PTR nIndex) {
  if (CColumnDesc* pDesc = GetRecordAt(nIndex)) return pDesc;
  auto* pDesc = new CColumnDesc(static_cast<short>(nIndex));
  AddTail(pDesc);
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
