// The interaction checker on a W-2 form: a few seeds in every run of the
// suite; KELGRID_CHECKER_SEEDS (how many, from KELGRID_CHECKER_FIRST_SEED)
// and KELGRID_CHECKER_STEPS (steps per seed) ask for more.
#include "grid/interaction/InteractionChecker.h"

#include <cstdlib>
#include <string>

namespace checker {
namespace {

unsigned long EnvNumber(const char* name, unsigned long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoul(text, nullptr, 10);
}

using InteractionCheckerTest = InteractionChecker;

TEST_F(InteractionCheckerTest, ScreenAndControlAgreeAfterEveryStep) {
  const unsigned long seeds = EnvNumber("KELGRID_CHECKER_SEEDS", 8);
  const unsigned long first = EnvNumber("KELGRID_CHECKER_FIRST_SEED", 1);
  const size_t steps = EnvNumber("KELGRID_CHECKER_STEPS", 400);
  for (unsigned long seed = first; seed < first + seeds; ++seed) {
    std::vector<Step> run;
    const std::optional<Violation> violation = Explore(static_cast<uint32_t>(seed), steps, &run);
    if (!violation) continue;
    const std::vector<Step> shrunk = Shrink(run, *violation);
    const std::optional<Violation> again = Run(shrunk);
    ADD_FAILURE() << Report(static_cast<uint32_t>(seed), shrunk, again ? *again : *violation);
    return;
  }
}

// The shrinker itself: of a seed's steps that end in a broken rule, only
// the one step that breaks it is left.
TEST_F(InteractionCheckerTest, ShrinkerLeavesOnlyTheStepThatBreaksTheRule) {
  m_extraRule = [this]() -> std::optional<std::string> {
    if (Grid().GetNumRows() > 2 && Grid().GetCellText(2, 1) == "Acme Inc") return "the employer of row 2";
    return std::nullopt;
  };
  std::vector<Step> run;
  std::optional<Violation> violation;
  for (uint32_t seed = 1; !violation && seed < 50; ++seed) violation = Explore(seed, 400, &run);
  ASSERT_TRUE(violation) << "no seed set the cell";
  ASSERT_GT(run.size(), 1u);

  const std::vector<Step> shrunk = Shrink(run, *violation);
  ASSERT_EQ(shrunk.size(), 1u) << Report(0, shrunk, *violation);
  EXPECT_EQ(ScriptLine(shrunk[0]), "call Grid1 SetCellContents 2 1 \"Acme Inc\"");
}

// What the checker found, as it printed the shortest failing steps; each
// broke a rule before its fix.
struct FoundFault {
  const char* name;
  std::vector<std::string> script;
};

class FoundFaultsTest : public InteractionChecker, public ::testing::WithParamInterface<FoundFault> {};

TEST_P(FoundFaultsTest, StaysFixed) {
  std::vector<Step> steps;
  for (const std::string& line : GetParam().script) {
    const std::optional<Step> step = ParseScriptLine(line);
    ASSERT_TRUE(step) << line;
    EXPECT_EQ(ScriptLine(*step), line) << "prints back as read";
    steps.push_back(*step);
  }
  const std::optional<Violation> violation = Run(steps);
  EXPECT_FALSE(violation) << Report(0, steps, violation.value_or(Violation{}));
}

INSTANTIATE_TEST_SUITE_P(
    Checker, FoundFaultsTest,
    ::testing::Values(
        // The editor stayed open on a cell that became a heading; and the
        // heading column did not come back with the columns.
        FoundFault{"EditorOnACellThatBecameAHeading",
                   {"set Grid1 NumCols 0", "set Grid1 NumCols 5", "click Grid1 45 44", "type \"1,5\"",
                    "set Grid1 ColZeroIsFixed true"}},
        // Delete edited a drop list's field away from its value.
        FoundFault{"DeleteInADropListField",
                   {"# choose item 1 of the list in cell (4,3) (click its button, then the item)", "key Delete"}},
        // A wrapping Shift+Tab scrolled sideways and left the controls.
        FoundFault{"WrappingTabScrollsTheControlsAlong",
                   {"set Grid1 FixedColHeight 90", "set Grid1 NumCols 8", "click Grid1 140 122", "key shift+Tab"}},
        // Cells that a resize put out of view (or back) kept their
        // controls' visibility.
        FoundFault{"ResizeShowsAndHidesTheControls", {"# resize Grid1 to 200 70", "# resize Grid1 to 640 300"}},
        // With the heading row higher than the window a page down scrolled
        // up, and the current cell went into the heading row.
        FoundFault{"PageDownWithNoRoomForAPage",
                   {"# resize Grid1 to 570 50", "set Grid1 FixedColHeight 19", "click Grid1 250 24",
                    "set Grid1 NumRows 9", "set Grid1 FixedColHeight 90", "key Back", "key PgDn"}},
        // A dropped list stayed where its field had been.
        FoundFault{"DroppedListFollowsItsField", {"click Grid1 360 40", "key alt+Down", "set Grid1 FixedColHeight 60"}},
        FoundFault{"ResizeAfterADragShowsTheControls",
                   {"# resize Grid1 to 250 70", "set Grid1 FixedColHeight 10", "drag Grid1 143 36 248 16",
                    "# resize Grid1 to 290 140"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InteractionCheckerSteps, PrintAsHostScriptLines) {
  Step click;
  click.kind = StepKind::Click;
  click.a = 10;
  click.b = 20;
  click.c = MK_SHIFT;
  EXPECT_EQ(ScriptLine(click), "click Grid1 10 20 shift");
  Step clipboard;
  clipboard.kind = StepKind::Clipboard;
  clipboard.text = "a\tb\n\"c\"";
  EXPECT_EQ(ScriptLine(clipboard), "clipboard \"a\\tb\\n\\\"c\\\"\"");
  Step put;
  put.kind = StepKind::Put;
  put.text = "ColZeroIsFixed";
  put.a = 0;
  EXPECT_EQ(ScriptLine(put), "set Grid1 ColZeroIsFixed false");
}

}  // namespace
}  // namespace checker
