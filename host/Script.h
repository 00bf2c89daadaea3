// The host's script language: one statement per line, '#' starts a comment,
// strings in double quotes with JSON escapes. ParseScript reads a whole
// script before anything runs, so a mistake anywhere stops it up front.
//
//   get CTRL PROP                 set CTRL PROP VALUE       call CTRL METHOD ARG...
//   verb CTRL properties|edit     click CTRL X Y [shift] [ctrl]
//   dblclick CTRL X Y             drag CTRL X1 Y1 X2 Y2     press ID
//   key [shift+][ctrl+][alt+]NAME type "TEXT"               wheel CTRL DELTA
//   wait MS                       clipboard "TEXT"          get clipboard
//   screenshot FILE.png           exit [CODE]
//   pause                         (until a line arrives on standard input)
#pragma once

#include "Literal.h"

#include <platform/Types.h>

#include <string>
#include <string_view>
#include <vector>

namespace kel::host {

enum class StatementKind {
  Get,
  Set,
  Call,
  Verb,
  Click,
  DblClick,
  Drag,
  Press,
  Key,
  Type,
  Wheel,
  Wait,
  SetClipboard,
  GetClipboard,
  Screenshot,
  Exit,
  Pause
};

enum class VerbKind { Edit, Properties };

struct Statement {
  StatementKind kind = StatementKind::Exit;
  int line = 0;                 // 1-based line in the script
  std::string control;          // CTRL of the statements that name one
  std::string member;           // PROP or METHOD
  std::vector<Literal> values;  // set: the value; call: the arguments
  VerbKind verb = VerbKind::Edit;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // click/dblclick use x1, y1
  UINT modifiers = 0;                  // kel::kModShift | kModControl | kModAlt
  UINT vk = 0;                         // key
  int number = 0;                      // press: the ID; wheel: the delta; wait: ms; exit: the code
  std::string text;                    // type and clipboard: the text; screenshot: the file
};

struct Script {
  std::string name;  // the file as errors name it ("-" reads as "stdin")
  std::vector<Statement> statements;
};

// Parses the script text; errors read "NAME:LINE: reason".
bool ParseScript(std::string_view text, const std::string& name, Script* script, std::string* error);

// A key as `key` names it: modifiers joined with '+' and one key name, all
// without regard to case ("shift+Tab", "ctrl+c", "alt+Down", "F4").
bool ParseKeyName(std::string_view keyName, UINT* vk, UINT* modifiers);

}  // namespace kel::host
