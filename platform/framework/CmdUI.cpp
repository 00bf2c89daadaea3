/*
 * Lets a command target set the state of the control that issues the command, and disables the
 * control when nobody would handle it.
 */
#include <platform/CmdTarget.h>
#include <platform/CmdUI.h>
#include <platform/Controls.h>
#include <platform/Wnd.h>

void CCmdUI::Enable(BOOL bOn) {
  m_bEnableChanged = TRUE;
  if (m_pOther == nullptr) return;
  // A control that loses its ability to take input gives the focus on.
  if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
    if (CWnd* pParent = m_pOther->GetParent()) {
      if (CWnd* pNext = pParent->GetNextDlgTabItem(m_pOther)) pNext->SetFocus();
    }
  }
  m_pOther->EnableWindow(bOn);
}

void CCmdUI::SetCheck(int nCheck) {
  if (m_pOther == nullptr) return;
  m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

void CCmdUI::SetText(LPCTSTR lpszText) {
  if (m_pOther == nullptr) return;
  m_pOther->SetWindowText(lpszText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  m_bEnableChanged = FALSE;
  BOOL bResult = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  // If the update handler made no call to Enable, a second query passes info, which finds a
  // command handler without running it; the control is enabled only if one exists.
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info{nullptr};
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
  return bResult;
}
