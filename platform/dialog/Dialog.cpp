// CDialog: modal and modeless dialogs of the framework over the dialog
// manager, OK and Cancel, data exchange, and focus moves.
#include <platform/Dlg.h>

#include <cstdio>

#include "dialog/DialogState.h"

// Wraps dialog windows in a framework object. A template is found by ID or given directly, the
// window is created with a hook that ties it to the object, and WM_INITDIALOG then fills the
// controls through UpdateData. OK saves the controls and closes only if that succeeds; Cancel
// closes without saving. DoModal disables the owner and waits for the result, while Create returns
// as soon as the window exists.
const CRuntimeClass CDialog::classCDialog = kel::DynamicClass<CDialog>("CDialog", &CWnd::classCWnd);

const MessageMap* CDialog::GetMessageMap() const {
  static const MessageMap map =
      MessageMap::Of<CDialog, CWnd>(On<WM_INITDIALOG>(&CDialog::OnInitDialog), OnCommandId(IDOK, &CDialog::OnOK),
                                    OnCommandId(IDCANCEL, &CDialog::OnCancel));
  return &map;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

LPCDLGTEMPLATE CDialog::Template() const {
  // A template given through InitModalIndirect takes precedence over the ID.
  if (m_lpDialogTemplate != nullptr) return m_lpDialogTemplate;
  LPCDLGTEMPLATE t = kel::FindDialogTemplate(AfxGetResourceHandle(), m_nIDTemplate);
  if (t == nullptr) std::fprintf(stderr, "CDialog: no dialog template with ID %u is registered\n", m_nIDTemplate);
  return t;
}

// Only stores the arguments; the window is created by DoModal.
BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  m_lpDialogTemplate = lpDialogTemplate;
  m_pParentWnd = pParentWnd;
  return lpDialogTemplate != nullptr;
}

INT_PTR CDialog::DoModal() {
  LPCDLGTEMPLATE t = Template();
  // Checked before the owner is disabled, so a missing template or a dialog that is already open
  // returns -1 and leaves the owner as it was.
  if (t == nullptr || m_hWnd != nullptr) return -1;
  HWND hWndOwner = kel::HwndOf(CWnd::GetSafeOwner(m_pParentWnd));
  const kel::ModalOwner owner = kel::DisableModalOwner(hWndOwner);
  // Ties the next window created to this object. It must be in place before the call below,
  // because WM_INITDIALOG arrives during creation. The null dialog procedure leaves the messages
  // to the message map.
  AfxHookWindowCreate(this);
  HWND hDlg = ::CreateDialogIndirectParam(AfxGetResourceHandle(), t, hWndOwner, nullptr, 0);
  AfxUnhookWindowCreate();
  return kel::RunModalDialog(hDlg, owner);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  m_nIDTemplate = nIDTemplate;
  // A help ID that is already set is kept.
  if (m_nIDHelp == 0) m_nIDHelp = nIDTemplate;
  LPCDLGTEMPLATE t = kel::FindDialogTemplate(AfxGetResourceHandle(), nIDTemplate);
  if (t == nullptr) {
    std::fprintf(stderr, "CDialog: no dialog template with ID %u is registered\n", nIDTemplate);
    return FALSE;
  }
  return CreateIndirect(t, pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  if (lpDialogTemplate == nullptr || m_hWnd != nullptr) return FALSE;
  m_pParentWnd = pParentWnd;
  HWND hWndParent = kel::HwndOf(pParentWnd);
  // A child dialog needs the exact parent given; any other kind is attached to a suitable owner
  // window, even when the parent is null.
  if (!(lpDialogTemplate->style & WS_CHILD)) hWndParent = kel::HwndOf(CWnd::GetSafeOwner(pParentWnd));
  AfxHookWindowCreate(this);
  HWND hDlg = ::CreateDialogIndirectParam(AfxGetResourceHandle(), lpDialogTemplate, hWndParent, nullptr, 0);
  AfxUnhookWindowCreate();
  // The handle comparison confirms that the hook attached this object to the new window.
  return hDlg != nullptr && hDlg == m_hWnd;
}

void CDialog::EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  // TRUE lets the creator focus the first control. An override that sets the focus itself returns
  // FALSE.
  return TRUE;
}

void CDialog::OnOK() {
  // If a field is rejected the dialog stays open, with the focus already on that field.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (CUserException* e) {
    // Ends a failed exchange. Fields handled before the failing one have already been stored in
    // their variables. Other exceptions pass through to the caller.
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  // The TRUE in lParam marks wParam as a window handle rather than a direction.
  if (pWndCtrl != nullptr) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), TRUE);
}

void CDialog::NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, FALSE); }
void CDialog::PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, FALSE); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  // Only keyboard messages can be dialog navigation; the rest go on to normal dispatch.
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || m_hWnd == nullptr) return FALSE;
  // A child dialog that is part of an outer dialog's navigation (a property
  // page, say) leaves the keys to that dialog.
  if (kel::NavigationDialogOf(m_hWnd) != m_hWnd) return FALSE;
  return ::IsDialogMessage(m_hWnd, pMsg);
}
