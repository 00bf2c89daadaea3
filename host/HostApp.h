// kelgrid-host's run: loads the form, shows it with its controls, runs the
// script from the message loop, and at the end takes the screenshot and
// saves the form as the command line asks.
//
// Order of a run: form file and script are read and checked first (nothing
// is created when either is bad); then the controls are created, loaded and
// shown; the first turn comes once every control has drawn and the loop has
// nothing left to do. Headless, the host ends when the script does (or at
// once, without one); on a screen it ends when the form is closed or on
// `exit`.
#pragma once

#include "CommandLine.h"
#include "FormFile.h"
#include "FormWindow.h"
#include "PacingBackend.h"
#include "ScriptRunner.h"

#include <memory>

namespace kel::host {

class HostApp : private FormWindow::Events, private ScriptHost, private TurnTaker {
 public:
  HostApp(HostOptions options, PacingBackend& pacer, bool headless);
  ~HostApp() override;
  // The exit status: 0, the status of `exit`, or 1 after an error.
  int Run();

 private:
  bool Prepare();
  // Creates, shows and draws the form and its controls; false with the
  // error line in *error.
  bool BuildForm(std::string* error);
  void Finish(int exitCode);
  // True while a modal dialog or message box runs over the form.
  bool ModalOpen() const;
  // A finish waiting for the open dialogs to end as Cancel.
  State FinishAfterDialogs();
  void Quit(int exitCode);
  void Error(const std::string& text);

  // FormWindow::Events
  void OnTurn() override;
  void OnDesign() override;
  void OnClose() override;
  // ScriptHost
  ControlSite* FindControl(const std::string& name) override { return m_window.FindControl(name); }
  HWND FormHwnd() override { return m_window.Hwnd(); }
  void PostTurn() override { m_window.PostTurn(); }
  void ScriptEnded(bool ok, bool byExit, int exitCode) override;
  // TurnTaker
  State Poll(DWORD now, DWORD* until) override;
  void QueueTurn() override;

  HostOptions m_options;
  PacingBackend& m_pacer;
  bool m_headless;
  Form m_form;
  Script m_script;
  FormWindow m_window;
  std::unique_ptr<ScriptRunner> m_runner;
  bool m_ended = false;     // the script (or the lack of one) has ended
  bool m_quitting = false;  // WM_QUIT has been posted
  bool m_inMainDispatch = false;
  bool m_finishPending = false;  // Finish waits for the dialogs to close
  int m_finishCode = 0;
  HWND m_cancelled = nullptr;  // the dialog last told to cancel
  int m_exitCode = 0;
};

// kelgrid-host's main: parses the command line, installs the backend, runs
// the HostApp and returns the exit status ("out of memory" and 1 when an
// allocation fails outside every handler).
int RunHostProgram(int argc, char** argv);

}  // namespace kel::host
