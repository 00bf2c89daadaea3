// The registry file's text: writing (escapes, quoted strings, key names,
// values by type, keys depth first), then reading (hex, DWORD and type
// fields, value lines, key paths) into a tree, with the line and reason of
// the first damage.
#include "registry/RegistryFormat.h"

#include "registry/RegistryPath.h"

#include <platform/Registry.h>
#include <platform/Utf8Sequence.h>

#include <cstdio>
#include <set>

namespace kel {

namespace {

// Written and compared as a whole line. The parser's error message spells the same text out, so
// the two have to change together.
constexpr std::string_view kHeader = "KelGridRegistry 1";

const char kHexDigits[] = "0123456789abcdef";

// Takes both letter cases, although the writer emits lower case; -1 marks a character that is not
// a hex digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendHexByte(std::string& out, unsigned char b) {
  out += kHexDigits[b >> 4];
  out += kHexDigits[b & 0xF];
}

// Appends s, passing UTF-8 text through and handing every other byte to
// escapeByte, which returns false for bytes that go out unchanged.
template <typename EscapeByte>
void AppendEscaped(std::string& out, std::string_view s, EscapeByte escapeByte) {
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      // A length of 0 means no valid sequence starts here, so that single byte goes to escapeByte
      // and the scan moves on by one. The bytes C3 A9 pass through as they are, while a lone C3 in
      // a quoted string becomes \xc3.
      if (std::size_t n = Utf8SequenceLength(s, i)) {
        out.append(s.substr(i, n));
        i += n;
        continue;
      }
    }
    if (!escapeByte(out, c)) out += static_cast<char>(c);
    ++i;
  }
}

void AppendQuoted(std::string& out, std::string_view s) {
  out += '"';
  // The reader splits the file at newlines before it looks at quotes, so a raw newline would cut
  // the value in two. Every byte that LineReader::Quoted treats specially has an escape here, and
  // each escape written must have a case there.
  AppendEscaped(out, s, [](std::string& o, unsigned char c) {
    switch (c) {
      case '\\':
        o += "\\\\";
        return true;
      case '"':
        o += "\\\"";
        return true;
      case '\n':
        o += "\\n";
        return true;
      case '\r':
        o += "\\r";
        return true;
      case '\t':
        o += "\\t";
        return true;
      default:
        if (c >= 0x20 && c < 0x7F) return false;
        o += "\\x";
        AppendHexByte(o, c);
        return true;
    }
  });
  out += '"';
}

void AppendKeyName(std::string& out, std::string_view name) {
  AppendEscaped(out, name, [](std::string& o, unsigned char c) {
    // Brackets are escaped because they delimit the section header, and % because it starts an
    // escape: "a]b%" becomes "a%5db%25".
    if (c >= 0x20 && c < 0x7F && c != '%' && c != '[' && c != ']') return false;
    o += '%';
    AppendHexByte(o, c);
    return true;
  });
}

void AppendValue(std::string& out, const RegistryValue& value) {
  // The bare @ marks the unnamed value. A value really named "@" is written in quotes, so the two
  // stay apart.
  if (value.name.empty()) {
    out += '@';
  } else {
    AppendQuoted(out, value.name);
  }
  out += " = ";
  switch (value.type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
      out += value.type == REG_SZ ? "sz " : "expand_sz ";
      AppendQuoted(out, value.data);
      break;
    case REG_DWORD:
      if (value.data.size() == 4) {
        DWORD v = 0;
        // The data is stored low byte first, so the loop starts at the last byte: 10 00 00 00
        // gives 0x00000010. ParseDword reverses this.
        for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(value.data[k]);
        char buf[24];
        std::snprintf(buf, sizeof buf, "dword 0x%08x", v);
        out += buf;
        break;
      }
      [[fallthrough]];
    default:
      if (value.type == REG_BINARY) {
        out += "binary";
      } else {
        out += "hex(" + std::to_string(value.type) + ")";
      }
      // Empty data leaves the type word alone on the line, which the reader takes as zero bytes.
      if (!value.data.empty()) out += ' ';
      for (char c : value.data) AppendHexByte(out, static_cast<unsigned char>(c));
      break;
  }
  out += '\n';
}

// `path` holds the escaped path of `key` and is shared by the whole recursion; each level appends
// to it and cuts it back.
void AppendKey(std::string& out, const RegistryKey& key, std::string& path) {
  for (const auto& [name, child] : key.Subkeys()) {
    // Skips the entire branch, since keys below a volatile one are not visited either.
    if (child->IsVolatile()) continue;
    std::size_t mark = path.size();
    if (!path.empty()) path += '\\';
    AppendKeyName(path, name);
    // Written even for a key without values, so that empty keys survive a reload.
    out += "\n[" + path + "]\n";
    // A value line belongs to the last header before it, so a key's values must come before the
    // sections of its children.
    for (const auto& value : child->Values()) AppendValue(out, value);
    AppendKey(out, *child, path);
    // Back to the parent's path before the next sibling: "A\B" is cut to "A" again.
    path.resize(mark);
  }
}

// Reads one line's worth of syntax; every method returns false after setting
// the reason.
class LineReader {
 public:
  // Keeps a view, not a copy, so the line's text must outlive the reader.
  explicit LineReader(std::string_view line) : m_line(line) {}

  std::string reason;

  void SkipSpace() {
    while (m_pos < m_line.size() && (m_line[m_pos] == ' ' || m_line[m_pos] == '\t')) ++m_pos;
  }
  bool AtEnd() {
    SkipSpace();
    return m_pos == m_line.size();
  }
  bool ExpectEnd() { return AtEnd() || Fail("unexpected text after the value"); }
  // Does not skip blanks, so callers that allow them call SkipSpace first.
  bool Peek(char c) { return m_pos < m_line.size() && m_line[m_pos] == c; }
  bool Expect(char c, const char* what) {
    SkipSpace();
    if (!Peek(c)) return Fail(what);
    ++m_pos;
    return true;
  }
  // Gives an empty view at the end of the line; callers see a missing field as an empty word.
  std::string_view Word() {
    SkipSpace();
    std::size_t start = m_pos;
    while (m_pos < m_line.size() && m_line[m_pos] != ' ' && m_line[m_pos] != '\t') ++m_pos;
    return m_line.substr(start, m_pos - start);
  }

  // On failure `out` may hold the part decoded so far.
  bool Quoted(std::string& out) {
    if (!Expect('"', "expected a quoted string")) return false;
    out.clear();
    while (true) {
      if (m_pos >= m_line.size()) return Fail("unterminated string");
      char c = m_line[m_pos++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (m_pos >= m_line.size()) return Fail("unterminated string");
      char e = m_line[m_pos++];
      switch (e) {
        case '\\':
          out += '\\';
          break;
        case '"':
          out += '"';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'x': {
          // Both positions are tested against the line's end before they are read. Exactly two
          // digits are taken, so \x41B decodes to "AB".
          int hi = m_pos < m_line.size() ? HexValue(m_line[m_pos]) : -1;
          int lo = m_pos + 1 < m_line.size() ? HexValue(m_line[m_pos + 1]) : -1;
          if (hi < 0 || lo < 0) return Fail("\\x must be followed by two hex digits");
          out += static_cast<char>(hi * 16 + lo);
          m_pos += 2;
          break;
        }
        default:
          return Fail("unknown escape in string");
      }
    }
  }

  bool Fail(const char* why) {
    reason = why;
    return false;
  }

 private:
  std::string_view m_line;
  std::size_t m_pos = 0;
};

// Two digits make one byte, high half first. An empty string is valid and gives empty data.
bool DecodeHexBytes(std::string_view hex, std::string& out, std::string& reason) {
  if (hex.size() % 2 != 0) {
    reason = "odd number of hex digits";
    return false;
  }
  out.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexValue(hex[i]), lo = HexValue(hex[i + 1]);
    if (hi < 0 || lo < 0) {
      reason = "bad hex digit in data";
      return false;
    }
    out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

bool ParseDword(std::string_view text, std::string& out) {
  // The length limits allow 1 to 8 digits after the prefix, so the shifts below cannot push bits
  // out of 32.
  if (text.size() < 3 || text.size() > 10 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return false;
  DWORD v = 0;
  for (char c : text.substr(2)) {
    int d = HexValue(c);
    if (d < 0) return false;
    v = (v << 4) | static_cast<DWORD>(d);
  }
  out.assign(4, '\0');
  // Low byte first, as the API stores it: 0x10 becomes 10 00 00 00.
  for (int k = 0; k < 4; ++k) out[k] = static_cast<char>((v >> (8 * k)) & 0xFF);
  return true;
}

bool ParseTypeNumber(std::string_view digits, DWORD& type) {
  // Ten digits fit easily in 64 bits, so the sum cannot wrap before the range test: 4294967295
  // passes and 4294967296 is refused.
  if (digits.empty() || digits.size() > 10) return false;
  std::uint64_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (n > 0xFFFFFFFFu) return false;
  type = static_cast<DWORD>(n);
  return true;
}

// The value is built in a local and added to the key as the last step, so a damaged line leaves
// the key unchanged.
bool ParseValueLine(std::string_view line, RegistryKey& key, std::string& reason) {
  LineReader in(line);
  RegistryValue value;
  in.SkipSpace();
  if (in.Peek('@')) {
    // Just steps over the character that Peek has found.
    in.Expect('@', "");
  } else if (!in.Quoted(value.name)) {
    reason = "expected a section [key] or a value line (\"name\" = type data): " + in.reason;
    return false;
  }
  if (value.name.size() > MAX_VALUE_NAME) return (reason = "value name longer than 16383 bytes", false);
  if (!in.Expect('=', "expected '=' after the value name")) return (reason = in.reason, false);
  std::string_view type = in.Word();
  bool ok = true;
  if (type == "sz" || type == "expand_sz") {
    value.type = type == "sz" ? REG_SZ : REG_EXPAND_SZ;
    ok = in.Quoted(value.data) && in.ExpectEnd();
    // The escape \x00 could bring one in. String data is kept without any NUL, because readers add
    // their own terminator at its end.
    if (ok && value.data.find('\0') != std::string::npos) return (reason = "NUL byte inside a string value", false);
  } else if (type == "dword") {
    value.type = REG_DWORD;
    ok = (ParseDword(in.Word(), value.data) || in.Fail("dword needs 0x and 1 to 8 hex digits")) && in.ExpectEnd();
  } else if (type == "binary" || (type.starts_with("hex(") && type.ends_with(")"))) {
    if (type == "binary") {
      value.type = REG_BINARY;
    } else {
      // Cuts the digits out between the brackets: "hex(7)" has 6 characters, so one is taken from
      // position 4. "hex()" gives an empty string, which is refused.
      if (!ParseTypeNumber(type.substr(4, type.size() - 5), value.type))
        return (reason = "hex(N) needs a decimal type number", false);
      // Keeps one spelling per type, so string and DWORD data cannot skip the checks made in their
      // own branches.
      if (value.type == REG_SZ || value.type == REG_EXPAND_SZ || value.type == REG_BINARY || value.type == REG_DWORD)
        return (reason = "this type has its own spelling (sz, expand_sz, binary, dword)", false);
    }
    // Sets `reason` itself, so it returns without reaching the copy from the line reader below.
    if (!DecodeHexBytes(in.Word(), value.data, reason)) return false;
    ok = in.ExpectEnd();
  } else {
    return (reason = "unknown value type '" + std::string(type) + "'", false);
  }
  if (!ok) return (reason = in.reason, false);
  if (key.FindValue(value.name)) return (reason = "value listed twice in this key", false);
  key.SetValue(value.name, value.type, std::move(value.data));
  return true;
}

// Undoes AppendKeyName over the whole path first and splits it at backslashes afterwards.
bool DecodeKeyPath(std::string_view text, std::vector<std::string>& path, std::string& reason) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\0') return (reason = "key names cannot hold NUL or backslash", false);
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    int hi = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
    int lo = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
    if (hi < 0 || lo < 0) return (reason = "% in a key name must be followed by two hex digits", false);
    char c = static_cast<char>(hi * 16 + lo);
    // An escaped backslash would look like a separator once decoded, so %5c is refused: it would
    // change the number of keys in the path.
    if (c == '\0' || c == '\\') return (reason = "key names cannot hold NUL or backslash", false);
    decoded += c;
    i += 2;
  }
  if (decoded.empty()) return (reason = "empty key path", false);
  return SplitRegistryPath(decoded, path, &reason);
}

}  // namespace

std::string FormatRegistryFile(const RegistryKey& root) {
  std::string out(kHeader);
  out += '\n';
  // The root has no header of its own, so its values must come before the first section.
  for (const auto& value : root.Values()) AppendValue(out, value);
  std::string path;
  AppendKey(out, root, path);
  return out;
}

// Keys and values go into `root` as they are read, so after a failure it holds everything before
// the damaged line, and the caller must not take it for a full tree.
RegistryParseResult ParseRegistryFile(std::string_view text, RegistryKey& root) {
  RegistryParseResult result;
  RegistryKey* current = &root;
  // Holds keys that had their own header. A parent made along the way for [A\B] is not in it, so
  // [A] may still follow later.
  std::set<const RegistryKey*> declared;
  int lineNo = 0;
  std::vector<std::string> path;
  // The second condition runs the loop once for empty text, so an empty file fails the header
  // check instead of passing as an empty registry.
  while (!text.empty() || lineNo == 0) {
    ++lineNo;
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Accepts files saved with CRLF line ends.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto fail = [&](std::string reason) {
      result.errorLine = lineNo;
      result.errorReason = std::move(reason);
      return result;
    };
    if (lineNo == 1) {
      if (line != kHeader) return fail("not a registry file (the first line must be \"KelGridRegistry 1\")");
      continue;
    }
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == ';' || line[first] == '#') continue;
    std::string reason;
    if (line[first] == '[') {
      std::size_t last = line.find_last_not_of(" \t");
      // A lone "[" stops here because it is both the first and the last character, so the length
      // below cannot go negative. For "[A]" the positions are 0 and 2, which leaves one character.
      if (line[last] != ']') return fail("section header must end with ']'");
      if (!DecodeKeyPath(line.substr(first + 1, last - first - 1), path, reason)) return fail(reason);
      // Header paths are full paths, so each walk starts again at the root.
      current = &root;
      for (auto& part : path) {
        RegistryKey* child = current->FindSubkey(part);
        current = child ? child : &current->AddSubkey(part, false);
      }
      if (!declared.insert(current).second) return fail("key listed twice");
    } else if (!ParseValueLine(line.substr(first), *current, reason)) {
      return fail(reason);
    }
  }
  result.ok = true;
  return result;
}

}  // namespace kel
