// CGridDropList: the drop-down list that sits over a list cell for as long
// as the grid window exists; the cell's value is its selected item.
// CGridDropListEdit takes over the list's edit field (ID 1001) so that
// nothing can be typed into it and its keys reach no host dialog.
#pragma once

#include <platform/Array.h>
#include <platform/CtrlClasses.h>
#include <platform/GdiObject.h>
#include <platform/Rect.h>
#include <platform/String.h>

class CGridDropListEdit : public CEdit {
 public:
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  const MessageMap* GetMessageMap() const override;

  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
};

class CGridDropList : public CComboBox {
 public:
  // Creates the window over rect, enlarged in place for the dropped list,
  // fills it with items, selects the item that starts with text, takes the
  // focus and keeps a brush of the cell's background colour.
  CGridDropList(CWnd* grid, CRect& rect, DWORD style, UINT id, CStringArray* items, CString text, UINT firstChar,
                COLORREF back);
  ~CGridDropList() override;

  CGridDropList(const CGridDropList&) = delete;
  CGridDropList& operator=(const CGridDropList&) = delete;

  // Selects the first non-empty item that equals text once its trailing
  // white space is cut; with no match the selection stays.
  void SelectItemByText(CString text);
  // The selected item's text as stored, trailing blanks kept; "" for none.
  CString GetSelectedText() const;
  // Moves the window over rect and repaints it; nothing without a window.
  void MoveToCell(CRect rect);

  CGridDropListEdit m_wndEditField;
  CString m_strStartText;
  int m_nDropRows = 4;
  CBrush m_brBackground;

 protected:
  const MessageMap* GetMessageMap() const override;
  void PostNcDestroy() override;

  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);

 private:
  HWND m_hWndGrid = nullptr;
};

namespace kel {

// The drop-list value rules on any window that answers the CB_ messages,
// so that the grid's typed values work on whatever control a cell holds.
void SelectListItemByText(const CWnd* pList, const CString& text);
CString SelectedListItemText(const CWnd* pList);

}  // namespace kel
