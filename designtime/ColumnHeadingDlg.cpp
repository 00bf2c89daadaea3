/*
 * Edits the column records in place through one set of fields, with m_nColumn as the position of
 * the record shown. Each move runs in the same order: SaveColumn writes the fields to the old
 * position, the index changes, and LoadColumn fills the fields from the new one. The item texts
 * have no field of their own; they travel in m_strItems, which LoadColumn or OnItems fills and
 * SaveColumn splits into the record.
 */
#include "designtime/ColumnHeadingDlg.h"

#include "designtime/DropListDataDlg.h"
#include "designtime/ItemsText.h"
#include "grid/GridCellData.h"
#include "resources/ColumnHeadingDialog.h"
#include "resources/ResourceIds.h"

#include <cstdio>

using namespace kel::res;

CColumnHeadingDlg::CColumnHeadingDlg(CWnd* pParent) : CDialog(IDD_COLUMNHEADING, pParent) {}

const MessageMap* CColumnHeadingDlg::GetMessageMap() const {
  static const MessageMap map = MessageMap::Of<CColumnHeadingDlg, CDialog>(
      OnControl(BN_CLICKED, IDC_COLUMN_NEXT, &CColumnHeadingDlg::OnNext),
      OnControl(BN_CLICKED, IDC_COLUMN_PREVIOUS, &CColumnHeadingDlg::OnPrevious),
      On<WM_TIMER>(&CColumnHeadingDlg::OnTimer),
      OnControl(LBN_SELCHANGE, IDC_COLUMN_DATA_TYPE, &CColumnHeadingDlg::OnSelChangeDataType),
      OnControl(BN_CLICKED, IDC_COLUMN_ITEMS, &CColumnHeadingDlg::OnItems));
  return &map;
}

INT_PTR CColumnHeadingDlg::DoModal() {
  if (m_pColumnList == nullptr) {
    std::fprintf(stderr, "CColumnHeadingDlg: no column list to edit\n");
    return -1;
  }
  return CDialog::DoModal();
}

void CColumnHeadingDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_COLUMN_ITEMS, m_btnItems);
  DDX_Control(pDX, IDC_COLUMN_HEADING, m_editHeading);
  DDX_Control(pDX, IDC_COLUMN_DATA_TYPE, m_listDataType);
  DDX_Control(pDX, IDC_COLUMN_NEXT, m_btnNext);
  DDX_Control(pDX, IDC_COLUMN_PREVIOUS, m_btnPrevious);
  DDX_Text(pDX, IDC_COLUMN_HEADING, m_strHeading);
  DDX_Text(pDX, IDC_COLUMN_NUMBER, m_nColumn);
  DDV_MinMaxInt(pDX, m_nColumn, 0, kMaxColumn);
  DDX_Text(pDX, IDC_COLUMN_WIDTH, m_nColWidth);
}

BOOL CColumnHeadingDlg::OnInitDialog() {
  // The base call runs the data exchange that attaches the control members, so it has to come
  // before the list box is used.
  CDialog::OnInitDialog();
  // The order of these strings matters: SaveColumn stores the selected index as the cell type.
  for (const char* type : {"Editable", "Checkbox", "Listbox"}) m_listDataType.AddString(type);
  m_listDataType.SetCurSel(CELLTYPE_EDITABLE);
  LoadColumn();
  SetTimer(kFocusTimer, kFocusDelayMs);
  return TRUE;
}

void CColumnHeadingDlg::LoadColumn() {
  if (const CColumnDesc* pDesc = m_pColumnList->GetRecordAt(m_nColumn)) {
    m_strHeading = EscapeLineFeeds(pDesc->m_strHeading);
    m_listDataType.SetCurSel(pDesc->m_nCellType);  // a type outside 0 to 2 selects nothing
    m_nColWidth = pDesc->m_nWidth;
    if (pDesc->m_nCellType == CELLTYPE_LISTBOX) m_strItems = kel::JoinItems(pDesc->m_items);
  } else {
    m_strHeading.Empty();
    m_nColWidth = kDefaultColumnWidth;
    m_listDataType.SetCurSel(CELLTYPE_EDITABLE);
  }
  // Selecting an entry from code sends no LBN_SELCHANGE, so the state of the Items button has to
  // be updated by hand.
  OnSelChangeDataType();
  UpdateData(FALSE);
}

void CColumnHeadingDlg::SaveColumn(BOOL bClear) {
  // A failed range check has told the user already; what was read is saved.
  UpdateData(TRUE);
  m_strHeading = UnescapeLineFeeds(m_strHeading);
  const int nCellType = m_listDataType.GetCurSel();
  CStringArray items;
  // For the other types the array stays empty, so the Copy below also removes items left from a
  // time when the column was a list.
  if (nCellType == CELLTYPE_LISTBOX) kel::SplitItems(m_strItems, items);

  CColumnDesc* pDesc = m_pColumnList->GetOrAddRecordAt(m_nColumn);
  pDesc->m_strHeading = m_strHeading;
  pDesc->m_nCellType = nCellType;
  pDesc->m_nWidth = m_nColWidth;
  pDesc->m_items.Copy(items);

  if (bClear) {
    m_strHeading.Empty();
    m_listDataType.SetCurSel(CELLTYPE_EDITABLE);
  }
  OnSelChangeDataType();
}

void CColumnHeadingDlg::OnNext() {
  // LB_ERR is -1 and would otherwise be stored as the cell type; a record whose type has no entry
  // in the list box leads here.
  if (m_listDataType.GetCurSel() == LB_ERR) {
    AfxMessageBox("Select a column", MB_OK);
    return;
  }
  SaveColumn(TRUE);
  // With three columns, the move from 0 to 1 enables Previous, and the move from 1 to 2 reaches
  // the last index and disables Next.
  if (m_nColumn == 0) m_btnPrevious.EnableWindow(TRUE);
  ++m_nColumn;
  if (m_nColumn == m_nColumnCount - 1) m_btnNext.EnableWindow(FALSE);
  LoadColumn();
  SetTimer(kFocusTimer, kFocusDelayMs);
}

void CColumnHeadingDlg::OnPrevious() {
  if (m_listDataType.GetCurSel() == LB_ERR) {
    AfxMessageBox("ERROR SELECT COLUMN", MB_OK);
    return;
  }
  SaveColumn(TRUE);
  // Tested before the index drops, since only a move away from the last column has to enable Next
  // again.
  if (m_nColumn == m_nColumnCount - 1) m_btnNext.EnableWindow(TRUE);
  --m_nColumn;
  if (m_nColumn == 0) m_btnPrevious.EnableWindow(FALSE);
  LoadColumn();
  SetTimer(kFocusTimer, kFocusDelayMs);
}

void CColumnHeadingDlg::OnOK() {
  // The fields are read from live controls, so the save has to come before the base call ends the
  // dialog.
  SaveColumn(TRUE);
  CDialog::OnOK();
}

void CColumnHeadingDlg::OnTimer(UINT_PTR nIDEvent) {
  // Windows timers repeat; stopping it here makes each SetTimer move the focus just once.
  KillTimer(nIDEvent);
  m_editHeading.SetFocus();
  Default();
}

void CColumnHeadingDlg::OnSelChangeDataType() {
  m_btnItems.EnableWindow(m_listDataType.GetCurSel() == CELLTYPE_LISTBOX);
}

void CColumnHeadingDlg::OnItems() {
  const CColumnDesc* pDesc = m_pColumnList->GetRecordAt(m_nColumn);
  if (pDesc == nullptr) return;
  CDropListDataDlg dlg;
  // The item dialog starts from the items stored in the record, not from m_strItems, which may
  // still hold those of another column.
  dlg.SetItemsText(kel::JoinItems(pDesc->m_items));
  if (dlg.DoModal() != IDOK) return;
  // One more line end, so that a last line typed without one is taken too.
  m_strItems = dlg.GetItemsText() + "\r\n";
  // FALSE keeps the heading and the type, as the same column stays on display.
  SaveColumn(FALSE);
}

CString CColumnHeadingDlg::EscapeLineFeeds(const CString& text) {
  CString escaped = text;
  escaped.Replace("\n", "\\n");
  return escaped;
}

CString CColumnHeadingDlg::UnescapeLineFeeds(const CString& text) {
  // True for the second and later bytes of a UTF-8 character: in C3 A9, A9 masks to 80 and C3 to
  // C0.
  const auto isContinuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  const int length = text.GetLength();
  CString plain;
  // In the text Net\nPay, the backslash at index 3 adds the line feed, the inner step moves to the
  // n at 4, and the loop goes on with P at 5.
  for (int i = 0; i < length; ++i) {
    if (text[i] == '\\') {
      plain += '\n';
      // The character after the backslash, whichever it is, with all its
      // bytes: half a character would leave broken UTF-8 behind.
      ++i;
      while (i + 1 < length && isContinuation(text[i + 1])) ++i;
    } else {
      plain += text[i];
    }
  }
  return plain;
}
