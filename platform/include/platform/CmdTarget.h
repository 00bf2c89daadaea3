// Implemented in platform/framework/.
// CCmdTarget: the root of every class with a message map. It owns command
// routing: OnCmdMsg finds the command, control-notification, WM_NOTIFY and
// command-update entries of the class's map and of its base classes' maps.
#pragma once

#include <platform/Messages.h>
#include <platform/Object.h>

class CCmdTarget;
class MessageMap;

// OnCmdMsg's nCode: CN_UPDATE_COMMAND_UI as is, otherwise MAKELONG(code,
// message) where message 0 stands for WM_COMMAND (WM_NOTIFY, OCM_COMMAND and
// OCM_NOTIFY are the others).
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// Filled instead of calling the handler, to ask whether one exists.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
};

// The pExtra of a routed WM_NOTIFY.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

class CCmdTarget : public CObject {
 public:
  static const CRuntimeClass classCCmdTarget;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCCmdTarget; }

  // The class's own table; each class with handlers overrides it (see
  // MessageMap.h). The root table is empty.
  virtual const MessageMap* GetMessageMap() const;

  // Runs the first matching entry, derived class first; TRUE when one ran
  // (an _EX entry that answers FALSE lets the search go on).
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
};
