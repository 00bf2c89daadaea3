// The form: a top-level window with the form's caption and client size that
// holds the controls, each activated in place as a child window.
#pragma once

#include "ControlSite.h"
#include "FormFile.h"

#include <platform/Types.h>

#include <memory>
#include <string>
#include <vector>

namespace kel::host {

class FormWindow {
 public:
  // What the form's window reports to the host application.
  class Events {
   public:
    virtual ~Events() = default;
    virtual void OnTurn() = 0;    // the script's turn message arrived
    virtual void OnDesign() = 0;  // the message posted by PostDesign arrived
    virtual void OnClose() = 0;   // the user closed the form
  };

  FormWindow() = default;
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  // Creates the (hidden) window and its controls; false with the reason and
  // the form line it concerns (0: the form as a whole).
  bool Create(const Form& form, Events& events, std::string* error, int* line);
  void Show();
  HWND Hwnd() const { return m_hwnd; }

  // The container's first draw of every control; false when one fails.
  bool DrawControls();
  // Gives the focus to the form's first control that takes it (in tab
  // order, a visible and enabled tab stop), as a form does when it opens.
  void FocusFirstControl();
  ControlSite* FindControl(const std::string& name) const;
  ControlSite* FirstControl() const { return m_controls.empty() ? nullptr : m_controls.front().get(); }
  // The controls' current property bags, into a copy of the loaded form.
  bool SaveInto(Form* form, std::string* error) const;
  // Releases the controls and destroys the window.
  void Destroy();

  void PostTurn();
  void PostDesign();

 private:
  static LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND m_hwnd = nullptr;
  Events* m_events = nullptr;
  std::vector<std::unique_ptr<ControlSite>> m_controls;
};

}  // namespace kel::host
