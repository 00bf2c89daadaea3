/*
 * Tests the parser that turns script text into a list of statements, and the one for key names.
 * Each statement carries its kind, the fields which that kind uses and its line number. A script
 * with any mistake is refused as a whole, with a message that starts with the script's name and
 * the line. Nothing is run here, so the control names need not exist.
 */
#include "Script.h"

#include <platform/Backend.h>
#include <platform/Keys.h>

#include <gtest/gtest.h>

namespace kel::host {
namespace {

// Parses a script of a single line. The checks are EXPECT and not ASSERT because a fatal gtest
// assertion can only stand in a function that returns void; after a failed parse the empty
// statement lets the caller's own checks go on and fail.
Statement ParseOne(const std::string& line) {
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(line, "t.kgs", &script, &error)) << line << ": " << error;
  EXPECT_EQ(script.statements.size(), 1u) << line;
  return script.statements.empty() ? Statement{} : script.statements[0];
}

TEST(ScriptParse, ReadsEveryStatement) {
  Statement s = ParseOne("get Grid1 NumRows");
  EXPECT_EQ(s.kind, StatementKind::Get);
  EXPECT_EQ(s.control, "Grid1");
  EXPECT_EQ(s.member, "NumRows");

  s = ParseOne("set Grid1 ColZeroIsFixed false");
  EXPECT_EQ(s.kind, StatementKind::Set);
  ASSERT_EQ(s.values.size(), 1u);
  EXPECT_EQ(s.values[0], Literal::Boolean(false));

  // The blanks at the end of the string are kept and its \n is decoded, while everything from the
  // # on is dropped, even the quotes in it.
  s = ParseOne("call Grid1 SetCellContents 3 -2 \"Spouse  \\n\"   # comment \"here\"");
  EXPECT_EQ(s.kind, StatementKind::Call);
  EXPECT_EQ(s.member, "SetCellContents");
  EXPECT_EQ(s.values, (std::vector<Literal>{Literal::Integer(3), Literal::Integer(-2), Literal::String("Spouse  \n")}));

  s = ParseOne("call Grid1 ClearGrid");
  EXPECT_TRUE(s.values.empty());

  s = ParseOne("verb Grid1 Properties");
  EXPECT_EQ(s.kind, StatementKind::Verb);
  EXPECT_EQ(s.verb, VerbKind::Properties);
  // Verb names match in any case.
  EXPECT_EQ(ParseOne("verb Grid1 edit").verb, VerbKind::Edit);

  // The modifiers may come in any order and add up to a bit mask; without them the mask is 0.
  s = ParseOne("click Grid1 10 20 ctrl shift");
  EXPECT_EQ(s.kind, StatementKind::Click);
  EXPECT_EQ(s.x1, 10);
  EXPECT_EQ(s.y1, 20);
  EXPECT_EQ(s.modifiers, kModShift | kModControl);
  EXPECT_EQ(ParseOne("click Grid1 1 2").modifiers, 0u);

  s = ParseOne("dblclick Grid1 5 6");
  EXPECT_EQ(s.kind, StatementKind::DblClick);
  EXPECT_EQ(s.y1, 6);

  // Coordinates may be negative, which lets a drag end outside the control.
  s = ParseOne("drag Grid1 1 2 300 -4");
  EXPECT_EQ(s.kind, StatementKind::Drag);
  EXPECT_EQ((std::vector<int>{s.x1, s.y1, s.x2, s.y2}), (std::vector<int>{1, 2, 300, -4}));

  // press takes the ID of a child window, not the name of a control, and so fills number and not
  // control.
  s = ParseOne("press 201");
  EXPECT_EQ(s.kind, StatementKind::Press);
  EXPECT_EQ(s.number, 201);

  s = ParseOne("type \"a\\tb\"");
  EXPECT_EQ(s.kind, StatementKind::Type);
  EXPECT_EQ(s.text, "a\tb");

  s = ParseOne("wheel Grid1 -240");
  EXPECT_EQ(s.kind, StatementKind::Wheel);
  EXPECT_EQ(s.number, -240);

  s = ParseOne("wait 100");
  EXPECT_EQ(s.kind, StatementKind::Wait);
  EXPECT_EQ(s.number, 100);

  s = ParseOne("clipboard \"1\\t2\\n3\"");
  EXPECT_EQ(s.kind, StatementKind::SetClipboard);
  EXPECT_EQ(s.text, "1\t2\n3");
  // Followed by nothing else, clipboard is a statement kind of its own. After a control name the
  // same word is an ordinary property.
  EXPECT_EQ(ParseOne("get clipboard").kind, StatementKind::GetClipboard);
  EXPECT_EQ(ParseOne("get Grid1 clipboard").kind, StatementKind::Get);

  // Quotes allow blanks in the path. Without them, a # inside a word belongs to the word and does
  // not start a comment.
  s = ParseOne("screenshot \"out dir/shot 1.png\"");
  EXPECT_EQ(s.kind, StatementKind::Screenshot);
  EXPECT_EQ(s.text, "out dir/shot 1.png");
  EXPECT_EQ(ParseOne("screenshot shot#1.png").text, "shot#1.png");

  // exit without a number means status 0, and statement names match in any case.
  EXPECT_EQ(ParseOne("exit").number, 0);
  EXPECT_EQ(ParseOne("EXIT 3").number, 3);
}

TEST(ScriptParse, KeyNamesWithModifiers) {
  struct Case {
    const char* keyName;
    UINT vk;
    UINT mods;
  } cases[] = {
      {"Tab", VK_TAB, 0},
      {"shift+Tab", VK_TAB, kModShift},
      {"ctrl+c", 'C', kModControl},
      {"CTRL+SHIFT+end", VK_END, kModControl | kModShift},
      {"alt+Down", VK_DOWN, kModAlt},
      {"F4", VK_F4, 0},
      {"f12", VK_F12, 0},
      {"7", '7', 0},
      {"Enter", VK_RETURN, 0},
      {"Escape", VK_ESCAPE, 0},
      {"PageDown", VK_NEXT, 0},
      {"Delete", VK_DELETE, 0},
      {"Backspace", VK_BACK, 0},
      {"Space", VK_SPACE, 0},
  };
  for (const auto& c : cases) {
    // mods starts with a value that no case expects, so a parser that leaves it unset when there
    // is no modifier would fail the check.
    UINT vk = 0, mods = 99;
    EXPECT_TRUE(ParseKeyName(c.keyName, &vk, &mods)) << c.keyName;
    EXPECT_EQ(vk, c.vk) << c.keyName;
    EXPECT_EQ(mods, c.mods) << c.keyName;
  }
  // Function keys run from F1 to F24 without a leading zero. A modifier may be given once only and
  // needs a key after it, and a name of several letters must be a known key.
  for (const char* bad : {"", "F0", "F25", "F01", "ctrl+", "meta+a", "shift+shift+a", "ab", "ctrl+ctrl+c", "+"}) {
    UINT vk = 0, mods = 0;
    EXPECT_FALSE(ParseKeyName(bad, &vk, &mods)) << bad;
  }
}

TEST(ScriptParse, LinesCountAcrossCommentsAndBlankLines) {
  Script script;
  std::string error;
  ASSERT_TRUE(
      ParseScript("# heading\n\nget Grid1 NumRows\r\n   \n  set Grid1 NumRows 7 # more\n", "-", &script, &error))
      << error;
  // The name "-" is replaced here, so that messages about a script from standard input begin with
  // "stdin".
  EXPECT_EQ(script.name, "stdin");
  ASSERT_EQ(script.statements.size(), 2u);
  EXPECT_EQ(script.statements[0].line, 3);
  EXPECT_EQ(script.statements[1].line, 5);
}

// The bad line stands third, behind a good statement and a comment and before another good one.
// The usage errors cover missing and surplus words, the others a word of the wrong form or range,
// such as 256 where exit takes 0 to 255.
TEST(ScriptParse, ErrorsNameTheScriptAndLine) {
  struct Case {
    std::string line;
    const char* reason;
  } cases[] = {
      {"frobnicate Grid1", "unknown statement 'frobnicate'"},
      {"get Grid1", "usage: get CTRL PROP"},
      {"get \"Grid1\" NumRows", "expected a name"},
      {"set Grid1 NumRows", "usage: set"},
      {"set Grid1 Text hello", "'hello' is not a value"},
      {"set Grid1 NumRows 99999999999", "is not a value"},
      {"call Grid1", "usage: call"},
      {"verb Grid1 open", "unknown verb 'open'"},
      {"click Grid1 10", "usage: click"},
      {"click Grid1 10 x", "expected an integer, not 'x'"},
      {"click Grid1 1 2 alt", "modifiers shift and ctrl"},
      {"click Grid1 1 2 shift shift", "given twice"},
      {"drag Grid1 1 2 3", "usage: drag"},
      {"press OK", "expected an integer"},
      {"key ctrl+q+z", "unknown key"},
      {"key", "usage: key"},
      {"type hello", "expected a string in double quotes"},
      {"type \"unterminated", "no closing quote"},
      {"type \"a\"b", "a blank must follow"},
      {"type a\"b\"", "a quote inside a word"},
      {"wait -1", "not negative"},
      {"wait soon", "expected an integer"},
      {"exit 256", "0 to 255"},
      {"exit 1 2", "usage: exit"},
      {"\"get\" Grid1 X", "starts with its name"},
  };
  for (const auto& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(
        ParseScript("get Grid1 NumRows\n# note\n" + c.line + "\nget Grid1 NumCols\n", "s.kgs", &script, &error))
        << c.line;
    // rfind from position 0 can match only at the very start, so this checks a prefix.
    EXPECT_EQ(error.rfind("s.kgs:3: ", 0), 0u) << c.line << " gave: " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " gave: " << error;
  }
}

}  // namespace
}  // namespace kel::host
