/*
 * Steps a parsed script forward by one statement for each queued turn. Poll tells the caller
 * whether a turn is due and clears waits and pauses that are over; QueueTurn asks the host for
 * one, and RunTurn takes the statement at m_next and hands it to Run. A wait or pause only sets a
 * flag, so the message loop keeps going while the script stands still. The end of the script,
 * `exit` and an error each set m_ended, after which Poll wants nothing and RunTurn does nothing.
 */
#include "ScriptRunner.h"

#include "ClipboardText.h"
#include "ControlSite.h"
#include "Json.h"
#include "Screenshot.h"
#include "UserInput.h"

#include <platform/Screenshot.h>
#include <platform/User.h>

#include <poll.h>
#include <unistd.h>

namespace kel::host {

std::string LiteralToJson(const Literal& value) {
  switch (value.kind) {
    case Literal::Kind::String:
      return JsonQuote(value.text);
    case Literal::Kind::Integer:
      return std::to_string(value.number);
    case Literal::Kind::Boolean:
      return value.flag ? "true" : "false";
  }
  return "null";
}

ScriptRunner::ScriptRunner(Script script, ScriptHost& host, std::FILE* out, std::FILE* err)
    : m_script(std::move(script)), m_host(host), m_out(out), m_err(err) {}

ScriptRunner::Want ScriptRunner::Poll(DWORD now, DWORD* until) {
  // While a turn is queued the answer is Nothing, so a caller that polls again before RunTurn does
  // not queue a second one.
  if (m_ended || m_turnQueued) return Want::Nothing;
  if (m_waiting) {
    // The signed difference stays right when the tick count wraps: with now 0xFFFFFFF0 and
    // m_waitUntil 0x10 it is -32, so the wait goes on. A plain comparison would end it at once.
    if (static_cast<std::int32_t>(now - m_waitUntil) < 0) {
      *until = m_waitUntil;
      return Want::Later;
    }
    m_waiting = false;
  }
  if (m_paused) {
    if (!ResumeLineArrived()) return Want::Input;
    m_paused = false;
  }
  // Waits and pauses are checked before this, so one that is the last statement still holds back
  // the end of the script.
  if (m_next < m_script.statements.size()) return Want::Now;
  m_ended = true;
  m_host.ScriptEnded(true, false, 0);
  return Want::Nothing;
}

// `pause` ends with a line on standard input (or its end); the line itself
// means nothing.
bool ScriptRunner::ResumeLineArrived() {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  // The zero timeout makes this a check that does not block; no input and a failed poll both leave
  // the script paused.
  if (::poll(&in, 1, 0) <= 0) return false;
  char c;
  // Reads byte by byte to take nothing beyond the newline, so a later pause gets a line of its
  // own. At the end of input read returns 0 and the loop stops.
  while (::read(STDIN_FILENO, &c, 1) == 1 && c != '\n') {
  }
  return true;
}

void ScriptRunner::QueueTurn() {
  // Set before posting, so that RunTurn clears it even if the host were to run the turn straight
  // from PostTurn.
  m_turnQueued = true;
  m_host.PostTurn();
}

void ScriptRunner::RunTurn() {
  // Cleared before the statement runs, so a Poll made from inside that statement can ask for a
  // further turn.
  m_turnQueued = false;
  if (m_ended || m_waiting || m_next >= m_script.statements.size()) return;
  // m_next moves on before Run, so a turn nested inside this statement takes the next one and does
  // not repeat it.
  const Statement& s = m_script.statements[m_next++];
  // Run has already reported the error. `exit` returns true after telling the host itself, so the
  // host does not hear of the end twice.
  if (!Run(s)) {
    m_ended = true;
    m_host.ScriptEnded(false, false, 1);
  }
}

// The result is false in every case, which lets callers write `return done || Fail(...)`.
bool ScriptRunner::Fail(const Statement& s, const std::string& what) {
  std::fprintf(m_err, "%s:%d: %s\n", m_script.name.c_str(), s.line, what.c_str());
  std::fflush(m_err);
  return false;
}

void ScriptRunner::Print(const std::string& json) {
  std::fprintf(m_out, "%s\n", json.c_str());
  std::fflush(m_out);
}

// Reports a missing control itself, so callers just return false on null.
ControlSite* ScriptRunner::Control(const Statement& s) {
  ControlSite* site = m_host.FindControl(s.control);
  if (!site) Fail(s, "the form has no control named " + s.control);
  return site;
}

// Null means the reason has been reported, whether the control or its window is missing.
HWND ScriptRunner::ControlWindow(const Statement& s) {
  ControlSite* site = Control(s);
  if (!site) return nullptr;
  HWND hwnd = site->Window();
  if (!IsWindow(hwnd)) Fail(s, s.control + " has no window");
  return IsWindow(hwnd) ? hwnd : nullptr;
}

// Returns false only after Fail has written a message. `error` is filled in by the call that fails
// and read after it, which the order of evaluation of || guarantees.
bool ScriptRunner::Run(const Statement& s) {
  std::string error;
  switch (s.kind) {
    case StatementKind::Get: {
      ControlSite* site = Control(s);
      Literal value;
      bool has = false;
      if (!site) return false;
      if (!site->GetProperty(s.member, &value, &has, &error)) return Fail(s, "get " + s.member + ": " + error);
      Print(has ? LiteralToJson(value) : "null");
      return true;
    }
    case StatementKind::Set: {
      ControlSite* site = Control(s);
      if (!site) return false;
      // Relies on the parser having stored a value for each set; values[0] of an empty vector is
      // undefined.
      return site->PutProperty(s.member, s.values[0], &error) || Fail(s, "set " + s.member + ": " + error);
    }
    case StatementKind::Call: {
      ControlSite* site = Control(s);
      Literal value;
      bool has = false;
      if (!site) return false;
      if (!site->CallMethod(s.member, s.values, &value, &has, &error))
        return Fail(s, "call " + s.member + ": " + error);
      // A method without a result prints nothing, while a get without a value prints null, so each
      // successful get yields one line.
      if (has) Print(LiteralToJson(value));
      return true;
    }
    case StatementKind::Verb: {
      ControlSite* site = Control(s);
      if (!site) return false;
      return site->DoVerb(s.verb, &error) || Fail(s, "verb: " + error);
    }
    case StatementKind::Click:
    case StatementKind::DblClick: {
      HWND hwnd = ControlWindow(s);
      if (!hwnd) return false;
      ClickAt(hwnd, POINT{s.x1, s.y1}, s.modifiers, s.kind == StatementKind::DblClick ? 2 : 1);
      return true;
    }
    case StatementKind::Drag: {
      HWND hwnd = ControlWindow(s);
      if (!hwnd) return false;
      DragBetween(hwnd, POINT{s.x1, s.y1}, POINT{s.x2, s.y2});
      return true;
    }
    case StatementKind::Wheel: {
      HWND hwnd = ControlWindow(s);
      if (!hwnd) return false;
      RECT rc{};
      GetClientRect(hwnd, &rc);
      // A client rectangle starts at 0,0, so half of right and bottom is the centre: 100 by 40
      // gives (50, 20).
      WheelAt(hwnd, POINT{rc.right / 2, rc.bottom / 2}, s.number);
      return true;
    }
    case StatementKind::Press: {
      // The search starts at the active window and not at the form, so a press reaches a dialog
      // that an earlier statement opened.
      HWND active = GetActiveWindow();
      if (!active) return Fail(s, "press: no window is active");
      HWND button = FindDescendantById(active, s.number);
      if (!button)
        return Fail(s, "press: the active window has no visible control with ID " + std::to_string(s.number));
      RECT rc{};
      GetClientRect(button, &rc);
      ClickAt(button, POINT{rc.right / 2, rc.bottom / 2}, 0, 1);
      return true;
    }
    case StatementKind::Key:
      // Keys and typed text name no window here, so earlier statements must have put the focus
      // where it is wanted.
      PressKey(s.vk, s.modifiers);
      return true;
    case StatementKind::Type:
      TypeText(s.text);
      return true;
    case StatementKind::Wait:
      m_waiting = true;
      // The sum may wrap past zero: 0xFFFFFFF0 plus 32 gives 0x10. Poll's signed difference allows
      // for that.
      m_waitUntil = GetTickCount() + static_cast<DWORD>(s.number);
      return true;
    case StatementKind::Pause:
      m_paused = true;
      return true;
    case StatementKind::SetClipboard:
      return SetClipboardTextViaApi(s.text, &error) || Fail(s, "clipboard: " + error);
    case StatementKind::GetClipboard: {
      std::string text;
      bool present = false;
      if (!GetClipboardTextViaApi(&text, &present, &error)) return Fail(s, "get clipboard: " + error);
      // Tells a clipboard without text, printed as null, from one holding an empty string, printed
      // as "".
      Print(present ? JsonQuote(text) : "null");
      return true;
    }
    case StatementKind::Screenshot: {
      HWND shown = ScreenshotWindow(m_host.FormHwnd());
      return kel::SaveScreenshot(shown, s.text, &error) || Fail(s, "screenshot: " + error);
    }
    case StatementKind::Exit:
      // Set before the host is told, so a Poll made from within ScriptEnded finds the script over.
      m_ended = true;
      m_host.ScriptEnded(true, true, s.number);
      return true;
  }
  // Every StatementKind returns above; this catches a kind added to the enum without a case here.
  return Fail(s, "statement not understood");
}

}  // namespace kel::host
