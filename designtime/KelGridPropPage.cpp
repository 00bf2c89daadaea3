/*
 * Moves grid settings between the page's fields and the control by property name, and edits the
 * control's heading lists directly. The settings pass through DoDataExchange, while the lists are
 * reached through the object pointer that Control derives from the exchanged handle. That pointer
 * is fetched anew for each action and tested for null before use.
 */
#include "designtime/KelGridPropPage.h"

#include "control/KelGridCtrl.h"
#include "designtime/ColumnHeadingDlg.h"
#include "designtime/RowHeadingDlg.h"
#include "resources/PropPageDialog.h"
#include "resources/ResourceIds.h"

using namespace kel::res;

const CRuntimeClass CKelGridPropPage::classCKelGridPropPage =
    kel::DynCreateClass<CKelGridPropPage>("CKelGridPropPage", &COlePropertyPage::classCOlePropertyPage);

CKelGridPropPage::CKelGridPropPage() : COlePropertyPage(IDD_PROPPAGE_KELGRID, IDS_KELGRID_PPG_CAPTION) {}

const MessageMap* CKelGridPropPage::GetMessageMap() const {
  static const MessageMap map = MessageMap::Of<CKelGridPropPage, COlePropertyPage>(
      OnControl(BN_CLICKED, IDC_PPG_COLUMN_HEADINGS, &CKelGridPropPage::OnColumnHeadings),
      OnControl(BN_CLICKED, IDC_PPG_ROW_HEADINGS, &CKelGridPropPage::OnRowHeadings),
      OnControl(EN_CHANGE, IDC_PPG_COLS, &CKelGridPropPage::OnChangeCols),
      OnControl(EN_CHANGE, IDC_PPG_ROWS, &CKelGridPropPage::OnChangeRows));
  return &map;
}

void CKelGridPropPage::DoDataExchange(CDataExchange* pDX) {
  // Each DDP_ call stands before its DDX_ partner. On loading it fetches the property into the
  // member that DDX_ then shows; on saving it only notes the property for later.
  DDP_Text(pDX, IDC_PPG_ROWS, m_nPageRows, "NumRows");
  DDX_Text(pDX, IDC_PPG_ROWS, m_nPageRows);
  DDP_Text(pDX, IDC_PPG_COLS, m_nPageCols, "NumCols");
  DDX_Text(pDX, IDC_PPG_COLS, m_nPageCols);
  DDP_Check(pDX, IDC_PPG_FIXED_COLUMN, m_bColZeroIsFixed, "ColZeroIsFixed");
  DDX_Check(pDX, IDC_PPG_FIXED_COLUMN, m_bColZeroIsFixed);
  DDP_Text(pDX, IDC_PPG_ADDRESS, m_lControlAddress, "GetAddress");
  DDX_Text(pDX, IDC_PPG_ADDRESS, m_lControlAddress);
  DDP_Text(pDX, IDC_PPG_FIXED_HEIGHT, m_nFixedColHeight, "FixedColHeight");
  DDX_Text(pDX, IDC_PPG_FIXED_HEIGHT, m_nFixedColHeight);
  // Sends the noted properties to the control, so it has to follow the DDX_ calls that fill the
  // members from the fields.
  DDP_PostProcessing(pDX);
}

CKelGridCtrl* CKelGridPropPage::Control() {
  if (m_lControlAddress == 0) GetPropertyByName("GetAddress", VT_I8, &m_lControlAddress);
  // dynamic_cast gives null for a null pointer and for a control of another class alike, so
  // callers need one test.
  return dynamic_cast<CKelGridCtrl*>(COleControl::FromControlHandle(static_cast<LONG>(m_lControlAddress)));
}

void CKelGridPropPage::OnColumnHeadings() {
  CKelGridCtrl* pCtrl = Control();
  if (pCtrl == nullptr) return;
  CColumnHeadingDlg dlg(nullptr);
  dlg.m_nColumnCount = pCtrl->m_numCols;
  dlg.m_pColumnList = &pCtrl->m_columnList;
  // The headings reach the control through its list and not through a property, so the control is
  // told here that it has something to save.
  if (dlg.DoModal() == IDOK) pCtrl->SetModifiedFlag(TRUE);
}

void CKelGridPropPage::OnRowHeadings() {
  CKelGridCtrl* pCtrl = Control();
  if (pCtrl == nullptr) return;
  CRowHeadingDlg dlg(nullptr);
  dlg.m_nRowCount = pCtrl->m_numRows;
  dlg.m_pRowList = &pCtrl->m_rowList;
  if (dlg.DoModal() == IDOK) pCtrl->SetModifiedFlag(TRUE);
}

void CKelGridPropPage::OnChangeCols() {
  // EN_CHANGE can also come from DDX_Text filling the field; m_nPageCols is already loaded then,
  // by the DDP_Text before it.
  if (CKelGridCtrl* pCtrl = Control()) ResizeDescList(pCtrl->m_columnList, m_nPageCols);
}

void CKelGridPropPage::OnChangeRows() {
  if (CKelGridCtrl* pCtrl = Control()) ResizeDescList(pCtrl->m_rowList, m_nPageRows);
}

// With two records and nCount 4, the new records get ids 2 and 3. With a negative nCount the count
// never gets down to it, and IsEmpty ends the second loop.
void CKelGridPropPage::ResizeDescList(CDescList& list, int nCount) {
  while (list.GetCount() < nCount) list.AddTail(new CColumnDesc(static_cast<short>(list.GetCount())));
  while (list.GetCount() > nCount && !list.IsEmpty()) list.RemoveTailRecord();
}
