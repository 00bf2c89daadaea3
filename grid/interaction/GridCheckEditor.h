// CGridCheckEditor: the check box that sits over a check cell for as long as
// the grid window exists. The cell's value is its check state; a click or
// the space bar toggles it, and a few keys hand the focus back to the grid.
#pragma once

#include <platform/CtrlClasses.h>
#include <platform/GdiObject.h>
#include <platform/Rect.h>
#include <platform/String.h>

class CGridCheckEditor : public CButton {
 public:
  // Creates the window over rect (widened in place to hold the box), takes
  // the focus and keeps a brush of the cell's background colour back.
  CGridCheckEditor(CWnd* grid, CRect& rect, DWORD style, UINT id, CString text, UINT firstChar, COLORREF back);
  ~CGridCheckEditor() override;

  CGridCheckEditor(const CGridCheckEditor&) = delete;
  CGridCheckEditor& operator=(const CGridCheckEditor&) = delete;

  // BM_SETCHECK with the low byte of state.
  void SetChecked(BYTE state);
  // The BM_GETCHECK result: 0 unchecked, 1 checked, 2 indeterminate.
  int IsChecked() const;
  // Moves the window over rect and repaints it; nothing without a window.
  void MoveToCell(CRect rect);

  CString m_strStartText;
  CBrush m_brBackground;

 protected:
  const MessageMap* GetMessageMap() const override;
  void PostNcDestroy() override;

  void OnClicked();
  HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);

 private:
  HWND m_hWndGrid = nullptr;
};
