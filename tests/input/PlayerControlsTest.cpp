// The player's own controls over the Kid's action map: the stored text, what it changes in the
// map, and live copies taking new controls without losing their handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/BindingLabel.h"
#include "engine/input/BindingOverrides.h"
#include "tests/input/InputFixture.h"

using engine::BindingOverrides;
using input_test::InputFixture;

namespace {

class PlayerControlsTest : public InputFixture {
 protected:
  // The player's controls are set through a static call and reach every copy, so they would leak
  // into later tests. Clearing them in the destructor also covers a test that a failed ASSERT ends
  // early.
  ~PlayerControlsTest() override { PlayerInputActions::setPlayerControls({}); }
  // A text that doesn't parse is recorded as a failure with the parser's reason, and the test goes
  // on with empty overrides instead of reading an empty optional.
  static BindingOverrides parsed(const std::string& text) {
    std::string error;
    auto o = BindingOverrides::parse(text, &error);
    EXPECT_TRUE(o) << error;
    return o.value_or(BindingOverrides{});
  }
};

TEST(BindingOverridesText, ReadsWritesAndRefusesDamagedTexts) {
  // The empty piece between the two semicolons is skipped, but "Replay=" is kept: a row with no
  // controls takes the action's controls away, whereas a row left out keeps those of the map.
  const auto o = BindingOverrides::parse("Replay=;Jump=key:x,pad:buttonNorth,key:x;;Move.up=key:i");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->text(), "Jump=key:x,pad:buttonNorth;Move.up=key:i;Replay=");  // sorted, each once
  EXPECT_EQ(BindingOverrides::parse(o->text())->text(), o->text());
  EXPECT_TRUE(BindingOverrides::parse("")->empty());

  std::string many, long_row = "Jump=";
  // The <= makes one row too many: with a limit of 64 it writes R0 to R64, 65 rows. Each is well
  // formed by itself, so only their number is at fault.
  for (std::size_t i = 0; i <= BindingOverrides::kMaxRows; ++i) many += "R" + std::to_string(i) + "=;";
  // Seventeen different keys, one over the limit of 16; repeated keys would be merged and might
  // not reach it.
  for (const char* k : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q"})
    long_row += std::string("key:") + k + ",";
  // A comma left at the end would add an empty control, which is an error of its own, as in
  // "key:x,,key:y".
  long_row.pop_back();
  const std::pair<std::string, std::string> bad[] = {
      {"Jump", "is not \"row=controls\""},
      {"=key:x", "is not \"row=controls\""},
      {"Jump=key:nosuchkey", "unknown control 'key:nosuchkey'"},
      {"Jump=pad:buttonSouthish", "unknown control"},
      {"Jump=x", "unknown control 'x'"},
      {"Jump=key:x,,key:y", "unknown control ''"},
      {many, "more than 64 rows"},
      {long_row, "more than 16 controls"},
  };
  // The reason is searched for within the message, so an entry may give only the part that matters
  // to it.
  for (const auto& [text, why] : bad) {
    std::string error;
    EXPECT_FALSE(BindingOverrides::parse(text, &error)) << text;
    EXPECT_NE(error.find(why), std::string::npos) << text << ": " << error;
  }
}

TEST_F(PlayerControlsTest, OverriddenRowsReplaceTheMapsControlsAndTheRestStay) {
  // A row replaces the whole list, not just one control: Jump loses Space, Shift and K along with
  // its old pad button. Move is overridden by direction, so only up changes here.
  PlayerInputActions::setPlayerControls(parsed(
      "Jump=key:x,pad:buttonNorth;Move.up=key:i,pad:dpadUp,pad:leftStickUp;Replay=;Quit=key:t,pad:select"));
  PlayerInputActions c;
  auto g = c.GamePlay();
  EXPECT_EQ(engine::actionLabel(g.Jump()), "X / pad north");
  EXPECT_EQ(engine::actionLabel(g.Replay()), "");
  EXPECT_EQ(engine::actionLabel(g.Quit()), "T / pad select");
  EXPECT_EQ(engine::actionLabel(g.Attack()), "J / Z / pad west");  // not overridden
  EXPECT_EQ(BindingOverrides::controlsOf(*c.asset().data(), "Move.up"),
            (std::vector<std::string>{"key:i", "pad:dpadUp", "pad:leftStickUp"}));
  // The other directions still come from both composites of the map, one key from each.
  EXPECT_EQ(BindingOverrides::controlsOf(*c.asset().data(), "Move.left"),
            (std::vector<std::string>{"key:a", "key:leftArrow"}));

  std::vector<std::string> heard;
  input_test::record(c, heard);
  c.Enable();
  set("i", true);
  set("a", true);  // a diagonal from a key of the first composite and one kept from the map
  set("space", true);
  set("pad/buttonNorth", true);
  set("i", false);
  set("a", false);
  set("pad/leftStickUp", true);
  EXPECT_EQ(heard, (std::vector<std::string>{"Move:started(0,1)", "Move:performed(0,1)",
                                             "Move:performed(-0.707,0.707)", "Jump:started", "Jump:performed",
                                             "Move:performed(-1,0)", "Move:canceled(0,0)",
                                             "Move:started(0,1)", "Move:performed(0,1)"}));
}

// A copy built before the player changes the controls takes them at once, keeping its handlers
// and its enabled state; a control held through the change acts only when pressed anew.
TEST_F(PlayerControlsTest, LiveCopiesTakeNewControlsAndKeepTheirHandlers) {
  // Both copies exist before the change, but only one gets enabled: the other shows that new
  // controls neither enable a copy nor send it notifications.
  PlayerInputActions enabled, disabled;
  std::vector<std::string> heard, quiet;
  input_test::record(enabled, heard);
  input_test::record(disabled, quiet);
  enabled.Enable();
  set("space", true);
  ASSERT_EQ(heard, (std::vector<std::string>{"Jump:started", "Jump:performed"}));

  // Space is still down here, so Jump loses its control in mid-press and has to be canceled, or it
  // would stay held.
  PlayerInputActions::setPlayerControls(parsed("Jump=key:x"));
  EXPECT_EQ(heard.back(), "Jump:canceled");  // the old control let go of the action
  heard.clear();
  set("space", false);
  set("space", true);
  set("x", true);
  // Only X can have caused these two: Space was let go and pressed again after the change.
  EXPECT_EQ(heard, (std::vector<std::string>{"Jump:started", "Jump:performed"}));
  EXPECT_TRUE(quiet.empty());
  EXPECT_FALSE(disabled.GamePlay().Jump().enabled());
  EXPECT_EQ(engine::actionLabel(disabled.GamePlay().Jump()), "X");

  PlayerInputActions::setPlayerControls({});
  EXPECT_EQ(engine::actionLabel(enabled.GamePlay().Jump()), "Space / Shift / K / pad south");
}

TEST_F(PlayerControlsTest, AHoldKeepsEveryCopyQuietAndGivesBackWhatItTook) {
  PlayerInputActions a;
  std::vector<std::string> heard;
  input_test::record(a, heard);
  // Jump alone is enabled, not the whole map, so the hold has to remember the state of single
  // actions to restore this.
  a.GamePlay().Jump().enable();
  PlayerInputActions::holdAll(true);
  set("space", true);
  set("t", true);
  EXPECT_TRUE(heard.empty());
  PlayerInputActions::holdAll(false);
  EXPECT_TRUE(a.GamePlay().Jump().enabled());
  EXPECT_FALSE(a.GamePlay().Quit().enabled());  // was not enabled before the hold
  set("space", false);
  set("space", true);
  // Space was down when the hold ended, yet Jump did not start then, and the release gave no
  // canceled. Only the new press counts.
  EXPECT_EQ(heard, (std::vector<std::string>{"Jump:started", "Jump:performed"}));
}

}  // namespace
