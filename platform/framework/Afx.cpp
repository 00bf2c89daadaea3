/*
 * Registers window classes and routes message boxes and string lookups through replaceable
 * callbacks. A message box call first records its text and raises a count, then goes to the
 * installed handler, or to a built-in one that prints to stderr and answers as if the default
 * button had been pressed. The handler, loader, last text and count are shared by the functions
 * here. Static initialization connects exception reporting and message filtering to this code.
 */
#include <platform/Afx.h>
#include <platform/Exceptions.h>
#include <platform/WinApp.h>
#include <platform/Wnd.h>

#include <cstdio>
#include <set>
#include <string>

// A name that is already registered counts as success, and the existing class keeps its attributes
// whatever lpWndClass asks for.
BOOL AfxRegisterClass(WNDCLASS* lpWndClass) {
  WNDCLASS existing{};
  if (::GetClassInfo(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing)) return TRUE;
  return ::RegisterClass(lpWndClass) != 0;
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  // Names must outlive the call; std::set nodes never move.
  static std::set<std::string> names;
  HINSTANCE hInstance = AfxGetInstanceHandle();
  char name[96];
  std::snprintf(name, sizeof name, "Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInstance), nClassStyle,
                static_cast<void*>(hCursor), hbrBackground, static_cast<void*>(hIcon));
  // The name is built from all the attributes, so equal arguments find the stored string again and
  // return the same pointer.
  const std::string& stored = *names.insert(name).first;
  WNDCLASS wc{};
  wc.style = nClassStyle;
  wc.lpfnWndProc = &::DefWindowProc;
  wc.hInstance = hInstance;
  wc.hIcon = hIcon;
  wc.hCursor = hCursor;
  wc.hbrBackground = hbrBackground;
  wc.lpszClassName = stored.c_str();
  if (!AfxRegisterClass(&wc)) AfxThrowResourceException();
  return stored.c_str();
}

namespace kel {

namespace {
CString g_lastText;
int g_count = 0;
MessageBoxHandler g_handler = nullptr;
StringLoader g_loader = nullptr;

int RecordingMessageBox(HWND, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  std::fprintf(stderr, "%s: %s\n", lpszCaption, lpszText);
  return DefaultMessageBoxAnswer(nType);
}

// Gives the exception reporter a plain two-argument function, as AfxMessageBox is overloaded and
// takes a third argument.
int ReportThroughMessageBox(const char* text, UINT nType) { return AfxMessageBox(text, nType); }
}  // namespace

// Returns the old handler so that a caller can put it back; null restores the recording one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  MessageBoxHandler previous = g_handler;
  g_handler = handler;
  return previous;
}

// Rows follow the MB_ type, columns the default button. MB_YESNO | MB_DEFBUTTON2 is 0x104: type 4,
// button 1, hence IDNO.
int DefaultMessageBoxAnswer(UINT nType) {
  static const int answers[][3] = {
      {IDOK, IDOK, IDOK},      {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
      {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL},
  };
  UINT type = nType & MB_TYPEMASK;
  UINT button = (nType & MB_DEFMASK) >> 8;
  // Out-of-range values must be replaced before they index the table: an unknown type becomes
  // MB_OK, a fourth button the first.
  if (type > MB_RETRYCANCEL) type = MB_OK;
  if (button > 2) button = 0;
  return answers[type][button];
}

const CString& LastMessageBoxText() { return g_lastText; }
int MessageBoxCount() { return g_count; }

void SetStringLoader(StringLoader loader) { g_loader = loader; }
CString LoadResourceString(UINT nID) { return g_loader != nullptr ? g_loader(nID) : CString(); }

// Once the framework is in use, exceptions report through the message box
// and every message loop of the platform runs PreTranslateMessage.
void InstallFrameworkHooks() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  SetExceptionReporter(&ReportThroughMessageBox);
  SetMessageFilter(&AfxPreTranslateMessage);
}

}  // namespace kel

// A null text is recorded and shown as an empty one.
int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
  kel::g_lastText = lpszText != nullptr ? lpszText : "";
  ++kel::g_count;
  CWinApp* pApp = AfxGetApp();
  LPCTSTR caption = pApp != nullptr && pApp->m_pszAppName != nullptr ? pApp->m_pszAppName : "KelGrid";
  HWND hWndOwner = kel::HwndOf(CWnd::GetSafeOwner());
  kel::MessageBoxHandler handler = kel::g_handler != nullptr ? kel::g_handler : &kel::RecordingMessageBox;
  return handler(hWndOwner, kel::g_lastText, caption, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString prompt = kel::LoadResourceString(nIDPrompt);
  // With no loader or no such string, the number is shown instead: prompt 57 gives "Message 57".
  if (prompt.IsEmpty()) prompt.Format("Message %u", nIDPrompt);
  return AfxMessageBox(prompt, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

namespace {
// The initializer exists for its side effect; later calls to the installer return at its flag.
const bool g_hooksInstalled = (kel::InstallFrameworkHooks(), true);
}
