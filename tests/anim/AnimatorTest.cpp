// Animation controllers played by an Animator on a scene object, frame by frame.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimControllerLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/DataFileError.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Gives each test a fresh engine and an empty controller library reading from the fixtures folder.
// The assets root and the library are static and outlive a test, so both are reset on the way in
// and on the way out; otherwise a cached controller or a used-up warning could leak into the next
// test.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : savedRoot_(Assets::root()) {
    Assets::setRoot(SNARE_SOURCE_DIR "/tests/anim/fixtures");
    AnimControllerLibrary::clear();
    // Quiet or not, the log still collects warnings, and several tests count them.
    engine_.log().setQuiet(true);
  }
  ~AnimatorTest() override {
    Assets::setRoot(savedRoot_);
    AnimControllerLibrary::clear();
  }

  Animator& make(const std::string& controller) {
    Object& o = engine_.scene().createObject("figure");
    Animator& a = o.addComponent<Animator>();
    // The name has to be set before finishBuild: tests read the first state and sprite right after
    // make, without running a frame. The scene keeps the object, so one test may call make several
    // times.
    a.controller.name = controller;
    engine_.scene().finishBuild();
    return a;
  }
  // Runs whole frames of 0.02 s.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.step(0.02);
  }

  std::string savedRoot_;
  Engine engine_;
};

TEST_F(AnimatorTest, FramesAdvanceWithTimeAndLoopingClipsWrap) {
  Animator& a = make("figure");
  EXPECT_EQ(a.currentState(), "Idle");  // the first state, from the start
  EXPECT_EQ(a.currentSprite().name, "fig/idle_0");
  // 10 frames per second at 50 steps per second: each sprite frame lasts 5 steps.
  const std::pair<int, const char*> expected[] = {{4, "fig/idle_0"},  {5, "fig/idle_1"},  {9, "fig/idle_1"},
                                                  {10, "fig/idle_2"}, {15, "fig/idle_3"}, {20, "fig/idle_0"},
                                                  {26, "fig/idle_1"}};
  // The table counts frames from the start, so each round runs only the difference: from 10 to 15
  // it runs 5. Four sprites of 5 steps wrap at step 20, and step 26 is 6 steps into the second
  // round, which is sprite 1.
  int done = 0;
  for (const auto& [frame, sprite] : expected) {
    frames(frame - done);
    done = frame;
    EXPECT_EQ(a.currentSprite().name, sprite) << "after " << frame << " frames";
  }
  EXPECT_EQ(a.currentOffset(), Vec2(0, 0));
}

TEST_F(AnimatorTest, BoolTransitionsAreTriedInFileOrder) {
  Animator& a = make("figure");
  a.setBool("Run", true);
  frames(1);
  // Idle->Run and Idle->Strike both hold; Run comes first in the file.
  EXPECT_EQ(a.currentState(), "Run");
  EXPECT_EQ(a.currentSprite().name, "fig/run_0");  // a new state starts its clip from the start
  EXPECT_TRUE(a.getBool("Run"));
  a.setBool("Run", false);
  // One frame is enough to go back, so leaving Run does not wait for its clip to end.
  frames(1);
  EXPECT_EQ(a.currentState(), "Idle");
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionTakesItAndIsThenUsedUp) {
  Animator& a = make("figure");
  a.setTrigger("Strike");  // Idle->Strike also needs Armed: the trigger waits
  frames(10);
  EXPECT_EQ(a.currentState(), "Idle");
  // For a trigger, getBool tells whether it is still waiting to be taken.
  EXPECT_TRUE(a.getBool("Strike"));
  a.setBool("Armed", true);
  frames(1);
  EXPECT_EQ(a.currentState(), "Strike");
  EXPECT_FALSE(a.getBool("Strike"));
  // Strike plays for six steps, so ten frames bring it back to Idle with steps to spare, in which
  // a trigger that was still set would strike again.
  frames(10);  // back in Idle, still armed: a used trigger does not strike again
  EXPECT_EQ(a.currentState(), "Idle");

  // Armed is still true here, so only the reset keeps the figure in Idle.
  a.setTrigger("Strike");
  a.resetTrigger("Strike");
  frames(1);
  EXPECT_EQ(a.currentState(), "Idle");
}

TEST_F(AnimatorTest, AtClipEndWaitsForTheClipToPlayOutAndHoldsItsLastFrame) {
  Animator& a = make("figure");
  a.setBool("Armed", true);
  a.setTrigger("Strike");
  // This frame enters Strike with its clip at time 0. Five more make 0.10 s, and 0.10 times 25 is
  // 2.5, which is the third sprite, strike_2; the sixth reaches 0.12 s and ends the clip.
  frames(1);
  ASSERT_EQ(a.currentState(), "Strike");
  // Three frames at 25 per second: 0.12 s, six steps. Until then Strike holds even though the
  // Strike->Idle transition has no other condition.
  frames(5);
  EXPECT_EQ(a.currentState(), "Strike");
  EXPECT_EQ(a.currentSprite().name, "fig/strike_2");
  // Run is set just before the last step, so at the clip's end the ways to Run and to Idle are
  // both open and the order in the file decides.
  a.setBool("Run", true);
  frames(1);
  EXPECT_EQ(a.currentState(), "Run");  // the first atClipEnd transition whose conditions hold
}

TEST_F(AnimatorTest, OffsetClipMovesAndAnyStateDoesNotReenterItself) {
  Animator& a = make("figure");
  a.setTrigger("Shake");
  frames(1);
  ASSERT_EQ(a.currentState(), "Shake");
  EXPECT_EQ(a.currentSprite().name, "");  // an offset clip shows no sprite of its own
  EXPECT_EQ(a.currentOffset(), Vec2(0, 0));
  // The first Shake trigger was used up on entry, so this is a second one, which must outlast the
  // running shake.
  a.setTrigger("Shake");  // "*" means any other state: it waits while shaking
  frames(1);
  EXPECT_EQ(a.currentOffset(), Vec2(0.5f, -0.25f));
  frames(2);
  EXPECT_EQ(a.currentState(), "Idle");
  // The offset goes back to zero with the shake, so the figure is not left displaced.
  EXPECT_EQ(a.currentOffset(), Vec2(0, 0));
  frames(1);
  EXPECT_EQ(a.currentState(), "Shake");  // the waiting trigger is taken once Idle is entered
}

TEST_F(AnimatorTest, MissingControllerIsReportedOnceAndTheAnimatorDoesNothing) {
  Animator& a = make("nowhere");
  // Two animators name the same missing controller, yet the log below holds a single warning: the
  // report is made once per controller, not once per animator.
  Animator& b = make("nowhere");
  // Without a controller there are no parameters, so these calls leave nothing behind, add no
  // warning, and getBool answers false even after a true was set.
  a.setBool("Run", true);
  a.setTrigger("Strike");
  frames(3);
  EXPECT_FALSE(a.hasController());
  EXPECT_EQ(a.currentSprite().name, "");
  EXPECT_EQ(b.currentState(), "");
  EXPECT_FALSE(a.getBool("Run"));
  ASSERT_EQ(engine_.log().warnings().size(), 1u);
  EXPECT_NE(engine_.log().warnings()[0].find("anim/nowhere.json"), std::string::npos);
}

TEST_F(AnimatorTest, MalformedControllerIsReportedOnceWithItsFile) {
  Animator& a = make("broken");
  frames(1);
  // A file that fails to parse ends like a missing one: the animator has no controller and one
  // warning names the file.
  EXPECT_FALSE(a.hasController());
  ASSERT_EQ(engine_.log().warnings().size(), 1u);
  EXPECT_NE(engine_.log().warnings()[0].find("anim/broken.json"), std::string::npos);
}

// A scene's controllers parsed ahead (on its parse worker) play as loaded ones; what load()
// would warn about is left for it, so the warnings are the same.
TEST_F(AnimatorTest, ControllersParsedAheadPlayAsLoadedOnesAndTheBadOnesAreStillReported) {
  // A missing file, a malformed one and a name that leads out of the folder all give null, without
  // a warning at this point.
  EXPECT_EQ(AnimControllerLibrary::parseAhead("nowhere"), nullptr);
  EXPECT_EQ(AnimControllerLibrary::parseAhead("broken"), nullptr);
  EXPECT_EQ(AnimControllerLibrary::parseAhead("../outside"), nullptr);
  const auto ahead = AnimControllerLibrary::parseAhead("figure");
  ASSERT_NE(ahead, nullptr);
  // The null results are adopted too: they must not count as loaded, or the later load would have
  // nothing to report.
  for (const char* name : {"nowhere", "broken"})
    AnimControllerLibrary::adopt(name, AnimControllerLibrary::parseAhead(name));
  AnimControllerLibrary::adopt("figure", ahead);
  // Comparing pointers shows that the adopted object itself is returned; a second parse would give
  // an equal controller at another address.
  EXPECT_EQ(AnimControllerLibrary::load("figure"), ahead);  // taken, not read again
  Animator& a = make("figure");
  Animator& missing = make("nowhere");
  Animator& broken = make("broken");
  frames(1);
  EXPECT_TRUE(a.hasController());
  EXPECT_FALSE(missing.hasController());
  EXPECT_FALSE(broken.hasController());
  // One warning for each bad controller the animators asked for, so parsing ahead and adopting
  // added none of their own, not even for the outside name.
  ASSERT_EQ(engine_.log().warnings().size(), 2u);
  // One already loaded is kept.
  const auto loaded = AnimControllerLibrary::load("figure");
  // This parse makes a new object, and the pointer check shows that it does not replace the one in
  // use.
  AnimControllerLibrary::adopt("figure", AnimControllerLibrary::parseAhead("figure"));
  EXPECT_EQ(AnimControllerLibrary::load("figure"), loaded);
}

TEST_F(AnimatorTest, UnknownParameterIsIgnoredWithOneWarningPerName) {
  Animator& a = make("figure");
  // The three calls naming Jump share one warning, and the wrong use of Strike adds the second, so
  // four calls give two warnings.
  a.setBool("Jump", true);
  a.setBool("Jump", false);
  a.setTrigger("Jump");
  a.setBool("Strike", true);  // a trigger set as a bool: also ignored
  EXPECT_EQ(engine_.log().warnings().size(), 2u);
  // The rejected call did not set off the trigger either.
  EXPECT_FALSE(a.getBool("Strike"));
}

TEST_F(AnimatorTest, ASelfTransitionAtClipEndRestartsTheClip) {
  Animator& a = make("cliploop");
  // At 0.02 s a step the sprite changes on the tenth step, 0.20 s in; checking steps 9 and 10 pins
  // the change to that exact step.
  frames(9);
  EXPECT_EQ(a.currentSprite().name, "a/0");  // a looping clip never plays out
  frames(1);
  EXPECT_EQ(a.currentSprite().name, "a/1");
}

TEST_F(AnimatorTest, RegisteredUnderItsNameWithTheControllerField) {
  ComponentRegistry reg;
  registerAnimComponents(reg);
  const ComponentType* t = reg.find("Animator");
  // An assertion that stops the test, since the next lines follow this pointer.
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t->field("controller"), nullptr);
  // The cast checks that the factory builds a real Animator and not just some component.
  EXPECT_NE(std::dynamic_pointer_cast<Animator>(t->make()), nullptr);
}

// One row of the table: a name that becomes part of the test's name, so it must be unique and fit
// for an identifier, the controller text, and the whole error message expected for it.
struct BadController {
  const char* name;
  const char* text;
  const char* message;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of the struct's raw
// bytes.
void PrintTo(const BadController& b, std::ostream* os) { *os << b.name; }

class BadControllerText : public ::testing::TestWithParam<BadController> {};

TEST_P(BadControllerText, IsRejectedWithThePlace) {
  // Only DataFileError is caught, so an exception of another type also fails the test. FAIL covers
  // the case where the text is accepted.
  try {
    AnimController::parse(GetParam().text, "t", "anim/t.json");
    FAIL() << "no error";
  } catch (const DataFileError& e) {
    // The left side is made a std::string so that the texts are compared and not two char
    // pointers. The match is exact, so rewording a message means changing its row.
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// Several rows break more than one rule, and their messages fix which is reported first: ZeroFps
// and LoopNotABool also have an empty state list, yet the clip is named. In NotJson the second
// line starts with a space, which puts the stray brace at column 13.
INSTANTIATE_TEST_SUITE_P(
    Table, BadControllerText,
    ::testing::Values(
        BadController{"NotJson", "{\"clips\": {},\n \"states\": [}",
                      "anim/t.json: line 2, column 13: syntax error while parsing value - unexpected '}'; "
                      "expected '[', '{', or a literal"},
        BadController{
            "ClipTwice",
            R"({"clips": {"c": {"frames": ["a/b"], "fps": 1, "loop": true}, "c": {}}, "states": []})",
            "anim/t.json: clips.c: duplicate key \"c\""},
        BadController{"NoClips", R"({"states": []})", "anim/t.json: missing \"clips\""},
        BadController{"NoStates", R"({"clips": {}, "states": []})",
                      "anim/t.json: states: a controller needs at least one state"},
        BadController{"UnknownClip", R"({"clips": {}, "states": [{"name": "A", "clip": "x"}]})",
                      "anim/t.json: states[0].clip: no clip named \"x\""},
        BadController{"ZeroFps",
                      R"({"clips": {"c": {"frames": ["a/b"], "fps": 0, "loop": true}}, "states": []})",
                      "anim/t.json: clips.c.fps: expected a number above 0, got 0"},
        BadController{"LoopNotABool",
                      R"({"clips": {"c": {"offsets": [[0, 1]], "fps": 2, "loop": "yes"}}, "states": []})",
                      "anim/t.json: clips.c.loop: expected true or false, got \"yes\""},
        BadController{"FramesAndOffsets",
                      R"({"clips": {"c": {"frames": ["a/b"], "offsets": [[0,0]], "fps": 1, "loop": true}}})",
                      "anim/t.json: clips.c: a clip has either \"frames\" or \"offsets\""},
        BadController{"UnknownParameterType",
                      R"({"parameters": [{"name": "P", "type": "float"}], "clips": {}})",
                      "anim/t.json: parameters[0].type: expected \"bool\" or \"trigger\", got \"float\""},
        BadController{"TransitionWithNothing",
                      R"({"clips": {"c": {"frames": ["a/b"], "fps": 1, "loop": true}},
                          "states": [{"name": "A", "clip": "c"}], "transitions": [{"from": "*", "to": "A"}]})",
                      "anim/t.json: transitions[0]: a transition needs conditions or \"atClipEnd\" (it would "
                      "fire every frame)"},
        BadController{"BoolWithoutEquals",
                      R"({"parameters": [{"name": "P", "type": "bool"}],
                          "clips": {"c": {"frames": ["a/b"], "fps": 1, "loop": true}},
                          "states": [{"name": "A", "clip": "c"}],
                          "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "P"}]}]})",
                      "anim/t.json: transitions[0].conditions[0]: a bool condition needs \"equals\""}),
    [](const auto& test) { return std::string(test.param.name); });

// Every controller the game ships must load.
TEST(ShippedControllers, AllParse) {
  // Counts the files tried, so that an empty folder cannot pass as success. Parsing directly, not
  // through the library, lets the exception itself show, and a bad file does not stop the loop, so
  // one run names all of them.
  int n = 0;
  for (const auto& f : std::filesystem::directory_iterator(SNARE_SOURCE_DIR "/assets/anim")) {
    if (f.path().extension() != ".json") continue;
    const auto text = Assets::read(f.path().string());
    ASSERT_TRUE(text) << f.path();
    EXPECT_NO_THROW(AnimController::parse(*text, f.path().stem().string(), f.path().string())) << f.path();
    ++n;
  }
  EXPECT_GT(n, 0);
}

}  // namespace
