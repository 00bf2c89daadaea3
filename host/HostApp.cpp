#include "HostApp.h"

#include "AtomicFile.h"
#include "Screenshot.h"

#include <platform/Com.h>
#include <platform/Screenshot.h>
#include <platform/User.h>
#include <platform/Framework.h>

#include <cstdio>
#include <cstdlib>

namespace kel::host {

namespace {

// While the form is being built there is no one to show a message box to:
// a failure a handler reports is kept (in a buffer that needs no memory) and
// fails the run.
char g_buildFailure[256];

int KeepBuildFailure(const char* text, UINT) {
  if (g_buildFailure[0] == '\0') std::snprintf(g_buildFailure, sizeof g_buildFailure, "%s", text);
  return IDOK;
}

// Sends the framework's reports to `reporter` for the scope.
class ReportingTo {
 public:
  explicit ReportingTo(kel::ExceptionReporter reporter) : m_previous(kel::GetExceptionReporter()) {
    kel::SetExceptionReporter(reporter);
  }
  ~ReportingTo() { kel::SetExceptionReporter(m_previous); }
  ReportingTo(const ReportingTo&) = delete;
  ReportingTo& operator=(const ReportingTo&) = delete;

 private:
  kel::ExceptionReporter m_previous;
};

// Once the run is over (the form going away) a failure is said on standard
// error: no one is left to close a box.
int ReportAfterTheRun(const char* text, UINT) {
  std::fprintf(stderr, "kelgrid-host: %s\n", text);
  return IDOK;
}

}  // namespace

HostApp::HostApp(HostOptions options, PacingBackend& pacer, bool headless)
    : m_options(std::move(options)), m_pacer(pacer), m_headless(headless) {}

HostApp::~HostApp() {
  m_pacer.SetTurnTaker(nullptr);
  m_window.Destroy();
}

void HostApp::Error(const std::string& text) {
  std::fprintf(stderr, "kelgrid-host: %s\n", text.c_str());
  std::fflush(stderr);
}

bool HostApp::Prepare() {
  std::string error;
  if (!LoadFormFile(m_options.formPath, &m_form, &error)) {
    Error(error);
    return false;
  }
  if (!m_options.scriptPath.empty()) {
    std::string text;
    const bool read = m_options.scriptPath == "-" ? ReadWholeStream(stdin, "standard input", &text, &error)
                                                  : ReadWholeFile(m_options.scriptPath, &text, &error);
    if (!read) {
      Error(error);
      return false;
    }
    if (!ParseScript(text, m_options.scriptPath, &m_script, &error)) {
      Error(error);
      return false;
    }
  }
  g_buildFailure[0] = '\0';
  bool built;
  {
    ReportingTo keep(&KeepBuildFailure);
    built = BuildForm(&error);
  }
  if (built && g_buildFailure[0] != '\0') error = m_options.formPath + ": building the form: " + g_buildFailure;
  if (!built || g_buildFailure[0] != '\0') {
    Error(error);
    return false;
  }
  return true;
}

bool HostApp::BuildForm(std::string* error) {
  int line = 0;
  if (!m_window.Create(m_form, *this, error, &line)) {
    *error = m_options.formPath + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + *error;
    return false;
  }
  m_window.Show();
  PumpPendingMessages();
  if (!m_window.DrawControls()) {
    *error = m_options.formPath + ": a control failed to draw itself";
    return false;
  }
  m_window.FocusFirstControl();
  PumpPendingMessages();
  return true;
}

int HostApp::Run() {
  OleInitialize(nullptr);
  if (!Prepare()) {
    // The framework's temporary objects may come from a module that goes
    // with its control: they go first.
    CWnd::DeleteTempMap();
    ReportingTo after(&ReportAfterTheRun);
    m_window.Destroy();
    OleUninitialize();
    return 1;
  }
  if (!m_options.scriptPath.empty())
    m_runner = std::make_unique<ScriptRunner>(std::move(m_script), static_cast<ScriptHost&>(*this), stdout, stderr);
  if (m_options.design) m_window.PostDesign();
  m_pacer.SetTurnTaker(this);

  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    m_inMainDispatch = true;
    ProcessMessage(msg);
    m_inMainDispatch = false;
  }
  if (!m_quitting) m_exitCode = static_cast<int>(msg.wParam);

  m_pacer.SetTurnTaker(nullptr);
  CWnd::DeleteTempMap();
  ReportingTo after(&ReportAfterTheRun);
  m_window.Destroy();
  OleUninitialize();
  return m_exitCode;
}

TurnTaker::State HostApp::Poll(DWORD now, DWORD* until) {
  if (m_quitting) {
    // A loop waits although WM_QUIT was posted: a nested loop that does not
    // pass it on. The run is over; what it had to write is written.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(m_exitCode);
  }
  // The main loop is idle: the framework's temporary objects may go.
  if (!m_inMainDispatch) CWnd::DeleteTempMap();
  if (!m_ended) {
    if (!m_runner) {
      ScriptEnded(true, false, 0);
    } else {
      switch (m_runner->Poll(now, until)) {
        case ScriptRunner::Want::Now:
          return State::Ready;
        case ScriptRunner::Want::Later:
          return State::Waiting;
        case ScriptRunner::Want::Input:
          return State::Outside;
        case ScriptRunner::Want::Nothing:
          break;
      }
    }
  }
  if (m_finishPending) return FinishAfterDialogs();
  return m_quitting ? State::Woken : State::Idle;
}

void HostApp::QueueTurn() { m_runner->QueueTurn(); }

void HostApp::ScriptEnded(bool ok, bool byExit, int exitCode) {
  m_ended = true;
  if (!ok) {
    Quit(exitCode);
    return;
  }
  if (!m_options.screenshotPath.empty()) {
    std::string error;
    if (!kel::SaveScreenshot(ScreenshotWindow(m_window.Hwnd()), m_options.screenshotPath, &error)) {
      Error("--screenshot: " + error);
      Quit(1);
      return;
    }
  }
  if (m_headless || byExit) Finish(exitCode);
}

bool HostApp::ModalOpen() const {
  HWND form = m_window.Hwnd();
  return form && IsWindow(form) && !IsWindowEnabled(form);
}

// The run ends as a user would end it: each dialog still open is cancelled
// (the innermost first), and once the host's own loop waits again the run
// finishes. A dialog that does not close on Cancel is left to the quit.
TurnTaker::State HostApp::FinishAfterDialogs() {
  if (ModalOpen()) {
    HWND dialog = GetActiveWindow();
    if (dialog && dialog != m_window.Hwnd() && dialog != m_cancelled) {
      m_cancelled = dialog;
      PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return State::Woken;
    }
    m_finishPending = false;
    Quit(m_finishCode);
    return State::Woken;
  }
  if (m_inMainDispatch) return State::Idle;  // the dialog's loop is on its way out
  m_finishPending = false;
  Finish(m_finishCode);
  return State::Woken;
}

void HostApp::Finish(int exitCode) {
  if (m_quitting) return;
  if (ModalOpen()) {
    m_finishPending = true;
    m_finishCode = exitCode;
    return;
  }
  if (!m_options.savePath.empty()) {
    Form saved = m_form;
    std::string error;
    if (!m_window.SaveInto(&saved, &error) || !SaveFormFile(m_options.savePath, saved, &error)) {
      Error("--save: " + error);
      exitCode = 1;
    }
  }
  Quit(exitCode);
}

void HostApp::Quit(int exitCode) {
  if (m_quitting) return;
  m_quitting = true;
  m_exitCode = exitCode;
  PostQuitMessage(exitCode);
}

void HostApp::OnTurn() {
  if (m_runner) m_runner->RunTurn();
}

void HostApp::OnDesign() {
  ControlSite* site = m_window.FirstControl();
  std::string error;
  if (!site) {
    Error("--design: the form has no control");
    Quit(1);
  } else if (!site->DoVerb(VerbKind::Properties, &error)) {
    Error("--design: " + site->Name() + ": " + error);
    Quit(1);
  }
}

void HostApp::OnClose() { Finish(0); }

}  // namespace kel::host
