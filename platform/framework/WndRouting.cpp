// How a message finds its handler: the map walk of OnWndMsg, commands and
// notifications (offered to the control that sent them first, as reflected
// OCM_ messages), and the PreTranslateMessage walk of the queue loop.
#include "framework/ThreadState.h"

#include <platform/CmdUI.h>
#include <platform/MessageMap.h>
#include <platform/Wnd.h>

const MessageMap* CWnd::GetMessageMap() const {
  static const MessageMap map = MessageMap::Of<CWnd, CCmdTarget>(
      On<WM_NCDESTROY>(&CWnd::OnNcDestroy), On<WM_CTLCOLOR>(&CWnd::OnCtlColor), On<WM_HSCROLL>(&CWnd::OnHScroll),
      On<WM_VSCROLL>(&CWnd::OnVScroll), OnMessage(WM_DRAWITEM, &CWnd::OnItemMessage),
      OnMessage(WM_MEASUREITEM, &CWnd::OnItemMessage), OnMessage(WM_DELETEITEM, &CWnd::OnItemMessage),
      OnMessage(WM_COMPAREITEM, &CWnd::OnItemMessage), OnMessage(WM_VKEYTOITEM, &CWnd::OnItemMessage),
      OnMessage(WM_CHARTOITEM, &CWnd::OnItemMessage));
  return &map;
}

namespace {

bool IsCtlColor(UINT message, UINT base) {
  return message >= base + WM_CTLCOLORMSGBOX && message <= base + WM_CTLCOLORSTATIC;
}

// The entry of this map level for a window message: the message itself, or
// the one entry that stands for all WM_CTLCOLORxxx (or their reflections).
const MessageMapEntry* FindMessageEntry(const MessageMap& map, UINT message) {
  for (const MessageMapEntry& entry : map.Entries()) {
    if (entry.MatchesMessage(message)) return &entry;
  }
  UINT aggregate = IsCtlColor(message, 0) ? WM_CTLCOLOR : IsCtlColor(message, OCM__BASE) ? OCM_CTLCOLOR : 0;
  if (aggregate != 0) {
    for (const MessageMapEntry& entry : map.Entries()) {
      if (entry.MatchesMessage(aggregate)) return &entry;
    }
  }
  return nullptr;
}

}  // namespace

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT lResult = 0;
  BOOL bHandled = FALSE;
  if (message == WM_COMMAND) {
    bHandled = OnCommand(wParam, lParam);
    lResult = bHandled ? 1 : 0;
  } else if (message == WM_NOTIFY) {
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    bHandled = pNMHDR != nullptr && pNMHDR->hwndFrom != nullptr && OnNotify(wParam, lParam, &lResult);
  } else {
    bHandled = DispatchRoutedReflection(message, wParam, lParam, &lResult);
    const MessageArgs args{message, wParam, lParam, 0, nullptr};
    // A handler may end the object (PostNcDestroy): nothing of it is touched
    // once one has run.
    for (const MessageMap* map = GetMessageMap(); map != nullptr && !bHandled;) {
      const MessageMapEntry* entry = FindMessageEntry(*map, message);
      if (entry != nullptr && entry->Call(this, args, &lResult)) {
        bHandled = TRUE;
      } else {
        map = map->BaseMap(this);
      }
    }
  }
  if (bHandled && pResult != nullptr) *pResult = lResult;
  return bHandled;
}

// A reflected WM_COMMAND or WM_NOTIFY first meets the reflect entries
// (OnControlReflect, OnNotifyReflect); a raw OnMessage(OCM_COMMAND) entry
// comes after them.
BOOL CWnd::DispatchRoutedReflection(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == OCM_COMMAND) {
    if (OnCmdMsg(0, static_cast<int>(MAKELONG(HIWORD(wParam), OCM_COMMAND)), nullptr, nullptr)) {
      *pResult = 1;
      return TRUE;
    }
  } else if (message == OCM_NOTIFY) {
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (pNMHDR == nullptr) return FALSE;
    AFX_NOTIFY notify{pResult, pNMHDR};
    return OnCmdMsg(0, static_cast<int>(MAKELONG(static_cast<WORD>(pNMHDR->code), OCM_NOTIFY)), &notify, nullptr);
  }
  return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  int nCode = HIWORD(wParam);
  if (hWndCtrl == nullptr) {
    // A menu or accelerator command: refused while its update handler
    // disables it.
    if (nID == 0) return FALSE;
    kel::CmdUIState state;
    state.m_nID = nID;
    OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
    if (!state.m_bEnabled) return FALSE;
    nCode = CN_COMMAND;
  } else {
    if (ReflectLastMsg(hWndCtrl)) return TRUE;
    if (nID == 0) return FALSE;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  if (ReflectLastMsg(pNMHDR->hwndFrom, pResult)) return TRUE;
  AFX_NOTIFY notify{pResult, pNMHDR};
  return OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom),
                  static_cast<int>(MAKELONG(static_cast<WORD>(pNMHDR->code), WM_NOTIFY)), &notify, nullptr);
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  CWnd* pWnd = FromHandlePermanent(hWndChild);
  return pWnd != nullptr && pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
  kel::FrameworkThreadState* state = kel::ThreadState();
  const MSG msg = state->lastSentMsg;
  return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_PARENTNOTIFY:
      return OnWndMsg(OCM__BASE + message, wParam, lParam, pResult);
    default:
      if (IsCtlColor(message, 0)) return OnWndMsg(OCM__BASE + message, wParam, lParam, pResult);
      return FALSE;
  }
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
  LRESULT lResult = 0;
  if (pWnd != nullptr && pWnd->SendChildNotifyLastMsg(&lResult)) return reinterpret_cast<HBRUSH>(lResult);
  return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
  const MSG& msg = kel::ThreadState()->lastSentMsg;
  if (msg.lParam != 0 && ReflectLastMsg(reinterpret_cast<HWND>(msg.lParam))) return;
  Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
  const MSG& msg = kel::ThreadState()->lastSentMsg;
  if (msg.lParam != 0 && ReflectLastMsg(reinterpret_cast<HWND>(msg.lParam))) return;
  Default();
}

// WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM and WM_COMPAREITEM name the
// control by ID in wParam; WM_VKEYTOITEM and WM_CHARTOITEM by handle.
LRESULT CWnd::OnItemMessage(WPARAM wParam, LPARAM lParam) {
  const UINT message = kel::ThreadState()->lastSentMsg.message;
  HWND hWndControl = message == WM_VKEYTOITEM || message == WM_CHARTOITEM
                         ? reinterpret_cast<HWND>(lParam)
                         : ::GetDlgItem(m_hWnd, static_cast<int>(wParam));
  LRESULT lResult = 0;
  if (hWndControl != nullptr && ReflectLastMsg(hWndControl, &lResult)) return lResult;
  return Default();
}

// ---- The queue loop's filter -----------------------------------------------------

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  for (HWND hWnd = pMsg->hwnd; hWnd != nullptr && ::IsWindow(hWnd); hWnd = ::GetParent(hWnd)) {
    if (CWnd* pWnd = FromHandlePermanent(hWnd)) {
      if (pWnd->PreTranslateMessage(pMsg)) return TRUE;
    }
    if (hWnd == hWndStop) break;
    // The top-level window ends the walk: the parent of a window that is
    // not a child is its owner.
    if ((::GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD) == 0) break;
  }
  return FALSE;
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  CCmdUI state;
  for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
    state.m_pOther = FromHandle(hWndChild);
    state.m_nID = static_cast<UINT>(::GetDlgCtrlID(hWndChild));
    if (state.m_nID == 0) continue;
    state.DoUpdate(pTarget, bDisableIfNoHndler);
  }
}
