// The wrapper around the Kid's action map and the shipped map text.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/input/InputActionError.h"
#include "tests/input/InputFixture.h"

using namespace engine;
using namespace input_test;

// Reads the stored scheme positions directly, because asking through the scheme accessors would
// look them up and change what is being checked.
struct PlayerInputActionsTestPeer {
  static std::int32_t keyboard(const PlayerInputActions& p) { return p.m_KeyboardSchemeIndex; }
  static std::int32_t xbox(const PlayerInputActions& p) { return p.m_XboxGamePadSchemeIndex; }
  static std::int32_t ps4(const PlayerInputActions& p) { return p.m_PS4GamePadSchemeIndex; }
};

namespace {

// Points the assets folder elsewhere for one test.
class AssetsRoot {
 public:
  // The root is shared by the whole program, so the old one is saved before the new one is set,
  // and the destructor puts it back however the test ends.
  explicit AssetsRoot(const std::string& root) : saved_(Assets::root()) { Assets::setRoot(root); }
  ~AssetsRoot() { Assets::setRoot(saved_); }

 private:
  std::string saved_;
};

// Writes down what it hears with its tag in front, so that the lists of two receivers can be told
// apart. Pause has no operation here.
class Receiver : public PlayerInputActions::IGamePlayActions {
 public:
  explicit Receiver(std::string tag) : tag_(std::move(tag)) {}
  void OnMove(const CallbackContext& c) override { add("Move", c); }
  void OnJump(const CallbackContext& c) override { add("Jump", c); }
  void OnAttack(const CallbackContext& c) override { add("Attack", c); }
  void OnReplay(const CallbackContext& c) override { add("Replay", c); }
  void OnSave(const CallbackContext& c) override { add("Save", c); }
  void OnQuit(const CallbackContext& c) override { add("Quit", c); }
  std::vector<std::string> got;

 private:
  // op stands for the method that was called, while the recorded text takes its name from the
  // context. A subscription wired to the wrong method would therefore look right in got and is
  // caught only by this check.
  void add(const char* op, const CallbackContext& c) {
    EXPECT_EQ(c.action().name(), op);  // each operation hears only its own action
    got.push_back(tag_ + "." + describe(c));
  }
  std::string tag_;
};

class PlayerInputActionsTest : public InputFixture {};

TEST_F(PlayerInputActionsTest, ConstructionFindsTheMapAndItsActionsByName) {
  PlayerInputActions p;
  EXPECT_EQ(p.asset().name(), "PlayerInputActions");
  EXPECT_EQ(p.GamePlay().Get().name(), "GamePlay");
  // The wrapper converts to the map itself, not to a copy: the next line compares addresses. The
  // reference stays usable after the temporary wrapper is gone because the asset holds the map.
  InputActionMap& asMap = p.GamePlay();
  EXPECT_EQ(&asMap, &p.asset().findActionMap("GamePlay"));
  const auto g = p.GamePlay();
  const std::vector<InputAction*> got = {&g.Move(), &g.Jump(), &g.Attack(), &g.Replay(),
                                         &g.Save(), &g.Quit(), &g.Pause()};
  const std::vector<std::string> names = {"Move", "Jump", "Attack", "Replay", "Save", "Quit", "Pause"};
  // Compares pointers, so the enumeration must give the same action objects as the accessors, in
  // the same order.
  ASSERT_EQ(p.GetEnumerator(), got);
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i]->name(), names[i]);
    // Move is a "Button" too, although its value is read as a two-dimensional vector.
    EXPECT_EQ(got[i]->type(), "Button");
    EXPECT_TRUE(p.Contains(*got[i]));
  }
  EXPECT_FALSE(p.asset().enabled());
}

TEST_F(PlayerInputActionsTest, ShippedTextHasTheBindingsAndSchemesInOrder) {
  PlayerInputActions p;
  const auto& b = p.GamePlay().Get().bindings();
  // A composite takes one entry for itself and one for each part: WASD is at 0 with its last part
  // at 4, so Arrow begins at 5. The size is asserted first because the lines below index up to 26.
  ASSERT_EQ(b.size(), 27u);
  EXPECT_TRUE(b[0].isComposite);
  EXPECT_EQ(b[0].name, "WASD");
  EXPECT_EQ(b[4].path, "<Keyboard>/d");
  EXPECT_EQ(b[4].part, CompositePart::Right);
  EXPECT_EQ(b[5].name, "Arrow");
  EXPECT_EQ(b[12].path, "<XInputController>/buttonSouth");
  EXPECT_EQ(b[13].groups, "PS4GamePad");
  EXPECT_EQ(b[14].path, "<Keyboard>/k");
  EXPECT_EQ(b[14].groups, "");
  EXPECT_EQ(b[20].action, "Save");
  // Attack has Z as well; the two actions share the key.
  EXPECT_EQ(b[20].path, "<Keyboard>/z");
  EXPECT_EQ(b[23].path, "<Keyboard>/escape");
  // Pause came later, after every earlier binding: P and each pad's Start.
  EXPECT_EQ(b[24].action, "Pause");
  EXPECT_EQ(b[24].path, "<Keyboard>/p");
  EXPECT_EQ(b[25].path, "<XInputController>/start");
  EXPECT_EQ(b[26].path, "<Gamepad>/start");
  ASSERT_EQ(p.controlSchemes().size(), 3u);
  EXPECT_EQ(p.controlSchemes()[0].name, "Keyboard");
  EXPECT_EQ(p.controlSchemes()[1].name, "XboxGamePad");
  EXPECT_EQ(p.controlSchemes()[2].name, "PS4GamePad");
}

TEST_F(PlayerInputActionsTest, SchemeAccessorsLookUpOnFirstUseAndKeepThePosition) {
  PlayerInputActions p;
  // -1 means not looked up yet; 0 can't serve, being the position of the Keyboard scheme.
  EXPECT_EQ(PlayerInputActionsTestPeer::keyboard(p), -1);
  EXPECT_EQ(PlayerInputActionsTestPeer::xbox(p), -1);
  EXPECT_EQ(PlayerInputActionsTestPeer::ps4(p), -1);
  EXPECT_EQ(p.XboxGamePadScheme().name, "XboxGamePad");
  EXPECT_EQ(PlayerInputActionsTestPeer::xbox(p), 1);
  EXPECT_EQ(PlayerInputActionsTestPeer::keyboard(p), -1);  // only the one asked for
  ASSERT_EQ(p.XboxGamePadScheme().devices.size(), 1u);
  EXPECT_EQ(p.XboxGamePadScheme().devices[0].devicePath, "<XInputController>");
  EXPECT_FALSE(p.XboxGamePadScheme().devices[0].isOptional);
  // The accessor returns the element in the asset's own list, hence the comparison of addresses.
  EXPECT_EQ(&p.KeyboardScheme(), &p.controlSchemes()[0]);
  EXPECT_EQ(PlayerInputActionsTestPeer::keyboard(p), 0);
  EXPECT_EQ(p.PS4GamePadScheme().bindingGroup, "PS4GamePad");
  EXPECT_EQ(PlayerInputActionsTestPeer::ps4(p), 2);
}

TEST_F(PlayerInputActionsTest, SetCallbacksSwapsTheReceiver) {
  PlayerInputActions p;
  Receiver first("first"), second("second");
  p.GamePlay().Enable();
  p.GamePlay().SetCallbacks(&first);
  set("j", true);
  // J is bound to both Attack and Save, so one press gives four entries.
  EXPECT_EQ(first.got, (std::vector<std::string>{"first.Attack:started", "first.Attack:performed",
                                                 "first.Save:started", "first.Save:performed"}));
  // J is still held during the swap. Its release goes to the new receiver, which hears two cancels
  // without their starts, while the first stays at four entries.
  p.GamePlay().SetCallbacks(&second);
  set("j", false);
  set("d", true);
  EXPECT_EQ(first.got.size(), 4u);
  EXPECT_EQ(second.got, (std::vector<std::string>{"second.Attack:canceled", "second.Save:canceled",
                                                  "second.Move:started(1,0)", "second.Move:performed(1,0)"}));
  p.GamePlay().SetCallbacks(nullptr);
  // Counts the handlers instead of pressing keys, which shows that nothing stays subscribed on any
  // action in any phase.
  for (InputAction* a : p.GetEnumerator())
    EXPECT_EQ(a->started.count() + a->performed.count() + a->canceled.count(), 0u) << a->name();
}

TEST_F(PlayerInputActionsTest, MissingActionInTheTextIsAnErrorThatNamesIt) {
  // Declared before the copy, since the map text is looked up under this root while the copy is
  // being constructed.
  AssetsRoot root(SNARE_SOURCE_DIR "/tests/input/fixtures/missing-quit");
  try {
    PlayerInputActions p;
    FAIL() << "no error";
  } catch (const InputActionError& e) {
    // A text that is there but lacks an action makes the constructor throw, unlike a missing file,
    // which only gives a warning.
    EXPECT_STREQ(e.what(), "no action \"Quit\" in action map \"GamePlay\"");
  }
}

TEST_F(PlayerInputActionsTest, MissingFileIsReportedOnceAndTheActionsStillExist) {
  AssetsRoot root(SNARE_SOURCE_DIR "/tests/input/fixtures/empty");
  PlayerInputActions a, b;
  // Two copies were built but only one warning was logged.
  EXPECT_EQ(engine_.log().warnings().size(), 1u);
  EXPECT_EQ(a.GamePlay().Quit().name(), "Quit");
  // Without the file the actions and schemes are still there but have no controls, so callers can
  // subscribe and enable as usual and simply hear nothing.
  EXPECT_TRUE(a.GamePlay().Get().bindings().empty());
  EXPECT_EQ(b.KeyboardScheme().name, "Keyboard");
}

TEST_F(PlayerInputActionsTest, UseAfterDisposeIsAClearError) {
  PlayerInputActions p;
  // The destructor still runs at the end of the test, so disposing by hand has to leave an object
  // that can be destroyed.
  p.Dispose();
  EXPECT_THROW(p.GamePlay().Move(), InputActionError);
  EXPECT_THROW(p.Enable(), InputActionError);
}

}  // namespace
