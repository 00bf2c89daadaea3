// Implemented in platform/framework/.
// CCmdUI: the state a command-update handler (OnUpdateCommandUI entries)
// sets for one command: enabled, checked, text. With m_pOther set (a dialog
// control, say) it applies the state to that window.
#pragma once

#include <platform/String.h>
#include <platform/Types.h>

class CCmdTarget;
class CWnd;

class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);  // 0 unchecked, 1 checked, 2 indeterminate
  virtual void SetRadio(BOOL bOn = TRUE) { SetCheck(bOn ? 1 : 0); }
  virtual void SetText(LPCTSTR lpszText);

  // The handler asks to let the next target answer too.
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Asks pTarget's maps for the update handler of m_nID. With
  // bDisableIfNoHndler, a command that nobody updates is enabled exactly when
  // a command handler exists. TRUE when an update handler ran.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CWnd* m_pOther = nullptr;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
};

namespace kel {

// Records what the handlers decided; used to test a command's state before
// running it, and by callers that want the answer rather than a window change.
class CmdUIState : public CCmdUI {
 public:
  void Enable(BOOL bOn = TRUE) override {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int nCheck = 1) override { m_nCheck = nCheck; }
  void SetText(LPCTSTR lpszText) override {
    m_strText = lpszText ? lpszText : "";
    m_bTextSet = TRUE;
  }

  BOOL m_bEnabled = TRUE;
  int m_nCheck = 0;
  CString m_strText;
  BOOL m_bTextSet = FALSE;
};

}  // namespace kel
