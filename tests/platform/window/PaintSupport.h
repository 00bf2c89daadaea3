// WM_PAINT handlers for Recorder windows: a drawing step between BeginPaint
// and EndPaint over the whole client area.
#pragma once

#include "WindowTestSupport.h"

#include <platform/Gdi.h>

#include <functional>
#include <vector>

namespace kel::test {

inline void Fill(HDC dc, const RECT& r, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

// Runs draw(dc, client rectangle) on WM_PAINT; records each PAINTSTRUCT in
// *seen if given.
inline Recorder::Handler PaintWith(std::function<void(HDC, const RECT&)> draw,
                                   std::vector<PAINTSTRUCT>* seen = nullptr) {
  return [draw = std::move(draw), seen](HWND h, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
    if (m != WM_PAINT) return 0;
    *handled = true;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r;
    GetClientRect(h, &r);
    draw(dc, r);
    EndPaint(h, &ps);
    if (seen) seen->push_back(ps);
    return 0;
  };
}

// Paints its whole client area in one colour.
inline Recorder::Handler Painter(COLORREF color, std::vector<PAINTSTRUCT>* seen = nullptr) {
  return PaintWith([color](HDC dc, const RECT& r) { Fill(dc, r, color); }, seen);
}

}  // namespace kel::test
