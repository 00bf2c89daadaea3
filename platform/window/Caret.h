// The caret: one per program, drawn by inverting pixels of its owner.
#pragma once

#include <platform/User.h>

namespace kel {

constexpr UINT_PTR kCaretTimerId = 0xCA7E;

void HideCaretFor(HWND hwnd);  // BeginPaint: hide while painting
void ShowCaretFor(HWND hwnd);
void ToggleCaretBlink();
void CaretOwnerDestroyed(HWND hwnd);

}  // namespace kel
