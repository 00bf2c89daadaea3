/*
 * Finds the handler for a command by walking the target's message maps from its own class towards
 * the root, and runs it or just reports that it exists.
 */
#include <platform/CmdTarget.h>
#include <platform/CmdUI.h>
#include <platform/MessageMap.h>

const CRuntimeClass CCmdTarget::classCCmdTarget = kel::DynamicClass<CCmdTarget>("CCmdTarget", &CObject::classCObject);

const MessageMap* CCmdTarget::GetMessageMap() const {
  static const MessageMap map = MessageMap::Root();
  return &map;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  UINT nMessage = 0;
  UINT nEntryCode = static_cast<UINT>(nCode);
  // The high word may carry a message and the low word its notification code; the update code is
  // taken whole.
  if (nCode != CN_UPDATE_COMMAND_UI) {
    nMessage = HIWORD(static_cast<DWORD>(nCode));
    nEntryCode = LOWORD(static_cast<DWORD>(nCode));
  }
  if (nMessage == 0) nMessage = WM_COMMAND;

  const MessageArgs args{nMessage, 0, 0, nID, pExtra};
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->BaseMap(this)) {
    for (const MessageMapEntry& entry : map->Entries()) {
      if (!entry.MatchesRouted(nMessage, nEntryCode, nID)) continue;
      // The caller only asks whether a handler exists, so it is not run.
      if (pHandlerInfo != nullptr) {
        pHandlerInfo->pTarget = this;
        return TRUE;
      }
      LRESULT unused = 0;
      // A handler that returns false lets the search continue.
      if (entry.Call(this, args, &unused)) return TRUE;
    }
  }
  return FALSE;
}
