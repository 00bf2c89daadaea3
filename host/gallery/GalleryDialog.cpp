/*
 * Builds a dialog of standard controls from a constant template and puts them into fixed states.
 * The template holds the layout and the styles; OnInitDialog then adds the texts, list entries,
 * selections and check marks that are set by message. One combo box is opened later, by a message
 * the dialog posts to itself and its message map routes to OnDropList. The constructor and
 * GalleryTemplate hand out the same template, so modal and modeless use show the same controls.
 */
#include "GalleryDialog.h"

namespace {

constexpr DWORD kV = WS_VISIBLE;
// Adds a place in the tab order; items with plain kV, such as the group boxes and static texts,
// are skipped by the Tab key.
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

// Left column: buttons, check boxes, radio buttons; middle: static texts
// and edit fields; right: the list and combo boxes.
const DLGTEMPLATE kGallery = {
    .title = "KelGrid Control Gallery",
    .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    .cx = 380,
    .cy = 196,
    .typeface = "MS Sans Serif",
    .pointsize = 8,
    .items = {
        {WC_BUTTON, "Buttons", IDC_STATIC, 7, 4, 112, 70, kV | BS_GROUPBOX},
        {WC_BUTTON, "Next>>", 1001, 14, 16, 46, 14, kTab | BS_DEFPUSHBUTTON},
        {WC_BUTTON, "<<Previous", 1002, 66, 16, 46, 14, kTab | WS_DISABLED},
        {WC_BUTTON, "Pushed", 1003, 14, 34, 46, 14, kTab},
        {WC_BUTTON, "&Items", 1004, 66, 34, 46, 14, kTab},
        {WC_BUTTON, "OK", IDOK, 14, 54, 46, 14, kTab},
        {WC_BUTTON, "Cancel", IDCANCEL, 66, 54, 46, 14, kTab},

        {WC_BUTTON, "Check boxes", IDC_STATIC, 7, 78, 112, 62, kV | BS_GROUPBOX},
        {WC_BUTTON, "Fixed Column 0", 1010, 14, 90, 100, 10, kTab | BS_AUTOCHECKBOX},
        {WC_BUTTON, "Checked (Yes)", 1011, 14, 102, 100, 10, kTab | BS_AUTOCHECKBOX},
        {WC_BUTTON, "Indeterminate", 1012, 14, 114, 100, 10, kTab | BS_AUTO3STATE},
        {WC_BUTTON, "Disabled", 1013, 14, 126, 100, 10, kTab | BS_AUTOCHECKBOX | WS_DISABLED},

        {WC_BUTTON, "Radio buttons", IDC_STATIC, 7, 144, 112, 46, kV | BS_GROUPBOX},
        {WC_BUTTON, "Taxpayer/Spouse", 1020, 14, 155, 90, 10, kV | BS_AUTORADIOBUTTON | WS_GROUP},
        {WC_BUTTON, "States", 1021, 14, 166, 90, 10, kV | BS_AUTORADIOBUTTON},
        {WC_BUTTON, "Disabled", 1022, 14, 177, 90, 10, kV | BS_AUTORADIOBUTTON | WS_DISABLED},

        {WC_STATIC, "Left &text:", IDC_STATIC, 128, 9, 50, 8, kV | SS_LEFT | WS_GROUP},
        {WC_STATIC, "Centred", IDC_STATIC, 128, 21, 50, 8, kV | SS_CENTER},
        {WC_STATIC, "Right", IDC_STATIC, 128, 33, 50, 8, kV | SS_RIGHT},
        {WC_EDIT, "Gross\\nPay", 1030, 184, 7, 80, 14, kEdit | WS_GROUP},
        {WC_EDIT, "3", 1031, 184, 25, 40, 14, kEdit | ES_READONLY},
        {WC_EDIT, "67", 1032, 228, 25, 36, 14, kEdit | ES_NUMBER},
        {WC_EDIT, "Disabled", 1033, 184, 43, 80, 14, kEdit | WS_DISABLED},
        {WC_STATIC, "Enter each item to be displayed in the drop list on a seperate line.", IDC_STATIC, 128, 62, 136,
         16, kV | SS_LEFT},
        {WC_EDIT, "", 1034, 128, 82, 136, 108, kEdit | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL},

        {WC_STATIC, "Data Type:", IDC_STATIC, 272, 4, 60, 8, kV | WS_GROUP},
        {WC_LISTBOX, "", 1040, 272, 14, 100, 27, kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
        {WC_STATIC, "Drop-down list:", IDC_STATIC, 272, 46, 80, 8, kV},
        {WC_COMBOBOX, "", 1041, 272, 56, 100, 60, kTab | WS_VSCROLL | CBS_DROPDOWNLIST},
        {WC_STATIC, "Simple:", IDC_STATIC, 272, 74, 80, 8, kV},
        {WC_COMBOBOX, "", 1042, 272, 84, 100, 40, kTab | WS_VSCROLL | CBS_SIMPLE},
        {WC_STATIC, "Dropped:", IDC_STATIC, 272, 128, 80, 8, kV},
        {WC_COMBOBOX, "", CGalleryDlg::IDC_DROPPED, 272, 138, 100, 60,
         kTab | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL},
    }};

// Serves list boxes and combo boxes alike, since LB_ADDSTRING and CB_ADDSTRING both take the
// string in lParam. The boxes have no sort style, so entries keep the order given, and the
// selection indexes in OnInitDialog depend on that.
void AddStrings(CWnd* pWnd, UINT message, std::initializer_list<const char*> items) {
  for (const char* item : items) pWnd->SendMessage(message, 0, reinterpret_cast<LPARAM>(item));
}

}  // namespace

// The template has static storage, so the pointer is still valid when DoModal is called later.
CGalleryDlg::CGalleryDlg() { InitModalIndirect(&kGallery); }

// The template is shared and constant; a caller that needs another style changes a copy.
LPCDLGTEMPLATE CGalleryDlg::GalleryTemplate() { return &kGallery; }

// The map is built on the first call and shared by all dialogs of the class, which works because
// its entry holds a member function pointer and no object.
const MessageMap* CGalleryDlg::GetMessageMap() const {
  static const MessageMap map = MessageMap::Of<CGalleryDlg, CDialog>(OnMessage(WM_DROPLIST, &CGalleryDlg::OnDropList));
  return &map;
}

BOOL CGalleryDlg::OnInitDialog() {
  // The base class goes first, before any of the controls are filled.
  CDialog::OnInitDialog();
  // Shows the button as pressed without a click, so no command is sent and it stays down without a
  // mouse button being held.
  SendDlgItemMessage(1003, BM_SETSTATE, TRUE);
  CheckDlgButton(1011, BST_CHECKED);
  // This state needs a three-state box, which is why 1012 has BS_AUTO3STATE in the template and
  // its neighbours do not.
  CheckDlgButton(1012, BST_INDETERMINATE);
  // Checks 1021 and clears the others from 1020 to 1022, both ends included, so the three IDs must
  // stay consecutive.
  CheckRadioButton(1020, 1022, 1021);
  // A multiline edit field breaks lines at \r\n. The text ends with one, so an empty line follows
  // the last entry.
  SetDlgItemText(1034,
                 "Defined Contrib\r\nDefined Benefit\r\nProfit Sharing \r\nAL\r\nAK\r\nAR\r\nAZ\r\nCA\r\nCO\r\n"
                 "CT\r\nDC\r\nDE\r\nFL\r\nGA\r\n");
  AddStrings(GetDlgItem(1040), LB_ADDSTRING, {"Editable", "Checkbox", "Listbox"});
  // Indexes count from zero, so 2 selects "Listbox", the last of the three.
  SendDlgItemMessage(1040, LB_SETCURSEL, 2);
  AddStrings(GetDlgItem(1041), CB_ADDSTRING, {"Yes", "No "});
  SendDlgItemMessage(1041, CB_SETCURSEL, 0);
  AddStrings(GetDlgItem(1042), CB_ADDSTRING, {"Regular   ", "Tax-exempt", "US Govt.  "});
  // Selects "Tax-exempt". The blanks that pad its neighbours are part of their strings, so an
  // exact comparison has to include them.
  SendDlgItemMessage(1042, CB_SETCURSEL, 1);
  AddStrings(GetDlgItem(IDC_DROPPED), CB_ADDSTRING, {"Taxpayer", "Spouse  ", "Joint   "});
  // Selects "Spouse  " before the list is opened, so the list comes up with that entry current.
  SendDlgItemMessage(IDC_DROPPED, CB_SETCURSEL, 1);
  // The focus in a field with its text selected.
  CWnd* pField = GetDlgItem(1030);
  GotoDlgCtrl(pField);
  // Posted and not sent, so the list opens only after this handler has returned and the message
  // loop runs. Code that creates the dialog without DoModal must pump messages before the list
  // shows.
  PostMessage(WM_DROPLIST);
  // FALSE says that the focus has been set here; with TRUE the dialog manager would move it to the
  // first tab stop.
  return FALSE;
}

// The message carries no data, so both parameters stay unnamed.
LRESULT CGalleryDlg::OnDropList(WPARAM, LPARAM) {
  SendDlgItemMessage(IDC_DROPPED, CB_SHOWDROPDOWN, TRUE);
  return 0;
}
