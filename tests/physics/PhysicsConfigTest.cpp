// The physics settings file: gravity, layer names, ignored pairs, and what a bad file gives.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsConfig.h"

using namespace engine;

// Feeds short JSON texts to the settings parser and checks both things it gives back: the
// settings, and the messages added to the caller's list. A value that is refused leaves the
// default of a fresh PhysicsConfig in place and adds a message that starts with the name passed as
// second argument. Loading by path reports to a Log instead, and the last test runs it on the
// project's own settings.
TEST(PhysicsConfig, ReadsGravityLayersAndIgnoredPairs) {
  std::vector<std::string> errors;
  const auto cfg = PhysicsConfig::parse(R"(
    // comments are fine
    {"gravity": [0, -20], "layers": {"20": "Ghost", "21": "Wall"}, "ignore": [["Ghost", "Wall"], ["Ghost", "Default"]]}
  )",
                                        "test.json", errors);
  // The streamed errors[0] is evaluated only when the check fails, so an empty list is not
  // indexed.
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(cfg.gravity, (Vec2{0, -20}));
  EXPECT_EQ(cfg.layerNames[20], "Ghost");
  // The pair is written once, Ghost (20) before Wall (21), yet it must hold in both orders.
  EXPECT_FALSE(cfg.collides(20, 21));
  EXPECT_FALSE(cfg.collides(21, 20));
  EXPECT_FALSE(cfg.collides(0, 20));  // an engine standing name works too
  // Standing in an ignored pair must not stop a layer from colliding with itself.
  EXPECT_TRUE(cfg.collides(21, 21));
  EXPECT_TRUE(cfg.collides(20, 20));
}

TEST(PhysicsConfig, EachProblemIsNamedWithItsPathAndTheRestStillApplies) {
  std::vector<std::string> errors;
  const auto cfg = PhysicsConfig::parse(
      R"({"gravity": "down", "layers": {"40": "Far", "x": "Bad", "7": "Seven"}, "ignore": [["Seven", "Nope"], 3], "extra": 1})",
      "p.json", errors);
  // The whole list is compared, so the order counts too: the unknown key comes first although it
  // stands last in the text.
  const std::vector<std::string> expected{
      "p.json: extra: unknown key \"extra\" (known: gravity, layers, ignore)",
      "p.json: gravity: expected [x, y] in units per second squared, at most 10000 on each axis, got "
      "\"down\"",
      "p.json: layers.40: expected a layer index from 0 to 31 as the key, got \"40\"",
      "p.json: layers.x: expected a layer index from 0 to 31 as the key, got \"x\"",
      "p.json: ignore[0][1]: no layer is named \"Nope\"",
      "p.json: ignore[1]: expected a pair of layer names, got 3"};
  EXPECT_EQ(errors, expected);
  EXPECT_EQ(cfg.layerNames[7], "Seven");
  EXPECT_EQ(cfg.gravity, PhysicsConfig{}.gravity);
}

// The four parses append to one list, so errors[n] belongs to the n-th text and a new parse must
// go at the end.
TEST(PhysicsConfig, BrokenOrMissingFileWarnsAndGivesDefaults) {
  std::vector<std::string> errors;
  PhysicsConfig::parse("{\"gravity\": [0,", "broken.json", errors);
  // A number beyond a double is damage too, not a crash; one beyond the limit is refused.
  PhysicsConfig::parse("{\"gravity\": [0, 1e999]}", "huge.json", errors);
  // -3e38 still fits in a float, so it is the limit of 10000 that refuses it, not an overflow.
  const auto far = PhysicsConfig::parse("{\"gravity\": [0, -3e38]}", "far.json", errors);
  EXPECT_EQ(far.gravity, PhysicsConfig{}.gravity);
  // A key written twice is refused, not read as either value.
  const auto twice =
      PhysicsConfig::parse("{\"gravity\": [0, -1], \"gravity\": [0, -2]}", "twice.json", errors);
  EXPECT_EQ(twice.gravity, PhysicsConfig{}.gravity);
  ASSERT_EQ(errors.size(), 4u);
  // The text is 15 characters long, so column 16 is just past its end.
  EXPECT_EQ(errors[0],
            "broken.json: line 1, column 16: syntax error while parsing value - unexpected end of input; "
            "expected '[', '{', or a literal");
  EXPECT_EQ(errors[1], "huge.json: line 1, column 17: number overflow parsing '1e999'");
  EXPECT_EQ(errors[2],
            "far.json: gravity: expected [x, y] in units per second squared, at most 10000 on each axis, got "
            "[0,-3e+38]");
  EXPECT_EQ(errors[3], "twice.json: gravity: duplicate key \"gravity\"");
  Log log;
  log.setQuiet(true);
  const auto cfg = PhysicsConfig::load(log, "physics/no_such_file.json");
  EXPECT_EQ(cfg.gravity, PhysicsConfig{}.gravity);
  ASSERT_EQ(log.warnings().size(), 1u);
  EXPECT_NE(log.warnings()[0].find("physics/no_such_file.json"), std::string::npos);
}

TEST(PhysicsConfig, TheGameSettingsFileIsClean) {
  Log log;
  log.setQuiet(true);
  const auto cfg = PhysicsConfig::load(log);
  EXPECT_TRUE(log.warnings().empty()) << log.warnings()[0];
  EXPECT_EQ(cfg.layerNames[8], "Ground");
  // Only the sign is checked, so the strength of gravity can be tuned without touching this test.
  EXPECT_LT(cfg.gravity.y, 0.0f);
}
