// User input as the script makes it: the same entries a screen backend
// feeds, so it goes through hit-testing, capture, focus and key state like
// a person's. Points are client coordinates of the window given.
#pragma once

#include <platform/Types.h>

#include <string>

namespace kel::host {

// Pointer to the point, then `clicks` left-button presses and releases there
// (two make a double click: no time passes in between).
bool ClickAt(HWND hwnd, POINT client, UINT modifiers, int clicks);
// Press at `from`, move in steps of a few pixels, release at `to`.
bool DragBetween(HWND hwnd, POINT from, POINT to);
bool WheelAt(HWND hwnd, POINT client, int delta);
// The key with its modifiers held around it.
void PressKey(UINT vk, UINT modifiers);
void TypeText(const std::string& utf8);

// The first visible window with that control ID under `root` (depth first),
// or NULL: a dialog's button, or one on a page inside a property frame.
HWND FindDescendantById(HWND root, int id);

}  // namespace kel::host
