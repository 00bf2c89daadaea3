// Implemented in platform/framework/.
// Framework-wide functions: window-class registration and message boxes.
//
// AfxMessageBox goes to a replaceable handler: the platform installs the
// dialog manager's MessageBox at start-up; without a handler the text goes
// to standard error, is recorded (kel::LastMessageBoxText) and is answered
// with the default button.
// Exceptions' ReportError reaches AfxMessageBox as well.
#pragma once

#include <platform/String.h>
#include <platform/User.h>

// Message-box types and answers.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;
constexpr UINT MB_DEFMASK = 0x00000F00;
constexpr UINT MB_APPLMODAL = 0x00000000;
constexpr UINT MB_SYSTEMMODAL = 0x00001000;
constexpr UINT MB_TASKMODAL = 0x00002000;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Registers the class unless a class of that name exists for its instance
// already; FALSE when registration fails.
BOOL AfxRegisterClass(WNDCLASS* lpWndClass);
// A class with these attributes and the default window procedure, registered
// once; the name stays valid for the life of the program.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The prompt is string resource nIDPrompt (see kel::SetStringLoader).
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

namespace kel {

// Shows a message box: owner (may be NULL), text, caption, MB_ type;
// returns the ID* of the button chosen.
using MessageBoxHandler = int (*)(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);
// Installs a handler (NULL: the recording default); returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
// The answer a message box of this type gives when nobody chooses: its
// default button.
int DefaultMessageBoxAnswer(UINT nType);
// The text of the latest AfxMessageBox, and how many there were.
const CString& LastMessageBoxText();
int MessageBoxCount();

// Looks up string resources by ID for AfxMessageBox(UINT); "" when unknown.
using StringLoader = CString (*)(UINT nID);
void SetStringLoader(StringLoader loader);
CString LoadResourceString(UINT nID);

}  // namespace kel
