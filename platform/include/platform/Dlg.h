// Implemented in platform/dialog/.
// CDialog and dialog data exchange.
//
//   class CRowHeadingDlg : public CDialog {
//    public:
//     CRowHeadingDlg() : CDialog(202) {}
//     void DoDataExchange(CDataExchange* pDX) override {
//       DDX_Control(pDX, 210, m_editHeading);
//       DDX_Text(pDX, 210, m_strHeading);
//       DDX_Text(pDX, 209, m_nRow);
//       DDV_MinMaxInt(pDX, m_nRow, 0, 50);
//     }
//   };
//
// UpdateData(TRUE) reads the fields into the members and validates them; a
// field that fails shows the platform's message, gets the focus back and
// stops the exchange there (UpdateData answers FALSE). UpdateData(FALSE)
// writes the members into the fields.
#pragma once

#include <platform/CtrlClasses.h>
#include <platform/Dialog.h>
#include <platform/Exceptions.h>
#include <platform/Framework.h>

// The exception that stops a data exchange once the user has been told why;
// reporting it shows nothing more.
class CUserException : public CSimpleException {
 public:
  static const CRuntimeClass classCUserException;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCUserException; }
  explicit CUserException(BOOL bAutoDelete = TRUE) : CSimpleException("", bAutoDelete) {}
  int ReportError(UINT nType = 0, UINT nMessageID = 0) const override { return 0; }
};
[[noreturn]] void AfxThrowUserException();

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;  // TRUE: fields to members (and validate)
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl = nullptr;
  BOOL m_bEditLastControl = FALSE;

  // The item nIDC, remembered as the field a failure returns to. A missing
  // item is a program error: it is reported and the exchange fails.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Puts the focus back in the last prepared field (its text selected when
  // it is an edit field) and throws CUserException.
  [[noreturn]] void Fail();
};

class CDialog : public CWnd {
 public:
  static const CRuntimeClass classCDialog;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCDialog; }
  const MessageMap* GetMessageMap() const override;

  CDialog() = default;
  // The template registered under nIDTemplate (kel::RegisterDialogTemplate),
  // looked up in AfxGetResourceHandle()'s module first.
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

  // Modal.
  BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
  // Runs the dialog; the owner is pParentWnd's top-level window, else the
  // main or the active window. Returns the value given to EndDialog (IDOK,
  // IDCANCEL ...), -1 when the dialog could not be made.
  virtual INT_PTR DoModal();
  // Modeless: a pop-up, or a child of pParentWnd for a WS_CHILD template.
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);

  void EndDialog(int nResult);

  // WM_INITDIALOG: UpdateData(FALSE); TRUE lets the dialog manager put the
  // focus on the first tab stop, FALSE keeps the focus where it was set.
  virtual BOOL OnInitDialog();
  // IDOK: UpdateData(TRUE), then EndDialog(IDOK) when it succeeded.
  virtual void OnOK();
  // IDCANCEL (Escape, the close box): EndDialog(IDCANCEL).
  virtual void OnCancel();

  virtual void DoDataExchange(CDataExchange* pDX) {}
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  // Focus moves as the dialog manager moves it (an edit field's text is
  // selected, the default button follows).
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID); }
  DWORD GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }
  void MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

  void CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
  UINT IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
  }
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const {
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
  }
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }

  // Runs the dialog manager's keys (IsDialogMessage) for this dialog; a
  // child dialog inside another dialog leaves them to the outer one.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  UINT m_nIDHelp = 0;
  UINT m_nIDTemplate = 0;
  LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
  CWnd* m_pParentWnd = nullptr;

 private:
  LPCDLGTEMPLATE Template() const;
};

// ---- Field exchange ------------------------------------------------------------
// Text fields. A number field that does not hold a number in the type's
// range shows "Please enter an integer." (UINT: "Please enter a positive
// integer.", BYTE: "Please enter an integer between 0 and 255.") with
// MB_ICONEXCLAMATION and fails the exchange.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
// Check boxes: BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// A group of radio buttons starting at nIDC (which has WS_GROUP): the index
// of the checked one, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Subclasses the item with rControl, once.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Combo and list boxes: the selected item's text or index (-1 for none).
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);

// ---- Validation (only when saving; on loading they do nothing) ----------------
// "Please enter an integer between MIN and MAX." with MB_ICONEXCLAMATION,
// then the exchange fails with the focus in the field last exchanged.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
// "Please enter no more than N characters."; on loading it limits the field.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
