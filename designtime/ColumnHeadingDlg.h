// CColumnHeadingDlg: the modal dialog "Set Column Heading" (template 201).
// It walks the columns one at a time; the column shown (heading, data type,
// width, drop-list items) is written into the control's column list at
// every move, after every confirmed item list and on OK, so a later Cancel
// keeps those saves.
#pragma once

#include "control/ColumnDesc.h"

#include <platform/Dlg.h>

class CColumnHeadingDlg : public CDialog {
 public:
  explicit CColumnHeadingDlg(CWnd* pParent = nullptr);

  // Set by the property page before DoModal.
  int m_nColumnCount = 0;
  // The dialog cannot run without a list: DoModal then answers -1.
  INT_PTR DoModal() override;

  CButton m_btnItems;
  CEdit m_editHeading;
  CListBox m_listDataType;  // its selected index is the column's cell type
  CButton m_btnNext;
  CButton m_btnPrevious;
  CString m_strHeading;  // display form: each line feed shown as backslash, n
  int m_nColumn = 0;     // index of the column shown
  short m_nColWidth = kDefaultColumnWidth;
  CDescList* m_pColumnList = nullptr;
  // Items of the latest list column shown or confirmed, each followed by
  // "\r\n"; a column switched to "Listbox" without "Items" takes these.
  CString m_strItems;

  // Puts the caret into the heading field after opening and after each move.
  static constexpr UINT_PTR kFocusTimer = 233;
  static constexpr UINT kFocusDelayMs = 100;
  // The column number field accepts 0 to 50.
  static constexpr int kMaxColumn = 50;

  // Line feeds to backslash, n; and back: a backslash and whatever follows
  // it (or nothing, at the end) become one line feed.
  static CString EscapeLineFeeds(const CString& text);
  static CString UnescapeLineFeeds(const CString& text);

  const MessageMap* GetMessageMap() const override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnNext();
  void OnPrevious();
  void OnTimer(UINT_PTR nIDEvent);
  void OnSelChangeDataType();
  void OnItems();

 private:
  // The record at position m_nColumn (defaults past the end) into the fields.
  void LoadColumn();
  // The fields into the record at position m_nColumn, appending one where
  // the list ends. bClear empties the heading and selects "Editable" after.
  void SaveColumn(BOOL bClear);
};
