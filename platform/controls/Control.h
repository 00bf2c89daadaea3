// The state behind one standard-control window and the window procedure that
// reaches it. Each control class derives from Control and dispatches its
// messages to typed handlers in WindowProc; ControlProc<T> is the class
// procedure that creates the state on the window's first message and drops
// it after WM_NCDESTROY. A subclassing procedure above ours (a framework
// object, say) sees every message first and passes on what it leaves alone.
#pragma once

#include <platform/Messages.h>
#include <platform/User.h>

#include <memory>

namespace kel {

class Control {
 public:
  explicit Control(HWND hwnd) : m_hWnd(hwnd) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  HWND Handle() const { return m_hWnd; }
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  // The state of a live control window of one of our classes, or null.
  static std::shared_ptr<Control> Find(HWND hwnd);
  template <class T>
  static T* FindAs(HWND hwnd) {
    return dynamic_cast<T*>(Find(hwnd).get());
  }

  // Where notifications and WM_CTLCOLOR* questions go: the parent, unless
  // the control belongs to another (a combo box's list, say).
  HWND NotifyTarget() const;
  void SetNotifyTarget(HWND target) { m_hNotify = target; }

 protected:
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
  }
  DWORD Style() const;
  int ControlId() const;
  bool IsEnabled() const;
  bool HasFocus() const { return ::GetFocus() == m_hWnd; }
  RECT ClientRect() const;

  // WM_COMMAND with this control's ID and the code to the notify target.
  void NotifyParent(WORD code);
  // Sets the DC's colours to the defaults for the kind of control, asks the
  // notify target (WM_CTLCOLORBTN ... WM_CTLCOLORSTATIC) and returns the
  // brush to paint the background with.
  HBRUSH CtlColor(HDC dc, UINT ctlColorMessage);

  // The font set by WM_SETFONT, or the default GUI font for drawing.
  HFONT Font() const { return m_hFont; }
  HFONT DrawingFont() const;
  // Line height of the drawing font.
  int FontHeight() const;

  // What every control does with fonts, enabling and the like.
  virtual void OnSetFont(HFONT font, bool redraw);

  HWND m_hWnd;

 private:
  HFONT m_hFont = nullptr;
  HWND m_hNotify = nullptr;

  template <class T>
  friend LRESULT ControlProc(HWND, UINT, WPARAM, LPARAM);
  static void Attach(HWND hwnd, std::shared_ptr<Control> control);
  static void Detach(HWND hwnd);
};

// The class procedure of control type T.
template <class T>
LRESULT ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<Control> control = Control::Find(hwnd);
  if (!control) {
    control = std::make_shared<T>(hwnd);
    Control::Attach(hwnd, control);
  }
  // The local reference keeps the state alive if a handler destroys the window.
  const LRESULT result = control->WindowProc(message, wParam, lParam);
  if (message == WM_NCDESTROY) Control::Detach(hwnd);
  return result;
}

// BeginPaint/EndPaint for the scope of a WM_PAINT handler. The DC's state
// is saved after BeginPaint (and `font` selected, if given) and restored
// before EndPaint.
class PaintScope {
 public:
  explicit PaintScope(HWND hwnd, HFONT font = nullptr);
  ~PaintScope();
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC Dc() const { return m_dc; }

 private:
  HWND m_hWnd;
  PAINTSTRUCT m_ps{};
  HDC m_dc;
  int m_saved = 0;
};

// Cursor keys: modifiers as of the message being handled.
inline bool IsKeyDown(int vk) { return ::GetKeyState(vk) < 0; }

}  // namespace kel
