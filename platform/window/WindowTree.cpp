// Parents, owners, Z-order and finding windows.
#include "window/Painting.h"
#include "window/WindowClass.h"
#include "window/WindowRecord.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using kel::CheckWindow;
using kel::Desktop;
using kel::FindWindowRecord;
using kel::Window;

HWND GetDesktopWindow() { return Desktop()->handle; }

HWND GetParent(HWND hwnd) {
  Window* w = CheckWindow(hwnd);
  if (!w) return nullptr;
  if (w->IsChild()) return w->parent;
  // An owned window without WS_POPUP reports no parent; its owner is found with GW_OWNER.
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  Window* w = CheckWindow(hwnd);
  if (!w || w == Desktop()) return nullptr;
  switch (flags) {
    case GA_PARENT:
      // For a top-level window this is the desktop, where GetParent gives the owner or null.
      return w->parent;
    case GA_ROOT:
      // Not null here: w is a live window other than the desktop.
      return kel::TopLevelOf(w)->handle;
    case GA_ROOTOWNER: {
      Window* root = kel::TopLevelOf(w);
      while (Window* o = FindWindowRecord(root->owner)) root = o;
      return root->handle;
    }
    default:
      return nullptr;
  }
}

BOOL IsChild(HWND parent, HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!FindWindowRecord(parent)) return FALSE;
  // Stops at the first window without WS_CHILD, so top-level windows are not children of the
  // desktop here, and a window is not its own child.
  while (w && w->IsChild()) {
    if (w->parent == parent) return TRUE;
    w = FindWindowRecord(w->parent);
  }
  return FALSE;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  Window* w = CheckWindow(hwnd);
  if (!w) return nullptr;
  // The first in sibling order: the topmost window for the desktop, but for other parents the
  // earliest created unless a restack has changed that.
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (cmd == GW_OWNER) return w->owner;
  if (cmd == GW_ENABLEDPOPUP) {
    // The desktop's list runs front first, so this finds the topmost visible, enabled window that
    // hwnd owns directly.
    for (HWND h : Desktop()->children) {
      Window* o = FindWindowRecord(h);
      if (o && o->owner == hwnd && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED)) return h;
    }
    return nullptr;
  }
  // The desktop has no parent, so the sibling commands give null for it.
  Window* p = FindWindowRecord(w->parent);
  if (!p) return nullptr;
  auto& s = p->children;
  auto it = std::find(s.begin(), s.end(), hwnd);
  if (it == s.end()) return nullptr;
  switch (cmd) {
    case GW_HWNDFIRST:
      return s.front();
    case GW_HWNDLAST:
      return s.back();
    case GW_HWNDNEXT:
      return (it + 1 == s.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV:
      return it == s.begin() ? nullptr : *(it - 1);
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD); }

HWND SetParent(HWND child, HWND newParent) {
  Window* w = CheckWindow(child);
  if (!w || w == Desktop()) return nullptr;
  Window* p = newParent ? CheckWindow(newParent) : Desktop();
  if (!p) return nullptr;
  // A window cannot become its own descendant.
  for (Window* a = p; a; a = FindWindowRecord(a->parent))
    if (a == w) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  // A child may move to a window other than the desktop, while a top-level window may only be
  // given the desktop again, which puts it on top.
  if (!w->IsChild() || p == Desktop()) {
    // Moving between top level and child changes which surface the window
    // draws into; the platform's programs here never do that.
    if ((p == Desktop()) != !w->IsChild()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  }
  HWND old = w->parent;
  bool visible = (w->style & WS_VISIBLE) != 0;
  if (Window* op = FindWindowRecord(old)) {
    // Uses the rectangle while it still refers to the old parent's client area.
    if (visible && w->IsChild()) kel::InvalidateExposed(op, w->rect);
    kel::UnlinkChild(op, child);
  }
  // rect stays as it is, so the window keeps its offset, now measured in the new parent.
  w->parent = p->handle;
  kel::LinkChild(p, child);
  if (visible) kel::InvalidateWholeWindow(w);
  // Null also stands for the desktop as old parent, so it does not by itself mean failure.
  return old == Desktop()->handle ? nullptr : old;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  Window* w = parent ? CheckWindow(parent) : Desktop();
  if (!w || proc == nullptr) return FALSE;
  // A snapshot, so the callback may create or destroy windows.
  std::vector<HWND> order;
  // Reversed so that pop_back takes the first child first, and a child's own children come before
  // its next sibling. For A (with child A1) and B the stack goes {B, A}, {B, A1}, {B}, giving A,
  // A1, B.
  std::vector<HWND> stack(w->children.rbegin(), w->children.rend());
  while (!stack.empty()) {
    HWND h = stack.back();
    stack.pop_back();
    order.push_back(h);
    if (Window* c = FindWindowRecord(h)) stack.insert(stack.end(), c->children.rbegin(), c->children.rend());
  }
  // Skips windows destroyed since the snapshot and does not visit new ones. A callback that
  // returns FALSE ends the walk, but the result is still TRUE.
  for (HWND h : order)
    if (IsWindow(h) && !proc(h, lParam)) break;
  return TRUE;
}

HWND FindWindow(LPCTSTR className, LPCTSTR windowName) {
  auto cls = className ? kel::FindWindowClass(className) : nullptr;
  // An unknown class matches nothing; without this, the null cls below would switch the class
  // filter off.
  if (className && !cls) return nullptr;
  for (HWND h : Desktop()->children) {
    Window* w = FindWindowRecord(h);
    if (!w) continue;
    if (cls && w->cls != cls) continue;
    if (windowName && w->text != windowName) continue;
    return h;
  }
  return nullptr;
}

HWND GetDlgItem(HWND parent, int id) {
  Window* w = CheckWindow(parent);
  if (!w) return nullptr;
  for (HWND h : w->children) {
    Window* c = FindWindowRecord(h);
    // Looks at direct children only, and the first in sibling order wins when IDs repeat, as with
    // IDC_STATIC labels. The cast compares the low 32 bits, so -1 matches however it was widened.
    if (c && c->IsChild() && static_cast<int>(c->id) == id) return h;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = CheckWindow(hwnd);
  // 0 can be a real ID as well as the answer for a bad handle or a top-level window.
  return (w && w->IsChild()) ? static_cast<int>(w->id) : 0;
}

LRESULT SendDlgItemMessage(HWND parent, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(parent, id);
  return item ? SendMessage(item, msg, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND parent, int id, LPCTSTR text) {
  HWND item = GetDlgItem(parent, id);
  return item ? SetWindowText(item, text) : FALSE;
}

UINT GetDlgItemText(HWND parent, int id, LPTSTR buffer, int maxCount) {
  HWND item = GetDlgItem(parent, id);
  if (!item) {
    // Leaves a valid empty string for callers that ignore the result.
    if (buffer && maxCount > 0) buffer[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowText(item, buffer, maxCount));
}

BOOL SetDlgItemInt(HWND parent, int id, UINT value, BOOL isSigned) {
  // The longest text, "-2147483648", takes 12 bytes with its terminator.
  char buf[16];
  if (isSigned)
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
  else
    std::snprintf(buf, sizeof buf, "%u", value);
  return SetDlgItemText(parent, id, buf);
}

UINT GetDlgItemInt(HWND parent, int id, BOOL* translated, BOOL isSigned) {
  // Each early return below gives 0 and leaves this FALSE, which is how a caller tells bad text
  // from a real 0.
  if (translated) *translated = FALSE;
  char buf[64];
  if (GetDlgItemText(parent, id, buf, sizeof buf) == 0) return 0;
  const char* s = buf;
  while (*s == ' ') ++s;
  bool negative = *s == '-';
  if (negative) {
    if (!isSigned) return 0;
    ++s;
  }
  // isdigit is undefined for negative values, hence the cast to unsigned char.
  if (!std::isdigit(static_cast<unsigned char>(*s))) return 0;
  unsigned long long v = 0;
  while (std::isdigit(static_cast<unsigned char>(*s))) {
    v = v * 10 + static_cast<unsigned>(*s++ - '0');
    // Checked after each digit, so v is at most 4294967295 before the next step and times ten
    // still fits in 64 bits.
    if (v > 0xFFFFFFFFull) return 0;
  }
  while (*s == ' ') ++s;
  if (*s != '\0') return 0;
  // The negative range reaches one further: "-2147483648" passes, "2147483648" does not.
  if (isSigned && v > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
  if (translated) *translated = TRUE;
  // Negated in 64 bits, as 2147483648 does not fit an int. "-5" comes back as 0xFFFFFFFB, which
  // the caller casts to int.
  return negative ? static_cast<UINT>(-static_cast<long long>(v)) : static_cast<UINT>(v);
}
