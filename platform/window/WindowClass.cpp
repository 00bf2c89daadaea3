/*
 * Keeps one shared table of window classes and answers registration, lookup and class-data calls
 * from it. Registering validates the description, takes out an entry it is allowed to replace,
 * then appends a copy under a fresh atom. Lookups scan the table by atom or by lower-cased name.
 * Windows hold a shared_ptr to their class, so a class taken out of the table lives on for them,
 * and a change made through one window shows in the others of that class.
 */
#include "window/WindowClass.h"

#include "window/WindowRecord.h"

#include <platform/AsciiCase.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace kel {
namespace {

LRESULT DefaultStaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Holds at most one class per case-folded name: the registration functions refuse or erase a match
// before they call Add, so Find can stop at its first hit.
struct ClassTable {
  std::vector<std::shared_ptr<WindowClass>> classes;
  // Goes up by one per registration: the built-in "STATIC" gets 0xC000 and the next class 0xC001.
  // Registering a name again gives it a new atom.
  ATOM nextAtom = 0xC000;

  ClassTable() {
    // "STATIC" behaves as a plain window until the controls part installs
    // the real procedure.
    WNDCLASS wc{};
    wc.style = CS_PARENTDC;
    wc.lpfnWndProc = DefaultStaticProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "STATIC";
    Add(wc, true);
  }

  std::shared_ptr<WindowClass> Find(LPCTSTR nameOrAtom) {
    if (nameOrAtom == nullptr) return nullptr;
    // An atom is passed as a small number in the pointer itself, so this test must come before the
    // argument is read as a string.
    if (IS_INTRESOURCE(nameOrAtom)) {
      auto atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(nameOrAtom));
      for (auto& c : classes)
        if (c->atom == atom) return c;
      return nullptr;
    }
    std::string key = AsciiLowerCopy(nameOrAtom);
    for (auto& c : classes)
      if (AsciiLowerCopy(c->name.c_str()) == key) return c;
    return nullptr;
  }

  // Checks nothing itself. Callers validate the description and remove a class of the same name
  // first.
  ATOM Add(const WNDCLASS& wc, bool system) {
    auto c = std::make_shared<WindowClass>();
    c->name = wc.lpszClassName;
    c->atom = nextAtom++;
    c->system = system;
    c->info.cbSize = sizeof(WNDCLASSEX);
    c->info.style = wc.style;
    c->info.lpfnWndProc = wc.lpfnWndProc;
    c->info.cbClsExtra = wc.cbClsExtra;
    c->info.cbWndExtra = wc.cbWndExtra;
    c->info.hInstance = wc.hInstance;
    c->info.hIcon = wc.hIcon;
    c->info.hCursor = wc.hCursor;
    c->info.hbrBackground = wc.hbrBackground;
    c->info.lpszMenuName = nullptr;
    c->extra.assign(static_cast<std::size_t>(std::max(0, wc.cbClsExtra)), 0);
    // The name must outlive the caller's string.
    c->info.lpszClassName = c->name.c_str();
    // The vector holds pointers, so its growth never moves the WindowClass, and info.lpszClassName
    // stays valid.
    classes.push_back(c);
    return c->atom;
  }
};

// The table is built on first use and never destroyed, so it can still be used while other statics
// are torn down.
ClassTable& Classes() {
  static auto& table = *new ClassTable;
  return table;
}

// The name must be a real, non-empty string; an atom is refused here although Find accepts one.
// Extra sizes from 0 to 4096 pass, 4097 does not.
bool ValidClass(const WNDCLASS* wc) {
  return wc != nullptr && wc->lpfnWndProc != nullptr && wc->lpszClassName != nullptr &&
         !IS_INTRESOURCE(wc->lpszClassName) && wc->lpszClassName[0] != '\0' && wc->cbClsExtra >= 0 &&
         wc->cbWndExtra >= 0 && wc->cbClsExtra <= 4096 && wc->cbWndExtra <= 4096;
}

// Initialises by position, so the order must match WNDCLASS. cbSize and the small icon have no
// place there and are dropped.
WNDCLASS Narrow(const WNDCLASSEX& x) {
  return WNDCLASS{x.style, x.lpfnWndProc, x.cbClsExtra,    x.cbWndExtra,   x.hInstance,
                  x.hIcon, x.hCursor,     x.hbrBackground, x.lpszMenuName, x.lpszClassName};
}

}  // namespace

std::shared_ptr<WindowClass> FindWindowClass(LPCTSTR nameOrAtom) { return Classes().Find(nameOrAtom); }

// Replaces any class of that name, a program's own included. The new one is marked system, so
// UnregisterClass refuses it while RegisterClass may still displace it.
ATOM RegisterSystemClass(const WNDCLASS& wc) {
  if (!ValidClass(&wc)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& table = Classes();
  if (auto old = table.Find(wc.lpszClassName)) {
    // Windows made earlier keep their shared_ptr to the old class.
    table.classes.erase(std::find(table.classes.begin(), table.classes.end(), old));
  }
  return table.Add(wc, true);
}

}  // namespace kel

// Registering "static" the first time displaces the built-in class. A second time fails with
// ERROR_CLASS_ALREADY_EXISTS, because the class found is then no longer a system one.
ATOM RegisterClass(const WNDCLASS* wc) {
  if (!kel::ValidClass(wc)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto existing = kel::Classes().Find(wc->lpszClassName);
  if (existing && !existing->system) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  if (existing) {
    // A program's own class of the same name hides the built-in one.
    auto& v = kel::Classes().classes;
    v.erase(std::find(v.begin(), v.end(), existing));
  }
  return kel::Classes().Add(*wc, false);
}

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
  if (wc == nullptr || wc->cbSize != sizeof(WNDCLASSEX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASS narrow = kel::Narrow(*wc);
  return RegisterClass(&narrow);
}

// The instance is ignored. Built-in classes are reported as not existing.
BOOL UnregisterClass(LPCTSTR className, HINSTANCE) {
  auto c = kel::Classes().Find(className);
  if (!c || c->system) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  for (HWND h : kel::AllWindows()) {
    kel::Window* w = kel::FindWindowRecord(h);
    // Compares class objects, not names, so windows still on a replaced class of the same name do
    // not block the removal.
    if (w && w->cls == c) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
  }
  auto& v = kel::Classes().classes;
  v.erase(std::find(v.begin(), v.end(), c));
  return TRUE;
}

// The lpszClassName handed out points into the class's own name and is valid only while that class
// lives.
BOOL GetClassInfoEx(HINSTANCE, LPCTSTR className, LPWNDCLASSEX wc) {
  auto c = kel::Classes().Find(className);
  if (!c || wc == nullptr) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *wc = c->info;
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCTSTR className, LPWNDCLASS wc) {
  WNDCLASSEX x{};
  if (wc == nullptr || !GetClassInfoEx(instance, className, &x)) return FALSE;
  *wc = kel::Narrow(x);
  return TRUE;
}

int GetClassName(HWND hwnd, LPTSTR buffer, int maxCount) {
  kel::Window* w = kel::CheckWindow(hwnd);
  if (!w || buffer == nullptr || maxCount <= 0) return 0;
  // One place is kept for the terminator: "STATIC" with a maxCount of 4 yields "STA" and returns
  // 3.
  int n = std::min<int>(static_cast<int>(w->cls->name.size()), maxCount - 1);
  std::copy_n(w->cls->name.data(), n, buffer);
  buffer[n] = '\0';
  return n;
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
  kel::Window* w = kel::CheckWindow(hwnd);
  if (!w) return 0;
  const WNDCLASSEX& i = w->cls->info;
  switch (index) {
    case GCLP_HBRUSH:
      return reinterpret_cast<ULONG_PTR>(i.hbrBackground);
    case GCLP_HCURSOR:
      return reinterpret_cast<ULONG_PTR>(i.hCursor);
    case GCLP_HICON:
      return reinterpret_cast<ULONG_PTR>(i.hIcon);
    case GCLP_HMODULE:
      return reinterpret_cast<ULONG_PTR>(i.hInstance);
    case GCLP_WNDPROC:
      return reinterpret_cast<ULONG_PTR>(i.lpfnWndProc);
    case GCL_STYLE:
      return i.style;
    case GCL_CBWNDEXTRA:
      return static_cast<ULONG_PTR>(i.cbWndExtra);
    case GCL_CBCLSEXTRA:
      return static_cast<ULONG_PTR>(i.cbClsExtra);
    default:
      break;
  }
  // Other indexes are byte offsets into the extra bytes. With 16 of them and an 8-byte value,
  // offsets 0 to 8 fit and 9 fails. The sign is tested first because the cast would turn a
  // negative index into a huge one.
  if (index >= 0 && static_cast<std::size_t>(index) + sizeof(ULONG_PTR) <= w->cls->extra.size()) {
    ULONG_PTR v;
    // Copied as bytes because the offset need not be aligned.
    std::copy_n(w->cls->extra.data() + index, sizeof v, reinterpret_cast<BYTE*>(&v));
    return v;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
  kel::Window* w = kel::CheckWindow(hwnd);
  if (!w) return 0;
  ULONG_PTR old = GetClassLongPtr(hwnd, index);
  WNDCLASSEX& i = w->cls->info;
  switch (index) {
    case GCLP_HBRUSH:
      i.hbrBackground = reinterpret_cast<HBRUSH>(value);
      return old;
    case GCLP_HCURSOR:
      i.hCursor = reinterpret_cast<HCURSOR>(value);
      return old;
    case GCLP_HICON:
      i.hIcon = reinterpret_cast<HICON>(value);
      return old;
    case GCLP_WNDPROC:
      // Reaches only windows created later: CreateWindowEx copies the procedure into each window's
      // record.
      i.lpfnWndProc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GCL_STYLE:
      i.style = static_cast<UINT>(value);
      return old;
    // Module and extra sizes can be read but not set; their negative indexes end in
    // ERROR_INVALID_INDEX below.
    default:
      break;
  }
  if (index >= 0 && static_cast<std::size_t>(index) + sizeof(ULONG_PTR) <= w->cls->extra.size()) {
    std::copy_n(reinterpret_cast<const BYTE*>(&value), sizeof value, w->cls->extra.data() + index);
    return old;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}
