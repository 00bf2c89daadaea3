// The persisted property set (DoPropExchange) and the change handlers of the
// four properties.
//
// Key order: the version, the base class's keys, "ColZeroIsFixed",
// "NumRows", "NumCols", "FixedColHeight", then the keys of each column (Id,
// CellType, Width, Desc, and for a drop-list column NumDropListItems and its
// DropListItem keys), then those of each row (Id, CellType, Desc). The loop
// counts are NumRows and NumCols as they stand after their own exchange.
#include "control/KelGridCtrl.h"

#include <platform/Exceptions.h>

#include <memory>

namespace {

constexpr DWORD kPropSetVersion = 0x00010000;  // 1.0

// Ends the exchange when a sequential store has run out.
struct ExchangeEnded {};

void CheckEnded(CPropExchange* pPX) {
  if (pPX->HasEnded()) throw ExchangeEnded{};
}

CString Key(const char* prefix, int i, const char* name) {
  CString key;
  key.Format("%s%d%s", prefix, i, name);
  return key;
}

CString ItemKey(int i, int j) {
  CString key;
  key.Format("Column%dDropListItem%d", i, j);
  return key;
}

void ExchangeShort(CPropExchange* pPX, const CString& key, short& value) {
  PX_Short(pPX, key, value);
  CheckEnded(pPX);
}

void ExchangeString(CPropExchange* pPX, const CString& key, CString& value) {
  PX_String(pPX, key, value);
  CheckEnded(pPX);
}

// The keys every record starts with. The cell type is stored as its low 16
// bits and read back sign-extended.
void ExchangeIdAndCellType(CPropExchange* pPX, const char* prefix, int i, CColumnDesc* pDesc) {
  ExchangeShort(pPX, Key(prefix, i, "Id"), pDesc->m_nId);
  short nCellType = static_cast<short>(pDesc->m_nCellType);
  ExchangeShort(pPX, Key(prefix, i, "CellType"), nCellType);
  pDesc->m_nCellType = nCellType;
}

}  // namespace

void CKelGridCtrl::DoPropExchange(CPropExchange* pPX) {
  pPX->ExchangeVersion(m_dwVersionLoaded, kPropSetVersion, TRUE);
  COleControl::DoPropExchange(pPX);

  try {
    PX_Bool(pPX, "ColZeroIsFixed", m_colZeroIsFixed, kDefaultColZeroIsFixed);
    CheckEnded(pPX);
    PX_Short(pPX, "NumRows", m_numRows, kDefaultNumRows);
    CheckEnded(pPX);
    PX_Short(pPX, "NumCols", m_numCols, kDefaultNumCols);
    CheckEnded(pPX);
    PX_Short(pPX, "FixedColHeight", m_fixedColHeight, kDefaultFixedColHeight);
    CheckEnded(pPX);

    const BOOL bLoading = pPX->IsLoading();
    if (bLoading) {
      ClearColumnList();
      ClearRowList();
    }

    ExchangeList(pPX, m_numCols, m_columnList, &CKelGridCtrl::ExchangeColumn);
    ExchangeList(pPX, m_numRows, m_rowList, &CKelGridCtrl::ExchangeRow);

    if (bLoading) {
      ApplyLoaded(pPX, "NumRows", &CKelGridCtrl::OnNumRowsChanged);
      ApplyLoaded(pPX, "NumCols", &CKelGridCtrl::OnNumColsChanged);
      ApplyLoaded(pPX, "ColZeroIsFixed", &CKelGridCtrl::OnColZeroIsFixedChanged);
      ApplyLoaded(pPX, "FixedColHeight", &CKelGridCtrl::OnFixedColHeightChanged);
    }
  } catch (ExchangeEnded) {
    // A store that ran out keeps what was read; the handlers do not run.
  } catch (CMemoryException*) {
    throw;  // the container learns that the load failed
  } catch (CException* e) {
    e->Delete();
  }
}

void CKelGridCtrl::ApplyLoaded(CPropExchange* pPX, LPCTSTR pszPropName, void (CKelGridCtrl::*pfnChanged)()) {
  try {
    kel::GuardAllocation([&] { (this->*pfnChanged)(); });
  } catch (CMemoryException*) {
    pPX->LogError(pszPropName, E_OUTOFMEMORY, "out of memory");
    throw;
  }
}

void CKelGridCtrl::ExchangeList(CPropExchange* pPX, int nCount, CDescList& list, ExchangeRecordFn pfnExchange) {
  for (int i = 0; i < nCount; ++i) {
    if (pPX->IsLoading()) {
      // Owned here until appended: a record cut short is discarded.
      auto pDesc = std::make_unique<CColumnDesc>(static_cast<short>(i));
      (this->*pfnExchange)(pPX, i, pDesc.get());
      list.AddTail(pDesc.get());  // may fail for want of memory: still owned here
      pDesc.release();
    } else if (CColumnDesc* pDesc = list.GetRecordAt(i)) {
      (this->*pfnExchange)(pPX, i, pDesc);
    } else if (pPX->IsSequential()) {
      // A record the list lacks still takes its places in a sequential store.
      CColumnDesc placeholder(static_cast<short>(i));
      (this->*pfnExchange)(pPX, i, &placeholder);
    }
  }
}

void CKelGridCtrl::ExchangeColumn(CPropExchange* pPX, int i, CColumnDesc* pDesc) {
  ExchangeIdAndCellType(pPX, "Column", i, pDesc);
  ExchangeShort(pPX, Key("Column", i, "Width"), pDesc->m_nWidth);
  ExchangeString(pPX, Key("Column", i, "Desc"), pDesc->m_strHeading);
  if (pDesc->m_nCellType != CELLTYPE_LISTBOX) return;

  if (pPX->IsLoading()) {
    short nItems = 0;
    ExchangeShort(pPX, Key("Column", i, "NumDropListItems"), nItems);
    for (int j = 0; j < nItems; ++j) {
      CString item;  // a missing item key gives an empty item
      ExchangeString(pPX, ItemKey(i, j), item);
      pDesc->m_items.Add(item);
    }
  } else {
    // More than 32767 items save as a negative count and so as none.
    short nItems = static_cast<short>(pDesc->m_items.GetSize());
    ExchangeShort(pPX, Key("Column", i, "NumDropListItems"), nItems);
    for (int j = 0; j < nItems; ++j) ExchangeString(pPX, ItemKey(i, j), pDesc->m_items[j]);
  }
}

void CKelGridCtrl::ExchangeRow(CPropExchange* pPX, int i, CRowDesc* pDesc) {
  ExchangeIdAndCellType(pPX, "Row", i, pDesc);
  ExchangeString(pPX, Key("Row", i, "Desc"), pDesc->m_strHeading);
}

// ---- Change handlers -----------------------------------------------------------

void CKelGridCtrl::ApplyCount(short& nCount, BOOL (CGridCtrl::*pfnSet)(int), int (CGridCtrl::*pfnGet)() const) {
  try {
    (m_grid.*pfnSet)(nCount);
  } catch (...) {
    nCount = static_cast<short>((m_grid.*pfnGet)());
    throw;
  }
  SetModifiedFlag(TRUE);
}

// A count lowered to 0 takes the fixed heading row or column with it; when
// cells come back, so does the heading the properties still ask for.
void CKelGridCtrl::OnNumRowsChanged() {
  ApplyCount(m_numRows, &CGridCtrl::SetNumRows, &CGridCtrl::GetNumRows);
  if (m_numRows > 0 && m_grid.GetNumFixedRows() == 0) m_grid.SetNumFixedRows(1);
}

void CKelGridCtrl::OnNumColsChanged() {
  ApplyCount(m_numCols, &CGridCtrl::SetNumCols, &CGridCtrl::GetNumCols);
  if (m_numCols > 0 && m_colZeroIsFixed && m_grid.GetNumFixedCols() == 0) m_grid.SetNumFixedCols(1);
}

void CKelGridCtrl::OnColZeroIsFixedChanged() {
  m_grid.SetNumFixedCols(m_colZeroIsFixed ? 1 : 0);
  SetModifiedFlag(TRUE);
}

void CKelGridCtrl::OnFixedColHeightChanged() {
  m_grid.SetHeightOfRow(0, m_fixedColHeight);
  SetModifiedFlag(TRUE);
}
