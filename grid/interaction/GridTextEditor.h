// CGridTextEditor: the short-lived edit box the grid opens over a text cell.
// When it loses the keyboard focus it reports the final text and the key
// that ended the edit to the grid (NMGRIDEDITEND) and closes itself.
#pragma once

#include "grid/GridCellData.h"

#include <platform/CtrlClasses.h>
#include <platform/Messages.h>
#include <platform/Rect.h>
#include <platform/String.h>

// The end-of-edit record, sent with WM_NOTIFY (LVN_ENDLABELEDIT) to the
// editor's owner, or its parent when it has none. Of the cell info, the
// text (CIM_TEXT) and the exit key in lParam (CIM_DATA) are filled in.
struct NMGRIDEDITEND {
  NMHDR hdr;
  CGridCellInfo info;
};

class CGridTextEditor : public CEdit {
 public:
  // Creates the window over rect, takes the focus and types firstChar
  // unless it is the mouse (VK_LBUTTON), Tab, Return, a blank or a
  // navigation key.
  CGridTextEditor(CWnd* grid, CRect& rect, DWORD style, UINT id, int row, int col, CString text, UINT firstChar);

  CGridTextEditor(const CGridTextEditor&) = delete;
  CGridTextEditor& operator=(const CGridTextEditor&) = delete;

  // Sends the end-of-edit record, then closes the window.
  void FinishEdit();

  BOOL PreTranslateMessage(MSG* pMsg) override;

  int m_nCellRow;
  int m_nCellCol;
  UINT m_nExitKey = 0;
  BOOL m_bArrowsEndEdit;
  CRect m_rcWindow;
  CString m_strStartText;

 protected:
  const MessageMap* GetMessageMap() const override;
  void PostNcDestroy() override;

  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  UINT OnGetDlgCode();
  void OnKillFocus(CWnd* pNewWnd);

 private:
  // Ends the edit with key: the grid takes the focus.
  void EndWithKey(UINT key);
  // Widens the window to the text plus two blanks, within the grid.
  void GrowToFit();

  HWND m_hWndGrid = nullptr;
};
