// The grid window's message map. The painting and interaction handlers join
// it as they are built.
#include "GridCtrl.h"

#include <platform/MessageMap.h>

const MessageMap* CGridCtrl::GetMessageMap() const {
  static const MessageMap map = MessageMap::Of<CGridCtrl, CWnd>(
      On<WM_PAINT>(&CGridCtrl::OnPaint),
      On<WM_ERASEBKGND>(&CGridCtrl::OnEraseBkgnd),
      On<WM_VSCROLL>(&CGridCtrl::OnVScroll),
      On<WM_HSCROLL>(&CGridCtrl::OnHScroll),
      On<WM_MOUSEWHEEL>(&CGridCtrl::OnMouseWheel),
      OnMessage(WM_SETFONT, &CGridCtrl::OnSetFont),
      OnMessage(WM_GETFONT, &CGridCtrl::OnGetFont));
  return &map;
}
