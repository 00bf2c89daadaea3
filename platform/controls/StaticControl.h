// STATIC: text (left with word wrap, centred, right, single line), filled
// and framed rectangles, etched lines. It takes no mouse input unless
// SS_NOTIFY asks for clicks.
#pragma once

#include "controls/Control.h"

namespace kel {

class StaticControl : public Control {
 public:
  explicit StaticControl(HWND hwnd) : Control(hwnd) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPaint();
  void PaintText(HDC dc, const RECT& rc, DWORD style);
  void PaintShape(HDC dc, const RECT& rc, DWORD type);
};

}  // namespace kel
