/*
 * Edits the headings of a row list one row at a time, using m_strHeading as a buffer between the
 * field and the record. A move runs SaveRow, then changes m_nRow, then runs LoadRow; both work on
 * whatever row m_nRow names, so this order must stay.
 */
#include "designtime/RowHeadingDlg.h"

#include "resources/ResourceIds.h"
#include "resources/RowHeadingDialog.h"

#include <cstdio>

using kel::res::IDC_ROW_HEADING;
using kel::res::IDC_ROW_NEXT;
using kel::res::IDC_ROW_NUMBER;
using kel::res::IDC_ROW_PREVIOUS;

CRowHeadingDlg::CRowHeadingDlg(CWnd* pParent) : CDialog(IDD_ROWHEADING, pParent) {}

const MessageMap* CRowHeadingDlg::GetMessageMap() const {
  static const MessageMap map = MessageMap::Of<CRowHeadingDlg, CDialog>(
      OnControl(BN_CLICKED, IDC_ROW_NEXT, &CRowHeadingDlg::OnNext),
      OnControl(BN_CLICKED, IDC_ROW_PREVIOUS, &CRowHeadingDlg::OnPrevious), On<WM_TIMER>(&CRowHeadingDlg::OnTimer));
  return &map;
}

INT_PTR CRowHeadingDlg::DoModal() {
  // LoadRow and SaveRow use the list without a test, so a missing one is stopped here, before a
  // window exists.
  if (m_pRowList == nullptr) {
    std::fprintf(stderr, "CRowHeadingDlg: no row list to edit\n");
    return -1;
  }
  return CDialog::DoModal();
}

void CRowHeadingDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ROW_HEADING, m_editHeading);
  DDX_Control(pDX, IDC_ROW_PREVIOUS, m_btnPrevious);
  DDX_Control(pDX, IDC_ROW_NEXT, m_btnNext);
  DDX_Text(pDX, IDC_ROW_HEADING, m_strHeading);
  DDX_Text(pDX, IDC_ROW_NUMBER, m_nRow);
}

BOOL CRowHeadingDlg::OnInitDialog() {
  // The base call runs the first exchange, which attaches the edit and button members; LoadRow
  // then fetches the heading and exchanges again to show it.
  CDialog::OnInitDialog();
  LoadRow();
  SetTimer(kOpenFocusTimer, kFocusDelayMs);
  return TRUE;
}

void CRowHeadingDlg::LoadRow() {
  const CRowDesc* pDesc = m_pRowList->GetRecordAt(m_nRow);
  if (pDesc != nullptr)
    m_strHeading = pDesc->m_strHeading;
  else
    m_strHeading.Empty();
  UpdateData(FALSE);
}

void CRowHeadingDlg::SaveRow() {
  UpdateData(TRUE);
  CRowDesc* pDesc = m_pRowList->GetOrAddRecordAt(m_nRow);
  pDesc->m_strHeading = m_strHeading;
  pDesc->m_nCellType = 0;
  m_strHeading.Empty();
}

void CRowHeadingDlg::OnNext() {
  SaveRow();
  // With three rows, leaving row 0 enables Previous, and arriving at row 2 disables Next.
  if (m_nRow == 0) m_btnPrevious.EnableWindow(TRUE);
  ++m_nRow;
  if (m_nRow == m_nRowCount - 1) m_btnNext.EnableWindow(FALSE);
  LoadRow();
  // The click leaves the focus on the button, so the timer brings it back to the heading
  // afterwards.
  SetTimer(kMoveFocusTimer, kFocusDelayMs);
}

void CRowHeadingDlg::OnPrevious() {
  SaveRow();
  // Tested before the decrement, because it asks about the row being left; the test below asks
  // about the row reached.
  if (m_nRow == m_nRowCount - 1) m_btnNext.EnableWindow(TRUE);
  --m_nRow;
  if (m_nRow == 0) m_btnPrevious.EnableWindow(FALSE);
  LoadRow();
  SetTimer(kMoveFocusTimer, kFocusDelayMs);
}

void CRowHeadingDlg::OnOK() {
  SaveRow();
  CDialog::OnOK();
}

void CRowHeadingDlg::OnTimer(UINT_PTR nIDEvent) {
  KillTimer(nIDEvent);
  m_editHeading.SetFocus();
  Default();
}
