// STATIC: text (left with word wrap, centred, right, single line), filled
// and framed rectangles, etched lines, and bitmaps (SS_BITMAP). It takes no
// mouse input unless SS_NOTIFY asks for clicks.
//
// A bitmap static loads the bitmap its text names ("#1") from the module it
// was created for, and deletes it when it goes. STM_SETIMAGE shows a
// caller's bitmap instead (the caller keeps it) and hands back the previous
// one, which then belongs to the caller. Without SS_CENTERIMAGE the control
// takes the bitmap's size; with it, the bitmap is centred in the control.
#pragma once

#include "controls/Control.h"

#include <platform/Controls.h>

namespace kel {

class StaticControl : public Control {
 public:
  explicit StaticControl(HWND hwnd) : Control(hwnd) {}
  ~StaticControl() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool IsBitmapStatic() const { return (Style() & SS_TYPEMASK) == SS_BITMAP; }
  void OnPaint();
  void PaintText(HDC dc, const RECT& rc, DWORD style);
  void PaintShape(HDC dc, const RECT& rc, DWORD type);
  void PaintBitmap(HDC dc, const RECT& rc, DWORD style);

  // Loads the bitmap the window text names from the window's module.
  void LoadNamedImage();
  // Shows hBitmap and returns the previous image, which this control no
  // longer deletes; owned says whether it deletes hBitmap.
  HBITMAP SetImage(HBITMAP hBitmap, bool owned);
  void DeleteOwnedImage();
  void FitToImage();

  HBITMAP m_hImage = nullptr;
  bool m_ownsImage = false;
};

}  // namespace kel
