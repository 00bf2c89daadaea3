// BUTTON: push buttons, check boxes (two- and three-state, plain and
// automatic), radio buttons and group boxes. A click is a press and release
// of the left button inside the control, or Space pressed and released while
// it has the focus; it updates an automatic button and sends BN_CLICKED.
#pragma once

#include "controls/Control.h"

#include <platform/Controls.h>

namespace kel {

class ButtonControl : public Control {
 public:
  explicit ButtonControl(HWND hwnd) : Control(hwnd) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  DWORD Type() const { return Style() & BS_TYPEMASK; }
  bool IsPushButton() const;
  bool IsCheckBox() const;
  bool IsRadioButton() const;
  bool IsGroupBox() const;
  UINT Check() const { return m_check; }
  bool IsPushed() const { return m_pushed; }

 private:
  void OnPaint();
  void OnLButtonDown(POINT point);
  void OnMouseMove(POINT point);
  void OnLButtonUp(POINT point);
  void OnKeyDown(UINT key);
  void OnKeyUp(UINT key);
  void OnSetFocus();
  void OnKillFocus();
  void OnCaptureChanged();
  void OnSetCheck(UINT state);
  void OnSetStyle(DWORD style, bool redraw);
  UINT OnGetDlgCode() const;
  void OnClick();

  void SetPushed(bool pushed);
  // The effect of a click on an automatic button, then BN_CLICKED.
  void Clicked();
  // An automatic radio button unmarks the others of its WS_GROUP group.
  void UncheckGroupSiblings();
  bool Contains(POINT point) const;

  // Drawing (ButtonPaint.cpp).
  void PaintPushButton(HDC dc, const RECT& rc);
  void PaintCheckOrRadio(HDC dc, const RECT& rc);
  void PaintGroupBox(HDC dc, const RECT& rc);
  // Draws the caption in rc with the control's alignment; returns the text's
  // bounds (for the focus rectangle).
  RECT PaintCaption(HDC dc, RECT rc, UINT defaultFormat);

  UINT m_check = BST_UNCHECKED;
  bool m_pushed = false;
  bool m_tracking = false;  // the left button went down on us and is held
  bool m_spaceDown = false;
};

}  // namespace kel
