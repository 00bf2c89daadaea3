// Keyboard navigation in dialogs: the tab and group order, IsDialogMessage
// (Tab, arrows, Enter, Escape as WM_GETDLGCODE allows), the look of the
// push button that Enter presses, and the hooks that bring both to every
// message loop.
#include "dialog/DialogState.h"

#include <platform/Controls.h>
#include <platform/Dlg.h>

#include <algorithm>

namespace kel {
namespace {

DWORD StyleOf(HWND h) { return static_cast<DWORD>(::GetWindowLongPtr(h, GWL_STYLE)); }
DWORD ExStyleOf(HWND h) { return static_cast<DWORD>(::GetWindowLongPtr(h, GWL_EXSTYLE)); }
LRESULT DlgCode(HWND h, const MSG* msg = nullptr) {
  return ::SendMessage(h, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}
bool IsPushButton(HWND h) { return (DlgCode(h) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }
bool IsRadioButton(HWND h) { return (DlgCode(h) & DLGC_RADIOBUTTON) != 0; }

// Visible and enabled by its own style and that of every window up to the
// dialog: a dialog not shown yet still has items to focus.
bool Reachable(HWND hDlg, HWND h) {
  for (; h != nullptr && h != hDlg; h = ::GetParent(h)) {
    const DWORD style = StyleOf(h);
    if (!(style & WS_VISIBLE) || (style & WS_DISABLED)) return false;
  }
  return h == hDlg;
}

// The dialog's items in navigation order, with the items of DS_CONTROL
// child dialogs in place of those dialogs.
void Flatten(HWND parent, std::vector<HWND>& out) {
  for (HWND h : DialogChildren(parent)) {
    if ((ExStyleOf(h) & WS_EX_CONTROLPARENT) && (StyleOf(h) & WS_CHILD))
      Flatten(h, out);
    else
      out.push_back(h);
  }
}
std::vector<HWND> FlatItems(HWND hDlg) {
  std::vector<HWND> items;
  Flatten(hDlg, items);
  return items;
}

// The item that is hCtl or holds it (a combo box for its edit field).
HWND ItemOf(const std::vector<HWND>& items, HWND hCtl) {
  for (HWND h : items)
    if (h == hCtl || ::IsChild(h, hCtl)) return h;
  return nullptr;
}

// Offsets 1, 2, ... from `at` (wrapping) in the direction asked.
template <class Fits>
HWND Cycle(const std::vector<HWND>& items, std::ptrdiff_t at, BOOL bPrevious, Fits fits) {
  const auto n = static_cast<std::ptrdiff_t>(items.size());
  for (std::ptrdiff_t step = 1; step <= n; ++step) {
    std::ptrdiff_t i = bPrevious ? at - step : at + step;
    i = ((i % n) + n) % n;
    if (fits(items[static_cast<std::size_t>(i)])) return items[static_cast<std::size_t>(i)];
  }
  return nullptr;
}

void UpdateDefaultButton(HWND hDlg, HWND focus) {
  DialogState* state = FindDialogState(hDlg);
  if (state == nullptr) return;
  const std::vector<HWND> items = FlatItems(hDlg);
  HWND def = focus != nullptr && ItemOf(items, focus) == focus && IsPushButton(focus)
                 ? focus
                 : (state->defId != 0 ? ::GetDlgItem(hDlg, state->defId) : nullptr);
  for (HWND h : items) {
    if (!IsPushButton(h)) continue;
    const DWORD style = StyleOf(h) & 0xFFFF;
    const DWORD want = (style & ~BS_TYPEMASK) | (h == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    if (want != style) ::SendMessage(h, BM_SETSTYLE, want, TRUE);
  }
}

void MoveInGroup(HWND hDlg, HWND hFocus, bool previous) {
  HWND item = ItemOf(FlatItems(hDlg), hFocus);
  if (item == nullptr) return;
  // From a radio button the arrows go only to the radio buttons of its group.
  const bool radio = IsRadioButton(item);
  HWND next = item;
  do {
    next = ::GetNextDlgGroupItem(hDlg, next, previous);
  } while (next != nullptr && next != item && radio && !IsRadioButton(next));
  if (next == nullptr || next == item) return;
  SetDialogFocus(hDlg, next);
  if (IsRadioButton(next) && (StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) ::SendMessage(next, BM_CLICK, 0, 0);
}

void PressButton(HWND hDlg, int id, HWND button) {
  if (button != nullptr && !::IsWindowEnabled(button)) {
    ::MessageBeep(0);
    return;
  }
  HWND target = button != nullptr ? ::GetParent(button) : hDlg;
  ::SendMessage(target, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Enter: the focused push button, else the default one (IDOK without one).
void PressDefault(HWND hDlg, HWND hFocus) {
  if (hFocus != nullptr && IsPushButton(hFocus)) {
    PressButton(hDlg, ::GetDlgCtrlID(hFocus), hFocus);
    return;
  }
  const LRESULT def = ::SendMessage(hDlg, DM_GETDEFID, 0, 0);
  const int id = HIWORD(static_cast<DWORD_PTR>(def)) == DC_HASDEFID ? LOWORD(static_cast<DWORD_PTR>(def)) : IDOK;
  PressButton(hDlg, id, ::GetDlgItem(hDlg, id));
}

// ---- Hooks: every loop of the program runs the dialog manager --------------------

MessageFilter g_previousFilter = nullptr;
HHOOK g_focusHook = nullptr;

// Dialogs of the framework run IsDialogMessage from PreTranslateMessage;
// this filter serves the others (message boxes, dialogs of plain procedures).
BOOL DialogMessageFilter(MSG* msg) {
  if (g_previousFilter != nullptr && g_previousFilter(msg)) return TRUE;
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
  HWND hDlg = NavigationDialogOf(msg->hwnd);
  if (hDlg == nullptr) return FALSE;
  if (CWnd* pWnd = CWnd::FromHandlePermanent(hDlg); pWnd != nullptr && pWnd->IsKindOf(&CDialog::classCDialog))
    return FALSE;
  return ::IsDialogMessage(hDlg, msg);
}

// The push button with the focus shows that Enter presses it.
LRESULT FocusHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_SETFOCUS) {
    auto focus = reinterpret_cast<HWND>(wParam);
    if (HWND hDlg = NavigationDialogOf(focus)) UpdateDefaultButton(hDlg, focus);
  }
  return ::CallNextHookEx(g_focusHook, code, wParam, lParam);
}

}  // namespace

void InstallDialogHooks() {
  static const bool installed = [] {
    g_previousFilter = SetMessageFilter(&DialogMessageFilter);
    g_focusHook = ::SetWindowsHookEx(WH_CBT, &FocusHook, nullptr, ::GetCurrentThreadId());
    return true;
  }();
  (void)installed;
}

HWND NavigationDialogOf(HWND hwnd) {
  HWND found = nullptr;
  for (HWND h = hwnd; h != nullptr && ::IsWindow(h); h = ::GetParent(h)) {
    const bool child = (StyleOf(h) & WS_CHILD) != 0;
    if (FindDialogState(h) != nullptr) {
      found = h;
      if (!child || !(ExStyleOf(h) & WS_EX_CONTROLPARENT)) break;
    }
    if (!child) break;
  }
  return found;
}

void SetDialogFocus(HWND hDlg, HWND hCtl) {
  if (hCtl == nullptr) {
    UpdateDefaultButton(hDlg, ::GetFocus());
    return;
  }
  if (DlgCode(hCtl) & DLGC_HASSETSEL) ::SendMessage(hCtl, EM_SETSEL, 0, -1);
  ::SetFocus(hCtl);
}

}  // namespace kel

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  const std::vector<HWND> items = kel::FlatItems(hDlg);
  if (items.empty()) return nullptr;
  HWND item = hCtl != nullptr ? kel::ItemOf(items, hCtl) : nullptr;
  const auto at = item != nullptr ? std::find(items.begin(), items.end(), item) - items.begin()
                                  : (bPrevious ? static_cast<std::ptrdiff_t>(items.size()) : -1);
  HWND next = kel::Cycle(items, at, bPrevious,
                         [hDlg](HWND h) { return (kel::StyleOf(h) & WS_TABSTOP) && kel::Reachable(hDlg, h); });
  return next != nullptr ? next : item;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  HWND item = kel::ItemOf(kel::FlatItems(hDlg), hCtl);
  if (item == nullptr) return nullptr;
  const std::vector<HWND> siblings = kel::DialogChildren(::GetParent(item));
  const auto at = std::find(siblings.begin(), siblings.end(), item) - siblings.begin();
  auto first = at, last = at + 1;
  while (first > 0 && !(kel::StyleOf(siblings[static_cast<std::size_t>(first)]) & WS_GROUP)) --first;
  while (last < static_cast<std::ptrdiff_t>(siblings.size()) &&
         !(kel::StyleOf(siblings[static_cast<std::size_t>(last)]) & WS_GROUP))
    ++last;
  const std::vector<HWND> group(siblings.begin() + first, siblings.begin() + last);
  HWND next = kel::Cycle(group, at - first, bPrevious, [hDlg](HWND h) { return kel::Reachable(hDlg, h); });
  return next != nullptr ? next : item;
}

BOOL IsDialogMessage(HWND hDlg, LPMSG pMsg) {
  if (hDlg == nullptr || pMsg == nullptr || !::IsWindow(hDlg)) return FALSE;
  if (pMsg->hwnd != hDlg && !::IsChild(hDlg, pMsg->hwnd)) return FALSE;
  if (pMsg->message == WM_KEYDOWN) {
    const LRESULT code = kel::DlgCode(pMsg->hwnd, pMsg);
    if (!(code & DLGC_WANTALLKEYS)) {
      switch (pMsg->wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          if (HWND next = ::GetNextDlgTabItem(hDlg, pMsg->hwnd, ::GetKeyState(VK_SHIFT) < 0))
            kel::SetDialogFocus(hDlg, next);
          return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
          if (code & DLGC_WANTARROWS) break;
          kel::MoveInGroup(hDlg, pMsg->hwnd, pMsg->wParam == VK_LEFT || pMsg->wParam == VK_UP);
          return TRUE;
        case VK_RETURN:
          kel::PressDefault(hDlg, pMsg->hwnd);
          return TRUE;
        case VK_ESCAPE:
          kel::PressButton(hDlg, IDCANCEL, ::GetDlgItem(hDlg, IDCANCEL));
          return TRUE;
        default:
          break;
      }
    }
  }
  ::TranslateMessage(pMsg);
  ::DispatchMessage(pMsg);
  return TRUE;
}
