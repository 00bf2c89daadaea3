// CRowHeadingDlg: the modal dialog "Set Row Heading" (template 202). It
// walks the rows one at a time and writes the row shown into the control's
// row list at every move and on OK, so a later Cancel keeps those saves.
#pragma once

#include "control/ColumnDesc.h"

#include <platform/Dlg.h>

class CRowHeadingDlg : public CDialog {
 public:
  explicit CRowHeadingDlg(CWnd* pParent = nullptr);

  // Set by the property page before DoModal.
  int m_nRowCount = 0;
  // The dialog cannot run without a list: DoModal then answers -1.
  INT_PTR DoModal() override;

  CEdit m_editHeading;
  CButton m_btnPrevious;
  CButton m_btnNext;
  CString m_strHeading;
  int m_nRow = 0;  // index of the row shown
  CDescList* m_pRowList = nullptr;

  // The focus timers: the first after opening, the other after each move.
  static constexpr UINT_PTR kOpenFocusTimer = 1223;
  static constexpr UINT_PTR kMoveFocusTimer = 223;
  static constexpr UINT kFocusDelayMs = 100;

  const MessageMap* GetMessageMap() const override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnNext();
  void OnPrevious();
  void OnTimer(UINT_PTR nIDEvent);

 private:
  // The heading of row m_nRow (empty past the end of the list) into the fields.
  void LoadRow();
  // The fields into the record at position m_nRow, appending one where the
  // list ends; the record's cell type becomes 0.
  void SaveRow();
};
