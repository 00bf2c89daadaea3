// Design time through the host against KELGRID.OCX: the properties verb and
// --design open the property page in the property frame, fields typed and
// OK pressed from the script reach the control, a heading dialog opened
// from the page edits the control's descriptors, and --save keeps it all.
#include "HostProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

class HostDesign : public ::testing::Test {
 protected:
  void SetUp() override {
    m_env = {{"KELGRID_REGISTRY", m_dir.Path("registry")}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
    const kel::test::ProcessResult r = kel::test::RunProcess(KELREGSVR_EXE, {KELGRID_MODULE}, m_env);
    ASSERT_EQ(r.status, 0) << r.err;
  }

  kel::test::ProcessResult Host(std::vector<std::string> args, const std::string& script) {
    args.insert(args.begin(), {"--headless", "--script", "-", "--save", m_dir.Path("saved.kgf")});
    args.push_back(Form());
    return kel::test::RunProcess(KELHOST_EXE, args, m_env, script);
  }
  static std::string Form() { return std::string(KELGRID_SOURCE_DIR) + "/examples/w2.kgf"; }
  // The example form with one line replaced.
  static std::string FormWith(const std::string& line, const std::string& replacement) {
    std::ifstream in(Form(), std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) text.replace(at, line.size(), replacement);
    return text;
  }

  kel::test::TempDir m_dir;
  std::map<std::string, std::string> m_env;
};

// The page opens with the focus on "Column Headings"; two Tabs reach
// "Rows:", whose text is then selected.
TEST_F(HostDesign, PropertiesVerbThenTypedRowsAndOkChangeTheControlAndTheSavedForm) {
  const kel::test::ProcessResult r = Host({},
                                          "verb Grid1 properties\n"
                                          "key Tab\n"
                                          "key Tab\n"
                                          "type \"9\"\n"
                                          "get Grid1 NumRows\n"
                                          "press 1\n"
                                          "get Grid1 NumRows\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "6\n9\n") << "the count reaches the control with OK, not while typing";
  EXPECT_EQ(m_dir.Read("saved.kgf"), FormWith("  NumRows = 6\n", "  NumRows = 9\n"));
}

TEST_F(HostDesign, CancelOfTheFrameWritesNothing) {
  const kel::test::ProcessResult r = Host({},
                                          "verb Grid1 properties\n"
                                          "key Tab\n"
                                          "key Tab\n"
                                          "type \"3\"\n"
                                          "press 2\n"
                                          "get Grid1 NumRows\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "6\n");
  EXPECT_EQ(m_dir.Read("saved.kgf"), FormWith("", ""));
}

TEST_F(HostDesign, ColumnHeadingsFromThePageEditTheSavedHeading) {
  const kel::test::ProcessResult r = Host({},
                                          "verb Grid1 properties\n"
                                          "press 201\n"
                                          "wait 100\n"
                                          "type \"Payer\"\n"
                                          "press 1\n"
                                          "press 1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(m_dir.Read("saved.kgf"), FormWith("  Column0Desc = \"\"\n", "  Column0Desc = \"Payer\"\n"));
}

TEST_F(HostDesign, DesignOpensThePageBeforeTheScriptRuns) {
  const kel::test::ProcessResult r = Host({"--design"},
                                          "key Tab\n"
                                          "key Tab\n"
                                          "type \"4\"\n"
                                          "press 1\n"
                                          "get Grid1 NumRows\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "4\n");
}

}  // namespace

// A run that ends while the frame (or a dialog over it) is still open ends
// as a user's Cancel would: every dialog closes, nothing typed reaches the
// control or the saved form, nothing is reported and the status is 0 (or
// the status `exit` asked for).
TEST_F(HostDesign, RunEndingWithDialogsOpenCancelsThemAndExitsCleanly) {
  struct Case {
    std::vector<std::string> args;
    const char* script;
    int status;
  } cases[] = {
      {{"--design"}, "", 0},
      {{}, "verb Grid1 properties\n", 0},
      {{}, "verb Grid1 properties\nkey Tab\nkey Tab\ntype \"3\"\n", 0},
      {{}, "verb Grid1 properties\npress 201\nwait 100\ntype \"Payer\"\n", 0},
      {{}, "verb Grid1 properties\nkey Tab\nkey Tab\ntype \"3\"\nexit 3\n", 3},
  };
  for (const Case& c : cases) {
    const kel::test::ProcessResult r = Host(c.args, c.script);
    EXPECT_EQ(r.status, c.status) << c.script << r.err;
    EXPECT_EQ(r.err, "kelgrid-host: running headless: headless was asked for\n") << c.script;
    EXPECT_EQ(m_dir.Read("saved.kgf"), FormWith("", "")) << c.script;
  }
}
