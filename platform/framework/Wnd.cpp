// CWnd's life: the handle map, attaching, creation through the creation
// hook, subclassing, destruction, and the window procedure every framework
// window runs (AfxWndProc -> AfxCallWndProc -> WindowProc).
#include "framework/ThreadState.h"

#include <algorithm>

#include <platform/Afx.h>
#include <platform/Exceptions.h>
#include <platform/MessageMap.h>
#include <platform/WinApp.h>
#include <platform/Wnd.h>

const CRuntimeClass CWnd::classCWnd = kel::DynCreateClass<CWnd>("CWnd", &CCmdTarget::classCCmdTarget);

// These stand for z-order positions, not windows, which is why ~CWnd returns early for
// m_bPlacement objects.
const CWnd CWnd::wndTop(HWND_TOP, PlacementTag{});
const CWnd CWnd::wndBottom(HWND_BOTTOM, PlacementTag{});
const CWnd CWnd::wndTopMost(HWND_TOPMOST, PlacementTag{});
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST, PlacementTag{});

namespace kel {
void InstallFrameworkHooks();
}

// Destroys the window only if this object is its permanent wrapper; a temporary wrapper leaves it
// alone. Messages sent during this call reach CWnd's own virtuals, because the derived part of the
// object has already been destroyed.
CWnd::~CWnd() {
  if (m_bPlacement || m_hWnd == nullptr) return;
  if (FromHandlePermanent(m_hWnd) == this) {
    DestroyWindow();
  }
  // Still bound (the window would not go): unbind rather than leave a
  // dangling entry.
  if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
    // Once detached, AfxWndProc would pass this window's messages to ::DefWindowProc and bypass
    // the class's own procedure, so that procedure goes back first.
    if (m_pfnSuper != nullptr) ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    Detach();
  }
}

// ---- Handle map --------------------------------------------------------------

CWnd* CWnd::FromHandle(HWND hWnd) {
  kel::FrameworkThreadState* state = kel::ThreadState();
  if (hWnd == nullptr || state == nullptr) return nullptr;
  // The lambda supplies a temporary wrapper. DeleteTempMap, run by the first OnIdle of an idle
  // phase, drops it, so the pointer must not be stored.
  return state->windows.Lookup(hWnd, [hWnd] {
    auto p = std::make_unique<CWnd>();
    p->m_hWnd = hWnd;
    return p;
  });
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  kel::FrameworkThreadState* state = kel::ThreadState();
  if (hWnd == nullptr || state == nullptr) return nullptr;
  return state->windows.Permanent(hWnd);
}

void CWnd::DeleteTempMap() {
  if (kel::FrameworkThreadState* state = kel::ThreadState()) state->DeleteTemporaries();
}

BOOL CWnd::Attach(HWND hWndNew) {
  kel::FrameworkThreadState* state = kel::ThreadState();
  if (hWndNew == nullptr || m_hWnd != nullptr || state == nullptr || !::IsWindow(hWndNew)) return FALSE;
  // A window has at most one permanent object per thread; a second Attach is refused rather than
  // replacing the first.
  if (state->windows.Permanent(hWndNew) != nullptr) return FALSE;
  state->windows.SetPermanent(hWndNew, this);
  m_hWnd = hWndNew;
  return TRUE;
}

// Ends the binding but not the window, and leaves the window procedure as it is; UnsubclassWindow
// restores that as well.
HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (kel::FrameworkThreadState* state = kel::ThreadState()) state->windows.RemovePermanent(hWnd, this);
  m_hWnd = nullptr;
  return hWnd;
}

// ---- Creation ------------------------------------------------------------------

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (cs.hInstance == nullptr) cs.hInstance = AfxGetInstanceHandle();
  return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext*) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  // Turns edges into a size: a rect of (10, 20, 110, 70) becomes position 10, 20 with width 100
  // and height 50. The ID travels in the menu argument, where Windows expects it for child
  // windows.
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, kel::HwndOf(pParentWnd), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                  lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  if (m_hWnd != nullptr) return FALSE;
  // The initialisers follow the field order of CREATESTRUCT, in which cy comes before cx and y
  // before x.
  CREATESTRUCT cs{lpParam, AfxGetInstanceHandle(),     nIDorHMenu,     hWndParent,    nHeight,  nWidth, y,
                  x,       static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
  // PreCreateWindow may change any field, so the call below reads from cs and not from the
  // parameters.
  if (!PreCreateWindow(cs)) return FALSE;

  // A creation that fails, before the window exists or in its WM_NCCREATE or
  // WM_CREATE, leaves the object as it was (no PostNcDestroy): its creator
  // still holds it and deletes it.
  kel::FrameworkThreadState* state = kel::ThreadState();
  if (state != nullptr) state->creating.push_back(this);
  AfxHookWindowCreate(this);
  HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
                               cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  // If creation failed before the hook ran, pWndInit is still set, and the next window made on
  // this thread would be attached to this object.
  AfxUnhookWindowCreate();
  if (state != nullptr) state->creating.pop_back();
  // A window whose object was not attached by the hook also counts as failure.
  return hWnd != nullptr && m_hWnd == hWnd;
}

void AfxHookWindowCreate(CWnd* pWnd) {
  kel::FrameworkThreadState* state = kel::ThreadState();
  if (state == nullptr) return;
  kel::InstallFrameworkHooks();
  // The hook is installed once per thread and stays until the thread's state is destroyed; with
  // pWndInit null it just passes calls on.
  if (state->hHookCbt == nullptr) {
    state->hHookCbt = ::SetWindowsHookEx(WH_CBT, &CWnd::CbtFilterHook, nullptr, ::GetCurrentThreadId());
  }
  state->pWndInit = pWnd;
}

// TRUE means nothing was waiting, normally because the hook has taken the object; FALSE means the
// object was still waiting for a window.
BOOL AfxUnhookWindowCreate() {
  kel::FrameworkThreadState* state = kel::ThreadState();
  if (state == nullptr || state->pWndInit == nullptr) return TRUE;
  state->pWndInit = nullptr;
  return FALSE;
}

// Attaches the object waiting for its window before the window's first
// message, so that WM_NCCREATE and WM_CREATE reach its map.
LRESULT CWnd::CbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
  kel::FrameworkThreadState* state = kel::ThreadState();
  HHOOK hook = state ? state->hHookCbt : nullptr;
  if (code == HCBT_CREATEWND && state != nullptr && state->pWndInit != nullptr) {
    CWnd* pWnd = state->pWndInit;
    // Cleared before anything else runs, so that a child window created from here on is not taken
    // for this object's window.
    state->pWndInit = nullptr;
    HWND hWnd = reinterpret_cast<HWND>(wParam);
    if (pWnd->Attach(hWnd)) {
      pWnd->PreSubclassWindow();
      pWnd->HookWindowProc();
    }
  }
  return ::CallNextHookEx(hook, code, wParam, lParam);
}

void CWnd::HookWindowProc() {
  auto previous =
      reinterpret_cast<WNDPROC>(::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  // If AfxWndProc was already installed, keeping it as m_pfnSuper would make DefWindowProc call
  // back into AfxWndProc without end. Null sends unhandled messages to ::DefWindowProc instead.
  m_pfnSuper = previous == &AfxWndProc ? nullptr : previous;
}

// ---- Subclassing -----------------------------------------------------------------

BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!Attach(hWnd)) return FALSE;
  // Runs with m_hWnd valid but before the window's messages are routed to this object.
  PreSubclassWindow();
  HookWindowProc();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  HWND hWndControl = ::GetDlgItem(kel::HwndOf(pParent), static_cast<int>(nID));
  return hWndControl != nullptr && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow() {
  if (m_hWnd == nullptr) return nullptr;
  ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC,
                     reinterpret_cast<LONG_PTR>(m_pfnSuper != nullptr ? m_pfnSuper : &::DefWindowProc));
  m_pfnSuper = nullptr;
  return Detach();
}

// ---- Destruction -----------------------------------------------------------------

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  // WM_NCDESTROY arrives inside this call and PostNcDestroy may delete the object, so no member
  // may be touched after it.
  return ::DestroyWindow(m_hWnd);
}

void CWnd::OnNcDestroy() {
  // Default must come first: it needs m_hWnd and m_pfnSuper, which FinishNcDestroy clears.
  Default();
  FinishNcDestroy();
}

// The window is gone: give back the procedure, unbind, and let the object
// end itself.
void CWnd::FinishNcDestroy() {
  // The procedure is put back only while AfxWndProc is the current one; if other code has
  // subclassed the window since, its procedure stays in place.
  if (m_hWnd != nullptr && reinterpret_cast<WNDPROC>(::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC)) == &AfxWndProc &&
      m_pfnSuper != nullptr) {
    ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  }
  m_pfnSuper = nullptr;
  Detach();
  kel::FrameworkThreadState* state = kel::ThreadState();
  if (state != nullptr && std::find(state->creating.begin(), state->creating.end(), this) != state->creating.end())
    return;
  PostNcDestroy();
}

// ---- The window procedure ------------------------------------------------------

LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (pWnd == nullptr) return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
  return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  kel::FrameworkThreadState* state = kel::ThreadState();
  // Messages nest: if a WM_CREATE handler causes a WM_SIZE, lastSentMsg holds WM_SIZE meanwhile.
  // Restoring it afterwards lets Default() in the outer handler still forward WM_CREATE.
  MSG saved = state->lastSentMsg;
  state->lastSentMsg = MSG{hWnd, nMsg, wParam, lParam, 0, {0, 0}, 0};

  // A failed handler is reported (a failed creation says so) and the
  // message counts as handled.
  LRESULT lResult = kel::GuardHandler(hWnd, nMsg, [&] { return pWnd->WindowProc(nMsg, wParam, lParam); });
  // A class that mapped WM_NCDESTROY without calling CWnd::OnNcDestroy still
  // gets detached and its PostNcDestroy.
  if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) pWnd->FinishNcDestroy();

  // pWnd may have been deleted by its PostNcDestroy, so only the thread's state is used from here.
  if (kel::FrameworkThreadState* after = kel::ThreadState()) after->lastSentMsg = saved;
  return lResult;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
  return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper != nullptr) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Passes on the message recorded by AfxCallWndProc, so it belongs inside a handler, while that
// message is still the current one.
LRESULT CWnd::Default() {
  kel::FrameworkThreadState* state = kel::ThreadState();
  const MSG& msg = state->lastSentMsg;
  return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}
