/*
 * Keeps the map from window handle to control state and supplies the behaviour the derived
 * controls share: notifications, colours, fonts and the fallback window procedure. ControlProc
 * looks a window up with Find, calls Attach when there is no entry, and calls Detach once
 * WM_NCDESTROY has been handled. Messages a derived class leaves alone end in Control::WindowProc,
 * then in DefWindowProc. PaintScope brackets painting so that DC changes are undone before
 * EndPaint.
 */
#include "controls/Control.h"

#include <platform/Gdi.h>
#include <platform/ScopedGdi.h>

#include <unordered_map>

namespace kel {

namespace {

// A function-local static is built on first use, so the map exists however early a control window
// appears.
std::unordered_map<HWND, std::shared_ptr<Control>>& Controls() {
  static std::unordered_map<HWND, std::shared_ptr<Control>> controls;
  return controls;
}

}  // namespace

// Handing out a shared_ptr lets the caller keep the state alive even if Detach runs meanwhile.
std::shared_ptr<Control> Control::Find(HWND hwnd) {
  auto it = Controls().find(hwnd);
  return it == Controls().end() ? nullptr : it->second;
}

void Control::Attach(HWND hwnd, std::shared_ptr<Control> control) { Controls()[hwnd] = std::move(control); }

// Drops only the map's reference; the state lives until the last shared_ptr to it goes.
void Control::Detach(HWND hwnd) { Controls().erase(hwnd); }

HWND Control::NotifyTarget() const { return m_hNotify ? m_hNotify : ::GetParent(m_hWnd); }

DWORD Control::Style() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_STYLE)); }

int Control::ControlId() const { return ::GetDlgCtrlID(m_hWnd); }

bool Control::IsEnabled() const { return ::IsWindowEnabled(m_hWnd) != FALSE; }

RECT Control::ClientRect() const {
  RECT rc{};
  ::GetClientRect(m_hWnd, &rc);
  return rc;
}

// SendMessage returns only after the target has handled the code, so its handler can change this
// control before the caller continues.
void Control::NotifyParent(WORD code) {
  const HWND target = NotifyTarget();
  if (!target) return;
  ::SendMessage(target, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ControlId()), code), reinterpret_cast<LPARAM>(m_hWnd));
}

HBRUSH Control::CtlColor(HDC dc, UINT ctlColorMessage) {
  // Edit and list box messages take the window colours, the rest the button colours. They are set
  // before the target is asked, so its handler can override them.
  const bool window = ctlColorMessage == WM_CTLCOLOREDIT || ctlColorMessage == WM_CTLCOLORLISTBOX;
  ::SetTextColor(dc, ::GetSysColor(window ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  ::SetBkColor(dc, ::GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
  ::SetBkMode(dc, OPAQUE);
  HBRUSH brush = nullptr;
  if (const HWND target = NotifyTarget())
    brush = reinterpret_cast<HBRUSH>(
        ::SendMessage(target, ctlColorMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hWnd)));
  return brush ? brush : ::GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE);
}

HFONT Control::DrawingFont() const {
  return m_hFont ? m_hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

int Control::FontHeight() const {
  const FontMeasureDC measure(m_hWnd, DrawingFont());
  if (!measure.Dc()) return 13;
  const TEXTMETRIC tm = measure.Metrics();
  return tm.tmHeight > 0 ? tm.tmHeight : 13;
}

void Control::OnSetFont(HFONT font, bool redraw) {
  m_hFont = font;
  if (redraw) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT Control::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFONT:
      OnSetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
      return 0;
    case WM_GETFONT:
      // Null while the default font is in use, since only DrawingFont falls back.
      return reinterpret_cast<LRESULT>(m_hFont);
    case WM_ERASEBKGND:
      return 1;  // every control fills its whole client area in WM_PAINT
    case WM_ENABLE:
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
      return 0;
    default:
      return Default(message, wParam, lParam);
  }
}

// m_ps is declared before m_dc, so it is zeroed before BeginPaint fills it; the reverse order
// would wipe the result.
PaintScope::PaintScope(HWND hwnd, HFONT font) : m_hWnd(hwnd), m_dc(::BeginPaint(hwnd, &m_ps)) {
  if (!m_dc) return;
  m_saved = ::SaveDC(m_dc);
  if (font) ::SelectObject(m_dc, font);
}

PaintScope::~PaintScope() {
  if (m_saved) ::RestoreDC(m_dc, m_saved);
  ::EndPaint(m_hWnd, &m_ps);
}

}  // namespace kel
