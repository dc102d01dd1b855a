// The program-wide state table: start values come from the values' own initialisers, a second
// registration keeps them, and the two resets put back what they cover.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ProgramState.h"

using engine::ProgramState;

namespace {

TEST(ProgramStateTest, EachResetPutsBackTheStartValuesOfWhatItCovers) {
  bool raised = false;
  int rounds = 3;
  engine::Vec3 point{1, 2, 3};
  double clock = 0.5;
  ProgramState state;
  state.addBool("raised", &raised, ProgramState::Scope::Replay);
  state.addInt("rounds", &rounds, ProgramState::Scope::Replay);
  state.addVec3("point", &point);
  state.addValue("clock", &clock, [&](std::string& out) { out += std::to_string(clock); });

  auto change = [&] {
    raised = true;
    rounds = 0;
    point = {0, 0, 0};
    clock = 9.0;
  };
  change();
  // A second registration pass (as each test program's run does) keeps the first start values.
  state.addBool("raised", &raised, ProgramState::Scope::Replay);
  state.addInt("rounds", &rounds, ProgramState::Scope::Replay);
  state.addVec3("point", &point);

  state.resetForReplay();
  EXPECT_FALSE(raised);
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(point, (engine::Vec3{0, 0, 0}));  // not marked for the replay: kept
  EXPECT_EQ(clock, 9.0);

  change();
  state.resetAll();
  EXPECT_FALSE(raised);
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(point, (engine::Vec3{1, 2, 3}));
  EXPECT_EQ(clock, 0.5);

  std::string dump;
  state.appendFields(dump);
  EXPECT_EQ(dump, "\"raised\":false,\"rounds\":3,\"point\":{\"x\":1,\"y\":2,\"z\":3},\"clock\":0.500000");
}

}  // namespace
