// Default processing: what a window gets for every message its procedure
// passes on.
#include <platform/Accessibility.h>
#include <platform/Backend.h>
#include <platform/Gdi.h>

#include "window/NonClient.h"
#include "window/ScrollBar.h"
#include "window/WindowClass.h"
#include "window/WindowRecord.h"

#include <algorithm>
#include <cstring>

using kel::FindWindowRecord;
using kel::Window;

namespace {

constexpr WPARAM SC_CLOSE = 0xF060;

POINT ScreenPoint(LPARAM lp) { return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }

// IsChild is false for the window itself, so the root is compared separately.
bool InSubtree(HWND h, HWND root) { return h == root || IsChild(root, h); }

LRESULT SetCursorDefault(Window* w, WPARAM wParam, LPARAM lParam) {
  if (w->IsChild()) {
    // The parent is asked first, and a nonzero answer ends the matter. A parent that also passes
    // the message on here asks its own parent before itself, so the outermost ancestor has the
    // first say.
    if (SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    if (!(w = FindWindowRecord(w->handle))) return TRUE;
  }
  // The low word is the hit code, read as signed because HTERROR is negative; the high word is the
  // mouse message that caused the call.
  auto hit = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
  UINT mouse = HIWORD(static_cast<DWORD_PTR>(lParam));
  if (hit == HTERROR) {
    if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN) MessageBeep(0);
    return FALSE;
  }
  // Only the window the pointer is over sets its class cursor.
  if (reinterpret_cast<HWND>(wParam) != w->handle) return FALSE;
  if (hit == HTCLIENT) {
    if (HCURSOR c = w->cls->info.hCursor) {
      SetCursor(c);
      return TRUE;
    }
    return FALSE;
  }
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  return FALSE;
}

LRESULT EraseBackground(Window* w, HDC dc) {
  HBRUSH brush = w->cls->info.hbrBackground;
  if (brush == nullptr || dc == nullptr) return 0;
  // The client rectangle is stored relative to the window, while the DC draws from the client's
  // own corner, so only its size is used.
  RECT r{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  FillRect(dc, &r, brush);
  return 1;
}

// The returned brush has the same colour as the text background set on the DC, so text blends into
// the filled control. Edit fields, list boxes and message boxes keep the window colours.
LRESULT ControlColor(UINT msg, HDC dc) {
  int back = COLOR_WINDOW, text = COLOR_WINDOWTEXT;
  if (msg == WM_CTLCOLORBTN || msg == WM_CTLCOLORDLG || msg == WM_CTLCOLORSTATIC) {
    back = COLOR_BTNFACE;
    text = COLOR_BTNTEXT;
  } else if (msg == WM_CTLCOLORSCROLLBAR) {
    back = COLOR_SCROLLBAR;
  }
  if (dc) {
    SetTextColor(dc, GetSysColor(text));
    SetBkColor(dc, GetSysColor(back));
  }
  return reinterpret_cast<LRESULT>(GetSysColorBrush(back));
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = kel::CheckWindow(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      // A name that is really a small integer is not a pointer to text and must not be read as
      // one.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
      // The screen's window exists already: give it its title.
      if (!w->IsChild() && !w->text.empty())
        if (kel::Backend* b = kel::CurrentBackend()) b->SetTopLevelTitle(hwnd, w->text.c_str());
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      if (lParam == 0) return 0;
      // With wParam set, lParam points to NCCALCSIZE_PARAMS, whose first rectangle is the one to
      // change; otherwise it points to a plain RECT. Either way the window rectangle goes in and
      // the client rectangle comes out.
      RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
      *r = kel::DefaultClientRect(w, *r);
      return 0;
    }
    case WM_NCHITTEST:
      return kel::DefNcHitTest(w, ScreenPoint(lParam));
    case WM_NCPAINT:
      kel::DefNcPaint(w);
      return 0;
    case WM_NCACTIVATE:
      return TRUE;
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      w->text = text ? text : "";
      if (!w->IsChild())
        if (kel::Backend* b = kel::CurrentBackend()) b->SetTopLevelTitle(hwnd, w->text.c_str());
      // Sent after the text is stored, so a listener that asks for the name at once gets the new
      // one.
      NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_WINDOW, CHILDID_SELF);
      return TRUE;
    }
    case WM_GETTEXT: {
      auto* buf = reinterpret_cast<char*>(lParam);
      if (buf == nullptr || wParam == 0) return 0;
      // One byte is kept for the terminator: a buffer of 5 takes "Wind" from "Window" and returns
      // 4. The zero check above keeps wParam - 1 from wrapping round to a huge size.
      std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1);
      std::memcpy(buf, w->text.data(), n);
      buf[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_SETCURSOR:
      return SetCursorDefault(w, wParam, lParam);
    case WM_MOUSEWHEEL:
      // Unhandled wheel turns go to the parent.
      return w->IsChild() ? SendMessage(w->parent, msg, wParam, lParam) : 0;
    case WM_MOUSEACTIVATE:
      if (w->IsChild()) {
        // A nonzero answer from the parent decides; otherwise the click activates.
        if (LRESULT r = SendMessage(w->parent, msg, wParam, lParam)) return r;
      }
      return MA_ACTIVATE;
    case WM_ERASEBKGND:
      return EraseBackground(w, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Nothing is drawn, but the pair must run: BeginPaint validates the update region, and
      // without that WM_PAINT would keep coming.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits are not part of the command, so 0xF063 also counts as SC_CLOSE.
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      if (pos && !(pos->flags & SWP_NOSIZE))
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                    MAKELPARAM(static_cast<WORD>(w->client.right - w->client.left),
                               static_cast<WORD>(w->client.bottom - w->client.top)));
      // The WM_SIZE handler may have destroyed the window, so the record is looked up again before
      // its position is read. The client origin is the sum of both offsets: a window at 100 with a
      // client offset of 4 reports 104.
      if (pos && !(pos->flags & SWP_NOMOVE) && (w = FindWindowRecord(hwnd)))
        SendMessage(hwnd, WM_MOVE, 0,
                    MAKELPARAM(static_cast<WORD>(w->rect.left + w->client.left),
                               static_cast<WORD>(w->rect.top + w->client.top)));
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) {
        HWND f = GetFocus();
        // Focus already inside the window stays where it is. When SetFocus on a child activates
        // its top-level window, the focus may land on the top level here first, and SetFocus then
        // moves it to the child.
        if (!f || !InSubtree(f, hwnd)) SetFocus(hwnd);
      }
      return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (wParam == static_cast<WPARAM>(HTVSCROLL)) kel::BeginScrollTracking(hwnd, SB_VERT, ScreenPoint(lParam));
      if (wParam == static_cast<WPARAM>(HTHSCROLL)) kel::BeginScrollTracking(hwnd, SB_HORZ, ScreenPoint(lParam));
      return 0;
    case WM_CAPTURECHANGED:
      kel::CancelScrollTracking(hwnd);
      return 0;
    case WM_CANCELMODE:
      // ReleaseCapture sends WM_CAPTURECHANGED to this window, which ends scroll tracking through
      // the case above if its procedure passes that on.
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return ControlColor(msg, reinterpret_cast<HDC>(wParam));
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_NOTIFYFORMAT:
      return 1;  // NFR_ANSI: 8-bit text
    default:
      return 0;
  }
}
