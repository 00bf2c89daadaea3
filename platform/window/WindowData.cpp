// Per-window data: the GWL/GWLP values, extra bytes, text, properties and
// the visible and enabled states.
#include <platform/Accessibility.h>
#include <platform/Backend.h>

#include "window/Focus.h"
#include "window/Painting.h"
#include "window/WindowRecord.h"

#include <algorithm>
#include <cstring>

using kel::CheckWindow;
using kel::FindWindowRecord;
using kel::Window;

namespace {

// Index is a byte offset, and the whole value must fit: with 8 extra bytes a 4-byte T is accepted
// at 0 to 4, an 8-byte T only at 0.
template <typename T>
bool ExtraAccess(Window* w, int index, T* read, const T* write) {
  if (index < 0 || static_cast<std::size_t>(index) + sizeof(T) > w->extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  // Reading comes before writing, so a caller that passes both pointers gets the old value back.
  if (read) std::memcpy(read, w->extra.data() + index, sizeof(T));
  if (write) std::memcpy(w->extra.data() + index, write, sizeof(T));
  return true;
}

// Handlers of WM_STYLECHANGING may edit ss.styleNew, so what gets stored is taken from ss and not
// from value.
LONG_PTR StyleChange(Window* w, int index, DWORD value) {
  HWND h = w->handle;
  DWORD old = index == GWL_STYLE ? w->style : w->exStyle;
  STYLESTRUCT ss{old, value};
  SendMessage(h, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  // The handler may have destroyed the window and freed its record, so it is looked up again by
  // handle.
  if (!(w = FindWindowRecord(h))) return 0;
  if (index == GWL_STYLE) {
    // The child/top-level nature of a window is fixed at creation.
    w->style = (ss.styleNew & ~WS_CHILD) | (w->style & WS_CHILD);
    // WM_STYLECHANGED must report what was stored: if a caller clears WS_CHILD on a child window,
    // the bit is back in styleNew here.
    ss.styleNew = w->style;
  } else {
    w->exStyle = ss.styleNew;
  }
  SendMessage(h, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  return static_cast<LONG_PTR>(old);
}

}  // namespace

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  Window* w = CheckWindow(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      // The same index means the parent for a child window and the owner for a top-level one.
      return reinterpret_cast<LONG_PTR>(w->IsChild() ? w->parent : w->owner);
    case GWLP_ID:
      return static_cast<LONG_PTR>(w->id);
    case GWL_STYLE:
      return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_USERDATA:
      return w->userData;
    default:
      break;
  }
  // Indexes not named above fall through to the extra bytes, where a negative one fails with
  // ERROR_INVALID_INDEX.
  LONG_PTR v = 0;
  return ExtraAccess<LONG_PTR>(w, index, &v, nullptr) ? v : 0;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  Window* w = CheckWindow(hwnd);
  if (!w) return 0;
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      if (value == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      old = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT: {
      // For a child this is a real change of parent, so SetParent does it. A top-level window only
      // changes owner below.
      if (w->IsChild()) return reinterpret_cast<LONG_PTR>(SetParent(hwnd, reinterpret_cast<HWND>(value)));
      old = reinterpret_cast<LONG_PTR>(w->owner);
      Window* o = FindWindowRecord(reinterpret_cast<HWND>(value));
      // ownedCount must match the owner fields, since DestroyWindow skips its search for owned
      // windows when the count is zero. Setting the same owner again takes one off and adds it
      // back.
      if (Window* before = FindWindowRecord(w->owner)) --before->ownedCount;
      // Ownership goes to the top-level window above the one given. A handle without a record
      // clears the owner.
      w->owner = o ? kel::TopLevelOf(o)->handle : nullptr;
      if (Window* after = FindWindowRecord(w->owner)) ++after->ownedCount;
      return old;
    }
    case GWLP_ID:
      old = static_cast<LONG_PTR>(w->id);
      w->id = static_cast<UINT_PTR>(value);
      return old;
    case GWL_STYLE:
    case GWL_EXSTYLE:
      return StyleChange(w, index, static_cast<DWORD>(value));
    case GWLP_USERDATA:
      old = w->userData;
      w->userData = value;
      return old;
    default:
      break;
  }
  if (!ExtraAccess<LONG_PTR>(w, index, &old, &value)) return 0;
  return old;
}

// Negative indexes share the pointer-sized path. Offsets are read as 4 bytes here, because an
// 8-byte read at offset 4 of 8 extra bytes would be refused, and one at offset 0 would take in the
// neighbouring value.
LONG GetWindowLong(HWND hwnd, int index) {
  if (index < 0) return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
  Window* w = CheckWindow(hwnd);
  LONG v = 0;
  return (w && ExtraAccess<LONG>(w, index, &v, nullptr)) ? v : 0;
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  if (index < 0) {
    // Styles are unsigned 32-bit values; keep their bits.
    LONG_PTR v = (index == GWL_STYLE || index == GWL_EXSTYLE) ? static_cast<LONG_PTR>(static_cast<DWORD>(value))
                                                              : static_cast<LONG_PTR>(value);
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, v));
  }
  // Writes 4 bytes only, so a LONG stored next to this one is left alone.
  Window* w = CheckWindow(hwnd);
  LONG old = 0;
  return (w && ExtraAccess<LONG>(w, index, &old, &value)) ? old : 0;
}

int GetWindowText(HWND hwnd, LPTSTR buffer, int maxCount) {
  if (buffer == nullptr || maxCount <= 0 || !CheckWindow(hwnd)) return 0;
  // Leaves the caller an empty string if the window's procedure writes nothing.
  buffer[0] = '\0';
  return static_cast<int>(
      SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (!CheckWindow(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowText(HWND hwnd, LPCTSTR text) {
  if (!CheckWindow(hwnd)) return FALSE;
  // Null text is sent as an empty string, so handlers of WM_SETTEXT get a real pointer from here.
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

BOOL SetProp(HWND hwnd, LPCTSTR name, void* data) {
  Window* w = CheckWindow(hwnd);
  if (!w || name == nullptr) return FALSE;
  // An existing name gets its data replaced. Only the pointer is kept, and what it points to stays
  // the caller's to free.
  w->props[name] = data;
  return TRUE;
}

void* GetProp(HWND hwnd, LPCTSTR name) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || name == nullptr) return nullptr;
  auto it = w->props.find(name);
  // Null is returned both for a missing name and for a property whose data is null.
  return it == w->props.end() ? nullptr : it->second;
}

void* RemoveProp(HWND hwnd, LPCTSTR name) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || name == nullptr) return nullptr;
  auto it = w->props.find(name);
  if (it == w->props.end()) return nullptr;
  // Saved before the erase, which invalidates the iterator; the caller gets the pointer back and
  // can release its data.
  void* v = it->second;
  w->props.erase(it);
  return v;
}

BOOL IsWindowVisible(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return (w && kel::IsReallyVisible(w)) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  // Looks at the window's own bit only: a child of a disabled parent still counts as enabled.
  return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return (w && (w->style & WS_MINIMIZE)) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return (w && (w->style & WS_MAXIMIZE)) ? TRUE : FALSE;
}

// Returns whether the window was disabled before, not whether the call worked. Enabling an enabled
// window returns FALSE and sends nothing.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = CheckWindow(hwnd);
  if (!w) return FALSE;
  BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (enable && wasDisabled) {
    // The bit changes before WM_ENABLE goes out, so a handler that asks IsWindowEnabled sees the
    // new state.
    w->style &= ~WS_DISABLED;
    SendMessage(hwnd, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    w->style |= WS_DISABLED;
    // A disabled window keeps no input: focus and capture leave it.
    kel::LeaveSubtree(w, kel::Leave::kDisabled);
    if (!(w = FindWindowRecord(hwnd))) return wasDisabled;
    SendMessage(hwnd, WM_ENABLE, FALSE, 0);
  } else {
    return wasDisabled;
  }
  // The WM_ENABLE handler may have destroyed the window. If it is still there, only a top-level
  // one is passed to the backend.
  if ((w = FindWindowRecord(hwnd))) {
    if (!w->IsChild()) {
      if (kel::Backend* b = kel::CurrentBackend()) b->EnableTopLevel(hwnd, enable != FALSE);
    }
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd, OBJID_WINDOW, CHILDID_SELF);
  }
  return wasDisabled;
}
