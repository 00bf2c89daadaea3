// The window record and the table of live windows. A handle encodes the
// record's slot and the slot's generation, so a handle of a destroyed window
// never reaches a record that has been reused.
#pragma once

#include <platform/Registry.h>
#include <platform/Surface.h>
#include <platform/User.h>

#include "gdi/Region.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kel {

struct WindowClass;

// How a scroll bar looked when it was last drawn: a change of its state
// that leaves the look alone (a thumb moved by less than a pixel) needs no
// drawing.
struct ScrollBarLook {
  bool drawn = false;
  RECT bar{};
  RECT thumb{};
  UINT disabledArrows = 0;
  int pressed = 0;
  bool windowDisabled = false;
};

struct ScrollBarState {
  int nMin = 0;
  int nMax = 100;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
  UINT disabledArrows = 0;  // ESB_DISABLE_*
  bool tracking = false;
  ScrollBarLook look;
};

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> cls;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // the desktop for top-level windows
  HWND owner = nullptr;
  int ownedCount = 0;  // live windows that this one owns
  // Sibling order: creation order for child windows (what GetWindow walks,
  // and so tab order); for the desktop the same as the Z-order, front first.
  std::vector<HWND> children;
  // Z-order of the children, bottom first: the last one is drawn on top and
  // hit first. New windows join at the top.
  std::vector<HWND> zorder;
  RECT rect{};      // in the parent's client coordinates (screen for top-level)
  RECT client{};    // in window coordinates (0,0 = the window's top-left)
  UINT_PTR id = 0;  // control ID (HMENU of a top-level window)
  std::string text;
  LONG_PTR userData = 0;
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  std::vector<BYTE> extra;  // cbWndExtra
  std::map<std::string, void*> props;
  ScrollBarState hscroll;
  ScrollBarState vscroll;

  Region update;  // client coordinates
  bool eraseNeeded = false;
  bool framePending = false;
  bool internalPaint = false;
  bool beganPaint = false;
  bool destroying = false;

  // Top-level windows only.
  std::unique_ptr<Surface> surface;
  Region dirty;  // surface coordinates

  bool IsChild() const { return (style & WS_CHILD) != 0; }
  int Width() const { return rect.right - rect.left; }
  int Height() const { return rect.bottom - rect.top; }
};

// NULL for NULL, stale or malformed handles.
Window* FindWindowRecord(HWND hwnd);
// Like FindWindowRecord, but sets ERROR_INVALID_WINDOW_HANDLE on failure.
Window* CheckWindow(HWND hwnd);
Window* NewWindowRecord();
void FreeWindowRecord(HWND hwnd);
// The desktop window (created on first use).
Window* Desktop();
// Every live window, in no particular order.
std::vector<HWND> AllWindows();

// Puts hwnd among parent's children, on top of its siblings; takes it out.
void LinkChild(Window* parent, HWND hwnd);
void UnlinkChild(Window* parent, HWND hwnd);
// A snapshot of w's children from the top of the Z-order down (callers
// that send messages on the way may see windows come and go).
std::vector<HWND> FrontToBack(const Window* w);
// Moves w in its parent's Z-order: to the top (HWND_TOP and the topmost
// values), the bottom (HWND_BOTTOM) or just below insertAfter. Returns
// whether the order changed.
bool RestackChild(Window* w, HWND insertAfter);

// Walks to the top-level window (the desktop's child) of hwnd.
Window* TopLevelOf(Window* w);
// The window rectangle of w in its top-level window's coordinates.
RECT RectInTopLevel(const Window* w);
// The client rectangle of w in its top-level window's coordinates.
RECT ClientInTopLevel(const Window* w);
// Where w can show at all (top-level coordinates): the intersection of its
// top-level window and every ancestor's client area.
RECT AncestorClip(const Window* w);
// Screen position of the client origin.
POINT ClientOriginOnScreen(const Window* w);
// True when w and every ancestor up to the desktop has WS_VISIBLE.
bool IsReallyVisible(const Window* w);

}  // namespace kel
