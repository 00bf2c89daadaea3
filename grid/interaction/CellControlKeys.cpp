/*
 * Lets a control inside a grid cell hand the focus back to its parent, on Ctrl with a navigation
 * key or on release of Escape, Tab or Enter.
 */
#include "grid/interaction/CellControlKeys.h"

#include <platform/Keys.h>
#include <platform/Wnd.h>

namespace kel {

bool IsCellNavigationKey(UINT key) { return key == VK_PRIOR || key == VK_NEXT || (key >= VK_LEFT && key <= VK_DOWN); }

namespace {

void FocusGrid(CWnd* pControl) {
  if (CWnd* grid = pControl->GetParent()) grid->SetFocus();
}

}  // namespace

BOOL CellControlKeyDown(CWnd* pControl, UINT key) {
  // GetKeyState is negative while the key is down, so without Ctrl the key is left unhandled.
  if (!IsCellNavigationKey(key) || GetKeyState(VK_CONTROL) >= 0) return FALSE;
  FocusGrid(pControl);
  return TRUE;
}

BOOL CellControlKeyUp(CWnd* pControl, UINT key, const CString& restoredText) {
  if (key == VK_ESCAPE) {
    pControl->SetWindowText(restoredText);
  } else if (key != VK_TAB && key != VK_RETURN) {
    return FALSE;
  }
  FocusGrid(pControl);
  return TRUE;
}

}  // namespace kel
