// kelgrid-host and kelgrid-regsvr as a user runs them: separate processes,
// a registry of their own, headless because no display is set. The control
// is the small test module built beside these tests (TestControl/).
#include "HostProcess.h"
#include "TempDir.h"

#include <platform/Png.h>
#include <platform/Surface.h>

#include <gtest/gtest.h>

namespace {

using kel::test::ProcessResult;

// The form the tests open: one test control with a caption that ends in
// blanks and holds a line feed.
const std::string kForm =
    "KelGridForm 1\n"
    "Caption = \"Host test\"\n"
    "ClientWidth = 320\n"
    "ClientHeight = 200\n"
    "Begin KelHostTest.TestCtrl.1 Test1\n"
    "  Left = 10\n"
    "  Top = 20\n"
    "  Width = 200\n"
    "  Height = 120\n"
    "  Caption = \"Hello  \\nworld \"\n"
    "  Count = 5\n"
    "  Flag = False\n"
    "End\n";

// Each test gets a fresh folder with form.kgf in it and a registry of its own, where SetUp has
// already registered the test control. No test can see what another one registered or saved.
class HostRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("form.kgf", kForm);
    ProcessResult reg = RegSvr({TESTCTL_MODULE});
    ASSERT_EQ(reg.status, 0) << reg.err;
  }

  // emplace leaves an entry that is already in extra alone, so a caller's value wins over these
  // defaults. The two empty display values make RunProcess drop the variables from the child's
  // environment, which keeps the host headless even when the tests run on a desktop.
  std::map<std::string, std::string> Env(std::map<std::string, std::string> extra = {}) const {
    extra.emplace("KELGRID_REGISTRY", dir.Path("registry"));
    extra.emplace("XDG_CONFIG_HOME", dir.Path("config"));
    extra.emplace("DISPLAY", "");
    extra.emplace("WAYLAND_DISPLAY", "");
    return extra;
  }
  ProcessResult RegSvr(std::vector<std::string> args, std::map<std::string, std::string> env = {}) const {
    return kel::test::RunProcess(KELREGSVR_EXE, args, Env(env));
  }
  ProcessResult Host(std::vector<std::string> args, const std::string& script = {}) const {
    return kel::test::RunProcess(KELHOST_EXE, args, Env(), script);
  }
  // Runs the script from standard input against form.kgf.
  ProcessResult Script(const std::string& script, std::vector<std::string> extra = {}) const {
    // The script name "-" stands for standard input, and messages then call the script "stdin".
    // Extra options go before the form's path, which comes last.
    std::vector<std::string> args = {"--script", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(dir.Path("form.kgf"));
    return Host(args, script);
  }

  kel::test::TempDir dir;
};

// No --headless here, so the notice on stderr comes from the missing display variables. The second
// run passes the option itself.
TEST_F(HostRun, SaysItRunsHeadlessAndSavesTheFormUnchanged) {
  ProcessResult r = Host({"--save", dir.Path("saved.kgf"), dir.Path("form.kgf")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("running headless: no DISPLAY or WAYLAND_DISPLAY is set"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  const std::string first = dir.Read("saved.kgf");
  EXPECT_NE(first.find("  Caption = \"Hello  \\nworld \"\n"), std::string::npos) << first;

  // What the control saved loads and saves again byte for byte.
  r = Host({"--headless", "--save", dir.Path("again.kgf"), dir.Path("saved.kgf")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.Read("again.kgf"), first);
}

TEST_F(HostRun, AutomationStatementsPrintOneJsonLineEach) {
  ProcessResult r = Script(
      "get Test1 Caption\n"
      "get Test1 caption\n"
      "set Test1 Count 7\n"
      "get Test1 Count\n"
      "set Test1 Flag true\n"
      "get Test1 Flag\n"
      "set Test1 Count \"12\"   # text is coerced to the property's type\n"
      "get Test1 COUNT\n"
      "call Test1 Add 2 40\n"
      "call Test1 Echo \"tab\\there \\\"q\\\" \\u00e9 \\\\\"\n"
      "call Test1 ClearLog\n"
      "get Test1 Log\n",
      {"--save", dir.Path("saved.kgf")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "\"Hello  \\nworld \"\n"
            "\"Hello  \\nworld \"\n"
            "7\n"
            "true\n"
            "12\n"
            "42\n"
            "\"tab\\there \\\"q\\\" \xc3\xa9 \\\\\"\n"
            "\"\"\n");
  const std::string saved = dir.Read("saved.kgf");
  EXPECT_NE(saved.find("  Count = 12\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("  Flag = True\n"), std::string::npos) << saved;
}

TEST_F(HostRun, ErrorsNameTheScriptLineAndStopTheRun) {
  struct Case {
    std::string line;
    const char* reason;
  } cases[] = {
      {"get Nobody Caption", "the form has no control named Nobody"},
      {"get Test1 Colour", "DISP_E_UNKNOWNNAME"},
      {"set Test1 Count \"many\"", "DISP_E_TYPEMISMATCH"},
      {"call Test1 Add 1", "DISP_E_BADPARAMCOUNT"},
      {"set Test1 Log \"x\"", "CTL_E_SETNOTSUPPORTED"},
      {"click Nobody 1 1", "no control named Nobody"},
      {"press 4242", "no visible control with ID 4242"},
      {"screenshot /nonexistent-folder/x.png", "screenshot:"},
  };
  for (const auto& c : cases) {
    // Written anew for each case, so that a save in one case cannot hide behind the content left
    // by another.
    dir.Write("keep.kgf", "old\n");
    ProcessResult r =
        Script("get Test1 Count\n# comment\n" + c.line + "\nget Test1 Count\n", {"--save", dir.Path("keep.kgf")});
    EXPECT_NE(r.status, 0) << c.line;
    EXPECT_EQ(r.out, "5\n") << c.line;
    EXPECT_EQ(r.err.find("stdin:3: "), r.err.find("stdin:")) << c.line << ": " << r.err;
    EXPECT_NE(r.err.find("stdin:3: "), std::string::npos) << c.line << ": " << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.line << ": " << r.err;
    EXPECT_EQ(dir.Read("keep.kgf"), "old\n") << "a failed run must not save";
  }

  // A mistake the parser sees stops the script before anything runs.
  ProcessResult r = Script("get Test1 Count\nget Test1\n");
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("stdin:2: usage: get CTRL PROP"), std::string::npos) << r.err;
}

TEST_F(HostRun, UserInputReachesTheControl) {
  ProcessResult r = Script(
      "click Test1 10 20 shift\n"
      "dblclick Test1 30 40\n"
      "drag Test1 5 5 45 25\n"
      "key shift+Tab\n"
      "key ctrl+c\n"
      "type \"a\\u00e9\"\n"
      "wheel Test1 -240\n"
      "get Test1 Log\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // A double click arrives as down, up, dbl, up, and the drag reports the ten moves made with the
  // button held. For shift+Tab the modifier goes down first (16), then Tab (9) and its character;
  // ctrl+c gives the control character 3. The typed e with an acute accent reaches the control as
  // two characters, 195 and 169, its UTF-8 bytes.
  EXPECT_EQ(r.out,
            "\"down 10,20 shift|up 10,20 shift|"
            "down 30,40|up 30,40|dbl 30,40|up 30,40|"
            "down 5,5|up 45,25 after 10 moves|"
            "key 16 shift|key 9 shift|char 9|key 17 ctrl|key 67 ctrl|char 3|"
            "char 97|char 195|char 169|"
            "wheel -240|\"\n");
}

// A timer of 100 ms has fired at 100, 200 and 300 by the time 350 have passed, which makes 3
// ticks. At 399 the count is still 3, and the last millisecond brings it to 4. Such exact edges
// hold only because the time is virtual and does not depend on how fast the machine runs.
TEST_F(HostRun, WaitLetsVirtualTimePassWithTimersFiring) {
  ProcessResult r = Script(
      "call Test1 StartTimer 100\n"
      "wait 350\n"
      "get Test1 Ticks\n"
      "wait 49\n"
      "get Test1 Ticks\n"
      "wait 1\n"
      "get Test1 Ticks\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "3\n3\n4\n");
}

TEST_F(HostRun, ScriptGoesOnInsideAModalLoop) {
  // Modal runs a nested loop until its window's button (ID 6) is clicked;
  // the press runs from that loop, then Modal returns and its result prints.
  ProcessResult r = Script(
      "call Test1 Modal\n"
      "press 6\n"
      "get Test1 Log\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Modal's result prints only after the press has run, and the press prints nothing itself. The
  // log has no entry for the click, because the button is a window of its own and its messages do
  // not reach the control.
  EXPECT_EQ(r.out, "\"pressed\"\n\"modal|\"\n");
}

// An empty clipboard prints null, not an empty string. exit ends the script at once, so the last
// get prints nothing, but unlike an error it still lets --save run: keep.kgf ends up with Count =
// 9 while the process returns 3.
TEST_F(HostRun, ClipboardAndExit) {
  dir.Write("keep.kgf", "old\n");
  ProcessResult r = Script(
      "get clipboard\n"
      "clipboard \"a\\tb\\nc  \"\n"
      "get clipboard\n"
      "set Test1 Count 9\n"
      "exit 3\n"
      "get Test1 Count\n",
      {"--save", dir.Path("keep.kgf")});
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(r.out, "null\n\"a\\tb\\nc  \"\n");
  EXPECT_NE(dir.Read("keep.kgf").find("  Count = 9\n"), std::string::npos);
}

// The screenshot statement takes its picture in the middle of the script, the --screenshot option
// takes one at the end. Both must show the control.
TEST_F(HostRun, ScreenshotsShowTheDrawnControl) {
  ProcessResult r =
      Script("screenshot " + dir.Path("mid.png") + "\nset Test1 Count 1\n", {"--screenshot", dir.Path("end.png")});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* name : {"mid.png", "end.png"}) {
    kel::Surface shot;
    std::string error;
    ASSERT_TRUE(kel::ReadPng(dir.Path(name), shot, &error)) << error;
    // The whole window: the client area of 320 x 200 and any frame around it.
    EXPECT_GE(shot.Width(), 320) << name;
    EXPECT_GE(shot.Height(), 200) << name;
    // The test control paints its client area in one colour; the form's
    // face colour is around it. Find the control by its colour.
    int controlPixels = 0;
    for (int y = 0; y < shot.Height(); ++y)
      for (int x = 0; x < shot.Width(); ++x) controlPixels += kel::ColorFromPixel(shot.At(x, y)) == RGB(32, 128, 192);
    // The form gives the control 200 by 120 pixels, so exactly 24000 must have its colour. Fewer
    // would mean that it is clipped or covered, more that it paints outside its bounds.
    EXPECT_EQ(controlPixels, 200 * 120) << name;
  }
}

// Two kinds of bad form end with status 1: one whose text cannot be read, reported with file and
// line, and one that reads well but names a control class nobody registered.
TEST_F(HostRun, DamagedFormFailsWithFileAndLineAndSavesNothing) {
  dir.Write("bad.kgf", "KelGridForm 1\nClientWidth = 10\nClientHeight = ten\n");
  dir.Write("keep.kgf", "old\n");
  ProcessResult r = Host({"--save", dir.Path("keep.kgf"), dir.Path("bad.kgf")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(dir.Path("bad.kgf") + ":3: ClientHeight: 'ten' is not a value"), std::string::npos) << r.err;
  EXPECT_EQ(dir.Read("keep.kgf"), "old\n");

  // The text of this form is valid, so the failure comes from creating the control. The message
  // therefore gives the control's name and class and the COM error.
  dir.Write("unknown.kgf",
            "KelGridForm 1\nClientWidth = 10\nClientHeight = 10\n"
            "Begin No.Such.Control A\n  Left = 0\n  Top = 0\n  Width = 5\n  Height = 5\nEnd\n");
  r = Host({dir.Path("unknown.kgf")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("control A (No.Such.Control)"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("REGDB_E_CLASSNOTREG"), std::string::npos) << r.err;
}

// In turn: no form at all, an option without its value, an unknown option, and two forms. Status 2
// sets such mistakes apart from status 1, a run that was started properly and failed.
TEST_F(HostRun, CommandLineMistakesShowTheUsage) {
  for (const auto& args :
       std::vector<std::vector<std::string>>{{}, {"--script"}, {"--frobnicate", "f.kgf"}, {"a.kgf", "b.kgf"}}) {
    ProcessResult r = Host(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage: kelgrid-host"), std::string::npos) << r.err;
  }
}

TEST_F(HostRun, RegSvrReportsFailuresAndUnregisters) {
  // The variable makes the test module's own DllRegisterServer return SELFREG_E_CLASS, so the
  // message must carry the name of the entry point and the code in both hex and symbolic form.
  ProcessResult r = RegSvr({TESTCTL_MODULE}, {{"KELHOST_TEST_FAIL_REGISTER", "1"}});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("DllRegisterServer"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("0x80040201 (SELFREG_E_CLASS)"), std::string::npos) << r.err;

  r = RegSvr({dir.Path("missing.ocx")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("missing.ocx"), std::string::npos) << r.err;

  r = RegSvr({});
  EXPECT_EQ(r.status, 2);

  // SetUp registered the control, so the same form would have opened before this. Once the module
  // is unregistered, its class can no longer be found.
  r = RegSvr({"-u", TESTCTL_MODULE});
  ASSERT_EQ(r.status, 0) << r.err;
  r = Host({dir.Path("form.kgf")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("REGDB_E_CLASSNOTREG"), std::string::npos) << r.err;
}

}  // namespace
