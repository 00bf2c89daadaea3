/*
 * Turns scripted clicks, drags, wheel turns and keys into calls of the platform's Input functions.
 * The mouse functions convert client points with ToTopLevel and pass on the top-level window and
 * the converted point; if that fails they return false and have sent nothing. The keyboard
 * functions name no window. FindDescendantById finds the window for a caller that has only a
 * control ID.
 */
#include "UserInput.h"

#include <platform/Backend.h>
#include <platform/Keys.h>
#include <platform/User.h>

#include <algorithm>
#include <cstdlib>

namespace kel::host {

namespace {

constexpr int kDragStep = 4;  // pixels per mouse move while dragging

// The top-level window of hwnd and the point in that window's coordinates.
HWND ToTopLevel(HWND hwnd, POINT client, POINT* inTop) {
  if (!IsWindow(hwnd)) return nullptr;
  HWND top = GetAncestor(hwnd, GA_ROOT);
  if (!top) return nullptr;
  POINT p = client;
  // Goes by way of the screen, so the result counts from the outer corner of the frame: a client
  // point at screen (110, 130) in a top-level window placed at (100, 100) becomes (10, 30).
  ClientToScreen(hwnd, &p);
  RECT tr{};
  GetWindowRect(top, &tr);
  *inTop = POINT{p.x - tr.left, p.y - tr.top};
  return top;
}

}  // namespace

bool ClickAt(HWND hwnd, POINT client, UINT modifiers, int clicks) {
  POINT pt;
  HWND top = ToTopLevel(hwnd, client, &pt);
  if (!top) return false;
  InputMouseMove(top, pt, modifiers);
  for (int i = 0; i < clicks; ++i) {
    InputMouseButton(top, pt, MouseButton::Left, true, modifiers);
    InputMouseButton(top, pt, MouseButton::Left, false, modifiers);
  }
  // Let the modifier keys go again, as a person would after the click.
  if (modifiers != 0) InputMouseMove(top, pt, 0);
  return true;
}

bool DragBetween(HWND hwnd, POINT from, POINT to) {
  POINT start, end;
  HWND top = ToTopLevel(hwnd, from, &start);
  // Both ends are converted before any input is sent, so a failure cannot leave the button held
  // down.
  if (!top || !ToTopLevel(hwnd, to, &end)) return false;
  InputMouseMove(top, start, 0);
  InputMouseButton(top, start, MouseButton::Left, true, 0);
  const int dx = end.x - start.x, dy = end.y - start.y;
  // Rounds up and makes at least one step, which also avoids dividing by zero when both ends are
  // equal. For dx 10 and dy -3 it is (10 + 3) / 4 = 3 steps, at offsets (3, -1), (6, -2) and (10,
  // -3), so the last move lands exactly on the end.
  const int steps = std::max(1, (std::max(std::abs(dx), std::abs(dy)) + kDragStep - 1) / kDragStep);
  for (int i = 1; i <= steps; ++i) InputMouseMove(top, POINT{start.x + dx * i / steps, start.y + dy * i / steps}, 0);
  InputMouseButton(top, end, MouseButton::Left, false, 0);
  return true;
}

bool WheelAt(HWND hwnd, POINT client, int delta) {
  POINT pt;
  HWND top = ToTopLevel(hwnd, client, &pt);
  if (!top) return false;
  InputMouseMove(top, pt, 0);
  InputMouseWheel(top, pt, delta, 0);
  return true;
}

// Modifiers go down in table order and up in reverse. `held` includes a modifier at its own press
// and excludes it at its own release: for ctrl+shift it runs ctrl, ctrl and shift, the same for
// the key itself, then ctrl, then none.
void PressKey(UINT vk, UINT modifiers) {
  struct Mod {
    UINT bit, vk;
  } const mods[] = {{kModControl, VK_CONTROL}, {kModShift, VK_SHIFT}, {kModAlt, VK_MENU}};
  UINT held = 0;
  for (const Mod& m : mods) {
    if (!(modifiers & m.bit)) continue;
    held |= m.bit;
    InputKey(m.vk, true, false, held);
  }
  InputKey(vk, true, false, held);
  InputKey(vk, false, false, held);
  for (auto it = std::rbegin(mods); it != std::rend(mods); ++it) {
    if (!(modifiers & it->bit)) continue;
    held &= ~it->bit;
    InputKey(it->vk, false, false, held);
  }
}

void TypeText(const std::string& utf8) { InputText(utf8.c_str()); }

HWND FindDescendantById(HWND root, int id) {
  for (HWND child = GetWindow(root, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // A hidden child is passed over with everything below it, so where pages share an ID the
    // control on the visible page is found.
    if (!IsWindowVisible(child)) continue;
    if (GetDlgCtrlID(child) == id) return child;
    if (HWND deeper = FindDescendantById(child, id)) return deeper;
  }
  return nullptr;
}

}  // namespace kel::host
