/*
 * Builds a form's top-level window, fills it with one site per control in form order, and passes
 * turn, design and close messages on to an Events object. Create must come first: it stores the
 * object and events pointers that WndProc reads and the sites that drawing, lookup and saving
 * walk. PostTurn and PostDesign go through the message queue, so their handlers run from a later
 * dispatch and not inside the poster's call. Destroy may be called repeatedly.
 */
#include "FormWindow.h"

#include <platform/Messages.h>
#include <platform/User.h>

namespace kel::host {

namespace {

constexpr char kClassName[] = "KelGridHostForm";
constexpr UINT kTurnMessage = WM_APP + 0x100;
constexpr UINT kDesignMessage = WM_APP + 0x101;

}  // namespace

FormWindow::~FormWindow() { Destroy(); }

LRESULT FormWindow::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null until CreateWindowEx has returned and again once Destroy clears it, so messages sent
  // meanwhile get default handling.
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  if (self && self->m_events) {
    switch (msg) {
      case kTurnMessage:
        self->m_events->OnTurn();
        return 0;
      case kDesignMessage:
        self->m_events->OnDesign();
        return 0;
      // DefWindowProc would destroy the window here; returning 0 leaves it standing until the
      // events object decides.
      case WM_CLOSE:
        self->m_events->OnClose();
        return 0;
      default:
        break;
    }
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

bool FormWindow::Create(const Form& form, Events& events, std::string* error, int* line) {
  *line = 0;
  WNDCLASS wc{};
  // The class outlives a form, and registering its name twice would fail, so a later form reuses
  // it.
  if (!GetClassInfo(nullptr, kClassName, &wc)) {
    wc.lpfnWndProc = &FormWindow::WndProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A system colour passed as a brush must be its index plus one, so that index 0 isn't a null
    // brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kClassName;
    if (!RegisterClass(&wc)) {
      *error = "cannot register the form's window class";
      return false;
    }
  }
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  m_hwnd = CreateWindowEx(0, kClassName, form.caption.c_str(), style, 40, 40, form.clientWidth, form.clientHeight,
                          nullptr, nullptr, nullptr, nullptr);
  if (!m_hwnd) {
    *error = GetLastError() == ERROR_NOT_ENOUGH_MEMORY ? "cannot create the form's window: out of memory"
                                                       : "cannot create the form's window";
    return false;
  }
  SetWindowLongPtr(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  m_events = &events;

  // Grow the window by its frame so that the client area has the form's size.
  RECT window{}, client{};
  GetWindowRect(m_hwnd, &window);
  GetClientRect(m_hwnd, &client);
  // The client rectangle starts at 0,0, so its right edge is its width. If a 640 wide window has
  // 634 of client area, frameX is 6 and the window grows to 646.
  const int frameX = (window.right - window.left) - client.right;
  const int frameY = (window.bottom - window.top) - client.bottom;
  SetWindowPos(m_hwnd, nullptr, 0, 0, form.clientWidth + frameX, form.clientHeight + frameY,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  for (const FormControl& control : form.controls) {
    std::unique_ptr<ControlSite> site = ControlSite::Create(control, m_hwnd, error, line);
    if (!site) {
      *error = "control " + control.name + " (" + control.progId + "): " + *error;
      // The window and the sites already made remain; Destroy takes them down.
      return false;
    }
    m_controls.push_back(std::move(site));
  }
  return true;
}

void FormWindow::Show() {
  ShowWindow(m_hwnd, SW_SHOW);
  UpdateWindow(m_hwnd);
}

bool FormWindow::DrawControls() {
  for (auto& site : m_controls)
    if (!site->Draw()) return false;
  return true;
}

namespace {

// Searches depth first in sibling order. A hidden or disabled child is skipped with everything
// inside it.
HWND FirstTabStop(HWND parent) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child) || !IsWindowEnabled(child)) continue;
    if (GetWindowLongPtr(child, GWL_STYLE) & WS_TABSTOP) return child;
    if (HWND inner = FirstTabStop(child)) return inner;
  }
  return nullptr;
}

}  // namespace

void FormWindow::FocusFirstControl() {
  if (HWND first = FirstTabStop(m_hwnd)) SetFocus(first);
}

ControlSite* FormWindow::FindControl(const std::string& name) const {
  for (const auto& site : m_controls)
    if (site->Name() == name) return site.get();
  return nullptr;
}

bool FormWindow::SaveInto(Form* form, std::string* error) const {
  for (const auto& site : m_controls) {
    // Sites are matched by name, not position. A failure can leave earlier controls already
    // updated, hence the caller's copy.
    FormControl* control = form->FindControl(site->Name());
    if (!control) {
      *error = "the form lost control " + site->Name();
      return false;
    }
    if (!site->Save(control, error)) {
      *error = "control " + site->Name() + ": " + *error;
      return false;
    }
  }
  return true;
}

void FormWindow::Destroy() {
  // Sites close while their parent window still exists, because DestroyWindow takes its child
  // windows with it.
  for (auto& site : m_controls) site->Close();
  m_controls.clear();
  if (m_hwnd && IsWindow(m_hwnd)) {
    // Cleared first, so messages sent during destruction can't reach the events object.
    SetWindowLongPtr(m_hwnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hwnd);
  }
  m_hwnd = nullptr;
  m_events = nullptr;
}

void FormWindow::PostTurn() { PostMessage(m_hwnd, kTurnMessage, 0, 0); }
void FormWindow::PostDesign() { PostMessage(m_hwnd, kDesignMessage, 0, 0); }

}  // namespace kel::host
