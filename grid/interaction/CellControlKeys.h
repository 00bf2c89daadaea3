// The keyboard rules the check-box and drop-list cell controls share: the
// few keys that hand the keyboard focus back to the grid. Everything else is
// left to the control's own default processing.
#pragma once

#include <platform/String.h>
#include <platform/Types.h>

class CWnd;

namespace kel {

// PgUp, PgDn and the four arrows: the keys that move from cell to cell.
bool IsCellNavigationKey(UINT key);

// WM_KEYDOWN: Ctrl with a navigation key gives the focus to the control's
// parent, the grid. TRUE when the key was used and must go no further.
BOOL CellControlKeyDown(CWnd* pControl, UINT key);

// WM_KEYUP: Escape sets the control's text to restoredText, then Escape,
// Tab and Return give the focus to the grid. TRUE when the key was used.
BOOL CellControlKeyUp(CWnd* pControl, UINT key, const CString& restoredText);

}  // namespace kel
