// The script parser: one statement per line.
//
//   NamedKeys, KeyFromName   key names (Tab, F4, a letter ...) to VK_ codes
//   LineParser               a line into words and JSON-quoted strings, then
//                            into a Statement of its kind, with the line
//                            number in every error
//   ParseKeyName             "shift+Tab" into a VK_ code and modifiers
//   ParseScript              the whole text
#include "Script.h"

#include "Json.h"

#include <platform/AsciiCase.h>
#include <platform/Backend.h>
#include <platform/Keys.h>

#include <cctype>
#include <map>

namespace kel::host {

namespace {

// Names are in lower case because KeyFromName lowers its input before the lookup. The map is built
// on the first call and shared afterwards.
const std::map<std::string, UINT>& NamedKeys() {
  static const std::map<std::string, UINT> keys = {
      {"tab", VK_TAB},       {"enter", VK_RETURN},   {"return", VK_RETURN},   {"escape", VK_ESCAPE},
      {"esc", VK_ESCAPE},    {"backspace", VK_BACK}, {"back", VK_BACK},       {"delete", VK_DELETE},
      {"del", VK_DELETE},    {"insert", VK_INSERT},  {"ins", VK_INSERT},      {"home", VK_HOME},
      {"end", VK_END},       {"pageup", VK_PRIOR},   {"pgup", VK_PRIOR},      {"prior", VK_PRIOR},
      {"pagedown", VK_NEXT}, {"pgdn", VK_NEXT},      {"next", VK_NEXT},       {"up", VK_UP},
      {"down", VK_DOWN},     {"left", VK_LEFT},      {"right", VK_RIGHT},     {"space", VK_SPACE},
      {"shift", VK_SHIFT},   {"ctrl", VK_CONTROL},   {"control", VK_CONTROL}, {"alt", VK_MENU},
  };
  return keys;
}

// Tries a single letter or digit, then F1 to F24, then the table. *vk is written only on a match.
bool KeyFromName(std::string_view name, UINT* vk) {
  const std::string n = AsciiLowerCopy(name);
  if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0]))) {
    *vk = static_cast<UINT>(std::toupper(static_cast<unsigned char>(n[0])));  // VK_A.. and VK_0.. are ASCII
    return true;
  }
  if (n.size() >= 2 && n[0] == 'f') {
    std::int32_t f;
    // f12 gives 12 and so VK_F1 + 11. The n[1] test refuses a leading zero such as f01; f25 falls
    // through to the table and fails there.
    if (ParseInt32(std::string_view(n).substr(1), &f) && f >= 1 && f <= 24 && n[1] != '0') {
      *vk = VK_F1 + static_cast<UINT>(f - 1);
      return true;
    }
  }
  auto it = NamedKeys().find(n);
  if (it == NamedKeys().end()) return false;
  *vk = it->second;
  return true;
}

// One piece of a line. The quoted flag must survive because "5" is a string and 5 an integer, and
// control names may not be quoted.
struct Token {
  std::string text;
  bool quoted = false;
};

// Handles one line: Tokenize first, then Parse on its result. It keeps references, so the script,
// the error string and, during Parse, the token vector must stay alive.
class LineParser {
 public:
  LineParser(const Script& script, int line, std::string* error) : m_script(script), m_line(line), m_error(error) {}

  // Returns false so that callers can write return Fail(...) or put || Fail(...) after a test. A
  // message reads like stdin:3: unknown statement 'foo'.
  bool Fail(const std::string& reason) {
    *m_error = m_script.name + ":" + std::to_string(m_line) + ": " + reason;
    return false;
  }

  // Splits the line into words and quoted strings, dropping a comment.
  bool Tokenize(std::string_view text, std::vector<Token>* tokens) {
    std::size_t i = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++i;
      } else if (c == '#') {
        // A # starts a comment only where a token could begin; inside a word, as in a#b, it is an
        // ordinary character.
        break;
      } else if (c == '"') {
        Token t;
        t.quoted = true;
        std::string reason;
        // JsonUnquote moves i past the closing quote and the loop goes on from there, so a #
        // inside the string is text.
        if (!JsonUnquote(text, &i, &t.text, &reason)) return Fail(reason);
        // Refuses "a"b, which would otherwise split silently into two tokens. A comment may follow
        // directly.
        if (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '#')
          return Fail("a blank must follow a quoted string");
        tokens->push_back(std::move(t));
      } else {
        std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '"') ++i;
        if (i < text.size() && text[i] == '"') return Fail("a quote inside a word; put a blank before the string");
        tokens->push_back({std::string(text.substr(start, i - start)), false});
      }
    }
    return true;
  }

  // Turns the tokens into one Statement. t must not be empty, which is why ParseScript skips blank
  // lines first. The branches set the kind, then check the word count and store the operands. On
  // failure *s may be partly filled; ParseScript discards it.
  bool Parse(const std::vector<Token>& t, Statement* s) {
    m_tokens = &t;
    const std::string verb = AsciiLowerCopy(t[0].text);
    if (t[0].quoted) return Fail("a statement starts with its name, not a string");
    s->line = m_line;
    if (verb == "get") {
      // The two-word form is recognised first. With a third word, clipboard is taken as a
      // control's name.
      if (t.size() == 2 && !t[1].quoted && AsciiLowerCopy(t[1].text) == "clipboard") {
        s->kind = StatementKind::GetClipboard;
        return true;
      }
      s->kind = StatementKind::Get;
      return Count(3, "get CTRL PROP") && Word(1, &s->control) && Word(2, &s->member);
    }
    if (verb == "set") {
      s->kind = StatementKind::Set;
      s->values.resize(1);
      return Count(4, "set CTRL PROP VALUE") && Word(1, &s->control) && Word(2, &s->member) && Value(3, &s->values[0]);
    }
    if (verb == "call") {
      s->kind = StatementKind::Call;
      // Arguments are optional: call grid Clear gives no values, while call grid Sort 1 "x" has
      // five tokens and gives two.
      if (t.size() < 3) return Fail("usage: call CTRL METHOD ARG...");
      if (!Word(1, &s->control) || !Word(2, &s->member)) return false;
      s->values.resize(t.size() - 3);
      for (std::size_t i = 3; i < t.size(); ++i)
        if (!Value(i, &s->values[i - 3])) return false;
      return true;
    }
    if (verb == "verb") {
      s->kind = StatementKind::Verb;
      std::string which;
      if (!Count(3, "verb CTRL properties|edit") || !Word(1, &s->control) || !Word(2, &which)) return false;
      which = AsciiLowerCopy(which);
      if (which == "properties")
        s->verb = VerbKind::Properties;
      else if (which == "edit")
        s->verb = VerbKind::Edit;
      else
        return Fail("unknown verb '" + t[2].text + "' (properties or edit)");
      return true;
    }
    if (verb == "click") {
      s->kind = StatementKind::Click;
      if (t.size() < 4 || t.size() > 6) return Fail("usage: click CTRL X Y [shift] [ctrl]");
      if (!Word(1, &s->control) || !Int(2, &s->x1) || !Int(3, &s->y1)) return false;
      for (std::size_t i = 4; i < t.size(); ++i) {
        const std::string m = AsciiLowerCopy(t[i].text);
        // A bit of 0 marks an unknown word. Each modifier may appear once, in either order.
        const UINT bit = m == "shift" ? kModShift : m == "ctrl" ? kModControl : 0;
        if (t[i].quoted || bit == 0) return Fail("click takes the modifiers shift and ctrl, not '" + t[i].text + "'");
        if (s->modifiers & bit) return Fail("modifier " + m + " given twice");
        s->modifiers |= bit;
      }
      return true;
    }
    if (verb == "dblclick") {
      s->kind = StatementKind::DblClick;
      return Count(4, "dblclick CTRL X Y") && Word(1, &s->control) && Int(2, &s->x1) && Int(3, &s->y1);
    }
    if (verb == "drag") {
      s->kind = StatementKind::Drag;
      return Count(6, "drag CTRL X1 Y1 X2 Y2") && Word(1, &s->control) && Int(2, &s->x1) && Int(3, &s->y1) &&
             Int(4, &s->x2) && Int(5, &s->y2);
    }
    if (verb == "press") {
      s->kind = StatementKind::Press;
      return Count(2, "press ID") && Int(1, &s->number);
    }
    if (verb == "key") {
      s->kind = StatementKind::Key;
      if (!Count(2, "key NAME (shift+Tab, ctrl+c, alt+Down, F4 ...)")) return false;
      if (t[1].quoted || !ParseKeyName(t[1].text, &s->vk, &s->modifiers))
        return Fail("unknown key '" + t[1].text + "'");
      return true;
    }
    if (verb == "type" || verb == "clipboard") {
      s->kind = verb == "type" ? StatementKind::Type : StatementKind::SetClipboard;
      return Count(2, verb + " \"TEXT\"") && String(1, &s->text);
    }
    if (verb == "wheel") {
      s->kind = StatementKind::Wheel;
      return Count(3, "wheel CTRL DELTA") && Word(1, &s->control) && Int(2, &s->number);
    }
    if (verb == "wait") {
      s->kind = StatementKind::Wait;
      if (!Count(2, "wait MS") || !Int(1, &s->number)) return false;
      return s->number >= 0 || Fail("wait needs a number of milliseconds that is not negative");
    }
    if (verb == "pause") {
      s->kind = StatementKind::Pause;
      return Count(1, "pause");
    }
    if (verb == "screenshot") {
      s->kind = StatementKind::Screenshot;
      if (!Count(2, "screenshot FILE.png")) return false;
      // Taken quoted or bare, unlike the text of type; a name with blanks needs the quotes.
      s->text = t[1].text;
      return !s->text.empty() || Fail("screenshot needs a file name");
    }
    if (verb == "exit") {
      s->kind = StatementKind::Exit;
      if (t.size() > 2) return Fail("usage: exit [CODE]");
      // Without a code, the number the Statement started with goes through the same range check.
      if (t.size() == 2 && !Int(1, &s->number)) return false;
      return (s->number >= 0 && s->number <= 255) || Fail("exit code must be 0 to 255");
    }
    return Fail("unknown statement '" + t[0].text + "'");
  }

 private:
  // Has to come before Word, Int, String and Value in a chain: those index the tokens without a
  // bounds check, and && stops at a wrong count.
  bool Count(std::size_t n, const std::string& usage) { return m_tokens->size() == n || Fail("usage: " + usage); }
  bool Word(std::size_t i, std::string* out) {
    if ((*m_tokens)[i].quoted) return Fail("expected a name, not a string, at '" + (*m_tokens)[i].text + "'");
    *out = (*m_tokens)[i].text;
    return true;
  }
  bool Int(std::size_t i, int* out) {
    std::int32_t v;
    if ((*m_tokens)[i].quoted || !ParseInt32((*m_tokens)[i].text, &v))
      return Fail("expected an integer, not '" + (*m_tokens)[i].text + "'");
    *out = v;
    return true;
  }
  bool String(std::size_t i, std::string* out) {
    if (!(*m_tokens)[i].quoted) return Fail("expected a string in double quotes, not '" + (*m_tokens)[i].text + "'");
    *out = (*m_tokens)[i].text;
    return true;
  }
  // A quoted token was already decoded by Tokenize, so it is stored as it is; a second unquoting
  // would damage backslashes.
  bool Value(std::size_t i, Literal* out) {
    const Token& tok = (*m_tokens)[i];
    if (tok.quoted) {
      *out = Literal::String(tok.text);
      return true;
    }
    std::size_t pos = 0;
    std::string reason;
    // A bare token holds no blanks, so ParseLiteral uses it to the end and pos needs no check.
    return ParseLiteral(tok.text, &pos, out, &reason) || Fail(reason);
  }

  const Script& m_script;
  int m_line;
  std::string* m_error;
  const std::vector<Token>* m_tokens = nullptr;
};

}  // namespace

// Strips modifiers from the left until no separator remains, then looks up the rest. For
// ctrl+shift+Tab, plus is 4, then 5, leaving Tab. A modifier name by itself, such as shift, is a
// key of its own. Both outputs are written on success alone.
bool ParseKeyName(std::string_view keyName, UINT* vk, UINT* modifiers) {
  UINT mods = 0;
  for (;;) {
    std::size_t plus = keyName.find('+', 1);  // "+" alone is not a modifier separator
    if (plus == std::string_view::npos) break;
    const std::string m = AsciiLowerCopy(keyName.substr(0, plus));
    const UINT bit = m == "shift"                      ? kModShift
                     : (m == "ctrl" || m == "control") ? kModControl
                     : m == "alt"                      ? kModAlt
                                                       : 0;
    // Refuses unknown prefixes, and repeats such as ctrl+control+a, since both names share one
    // bit.
    if (bit == 0 || (mods & bit)) return false;
    mods |= bit;
    keyName.remove_prefix(plus + 1);
  }
  if (!KeyFromName(keyName, vk)) return false;
  *modifiers = mods;
  return true;
}

// Builds the whole script aside and hands it over at the end, so the first bad line leaves *script
// untouched.
bool ParseScript(std::string_view text, const std::string& name, Script* script, std::string* error) {
  Script result;
  result.name = name == "-" ? "stdin" : name;
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    // The last line may lack a newline; pos then becomes size + 1 and ends the loop.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    // Counts blank and comment lines as well, so errors and Statement::line match an editor's
    // numbering.
    ++lineNo;
    LineParser parser(result, lineNo, error);
    std::vector<Token> tokens;
    if (!parser.Tokenize(line, &tokens)) return false;
    if (tokens.empty()) continue;
    // Fresh for every statement: Parse adds modifier bits with |= and leaves unused fields alone.
    Statement s;
    if (!parser.Parse(tokens, &s)) return false;
    result.statements.push_back(std::move(s));
  }
  *script = std::move(result);
  return true;
}

}  // namespace kel::host
