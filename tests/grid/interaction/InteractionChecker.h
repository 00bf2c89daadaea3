// A randomized interaction checker for the grid, its cell controls and the
// control around them. Steps are clicks, double clicks, drags, keys, typing,
// the wheel, the clipboard, waits and automation (counts, heading height,
// cell values, ClearGrid); after every step invariants tie what the screen
// shows to what the control holds. A seed gives the same steps every time,
// and a failing list of steps is shrunk to the shortest one found that still
// fails, printed as a kelgrid-host script.
#pragma once

#include "control/W2FormSupport.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace checker {

enum class StepKind {
  Click,        // a, b: grid client point; c: MK_SHIFT / MK_CONTROL held
  DoubleClick,  // a, b
  Drag,         // a, b to c, d
  Key,          // text: a key name ("ctrl+c", "Down")
  Type,         // text
  Wheel,        // a, b: point; c: delta
  Wait,         // a: milliseconds
  Clipboard,    // text
  Put,          // text: property; a: value
  SetContents,  // a, b: row, column; text
  ClearGrid,
  ChooseItem,  // a, b: row, column of a list cell; c: item index
  Resize,      // a, b: the control's new width and height, as its host sets them
};

struct Step {
  StepKind kind = StepKind::Wait;
  int a = 0;
  int b = 0;
  int c = 0;
  int d = 0;
  std::string text;
};

// The step as a line of a kelgrid-host script on the W-2 form (Grid1).
std::string ScriptLine(const Step& step);
// The step a line of ScriptLine gives back; nothing for any other line.
std::optional<Step> ParseScriptLine(const std::string& line);

struct Violation {
  size_t step = 0;        // index of the step after which it was seen
  std::string invariant;  // which rule
  std::string detail;
};

class InteractionChecker : public controltest::W2FormTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh W-2 control and up to count steps drawn from the seed, each
  // checked as it runs (the grid's state guides where clicks land, so the
  // steps are drawn while they run); the first violation, if any, with the
  // steps up to it in *steps.
  std::optional<Violation> Explore(uint32_t seed, size_t count, std::vector<Step>* steps);
  // A fresh W-2 control, then the steps one by one with the invariants
  // after each; the first violation, if any.
  std::optional<Violation> Run(const std::vector<Step>& steps);
  // The shortest list found that still breaks the same invariant.
  std::vector<Step> Shrink(std::vector<Step> steps, const Violation& first);
  // The failure message of a seed: the violation and the shrunk steps.
  std::string Report(uint32_t seed, const std::vector<Step>& shrunk, const Violation& violation);

  // A further rule checked after the others (for the checker's own tests):
  // a broken rule's description, or nothing.
  std::function<std::optional<std::string>()> m_extraRule;

 private:
  Step Draw(std::mt19937& rng);
  void Apply(const Step& step);
  std::optional<Violation> ApplyAndCheck(const Step& step);
  // Empty when every invariant holds, else the first rule broken.
  std::optional<Violation> Check();
  void FreshControl();
  CPoint PointIn(std::mt19937& rng);

  std::vector<std::string> m_modalLoops;  // modal waits seen during a step
};

}  // namespace checker
