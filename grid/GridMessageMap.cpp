// The grid window's message map. The painting and interaction handlers join
// it as they are built.
#include "grid/GridCtrl.h"

#include <platform/AfxRes.h>
#include <platform/MessageMap.h>

// Ties window messages, edit commands and one notification to the grid's handlers. Entries made
// with On name handlers that take unpacked arguments, as OnVScroll does, while OnMessage entries
// such as OnSetFont receive the raw WPARAM and LPARAM and return the LRESULT themselves. Wheel
// scrolling passes through here twice: with three wheel lines set and at least three rows, a delta
// of 120 makes OnMouseWheel post three WM_VSCROLL messages, which come back to OnVScroll.
const MessageMap* CGridCtrl::GetMessageMap() const {
  // Built on the first call and shared by every grid, so entries must not depend on one grid's
  // state.
  static const MessageMap map = MessageMap::Of<CGridCtrl, CWnd>(
      On<WM_PAINT>(&CGridCtrl::OnPaint), On<WM_ERASEBKGND>(&CGridCtrl::OnEraseBkgnd),
      On<WM_VSCROLL>(&CGridCtrl::OnVScroll), On<WM_HSCROLL>(&CGridCtrl::OnHScroll),
      On<WM_MOUSEWHEEL>(&CGridCtrl::OnMouseWheel), OnMessage(WM_SETFONT, &CGridCtrl::OnSetFont),
      OnMessage(WM_GETFONT, &CGridCtrl::OnGetFont), OnMessage(WM_GETOBJECT, &CGridCtrl::OnGetObject),
      On<WM_KEYDOWN>(&CGridCtrl::OnKeyDown), On<WM_CHAR>(&CGridCtrl::OnChar),
      On<WM_GETDLGCODE>(&CGridCtrl::OnGetDlgCode), On<WM_LBUTTONDOWN>(&CGridCtrl::OnLButtonDown),
      On<WM_LBUTTONUP>(&CGridCtrl::OnLButtonUp), On<WM_MOUSEMOVE>(&CGridCtrl::OnMouseMove),
      On<WM_LBUTTONDBLCLK>(&CGridCtrl::OnLButtonDblClk), On<WM_TIMER>(&CGridCtrl::OnTimer),
      On<WM_SETCURSOR>(&CGridCtrl::OnSetCursor), On<WM_CAPTURECHANGED>(&CGridCtrl::OnCaptureChanged),
      On<WM_SIZE>(&CGridCtrl::OnSize), On<WM_SHOWWINDOW>(&CGridCtrl::OnShowWindow),
      On<WM_SYSCOLORCHANGE>(&CGridCtrl::OnSysColorChange),
      OnNotifyCode(LVN_ENDLABELEDIT, 8, &CGridCtrl::OnEditorFinished),
      OnCommandId(ID_EDIT_COPY, &CGridCtrl::OnEditCopy), OnCommandId(ID_EDIT_CUT, &CGridCtrl::OnEditCut),
      OnCommandId(ID_EDIT_PASTE, &CGridCtrl::OnEditPaste), OnCommandId(ID_EDIT_SELECT_ALL, &CGridCtrl::OnEditSelectAll),
      OnUpdateCommandUI(ID_EDIT_COPY, &CGridCtrl::OnUpdateEditCopy),
      OnUpdateCommandUI(ID_EDIT_CUT, &CGridCtrl::OnUpdateEditCut),
      OnUpdateCommandUI(ID_EDIT_PASTE, &CGridCtrl::OnUpdateEditPaste),
      OnUpdateCommandUI(ID_EDIT_SELECT_ALL, &CGridCtrl::OnUpdateEditSelectAll));
  // The address outlives the call because the map is static.
  return &map;
}
