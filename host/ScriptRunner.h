// Runs a parsed script one statement per turn of the message loop (see
// PacingBackend). Printed values go to `out`, one line of JSON each; an
// error goes to `err` as "SCRIPT:LINE: what went wrong" and ends the run.
#pragma once

#include "Literal.h"
#include "Script.h"

#include <platform/Types.h>

#include <cstdio>
#include <string>

namespace kel::host {

class ControlSite;

// What the runner needs of the host application.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual ControlSite* FindControl(const std::string& name) = 0;
  virtual HWND FormHwnd() = 0;
  // Posts the message whose handler calls ScriptRunner::RunTurn.
  virtual void PostTurn() = 0;
  // The script ended: ok with the status of `exit` (or 0 at its end), or
  // not ok after an error (already reported).
  virtual void ScriptEnded(bool ok, bool byExit, int exitCode) = 0;
};

class ScriptRunner {
 public:
  ScriptRunner(Script script, ScriptHost& host, std::FILE* out, std::FILE* err);

  // Whether the runner wants a turn now, later (*until, on the backend's
  // clock) or not at all; reaching the end of the script is reported to the
  // host from here, once the last statement's messages have been handled.
  // Input: paused, until a line arrives on standard input.
  enum class Want { Now, Later, Input, Nothing };
  Want Poll(DWORD now, DWORD* until);
  void QueueTurn();
  // The turn: runs the next statement.
  void RunTurn();

 private:
  bool Run(const Statement& s);
  bool Fail(const Statement& s, const std::string& what);
  ControlSite* Control(const Statement& s);
  HWND ControlWindow(const Statement& s);
  void Print(const std::string& json);
  static bool ResumeLineArrived();

  Script m_script;
  ScriptHost& m_host;
  std::FILE* m_out;
  std::FILE* m_err;
  std::size_t m_next = 0;
  bool m_turnQueued = false;
  bool m_waiting = false;
  DWORD m_waitUntil = 0;
  bool m_paused = false;
  bool m_ended = false;
};

// A value as the script prints it: JSON, booleans as true/false.
std::string LiteralToJson(const Literal& value);

}  // namespace kel::host
