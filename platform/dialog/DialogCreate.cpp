// Making dialogs from templates: the "#32770" class, the per-dialog state,
// the dialog font and its base units, the items, WM_INITDIALOG and the first
// focus; the registry of dialog resources.
#include "dialog/DialogState.h"

#include <platform/Controls.h>
#include <platform/Gdi.h>
#include <platform/Registry.h>
#include <platform/ScopedGdi.h>

#include <algorithm>
#include <cstdio>
#include <strings.h>
#include <map>
#include <utility>

namespace kel {
namespace {

// Builds dialog windows from templates and keeps one state record per dialog, keyed by window
// handle. The font comes first, because the base units measured from it turn template units into
// pixels for the dialog and its items. The window is created hidden, gets its state, its final
// size and its controls, then receives WM_INITDIALOG and the first focus, and is shown last. The
// state lives until DefDlgProc handles WM_NCDESTROY. A second map finds templates by module and
// ID.
std::map<HWND, DialogState>& States() {
  static auto* states = new std::map<HWND, DialogState>;
  return *states;
}

std::map<std::pair<HINSTANCE, UINT>, LPCDLGTEMPLATE>& Templates() {
  // Holds pointers only, so a template must live as long as its registration.
  static auto* templates = new std::map<std::pair<HINSTANCE, UINT>, LPCDLGTEMPLATE>;
  return *templates;
}

int MulDivRound(int value, int numerator, int denominator) {
  // The product is computed in 64 bits, and halves round away from zero: 7 * 6 / 4 is 10.5 and
  // gives 11, and -7 gives -11. The denominator must be positive.
  long long product = static_cast<long long>(value) * numerator;
  long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

// The average width of the letters (rounded) and the height of a font: the
// units that dialog units are quarters and eighths of.
SIZE BaseUnitsOf(HFONT font) {
  const FontMeasureDC measure(font);
  const TEXTMETRIC tm = measure.Metrics();
  const SIZE extent = measure.Extent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52);
  // Rounds the average over the 52 letters: a width of 312 gives 312 / 26 = 12, then 13 / 2 = 6.
  return SIZE{(extent.cx / 26 + 1) / 2, tm.tmHeight};
}

// A stock font is shared and must not be deleted, which is why the caller records it as not owned.
HFONT DefaultDialogFont() { return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); }

// The classic dialog faces are bitmap fonts, narrower at their size than
// any outline face installed here. Liberation Sans drawn at ten elevenths
// of their size has their average letter width (a base unit of 6 pixels at
// 8 points), so text laid out for them fits its template geometry.
struct DialogFace {
  const char* face;
  const char* standIn;
  int numerator, denominator;  // of the stand-in's size
};
// Names are compared without regard to case, and the whole name must match.
constexpr DialogFace kClassicDialogFaces[] = {
    {"MS Sans Serif", "Liberation Sans", 10, 11},
    {"MS Shell Dlg", "Liberation Sans", 10, 11},
    {"MS Shell Dlg 2", "Liberation Sans", 10, 11},
};

HFONT CreateTemplateFont(const DLGTEMPLATE& t) {
  // Null tells the caller to use the default dialog font instead.
  if (t.typeface == nullptr || t.typeface[0] == '\0') return nullptr;
  // Converts points to pixels at 96 per inch, taking 8 points if none is given: 8 * 96 / 72 rounds
  // to 11.
  const int pixels = MulDivRound(t.pointsize > 0 ? t.pointsize : 8, 96, 72);
  for (const DialogFace& classic : kClassicDialogFaces) {
    if (::strcasecmp(t.typeface, classic.face) != 0) continue;
    // For 8 points this turns 11 pixels into 10. The negative height passed below asks for a
    // character height instead of a cell height.
    const int height = std::max(1, MulDivRound(pixels, classic.numerator, classic.denominator));
    return ::CreateFont(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, classic.standIn);
  }
  return ::CreateFont(-pixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, t.typeface);
}

// Origins and sizes map on their own, as the dialog manager maps a
// template's x, y, cx and cy, so that a size never depends on a position.
RECT MapUnits(SIZE base, int x, int y, int cx, int cy) {
  // With a base width of 6, x = 1 maps to 2 and cx = 1 also to 2, so the right edge is 4; mapping
  // x + cx = 2 directly would give 3 and a narrower item.
  const int left = MulDivRound(x, base.cx, 4), top = MulDivRound(y, base.cy, 8);
  return RECT{left, top, left + MulDivRound(cx, base.cx, 4), top + MulDivRound(cy, base.cy, 8)};
}

// Where a pop-up dialog goes: x and y from the owner's client origin (the
// screen's for DS_ABSALIGN or without an owner), or centred for DS_CENTER;
// kept on the screen.
POINT PopupOrigin(const DLGTEMPLATE& t, HWND hWndOwner, RECT pixels, SIZE window) {
  RECT screen{};
  ::GetWindowRect(::GetDesktopWindow(), &screen);
  POINT origin{pixels.left, pixels.top};
  if (t.style & DS_CENTER) {
    RECT around = screen;
    // With an owner the dialog is centred on the owner's whole window, otherwise on the screen.
    if (hWndOwner != nullptr) ::GetWindowRect(hWndOwner, &around);
    origin = POINT{(around.left + around.right - window.cx) / 2, (around.top + around.bottom - window.cy) / 2};
  } else if (hWndOwner != nullptr && !(t.style & DS_ABSALIGN)) {
    ::ClientToScreen(hWndOwner, &origin);
  }
  // The upper bound is applied first, so a dialog too big for the screen keeps its left and top
  // edges visible: on a screen 800 wide, a 900 wide dialog gets min(x, -100) and then max(0, ...)
  // = 0.
  origin.x = std::max<LONG>(screen.left, std::min<LONG>(origin.x, screen.right - window.cx));
  origin.y = std::max<LONG>(screen.top, std::min<LONG>(origin.y, screen.bottom - window.cy));
  return origin;
}

bool CreateItems(HWND hDlg, const DLGTEMPLATE& t, HINSTANCE hInstance, DialogState& state) {
  for (std::size_t i = 0; i < t.items.size(); ++i) {
    const DLGITEMTEMPLATE& item = t.items[i];
    const RECT r = MapUnits(state.baseUnits, item.x, item.y, item.cx, item.cy);
    // An item has to be a child window whatever its template says, and WS_CHILD and WS_POPUP
    // exclude each other.
    DWORD style = (item.style & ~WS_POPUP) | WS_CHILD;
    DWORD exStyle = item.dwExtendedStyle;
    // The three-dimensional look: a bordered item gets the sunken client edge.
    if (style & WS_BORDER) {
      style &= ~WS_BORDER;
      exStyle |= WS_EX_CLIENTEDGE;
    }
    HWND hCtl = ::CreateWindowEx(exStyle, item.windowClass, item.title ? item.title : "", style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, hDlg,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), hInstance, nullptr);
    if (hCtl == nullptr) {
      // With this style a failed item is left out and the rest of the dialog is still built;
      // otherwise the whole creation fails.
      if (t.style & DS_NOFAILCREATE) continue;
      std::fprintf(stderr, "dialog \"%s\": item %zu (class \"%s\", ID %d) could not be created\n",
                   t.title ? t.title : "", i, item.windowClass ? item.windowClass : "(none)", item.id);
      return false;
    }
    // The dialog may be gone if an item's creation destroyed it.
    if (FindDialogState(hDlg) != &state) return false;
    ::SendMessage(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    // Appending in template order gives DialogChildren the order that radio groups depend on.
    state.items.push_back(hCtl);
    // Only the first default push button counts; later ones leave defId alone.
    if (state.defId == 0 && (::SendMessage(hCtl, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) state.defId = item.id;
  }
  return true;
}

}  // namespace

DialogState* FindDialogState(HWND hDlg) {
  // Handles that are no longer windows give null, so callers can use this after a message that may
  // have destroyed the dialog.
  if (hDlg == nullptr || !::IsWindow(hDlg)) return nullptr;
  auto it = States().find(hDlg);
  return it == States().end() ? nullptr : &it->second;
}

// Replaces any record left under the same handle. The reference stays valid while other dialogs
// come and go, because map entries do not move, but it ends with DestroyDialogState.
DialogState& CreateDialogState(HWND hDlg) { return States()[hDlg] = DialogState{}; }

void DestroyDialogState(HWND hDlg) {
  auto it = States().find(hDlg);
  if (it == States().end()) return;
  // Deletes only a font made for this dialog, not the stock font or one set later through
  // WM_SETFONT.
  if (it->second.ownsFont && it->second.font != nullptr) ::DeleteObject(it->second.font);
  States().erase(it);
}

std::vector<HWND> DialogChildren(HWND hDlg) {
  std::vector<HWND> order;
  if (DialogState* state = FindDialogState(hDlg)) {
    // Template items come first, without those that were destroyed or given another parent.
    for (HWND h : state->items)
      if (::IsWindow(h) && ::GetParent(h) == hDlg) order.push_back(h);
  }
  // Then come children added later, in window order; the search keeps template items from
  // appearing twice.
  for (HWND h = ::GetWindow(hDlg, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
    if (std::find(order.begin(), order.end(), h) == order.end()) order.push_back(h);
  return order;
}

void RegisterDialogClass() {
  // The static initialiser runs the registration once, however many dialogs are created.
  static const bool registered = [] {
    RegisterControlClasses();
    InstallDialogHooks();
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = &::DefDlgProc;
    // Reserves the per-window space behind DWLP_DLGPROC and DWLP_MSGRESULT, which DefDlgProc reads
    // and writes.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = WC_DIALOG;
    return RegisterSystemClass(wc) != 0;
  }();
  (void)registered;
}

void RegisterDialogTemplate(HINSTANCE hInstance, UINT nID, LPCDLGTEMPLATE lpTemplate) {
  // Registering the same module and ID again replaces the earlier template.
  Templates()[{hInstance, nID}] = lpTemplate;
}

void UnregisterDialogTemplates(HINSTANCE hInstance) {
  std::erase_if(Templates(), [hInstance](const auto& entry) { return entry.first.first == hInstance; });
}

LPCDLGTEMPLATE TemplateByName(HINSTANCE hInstance, LPCTSTR lpTemplateName) {
  // Only integer resource IDs are supported; a textual name gives null.
  if (lpTemplateName == nullptr || !IS_INTRESOURCE(lpTemplateName)) return nullptr;
  return FindDialogTemplate(hInstance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpTemplateName)));
}

LPCDLGTEMPLATE FindDialogTemplate(HINSTANCE hInstance, UINT nID) {
  auto& templates = Templates();
  if (auto it = templates.find({hInstance, nID}); it != templates.end()) return it->second;
  // Without an exact match, a template with the same ID from any module will do; if there are
  // several, the first in map order is taken.
  for (const auto& [key, value] : templates)
    if (key.second == nID) return value;
  return nullptr;
}

}  // namespace kel

using kel::DialogState;

HWND CreateDialogIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM lParamInit) {
  if (lpTemplate == nullptr) {
    ::SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const DLGTEMPLATE& t = *lpTemplate;
  const bool child = (t.style & WS_CHILD) != 0;
  // Checked before anything is created, so there is nothing to clean up on this path.
  if (child && !::IsWindow(hWndParent)) {
    std::fprintf(stderr, "dialog \"%s\": a child dialog needs a parent window\n", t.title ? t.title : "");
    ::SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  kel::RegisterDialogClass();

  // The font has to exist before the window, since the window's size in pixels depends on its base
  // units.
  HFONT font = kel::CreateTemplateFont(t);
  const bool ownsFont = font != nullptr;
  if (font == nullptr) font = kel::DefaultDialogFont();
  const SIZE base = kel::BaseUnitsOf(font);
  const RECT pixels = kel::MapUnits(base, t.x, t.y, t.cx, t.cy);

  DWORD exStyle = t.dwExtendedStyle;
  if (t.style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  if (t.style & DS_CONTROL) exStyle |= WS_EX_CONTROLPARENT;
  const int cx = pixels.right - pixels.left, cy = pixels.bottom - pixels.top;
  // WS_VISIBLE is held back so that the dialog does not appear half built; ShowWindow at the end
  // applies it.
  HWND hDlg = ::CreateWindowEx(exStyle, WC_DIALOG, t.title ? t.title : "", t.style & ~WS_VISIBLE, pixels.left,
                               pixels.top, cx, cy, hWndParent, nullptr, hInstance, nullptr);
  if (hDlg == nullptr) {
    // No state record owns the font yet. From CreateDialogState on, DestroyDialogState frees it.
    if (ownsFont) ::DeleteObject(font);
    return nullptr;
  }
  DialogState& state = kel::CreateDialogState(hDlg);
  state.font = font;
  state.ownsFont = ownsFont;
  state.baseUnits = base;
  ::SetWindowLongPtr(hDlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(lpDialogFunc));

  // The template gives the client area; the frame comes around it.
  RECT window{}, client{};
  ::GetWindowRect(hDlg, &window);
  ::GetClientRect(hDlg, &client);
  // Adds the frame to the wanted client size: if a window created 300 wide has a client width of
  // 294, the outer width becomes 300 + 300 - 294 = 306.
  const SIZE outer{cx + (window.right - window.left) - client.right, cy + (window.bottom - window.top) - client.bottom};
  POINT origin{pixels.left, pixels.top};
  // A child keeps its mapped position within the parent; only other dialogs are placed relative to
  // an owner and kept on the screen.
  if (!child) origin = kel::PopupOrigin(t, hWndParent, pixels, outer);
  ::SetWindowPos(hDlg, nullptr, origin.x, origin.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);

  ::SendMessage(hDlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (!kel::CreateItems(hDlg, t, hInstance, state)) {
    // An item may already have destroyed the dialog. If not, destroying it here also releases the
    // state and the font through WM_NCDESTROY.
    if (::IsWindow(hDlg)) ::DestroyWindow(hDlg);
    ::SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }

  HWND first = ::GetNextDlgTabItem(hDlg, nullptr, FALSE);
  // The first tab stop is offered in wParam. A nonzero answer means that the focus is still to be
  // set here.
  const LRESULT setFocus = ::SendMessage(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), lParamInit);
  // The handler may have closed the dialog, and then the caller gets null.
  if (!::IsWindow(hDlg)) return nullptr;
  if (setFocus) {
    // The handler may have destroyed the proposed control, so the first tab stop is looked up
    // again.
    if (!::IsWindow(first)) first = ::GetNextDlgTabItem(hDlg, nullptr, FALSE);
    if (first != nullptr) kel::SetDialogFocus(hDlg, first);
  }
  if ((t.style & WS_VISIBLE) && ::IsWindow(hDlg)) ::ShowWindow(hDlg, SW_SHOWNORMAL);
  return ::IsWindow(hDlg) ? hDlg : nullptr;
}

HWND CreateDialogParam(HINSTANCE hInstance, LPCTSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM lParamInit) {
  LPCDLGTEMPLATE t = kel::TemplateByName(hInstance, lpTemplateName);
  if (t == nullptr) {
    ::SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateDialogIndirectParam(hInstance, t, hWndParent, lpDialogFunc, lParamInit);
}

BOOL MapDialogRect(HWND hDlg, LPRECT lpRect) {
  DialogState* state = kel::FindDialogState(hDlg);
  if (state == nullptr || lpRect == nullptr) return FALSE;
  // Each of the four values is mapped on its own, as a coordinate: with a base of 6 by 13, {0, 0,
  // 4, 8} becomes {0, 0, 6, 13}.
  const SIZE base = state->baseUnits;
  *lpRect = RECT{kel::MulDivRound(lpRect->left, base.cx, 4), kel::MulDivRound(lpRect->top, base.cy, 8),
                 kel::MulDivRound(lpRect->right, base.cx, 4), kel::MulDivRound(lpRect->bottom, base.cy, 8)};
  return TRUE;
}

LONG GetDialogBaseUnits() {
  // Measures the default dialog font, so the result need not suit a dialog with a font of its own;
  // MapDialogRect uses that dialog's units. The width is in the low word and the height in the
  // high word.
  const SIZE base = kel::BaseUnitsOf(kel::DefaultDialogFont());
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(base.cx), static_cast<WORD>(base.cy)));
}
