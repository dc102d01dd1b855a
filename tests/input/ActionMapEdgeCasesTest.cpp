// The Kid's action map driven the way a player (or an input script) drives it: keys into the
// device layer, pad buttons through SDL's virtual game controller.
#include <gtest/gtest.h>

#include "tests/input/InputFixture.h"

using namespace input_test;

namespace {

// One change of one control and what it must bring. Steps of a case build on each other, since
// controls pressed earlier stay down until a later step releases them. An empty list is a check
// too: the change must bring no notification at all.
struct Step {
  const char* control;
  bool down;
  std::vector<std::string> expected;  // notifications this one change brings, in order
};

struct EdgeCase {
  const char* name;
  std::vector<Step> steps;
};

// Move's vector is scaled to length 1, so D and W together give (1,1) / 1.414 = (0.707,0.707). D
// and A add up to (0,0), which is rest, so the action is canceled with both keys still down. Where
// several controls feed one button action, as the shifts do, the first press starts it and only
// the last release cancels it. When one composite hands over to another, Move goes on with
// performed, without a cancel and a new start.
const std::vector<EdgeCase> kCases = {
    {"DThenW",
     {{"d", true, {"Move:started(1,0)", "Move:performed(1,0)"}},
      {"w", true, {"Move:performed(0.707,0.707)"}}}},
    {"ReleasingDWhileWHeld",
     {{"d", true, {"Move:started(1,0)", "Move:performed(1,0)"}},
      {"w", true, {"Move:performed(0.707,0.707)"}},
      {"d", false, {"Move:performed(0,1)"}},
      {"w", false, {"Move:canceled(0,0)"}}}},
    {"DWithACancels",
     {{"d", true, {"Move:started(1,0)", "Move:performed(1,0)"}},
      {"a", true, {"Move:canceled(0,0)"}},
      {"a", false, {"Move:started(1,0)", "Move:performed(1,0)"}}}},
    {"KJumpsWithoutAScheme",
     {{"k", true, {"Jump:started", "Jump:performed"}}, {"k", false, {"Jump:canceled"}}}},
    {"PadSouthJumps",
     {{"pad/buttonSouth", true, {"Jump:started", "Jump:performed"}},
      {"pad/buttonSouth", false, {"Jump:canceled"}}}},
    {"PadWestAttacks",
     {{"pad/buttonWest", true, {"Attack:started", "Attack:performed"}},
      {"pad/buttonWest", false, {"Attack:canceled"}}}},
    {"PadHasNoRunning", {{"pad/dpadRight", true, {}}, {"pad/dpadRight", false, {}}}},
    {"ZFeedsAttackAndSave",
     {{"z", true, {"Attack:started", "Attack:performed", "Save:started", "Save:performed"}},
      {"z", false, {"Attack:canceled", "Save:canceled"}}}},
    {"HeldKeyActsOnce",
     {{"space", true, {"Jump:started", "Jump:performed"}},
      {"space", true, {}},
      {"space", false, {"Jump:canceled"}}}},
    {"EitherShiftJumps",
     {{"rightShift", true, {"Jump:started", "Jump:performed"}},
      {"leftShift", true, {}},
      {"rightShift", false, {}},
      {"leftShift", false, {"Jump:canceled"}}}},
    {"ReplayAndQuitKeys",
     {{"r", true, {"Replay:started", "Replay:performed"}},
      {"escape", true, {"Quit:started", "Quit:performed"}},
      {"t", true, {}},
      {"escape", false, {}},
      {"t", false, {"Quit:canceled"}}}},
    // Two composites at once: the one driving keeps driving until it returns to rest.
    {"WasdKeepsDrivingOverArrows",
     {{"d", true, {"Move:started(1,0)", "Move:performed(1,0)"}},
      {"upArrow", true, {}},
      {"d", false, {"Move:performed(0,1)"}},
      {"upArrow", false, {"Move:canceled(0,0)"}}}},
    {"ArrowsKeepDrivingOverWasd",
     {{"upArrow", true, {"Move:started(0,1)", "Move:performed(0,1)"}},
      {"d", true, {}},
      {"upArrow", false, {"Move:performed(1,0)"}}}},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class ActionMapEdgeCases : public InputFixture, public ::testing::WithParamInterface<EdgeCase> {};

// Each case gets its own copy of the controls, enabled before the first step because a new copy
// starts disabled.
TEST_P(ActionMapEdgeCases, NotificationsFollowEachChange) {
  PlayerInputActions controls;
  std::vector<std::string> got;
  record(controls, got);
  controls.GamePlay().Enable();
  for (const Step& s : GetParam().steps) {
    // Emptied before the change, so the comparison sees this step's notifications alone and an
    // extra one cannot hide among earlier ones.
    got.clear();
    set(s.control, s.down);
    EXPECT_EQ(got, s.expected) << (s.down ? "pressing " : "releasing ") << s.control;
  }
}

// The case name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ActionMapEdgeCases, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
