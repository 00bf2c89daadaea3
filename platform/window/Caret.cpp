/*
 * Keeps the program's one caret in a single shared record and draws it by flipping the colour bits
 * of pixels on the owner's top-level surface, so that drawing twice restores what was there.
 * CreateCaret leaves the caret hidden with a count of one; ShowCaret and HideCaret step that
 * count, and only reaching or leaving zero starts or stops blinking. A move while shown erases at
 * the old position before storing the new one, because the erase works from the stored position.
 */
#include <platform/Accessibility.h>
#include "window/Caret.h"

#include "window/MessageQueue.h"
#include "window/Painting.h"
#include "window/WindowRecord.h"

namespace kel {
namespace {

struct CaretState {
  HWND owner = nullptr;
  int width = 1;
  int height = 1;
  POINT pos{0, 0};
  int hideCount = 0;
  bool drawn = false;
  UINT blinkMs = 530;
};

CaretState& C() {
  static auto& c = *new CaretState;
  return c;
}

void Invert() {
  CaretState& c = C();
  Window* w = FindWindowRecord(c.owner);
  if (!w) return;
  Window* top = TopLevelOf(w);
  if (!top || !top->surface) return;
  RECT client = ClientInTopLevel(w);
  RECT caret{client.left + c.pos.x, client.top + c.pos.y, client.left + c.pos.x + c.width,
             client.top + c.pos.y + c.height};
  // Clipped to the visible client area, so the caret does not flip pixels of windows covering the
  // owner.
  Region area = VisibleClientRegion(w);
  area.Intersect(caret);
  Surface& s = *top->surface;
  for (const RECT& r : area.Rects())
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (s.Contains(x, y)) s.Set(x, y, s.At(x, y) ^ 0x00FFFFFFu);
  MarkDirty(top, caret);
}

// The drawn flag has to match the pixels: an extra Invert would erase a caret still marked as
// drawn, and later toggles would leave its image behind.
void SetDrawn(bool on) {
  if (C().drawn == on) return;
  Invert();
  C().drawn = on;
}

void StartBlink() {
  SetDrawn(true);
  SetSystemTimer(C().owner, kCaretTimerId, C().blinkMs);
}

void StopBlink() {
  SetDrawn(false);
  if (C().owner) KillSystemTimer(C().owner, kCaretTimerId);
}

}  // namespace

void HideCaretFor(HWND hwnd) {
  if (hwnd && C().owner == hwnd) HideCaret(hwnd);
}

void ShowCaretFor(HWND hwnd) {
  if (hwnd && C().owner == hwnd) ShowCaret(hwnd);
}

void ToggleCaretBlink() {
  if (C().hideCount == 0 && C().owner) SetDrawn(!C().drawn);
}

void CaretOwnerDestroyed(HWND hwnd) {
  if (C().owner == hwnd) DestroyCaret();
}

}  // namespace kel

using kel::C;

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  if (!kel::CheckWindow(hwnd)) return FALSE;
  // The previous caret has to be erased while the record still holds its owner, position and size.
  DestroyCaret();
  C().owner = hwnd;
  C().width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
  C().height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
  C().pos = POINT{0, 0};
  C().hideCount = 1;
  C().drawn = false;
  return TRUE;
}

BOOL DestroyCaret() {
  if (!C().owner) return FALSE;
  kel::StopBlink();
  C().owner = nullptr;
  C().hideCount = 0;
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  if (!C().owner || (hwnd && hwnd != C().owner) || C().hideCount == 0) return FALSE;
  if (--C().hideCount == 0) kel::StartBlink();
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  if (!C().owner || (hwnd && hwnd != C().owner)) return FALSE;
  // Hides nest: only the step from 0 to 1 erases, and after two hides it takes two shows to bring
  // the caret back.
  if (C().hideCount++ == 0) kel::StopBlink();
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  if (!C().owner) return FALSE;
  bool shown = C().hideCount == 0;
  if (shown) kel::StopBlink();
  const bool moved = C().pos.x != x || C().pos.y != y;
  C().pos = POINT{x, y};
  if (shown) kel::StartBlink();
  if (moved) NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, C().owner, OBJID_CARET, CHILDID_SELF);
  return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
  if (!C().owner || point == nullptr) return FALSE;
  *point = C().pos;
  return TRUE;
}

UINT GetCaretBlinkTime() { return C().blinkMs; }

BOOL SetCaretBlinkTime(UINT ms) {
  if (ms == 0) return FALSE;
  // A timer already running is not touched; the new interval is used from the next StartBlink.
  C().blinkMs = ms;
  return TRUE;
}
