// The message box: a modal dialog laid out in pixels around its text (in
// the message font, wrapped), an icon and a row of buttons.
#include <platform/Controls.h>
#include <platform/Dialog.h>
#include <platform/Gdi.h>
#include <platform/ScopedGdi.h>

#include <algorithm>
#include <vector>

#include "dialog/DialogState.h"
#include "dialog/MessageBoxIcon.h"

namespace kel {
namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;
constexpr int kMaxTextWidth = 360;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;

struct Button {
  int id;
  const char* label;
};

// The order here is both the order on screen and the index that the MB_DEFMASK bits pick from.
// Unknown types fall back to a single OK, so the list is never empty, which Layout relies on when
// it computes n - 1.
std::vector<Button> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL:
      return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default:
      return {{IDOK, "OK"}};
  }
}

// Lives on the stack of MessageBox while the dialog keeps a plain pointer to it in DWLP_USER. That
// holds because the modal call returns only after the dialog window has been destroyed.
struct Box {
  const char* text;
  UINT type;
  std::vector<Button> buttons;
  HFONT font = nullptr;
  RECT iconRect{};
};

// Open boxes, oldest first. The vector is allocated once and never deleted, so it stays usable
// while static objects are destroyed at exit.
std::vector<HWND>& OpenBoxes() {
  static auto* boxes = new std::vector<HWND>;
  return *boxes;
}

SIZE TextSize(HFONT font, const char* text) {
  const FontMeasureDC measure(font);
  // DT_CALCRECT only measures: it draws nothing and fits r to the wrapped text. The other flags
  // match how the SS_LEFT and SS_NOPREFIX static wraps, expands tabs and shows an ampersand, so
  // the measured size suits the control.
  const UINT format = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_CALCRECT;
  RECT r{0, 0, kMaxTextWidth, 0};
  ::DrawText(measure.Dc(), text, -1, &r, format);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

HWND AddChild(HWND hDlg, const char* cls, const char* text, DWORD style, int id, RECT r, HFONT font) {
  HWND h =
      ::CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       hDlg, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  if (h != nullptr) ::SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // The template brings no items, so each child is entered in the dialog's state here. Creation
  // order thus becomes the order of Tab and the arrow keys.
  if (DialogState* state = FindDialogState(hDlg); state != nullptr && h != nullptr) state->items.push_back(h);
  return h;
}

// Works out the client area first, then the window around it. With an icon, OK and Cancel and a
// text of 200 by 16, textLeft is 56, rowWidth 156 and width max(268, 180) = 268; the buttons start
// at y 60 and height is 95. The text is centred against the icon at y 20, and the first button is
// at x 56.
void Layout(HWND hDlg, Box& box) {
  const bool icon = (box.type & MB_ICONMASK) != 0;
  const SIZE text = TextSize(box.font, box.text);
  const int textLeft = kMargin + (icon ? kIconSize + kIconGap : 0);
  const int contentHeight = std::max<int>(icon ? kIconSize : 0, text.cy);
  const int n = static_cast<int>(box.buttons.size());
  const int rowWidth = n * kButtonWidth + (n - 1) * kButtonGap;
  const int width = std::max<int>(textLeft + text.cx + kMargin, rowWidth + 2 * kMargin);
  const int buttonsTop = kMargin + contentHeight + kMargin + 4;
  const int height = buttonsTop + kButtonHeight + kMargin;

  box.iconRect = RECT{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};
  const int textTop = kMargin + (contentHeight - text.cy) / 2;
  AddChild(hDlg, WC_STATIC, box.text, SS_LEFT | SS_NOPREFIX, IDC_STATIC,
           RECT{textLeft, textTop, textLeft + text.cx, textTop + text.cy}, box.font);

  // MB_DEFBUTTON2 is 0x100 and gives index 1. The clamp keeps the index inside the list:
  // MB_DEFBUTTON3 on a box with two buttons picks the second.
  const UINT defIndex = std::min<UINT>((box.type & MB_DEFMASK) >> 8, static_cast<UINT>(n - 1));
  int x = (width - rowWidth) / 2;
  HWND focus = nullptr;
  for (int i = 0; i < n; ++i) {
    const bool isDefault = static_cast<UINT>(i) == defIndex;
    // Only the first button starts a group, so the arrow keys cycle through the whole row and
    // leave out the text made before it.
    DWORD style = WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i == 0 ? WS_GROUP : 0);
    HWND b = AddChild(hDlg, WC_BUTTON, box.buttons[static_cast<std::size_t>(i)].label, style,
                      box.buttons[static_cast<std::size_t>(i)].id,
                      RECT{x, buttonsTop, x + kButtonWidth, buttonsTop + kButtonHeight}, box.font);
    if (isDefault) focus = b;
    x += kButtonWidth + kButtonGap;
  }
  ::SendMessage(hDlg, DM_SETDEFID, static_cast<WPARAM>(box.buttons[defIndex].id), 0);

  // Client size as laid out, the frame around it, centred on the owner (or
  // the screen) and kept on the screen.
  RECT window{}, client{};
  ::GetWindowRect(hDlg, &window);
  ::GetClientRect(hDlg, &client);
  // The client rectangle starts at 0, so window width less client.right is the frame's share,
  // whatever size the window has at this point.
  const int outerW = width + (window.right - window.left) - client.right;
  const int outerH = height + (window.bottom - window.top) - client.bottom;
  RECT screen{};
  ::GetWindowRect(::GetDesktopWindow(), &screen);
  RECT around = screen;
  // The owner may be one that the caller did not name: DialogBoxIndirectParam puts the active
  // top-level window in place of a null owner.
  if (HWND owner = ::GetWindow(hDlg, GW_OWNER)) ::GetWindowRect(owner, &around);
  int left = (around.left + around.right - outerW) / 2, top = (around.top + around.bottom - outerH) / 2;
  // The lower bound is applied last, so a box larger than the screen keeps its left and top edges
  // visible and runs over on the right and bottom.
  left = std::max<int>(screen.left, std::min<int>(left, screen.right - outerW));
  top = std::max<int>(screen.top, std::min<int>(top, screen.bottom - outerH));
  ::SetWindowPos(hDlg, nullptr, left, top, outerW, outerH, SWP_NOZORDER | SWP_NOACTIVATE);
  if (focus != nullptr) ::SetFocus(focus);
}

bool HasButton(const Box& box, int id) {
  return std::any_of(box.buttons.begin(), box.buttons.end(), [id](const Button& b) { return b.id == id; });
}

INT_PTR MessageBoxProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer, so the handlers of messages that can come
  // earlier test it first.
  auto* box = reinterpret_cast<Box*>(::GetWindowLongPtr(hDlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      box = reinterpret_cast<Box*>(lParam);
      ::SetWindowLongPtr(hDlg, DWLP_USER, lParam);
      OpenBoxes().push_back(hDlg);
      Layout(hDlg, *box);
      return FALSE;  // the default button has the focus
    case WM_COMMAND: {
      if (box == nullptr) return FALSE;
      // Escape arrives as IDCANCEL even when the box has no such button, since IsDialogMessage
      // sends the command regardless.
      int id = LOWORD(wParam);
      // Escape and the close box: Cancel where there is one, OK when OK is
      // the only answer, nothing otherwise.
      if (id == IDCANCEL && !HasButton(*box, IDCANCEL)) id = (box->type & MB_TYPEMASK) == MB_OK ? IDOK : 0;
      // EndDialog only records the answer and hides the window; the modal loop destroys it later,
      // so box is still valid after this call.
      if (id != 0 && HasButton(*box, id)) ::EndDialog(hDlg, id);
      return TRUE;
    }
    case WM_PAINT: {
      if (box == nullptr || (box->type & MB_ICONMASK) == 0) return FALSE;
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(hDlg, &ps);
      DrawMessageBoxIcon(dc, box->iconRect, box->type & MB_ICONMASK);
      ::EndPaint(hDlg, &ps);
      return TRUE;
    }
    case WM_NCDESTROY:
      std::erase(OpenBoxes(), hDlg);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

// The most recently opened box that still exists, or null. Dead handles are dropped from the back
// only; one further down stays until it becomes the last.
HWND ActiveMessageBox() {
  auto& boxes = OpenBoxes();
  while (!boxes.empty() && !::IsWindow(boxes.back())) boxes.pop_back();
  return boxes.empty() ? nullptr : boxes.back();
}

}  // namespace kel

int MessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT uType) {
  kel::Box box{lpszText != nullptr ? lpszText : "", uType, kel::ButtonsOf(uType)};
  NONCLIENTMETRICS metrics{};
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  box.font = ::CreateFontIndirect(&metrics.lfMessageFont);
  // Holds no items or size: Layout creates the children and sizes the window during WM_INITDIALOG.
  DLGTEMPLATE t;
  t.title = lpszCaption != nullptr ? lpszCaption : "Error";
  t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  if (box.type & MB_ICONMASK) ::MessageBeep(box.type & MB_ICONMASK);
  const INT_PTR result =
      ::DialogBoxIndirectParam(nullptr, &t, hWndOwner, &kel::MessageBoxProc, reinterpret_cast<LPARAM>(&box));
  ::DeleteObject(box.font);
  // Button IDs are positive, so 0 tells the caller that no answer was given, as when the loop
  // ended on WM_QUIT and returned -1.
  return result > 0 ? static_cast<int>(result) : 0;
}
