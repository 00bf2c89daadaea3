/*
 * Holds the application object and the module handles, and runs the message loop. Run does idle
 * work while the queue is empty, then PumpMessage takes a message, offers it to
 * PreTranslateMessage and dispatches it if nobody claimed it. AfxPumpMessage does one such step
 * for loops outside Run.
 */
#include <platform/WinApp.h>
#include <platform/Wnd.h>

const CRuntimeClass CWinThread::classCWinThread =
    kel::DynamicClass<CWinThread>("CWinThread", &CCmdTarget::classCCmdTarget);
const CRuntimeClass CWinApp::classCWinApp = kel::DynamicClass<CWinApp>("CWinApp", &CWinThread::classCWinThread);

namespace {
CWinApp* g_pApp = nullptr;
HINSTANCE g_hInstance = nullptr;
HINSTANCE g_hResource = nullptr;
}  // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pszAppName(lpszAppName) {
  g_pApp = this;
  m_hInstance = g_hInstance;
}

CWinApp::~CWinApp() {
  if (g_pApp == this) g_pApp = nullptr;
}

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr; }

HINSTANCE AfxGetInstanceHandle() { return g_hInstance; }
void AfxSetInstanceHandle(HINSTANCE hInstance) {
  g_hInstance = hInstance;
  // Covers an application object constructed before the handle was known.
  if (g_pApp != nullptr) g_pApp->m_hInstance = hInstance;
}
HINSTANCE AfxGetResourceHandle() { return g_hResource != nullptr ? g_hResource : g_hInstance; }
void AfxSetResourceHandle(HINSTANCE hInstance) { g_hResource = hInstance; }

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) { return CWnd::WalkPreTranslateTree(nullptr, pMsg); }

BOOL CWinThread::PumpMessage() {
  if (!::GetMessage(&m_msgCur, nullptr, 0, 0)) return FALSE;
  if (m_msgCur.message == WM_NULL || !PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessage(&m_msgCur);
  }
  return TRUE;
}

BOOL CWinThread::OnIdle(LONG lCount) {
  if (lCount == 0) CWnd::DeleteTempMap();
  return FALSE;
}

int CWinThread::Run() {
  LONG lIdleCount = 0;
  for (;;) {
    MSG peek{};
    while (!::PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
      // OnIdle returning FALSE ends the idle phase, and PumpMessage then blocks in GetMessage
      // until something arrives.
      if (!OnIdle(lIdleCount++)) break;
    }
    if (!PumpMessage()) return ExitInstance();
    lIdleCount = 0;
  }
}

BOOL AfxPreTranslateMessage(MSG* pMsg) {
  if (CWinApp* pApp = AfxGetApp()) return pApp->PreTranslateMessage(pMsg);
  return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

BOOL AfxPumpMessage() {
  MSG msg{};
  // GetMessage has taken WM_QUIT off the queue; posting it again lets the enclosing loop end too,
  // with the same exit code.
  if (!::GetMessage(&msg, nullptr, 0, 0)) {
    ::PostQuitMessage(static_cast<int>(msg.wParam));
    return FALSE;
  }
  if (!AfxPreTranslateMessage(&msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
  return TRUE;
}
