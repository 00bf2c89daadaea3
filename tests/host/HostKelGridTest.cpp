// The example W-2 form against the real control module: what a user runs
// first after registering KELGRID.OCX.
#include "HostProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

TEST(HostKelGrid, W2FormTakesValuesSavesBackAndShowsTheGrid) {
  kel::test::TempDir dir;
  const std::map<std::string, std::string> env = {
      {"KELGRID_REGISTRY", dir.Path("registry")}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
  kel::test::ProcessResult r = kel::test::RunProcess(KELREGSVR_EXE, {KELGRID_MODULE}, env);
  ASSERT_EQ(r.status, 0) << r.err;

  const std::string form = std::string(KELGRID_SOURCE_DIR) + "/examples/w2.kgf";
  r = kel::test::RunProcess(KELHOST_EXE,
                            {"--script", "-", "--screenshot", dir.Path("w2.png"), "--save", dir.Path("w2.kgf"), form}, env,
                            "call Grid1 SetCellContents 1 1 \"Acme  \"\n"
                            "call Grid1 GetCellContents 1 1\n"
                            "call Grid1 SetCellContents 2 0 \"fixed column\"\n"
                            "call Grid1 GetCellContents 2 0\n"
                            "get Grid1 NumCols\n"
                            "get Grid1 ColZeroIsFixed\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "\"Acme  \"\n\"Form 2\"\n6\ntrue\n");
  EXPECT_GT(dir.Read("w2.png").size(), 1000u);

  // Cell values are not part of the form: the saved form is the example itself.
  std::ifstream in(form, std::ios::binary);
  const std::string original{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(dir.Read("w2.kgf"), original);
}

// The form opens with the focus in its first control, the grid, not in the
// last check box the set-up made: Space then ticks no box.
TEST(HostKelGrid, AtStartUpTheKeysGoToTheGridNotToALastCellControl) {
  kel::test::TempDir dir;
  const std::map<std::string, std::string> env = {
      {"KELGRID_REGISTRY", dir.Path("registry")}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
  kel::test::ProcessResult r = kel::test::RunProcess(KELREGSVR_EXE, {KELGRID_MODULE}, env);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string form = std::string(KELGRID_SOURCE_DIR) + "/examples/w2.kgf";
  std::string script = "key space\n";
  for (int row = 1; row <= 5; ++row) script += "call Grid1 GetCellContents " + std::to_string(row) + " 5\n";
  r = kel::test::RunProcess(KELHOST_EXE, {"--script", "-", form}, env, script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "\"No\"\n\"No\"\n\"No\"\n\"No\"\n\"No\"\n");
}

}  // namespace
