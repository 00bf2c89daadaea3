// Implemented in platform/framework/.
// The application and its thread: the main window, the message pump (which
// offers every message to PreTranslateMessage from its target up to the
// top-level window before TranslateMessage and DispatchMessage) and idle
// time (which frees the framework's temporary objects).
#pragma once

#include <platform/CmdTarget.h>
#include <platform/Messages.h>

class CWnd;

class CWinThread : public CCmdTarget {
 public:
  static const CRuntimeClass classCWinThread;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCWinThread; }

  CWnd* m_pMainWnd = nullptr;
  MSG m_msgCur{};

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return static_cast<int>(m_msgCur.wParam); }
  // Pumps until WM_QUIT; the result is ExitInstance's.
  virtual int Run();
  // One message: FALSE when it was WM_QUIT.
  virtual BOOL PumpMessage();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // lCount counts the idle calls since the last message; TRUE asks for more.
  virtual BOOL OnIdle(LONG lCount);
  CWnd* GetMainWnd() { return m_pMainWnd; }
};

class CWinApp : public CWinThread {
 public:
  static const CRuntimeClass classCWinApp;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCWinApp; }

  // The one application object of the program; constructing it makes it
  // AfxGetApp().
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  LPCTSTR m_pszAppName;
  HINSTANCE m_hInstance = nullptr;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The module whose classes and resources the framework uses.
HINSTANCE AfxGetInstanceHandle();
void AfxSetInstanceHandle(HINSTANCE hInstance);
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstance);

// The framework's filter for a message taken from the queue: the windows'
// PreTranslateMessage from the target up to its top-level window, then the
// application's. TRUE: do not dispatch it.
BOOL AfxPreTranslateMessage(MSG* pMsg);
// Gets, filters, translates and dispatches one message (for nested loops);
// FALSE on WM_QUIT, which is posted again for the outer loop.
BOOL AfxPumpMessage();
