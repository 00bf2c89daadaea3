// The example W-2 form against the real control module: what a user runs
// first after registering KELGRID.OCX.
#include <platform/Png.h>
#include <platform/Surface.h>

#include "HostProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// The module registered in a registry of the test's own, the host run
// headless on the example W-2 form.
class HostKelGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    const kel::test::ProcessResult r = kel::test::RunProcess(KELREGSVR_EXE, {KELGRID_MODULE}, env);
    ASSERT_EQ(r.status, 0) << r.err;
  }

  kel::test::TempDir dir;
  const std::map<std::string, std::string> env = {
      {"KELGRID_REGISTRY", dir.Path("registry")}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
  const std::string form = std::string(KELGRID_SOURCE_DIR) + "/examples/w2.kgf";
};

TEST_F(HostKelGrid, W2FormTakesValuesSavesBackAndShowsTheGrid) {
  const kel::test::ProcessResult r = kel::test::RunProcess(
      KELHOST_EXE, {"--script", "-", "--screenshot", dir.Path("w2.png"), "--save", dir.Path("w2.kgf"), form}, env,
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
TEST_F(HostKelGrid, AtStartUpTheKeysGoToTheGridNotToALastCellControl) {
  std::string script = "key space\n";
  for (int row = 1; row <= 5; ++row) script += "call Grid1 GetCellContents " + std::to_string(row) + " 5\n";
  const kel::test::ProcessResult r = kel::test::RunProcess(KELHOST_EXE, {"--script", "-", form}, env, script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "\"No\"\n\"No\"\n\"No\"\n\"No\"\n\"No\"\n");
}

// Text typed past a text cell widens the editor over the drop list of the
// next column: the editor, made after the lists, lies on top of them, so
// the list's drop button no longer shows in that row.
TEST_F(HostKelGrid, AWidenedEditorLiesOverTheDropListBesideIt) {
  // Columns of the W-2 form: 56, 170, 96 and 84 pixels; headings 32 high.
  const int wagesLeft = 56 + 170, listRight = wagesLeft + 96 + 84, row1 = 32 + 10;
  const kel::test::ProcessResult r = kel::test::RunProcess(
      KELHOST_EXE, {"--script", "-", form}, env,
      "click Grid1 " + std::to_string(wagesLeft + 20) + " " + std::to_string(row1) +
          "\ntype \"123456789012345678901234567890123456789\"\nscreenshot " + dir.Path("typed.png") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  kel::Surface shot;
  std::string error;
  ASSERT_TRUE(kel::ReadPng(dir.Path("typed.png"), shot, &error)) << error;
  // The grid's client area starts inside its border, at (9, 9) of the form.
  int buttonFace = 0;
  for (int x = 9 + listRight - 16; x < 9 + listRight - 2; ++x)
    buttonFace += kel::ColorFromPixel(shot.At(x, 9 + row1)) == RGB(192, 192, 192);
  EXPECT_EQ(buttonFace, 0) << "the list's drop button shows through the editor";
}

}  // namespace
