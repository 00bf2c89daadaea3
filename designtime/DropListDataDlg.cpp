/*
 * Fills a multi-line field with drop-list items and swaps its whole text for a built-in list when
 * a radio button is clicked. The text enters through SetItemsText before DoModal, travels between
 * m_strItems and the field through DoDataExchange, and is read back with GetItemsText after OK.
 * The click handlers all end in ShowBuiltInList, each passing its own button id as the key of the
 * list.
 */
#include "designtime/DropListDataDlg.h"

#include "designtime/BuiltInLists.h"
#include "designtime/ItemsText.h"
#include "resources/DropListDataDialog.h"
#include "resources/ResourceIds.h"

using namespace kel::res;

CDropListDataDlg::CDropListDataDlg(CWnd* pParent) : CDialog(IDD_DROPLISTDATA, pParent) {}

const MessageMap* CDropListDataDlg::GetMessageMap() const {
  static const MessageMap map = MessageMap::Of<CDropListDataDlg, CDialog>(
      OnControl(BN_CLICKED, IDC_DROPLIST_TAXPAYER_SPOUSE, &CDropListDataDlg::OnTaxpayerSpouse),
      OnControl(BN_CLICKED, IDC_DROPLIST_STATES, &CDropListDataDlg::OnStates),
      OnControl(BN_CLICKED, IDC_DROPLIST_COUNTRIES, &CDropListDataDlg::OnCountries),
      OnControl(BN_CLICKED, IDC_DROPLIST_CURRENCY, &CDropListDataDlg::OnCurrency),
      OnControl(BN_CLICKED, IDC_DROPLIST_LOCALITIES, &CDropListDataDlg::OnLocalities),
      OnControl(BN_CLICKED, IDC_DROPLIST_BOX13_CODES, &CDropListDataDlg::OnBox13Codes),
      OnControl(BN_CLICKED, IDC_DROPLIST_DIVIDENDS, &CDropListDataDlg::OnDividends),
      OnControl(BN_CLICKED, IDC_DROPLIST_YES_OR_NO, &CDropListDataDlg::OnYesOrNo),
      OnControl(BN_CLICKED, IDC_DROPLIST_KEOGH, &CDropListDataDlg::OnKeogh),
      OnControl(BN_CLICKED, IDC_DROPLIST_SHORT_LONG_TERM, &CDropListDataDlg::OnShortLongTerm),
      On<WM_TIMER>(&CDropListDataDlg::OnTimer));
  return &map;
}

void CDropListDataDlg::SetItemsText(const CString& text) {
  m_strItems = text;
  // Only the first line is compared. A text without "\r\n" returns here, and m_nPresetButton keeps
  // the value it had.
  const int lineEnd = text.Find("\r\n");
  if (lineEnd < 0) return;
  const int nButtonId = kel::RecognizeBuiltInList(text.Left(lineEnd));
  if (nButtonId != -1) m_nPresetButton = nButtonId;
}

void CDropListDataDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DROPLIST_ITEMS, m_editItems);
  DDX_Text(pDX, IDC_DROPLIST_ITEMS, m_strItems);
}

BOOL CDropListDataDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_nPresetButton != -1) {
    // BM_SETCHECK sets the mark without a BN_CLICKED, so the designer's own items are not replaced
    // by the built-in list.
    if (CWnd* pButton = GetDlgItem(m_nPresetButton)) pButton->SendMessage(BM_SETCHECK, BST_CHECKED);
  }
  CenterWindow();
  // Returning TRUE lets the dialog manager choose the first focus after this method, so the caret
  // is moved later, from the timer.
  SetTimer(kFocusTimer, kFocusDelayMs);
  return TRUE;
}

void CDropListDataDlg::OnOK() {
  UpdateData(TRUE);
  CDialog::OnOK();
}

void CDropListDataDlg::OnTimer(UINT_PTR nIDEvent) {
  // A window timer repeats until killed; without this the focus would jump back to the field every
  // 100 ms.
  KillTimer(nIDEvent);
  Default();
  m_editItems.SetFocus();
}

void CDropListDataDlg::ShowBuiltInList(int nButtonId) {
  // The result is dereferenced at once, so nButtonId must be an id that has a list.
  m_strItems = kel::JoinItems(kel::FindBuiltInList(nButtonId)->items);
  UpdateData(FALSE);
}

void CDropListDataDlg::OnTaxpayerSpouse() { ShowBuiltInList(IDC_DROPLIST_TAXPAYER_SPOUSE); }
void CDropListDataDlg::OnStates() { ShowBuiltInList(IDC_DROPLIST_STATES); }
void CDropListDataDlg::OnCountries() { ShowBuiltInList(IDC_DROPLIST_COUNTRIES); }
void CDropListDataDlg::OnCurrency() { ShowBuiltInList(IDC_DROPLIST_CURRENCY); }
void CDropListDataDlg::OnLocalities() { ShowBuiltInList(IDC_DROPLIST_LOCALITIES); }
void CDropListDataDlg::OnBox13Codes() { ShowBuiltInList(IDC_DROPLIST_BOX13_CODES); }
void CDropListDataDlg::OnDividends() { ShowBuiltInList(IDC_DROPLIST_DIVIDENDS); }
void CDropListDataDlg::OnYesOrNo() { ShowBuiltInList(IDC_DROPLIST_YES_OR_NO); }
void CDropListDataDlg::OnKeogh() { ShowBuiltInList(IDC_DROPLIST_KEOGH); }
void CDropListDataDlg::OnShortLongTerm() { ShowBuiltInList(IDC_DROPLIST_SHORT_LONG_TERM); }
