// Dialog data exchange: fields to members and back (DDX_), validation
// (DDV_), and the failure that puts the user back in the field.
#include <platform/Dlg.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "dialog/DialogState.h"

// Moves values between dialog controls and variables, in the direction given by the exchange
// object's save flag. Each DDX_ function that prepares its control records it there, and a DDV_
// check that follows uses that record, so a check must come straight after the exchange of its
// field. A bad value shows a message, and Fail then puts the focus back and throws a user
// exception, which abandons the rest of the exchange. CDialog::UpdateData catches that exception
// and reports FALSE.
const CRuntimeClass CUserException::classCUserException =
    kel::DynamicClass<CUserException>("CUserException", &CSimpleException::classCSimpleException);

// Throws a pointer to a heap object, so whoever catches it must free it, as CDialog::UpdateData
// does with Delete.
void AfxThrowUserException() { throw new CUserException; }

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

// Finds the control and records it as the one that Fail will return to. A missing ID is a
// programming error and raises a different exception from bad input, one that UpdateData does not
// catch.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND hWndCtrl = ::GetDlgItem(kel::HwndOf(m_pDlgWnd), nIDC);
  if (hWndCtrl == nullptr) {
    std::fprintf(stderr, "dialog data exchange: the dialog has no control with ID %d\n", nIDC);
    AfxThrowNotSupportedException();
  }
  m_hWndLastControl = hWndCtrl;
  // Cleared on every call, so that a check box after an edit field is not treated as an edit.
  m_bEditLastControl = FALSE;
  return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hWndCtrl = PrepareCtrl(nIDC);
  // Must follow PrepareCtrl, which clears the flag.
  m_bEditLastControl = TRUE;
  return hWndCtrl;
}

// Does not return: it throws in both directions, but moves the focus only when saving. Callers
// rely on this and have no return after the call.
void CDataExchange::Fail() {
  if (m_bSaveAndValidate && ::IsWindow(m_hWndLastControl)) {
    ::SetFocus(m_hWndLastControl);
    // Selects the whole text, so that typing replaces the rejected value.
    if (m_bEditLastControl) ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  AfxThrowUserException();
}

namespace {

CString WindowText(HWND hWnd) {
  CString text;
  // The length excludes the terminating null, hence the length + 1 passed as the buffer size
  // below.
  const int length = ::GetWindowTextLength(hWnd);
  ::GetWindowText(hWnd, text.GetBuffer(length), length + 1);
  text.ReleaseBuffer();
  return text;
}

// Sets the text only when it differs, so that an unchanged field neither
// flickers nor reports a change.
void SetWindowTextIfChanged(HWND hWnd, LPCTSTR text) {
  if (WindowText(hWnd) != text) ::SetWindowText(hWnd, text);
}

// Blanks, an optional sign, decimal digits, blanks: the whole text.
bool ParseInteger(const CString& text, long long minValue, long long maxValue, long long* value) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  // Kept before the sign, so that strtoll parses the sign along with the digits.
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  // Rejects an empty field and a lone sign, and stops strtoll from skipping white space of its
  // own, such as a line break.
  if (*p < '0' || *p > '9') return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
  // otherwise reject a good number.
  errno = 0;
  const long long parsed = std::strtoll(start, &end, 10);
  if (errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Text left after the blanks fails the whole field: " -12 " gives -12, while "12a" and "1 2" are
  // rejected.
  if (*end != '\0' || parsed < minValue || parsed > maxValue) return false;
  *value = parsed;
  return true;
}

// Shared by the integer overloads of DDX_Text. The limits of T are the accepted range, so "-1" is
// refused for UINT and "40000" for short. The format must match T, because it goes to a
// printf-style call.
template <class T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, const char* prompt, const char* format) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    long long parsed = 0;
    if (!ParseInteger(WindowText(hWndCtrl), std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), &parsed)) {
      AfxMessageBox(prompt, MB_ICONEXCLAMATION);
      // Throws, so the variable keeps its old value when the text is bad.
      pDX->Fail();
    }
    value = static_cast<T>(parsed);
  } else {
    CString text;
    text.Format(format, value);
    SetWindowTextIfChanged(hWndCtrl, text);
  }
}

constexpr const char* kIntegerPrompt = "Please enter an integer.";

template <class T>
void ValidateRange(CDataExchange* pDX, T value, T minVal, T maxVal, const char* format) {
  // Both limits are allowed values. Nothing is checked while the dialog is being filled, so a
  // value outside the range can still be displayed.
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  CString prompt;
  prompt.Format(format, minVal, maxVal);
  AfxMessageBox(prompt, MB_ICONEXCLAMATION);
  pDX->Fail();
}

// The radio buttons of the group that starts at the item nIDC.
std::vector<HWND> RadioGroup(CDataExchange* pDX, int nIDC) {
  HWND first = pDX->PrepareCtrl(nIDC);
  std::vector<HWND> group;
  bool inGroup = false;
  // DialogChildren lists the template's items in template order, which is the order that radio
  // indices count in.
  for (HWND h : kel::DialogChildren(::GetParent(first))) {
    // The first button is recognised before the style test, because it normally carries WS_GROUP
    // itself and would otherwise end its own group.
    if (h == first)
      inGroup = true;
    else if (inGroup && (::GetWindowLongPtr(h, GWL_STYLE) & WS_GROUP))
      break;
    // Other controls inside the group, such as labels, are skipped without ending it and do not
    // use up an index.
    if (inGroup && (::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) group.push_back(h);
  }
  return group;
}

// Serves list boxes and combo boxes alike: the caller passes the matching pair of length and text
// messages. A negative length is the control's error answer and gives an empty string.
CString ItemText(HWND hWndCtrl, UINT getLength, UINT getText, int index) {
  CString text;
  const int length = static_cast<int>(::SendMessage(hWndCtrl, getLength, static_cast<WPARAM>(index), 0));
  if (length < 0) return text;
  ::SendMessage(hWndCtrl, getText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.GetBuffer(length)));
  text.ReleaseBuffer();
  return text;
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = WindowText(hWndCtrl);
  else
    SetWindowTextIfChanged(hWndCtrl, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeInteger(pDX, nIDC, value, kIntegerPrompt, "%d"); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeInteger(pDX, nIDC, value, kIntegerPrompt, "%ld"); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { ExchangeInteger(pDX, nIDC, value, kIntegerPrompt, "%hd"); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  ExchangeInteger(pDX, nIDC, value, "Please enter a positive integer.", "%u");
}
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) {
  // Goes through int so that 256 or 300 parses and then meets the 0 to 255 message below. When the
  // dialog is being filled, the value comes back unchanged.
  int wide = value;
  ExchangeInteger(pDX, nIDC, wide, kIntegerPrompt, "%d");
  if (pDX->m_bSaveAndValidate && (wide < 0 || wide > 255)) {
    AfxMessageBox("Please enter an integer between 0 and 255.", MB_ICONEXCLAMATION);
    pDX->Fail();
  }
  value = static_cast<BYTE>(wide);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0));
  } else {
    // Accepts unchecked, checked and indeterminate (0 to 2). Any other value is reset in the
    // caller's variable too, not just in the control.
    if (value < 0 || value > 2) value = BST_UNCHECKED;
    ::SendMessage(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  const std::vector<HWND> group = RadioGroup(pDX, nIDC);
  // Stays -1 when no button in the group is checked. In the other direction, -1 matches no index
  // and so clears every button.
  if (pDX->m_bSaveAndValidate) value = -1;
  for (std::size_t i = 0; i < group.size(); ++i) {
    const int index = static_cast<int>(i);
    if (pDX->m_bSaveAndValidate) {
      if (::SendMessage(group[i], BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      ::SendMessage(group[i], BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // Attaching happens once: the first exchange subclasses the control, and later ones return here
  // while the object still has its window.
  if (rControl.m_hWnd != nullptr) return;
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(hWndCtrl)) {
    std::fprintf(stderr, "dialog data exchange: control %d belongs to another object already\n", nIDC);
    AfxThrowNotSupportedException();
  }
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  // The low two bits hold the combo box kind. A drop-down list has no edit field, so its text must
  // be read from the selected item.
  const bool list = (::GetWindowLongPtr(hWndCtrl, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
  if (pDX->m_bSaveAndValidate) {
    const int sel = static_cast<int>(::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0));
    value =
        list ? (sel >= 0 ? ItemText(hWndCtrl, CB_GETLBTEXTLEN, CB_GETLBTEXT, sel) : CString()) : WindowText(hWndCtrl);
  } else if (::SendMessage(hWndCtrl, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value))) == CB_ERR) {
    // If no item matches, a combo box with an edit field still shows the value as free text; a
    // drop-down list keeps its current selection.
    if (!list) SetWindowTextIfChanged(hWndCtrl, value);
  }
}

// An index of -1 stands for no selection in both directions.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0));
  else
    ::SendMessage(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  // Without a selection the string becomes empty. Going the other way, an empty string or one
  // without a match clears the selection, since a prefix search for an empty string would match
  // any item.
  if (pDX->m_bSaveAndValidate) {
    const int sel = static_cast<int>(::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0));
    value = sel >= 0 ? ItemText(hWndCtrl, LB_GETTEXTLEN, LB_GETTEXT, sel) : CString();
  } else if (value.IsEmpty() || ::SendMessage(hWndCtrl, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value))) == LB_ERR) {
    ::SendMessage(hWndCtrl, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0));
  else
    ::SendMessage(hWndCtrl, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  ValidateRange(pDX, value, minVal, maxVal, "Please enter an integer between %d and %d.");
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
  // The explicit int matches the %d in the format; the short arguments widen without loss.
  ValidateRange<int>(pDX, value, minVal, maxVal, "Please enter an integer between %d and %d.");
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
  ValidateRange(pDX, value, minVal, maxVal, "Please enter an integer between %ld and %ld.");
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  ValidateRange(pDX, value, minVal, maxVal, "Please enter an integer between %u and %u.");
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (!pDX->m_bSaveAndValidate) {
    // When the dialog is being filled, the limit goes into the edit control so that it stops
    // longer typing. This applies only after an exchange that used PrepareEditCtrl, such as
    // DDX_Text.
    if (pDX->m_bEditLastControl && ::IsWindow(pDX->m_hWndLastControl))
      ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    return;
  }
  // Text of exactly nChars characters passes.
  if (value.GetLength() <= nChars) return;
  CString prompt;
  prompt.Format("Please enter no more than %d characters.", nChars);
  AfxMessageBox(prompt, MB_ICONEXCLAMATION);
  pDX->Fail();
}
