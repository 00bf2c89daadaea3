// kelgrid-host's test build with one allocation made to fail, walked over a
// whole session on the W-2 form (load, automation, paste, save): whichever
// allocation fails, the process ends by itself with status 0 or 1 (never a
// signal or a hang), a failure it could not recover from is said on
// standard error, and the saved form is either not written or whole.
// Also: form and script files above 64 MB are refused with a clear error.
#include "HostProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr char kAnnounce[] = "KELGRID_FAIL_ALLOCATION: an allocation was made to fail\n";

class HostFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    m_env = {{"KELGRID_REGISTRY", m_dir.Path("registry")}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
    const kel::test::ProcessResult r = kel::test::RunProcess(KELREGSVR_EXE, {KELGRID_MODULE}, m_env);
    ASSERT_EQ(r.status, 0) << r.err;
  }
  static std::string Form() { return std::string(KELGRID_SOURCE_DIR) + "/examples/w2.kgf"; }

  kel::test::TempDir m_dir;
  std::map<std::string, std::string> m_env;
};

TEST_F(HostFaults, SessionWithAnAllocationFailingEndsCleanlyAndSavesWholeOrNothing) {
  const std::string script =
      "set Grid1 NumRows 9\n"
      "call Grid1 SetCellContents 1 1 \"Acme\"\n"
      "clipboard \"Beta\\t2000\"\n"
      "click Grid1 100 40\n"
      "key ctrl+v\n"
      "get Grid1 NumRows\n";
  const std::string saved = m_dir.Path("saved.kgf");
  auto run = [&](const std::string& fail) {
    auto env = m_env;
    if (!fail.empty()) env["KELGRID_FAIL_ALLOCATION"] = fail;
    std::filesystem::remove(saved);
    return kel::test::RunProcess("/usr/bin/timeout",
                                 {"30", KELHOST_FAULTS_EXE, "--headless", "--script", "-", "--save", saved, Form()},
                                 env, script);
  };
  const kel::test::ProcessResult clean = run("");
  ASSERT_EQ(clean.status, 0) << clean.err;
  const std::string whole = m_dir.Read("saved.kgf");

  int struck = 0;
  for (std::size_t n = 1;; n = n < 30 ? n + 1 : n * 3 / 2) {
    const kel::test::ProcessResult r = run("at:" + std::to_string(n));
    const std::string at = "allocation " + std::to_string(n) + ": ";
    if (r.err.find(kAnnounce) == std::string::npos) {
      EXPECT_EQ(r.status, 0) << at << r.err;
      break;
    }
    ++struck;
    ASSERT_TRUE(r.status == 0 || r.status == 1) << at << "status " << r.status << "\n" << r.err;
    std::string said = r.err;
    said.erase(said.find(kAnnounce), sizeof kAnnounce - 1);
    if (r.status == 1) {
      EXPECT_NE(said.find("kelgrid-host: "), std::string::npos) << at << r.err;
    }
    if (std::filesystem::exists(saved)) {
      EXPECT_EQ(m_dir.Read("saved.kgf"), whole) << at;
    }
    EXPECT_EQ(m_dir.Listing().find(".tmp"), std::string::npos) << at << m_dir.Listing();
  }
  EXPECT_GT(struck, 40);
}

TEST_F(HostFaults, FormsAndScriptsAbove64MegabytesAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* said;
  } cases[] = {
      {{"--headless", "/dev/zero"}, "kelgrid-host: /dev/zero: larger than 64 MB"},
      {{"--headless", "--script", "/dev/zero", Form()}, "kelgrid-host: /dev/zero: larger than 64 MB"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"30", KELHOST_EXE};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const kel::test::ProcessResult r = kel::test::RunProcess("/usr/bin/timeout", args, m_env);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  }
}

}  // namespace
