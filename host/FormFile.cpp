// Form files: reading with file, line and reason for every fault, writing,
// and the atomic save.
//
//   IsName, IsKey, Trim, Words   the lexical pieces of a line
//   FormParser                   the header, the form's keys, then each
//                                Begin ProgID Name ... End block
//   WriteForm                    the text of a form (what ParseForm reads)
//   LoadFormFile, SaveFormFile   the file (saved through a temporary file)
#include "FormFile.h"

#include "AtomicFile.h"

#include <cctype>
#include <set>

namespace kel::host {

namespace {

constexpr std::string_view kMagic = "KelGridForm";
constexpr int kVersion = 1;

// The cast matters: a plain char can be negative for bytes above 127, and the character functions
// are undefined for such values.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Control names: a letter or '_', then letters, digits, '_'.
bool IsName(std::string_view s) {
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!IsNameChar(c)) return false;
  return true;
}

// Property keys and ProgIDs: letters, digits, '_' and '.'.
bool IsKey(std::string_view s) {
  // Unlike a name, a key may start with a digit or a dot, so "2.x" passes here and fails IsName.
  if (s.empty()) return false;
  for (char c : s)
    if (!IsNameChar(c) && c != '.') return false;
  return true;
}

// Lines that start with these words open and close blocks, so they can not
// be property keys.
bool IsBlockWord(std::string_view key) { return key == "Begin" || key == "End"; }

// The keys of a control's rectangle. ParseControl puts them in FormControl's own fields rather
// than in its properties, and WriteForm refuses a property with such a key.
bool IsHostKey(std::string_view key) { return key == "Left" || key == "Top" || key == "Width" || key == "Height"; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The blank-separated words of a line.
std::vector<std::string_view> Words(std::string_view s) {
  // The words are views into s. A blank line gives an empty list, so callers that read words[0]
  // rely on NextLine having skipped blank lines.
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    std::size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// Reads a form line by line in a single forward pass. NextLine sets m_line and m_lineNo, the other
// methods work on that current line, and Fail puts m_lineNo into the message, so a fault must be
// reported before moving on, or m_lineNo set back first. The text and file name are referenced,
// not copied, and must outlive the parser.
class FormParser {
 public:
  FormParser(std::string_view text, const std::string& fileName) : m_text(text), m_file(fileName) {}

  // Fills a local form and moves it to *form only at the end, so a failed parse leaves *form
  // untouched. The order of a file is fixed: header, form keys, control blocks.
  bool Parse(Form* form, std::string* error) {
    m_error = error;
    Form result;
    if (!NextLine()) return Fail("empty file; a form starts with \"KelGridForm 1\"");
    auto header = Words(m_line);
    if (header.size() != 2 || header[0] != kMagic) return Fail("a form starts with \"KelGridForm 1\"");
    if (header[1] != std::to_string(kVersion))
      return Fail("form version " + std::string(header[1]) + " is not supported (1 is)");

    bool haveWidth = false, haveHeight = false, haveCaption = false;
    std::set<std::string> names;
    while (NextLine()) {
      auto words = Words(m_line);
      if (words[0] == "Begin") {
        FormControl control;
        if (!ParseControl(words, &control)) return false;
        // Checked after the whole block is read, so the error carries the line of the block's End.
        if (!names.insert(control.name).second) return Fail("a second control named " + control.name);
        result.controls.push_back(std::move(control));
        continue;
      }
      if (words[0] == "End") return Fail("End without Begin");
      std::string key;
      Literal value;
      if (!ParseProperty(&key, &value)) return false;
      if (!result.controls.empty()) return Fail("form key " + key + " after the first control");
      if (key == "Caption") {
        if (haveCaption) return Fail("a second Caption");
        if (value.kind != Literal::Kind::String) return Fail("Caption must be a string in double quotes");
        result.caption = value.text;
        haveCaption = true;
      } else if (key == "ClientWidth" || key == "ClientHeight") {
        bool& have = key == "ClientWidth" ? haveWidth : haveHeight;
        if (have) return Fail("a second " + key);
        if (value.kind != Literal::Kind::Integer || value.number <= 0 || value.number > kMaxExtent)
          return Fail(key + " must be a positive integer no larger than " + std::to_string(kMaxExtent) +
                      " (the largest window)");
        (key == "ClientWidth" ? result.clientWidth : result.clientHeight) = value.number;
        have = true;
      } else {
        return Fail("unknown form key " + key + " (a form has Caption, ClientWidth, ClientHeight, then Begin blocks)");
      }
    }
    if (!haveWidth || !haveHeight) {
      // The text has been read to its end, so the line is set to 1 to blame the form as a whole.
      // With both keys missing, ClientWidth is the one named.
      m_lineNo = 1;
      return Fail(std::string("the form has no ") + (haveWidth ? "ClientHeight" : "ClientWidth"));
    }
    *form = std::move(result);
    return true;
  }

 private:
  // Moves to the next non-blank line; false at the end of the text.
  bool NextLine() {
    while (m_pos < m_text.size()) {
      std::size_t end = m_text.find('\n', m_pos);
      if (end == std::string_view::npos) end = m_text.size();
      m_line = m_text.substr(m_pos, end - m_pos);
      if (!m_line.empty() && m_line.back() == '\r') m_line.remove_suffix(1);
      // Steps over the newline. After a last line without one, m_pos is one past the size, which
      // ends the loop.
      m_pos = end + 1;
      ++m_lineNo;
      if (!Trim(m_line).empty()) return true;
    }
    return false;
  }

  bool Fail(const std::string& reason) {
    *m_error = m_file + ":" + std::to_string(m_lineNo) + ": " + reason;
    return false;
  }

  // `Key = value` on the current line.
  bool ParseProperty(std::string* key, Literal* value) {
    std::string_view line = Trim(m_line);
    // The first '=' splits the line, so the value may hold others: Caption = "a=b" has the key
    // Caption.
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return Fail("expected Key = value, Begin PROGID NAME or End");
    std::string_view k = Trim(line.substr(0, eq));
    if (!IsKey(k)) return Fail("'" + std::string(k) + "' is not a key (letters, digits, '_' and '.')");
    // "Begin=1" gets this far because its first word is "Begin=1", not Begin; without this check
    // it would become a property inside a block, one that WriteForm refuses.
    if (IsBlockWord(k)) return Fail(std::string(k) + " can not be a key (it opens or closes a control's block)");
    std::string_view rest = line.substr(eq + 1);
    std::size_t pos = 0;
    while (pos < rest.size() && std::isspace(static_cast<unsigned char>(rest[pos]))) ++pos;
    std::string reason;
    if (!ParseLiteral(rest, &pos, value, &reason)) return Fail(std::string(k) + ": " + reason);
    if (!Trim(rest.substr(pos)).empty()) return Fail(std::string(k) + ": unexpected text after the value");
    *key = std::string(k);
    return true;
  }

  // Reads one block, from the words of its Begin line to its End, which it consumes. The control
  // is filled in as lines are read, so it may be incomplete when the result is false.
  bool ParseControl(const std::vector<std::string_view>& begin, FormControl* control) {
    if (begin.size() != 3) return Fail("expected Begin PROGID NAME");
    if (!IsKey(begin[1])) return Fail("'" + std::string(begin[1]) + "' is not a ProgID");
    if (!IsName(begin[2]))
      return Fail("'" + std::string(begin[2]) + "' is not a control name (a letter or '_', then letters, digits, '_')");
    control->progId = std::string(begin[1]);
    control->name = std::string(begin[2]);
    // Kept because NextLine moves m_lineNo on: faults of the block as a whole, such as a missing
    // Left or End, are reported at its Begin line.
    const int beginLine = m_lineNo;
    control->line = beginLine;
    // Holds the rectangle keys as well as the control's own, so it catches repeats and, at End,
    // shows which of the four required keys are absent.
    std::set<std::string> seen;
    while (NextLine()) {
      auto words = Words(m_line);
      if (words[0] == "End") {
        if (words.size() != 1) return Fail("unexpected text after End");
        for (const char* need : {"Left", "Top", "Width", "Height"}) {
          if (!seen.count(need)) {
            m_lineNo = beginLine;
            return Fail("control " + control->name + " has no " + need);
          }
        }
        return true;
      }
      if (words[0] == "Begin") return Fail("Begin inside the block of " + control->name + " (End missing?)");
      std::string key;
      Literal value;
      if (!ParseProperty(&key, &value)) return false;
      if (!seen.insert(key).second) return Fail("a second " + key + " in " + control->name);
      if (IsHostKey(key)) {
        if (value.kind != Literal::Kind::Integer) return Fail(key + " must be an integer");
        // Zero is allowed here, unlike for the form's client size, and Left and Top may be
        // negative.
        if ((key == "Width" || key == "Height") && value.number < 0) return Fail(key + " must not be negative");
        if ((key == "Width" || key == "Height") && value.number > kMaxExtent)
          return Fail(key + " must be no larger than " + std::to_string(kMaxExtent) + " (the largest window)");
        int& field = key == "Left"    ? control->left
                     : key == "Top"   ? control->top
                     : key == "Width" ? control->width
                                      : control->height;
        field = value.number;
      } else {
        control->properties.push_back({std::move(key), std::move(value), m_lineNo});
      }
    }
    m_lineNo = beginLine;
    return Fail("the block of " + control->name + " has no End");
  }

  std::string_view m_text;
  const std::string& m_file;
  std::string* m_error = nullptr;
  std::size_t m_pos = 0;
  std::string_view m_line;
  int m_lineNo = 0;
};

}  // namespace

// The parser keeps Left, Top, Width and Height out of properties, so for them, as for an absent
// key, the answer is the line of the control's Begin.
int FormControl::LineOf(std::string_view key) const {
  for (const FormProperty& p : properties)
    if (p.key == key) return p.line;
  return line;
}

// The match is case-sensitive. The pointer leads into the form's own list and holds only while
// that element stays in place.
FormControl* Form::FindControl(std::string_view name) {
  for (auto& c : controls)
    if (c.name == name) return &c;
  return nullptr;
}

bool ParseForm(std::string_view text, const std::string& fileName, Form* form, std::string* error) {
  return FormParser(text, fileName).Parse(form, error);
}

// Checks names and keys by the parser's own rules, so that a bad one fails here and not at the
// next load. The text is handed over only when complete, so *text is untouched on failure.
bool WriteForm(const Form& form, std::string* text, std::string* error) {
  std::string out = std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
  out += "Caption = " + FormatLiteral(Literal::String(form.caption)) + "\n";
  out += "ClientWidth = " + std::to_string(form.clientWidth) + "\n";
  out += "ClientHeight = " + std::to_string(form.clientHeight) + "\n";
  std::set<std::string> names;
  for (const FormControl& c : form.controls) {
    if (!IsKey(c.progId) || !IsName(c.name)) {
      *error = "control '" + c.name + "' (" + c.progId + ") has a name or ProgID a form can not hold";
      return false;
    }
    if (!names.insert(c.name).second) {
      *error = "two controls are named " + c.name;
      return false;
    }
    out += "Begin " + c.progId + " " + c.name + "\n";
    out += "  Left = " + std::to_string(c.left) + "\n";
    out += "  Top = " + std::to_string(c.top) + "\n";
    out += "  Width = " + std::to_string(c.width) + "\n";
    out += "  Height = " + std::to_string(c.height) + "\n";
    std::set<std::string> keys;
    for (const FormProperty& p : c.properties) {
      // A property named Left would be read back as the rectangle's Left, and one named End would
      // be taken for the end of the block. The insert comes last, so only usable keys enter the
      // set.
      if (!IsKey(p.key) || IsHostKey(p.key) || IsBlockWord(p.key) || !keys.insert(p.key).second) {
        *error = "control " + c.name + ": property key '" + p.key +
                 "' can not be written (not a key, reserved for the rectangle or a block, or repeated)";
        return false;
      }
      out += "  " + p.key + " = " + FormatLiteral(p.value) + "\n";
    }
    out += "End\n";
  }
  *text = std::move(out);
  return true;
}

bool LoadFormFile(const std::string& path, Form* form, std::string* error) {
  RemoveStaleTemporaries(path);
  std::string bytes;
  if (!ReadWholeFile(path, &bytes, error)) return false;
  return ParseForm(bytes, path, form, error);
}

// Turns the form into text before touching the file, so a form that can not be written leaves the
// old file alone.
bool SaveFormFile(const std::string& path, const Form& form, std::string* error) {
  std::string text;
  if (!WriteForm(form, &text, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return WriteFileAtomically(path, text, error);
}

}  // namespace kel::host
