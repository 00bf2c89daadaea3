// CDropListDataDlg: the modal dialog "Drop List Data" (template 203). The
// items of a drop-list column as lines of a multi-line field, which the
// designer edits freely or replaces by one of the ten built-in lists.
#pragma once

#include <platform/Dlg.h>

class CDropListDataDlg : public CDialog {
 public:
  explicit CDropListDataDlg(CWnd* pParent = nullptr);

  // Before DoModal: the items, each followed by "\r\n". Marks the button of
  // the built-in list the first line seems to come from (a display only).
  void SetItemsText(const CString& text);
  // After IDOK: the field's text.
  CString GetItemsText() const { return m_strItems; }

  CEdit m_editItems;
  CString m_strItems;
  int m_nPresetButton = -1;  // the radio button to mark at opening; -1 for none

  // Puts the caret into the items field once the dialog has opened.
  static constexpr UINT_PTR kFocusTimer = 3422;
  static constexpr UINT kFocusDelayMs = 100;

  const MessageMap* GetMessageMap() const override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnTimer(UINT_PTR nIDEvent);

  void OnTaxpayerSpouse();
  void OnStates();
  void OnCountries();
  void OnCurrency();
  void OnLocalities();
  void OnBox13Codes();
  void OnDividends();
  void OnYesOrNo();
  void OnKeogh();
  void OnShortLongTerm();

 private:
  // Replaces the field's text, typed text too, by the list of that button.
  void ShowBuiltInList(int nButtonId);
};
