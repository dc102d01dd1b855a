// Building action assets from text, and how live copies behave on their own.
#include <gtest/gtest.h>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionError.h"
#include "tests/input/InputFixture.h"

using namespace engine;
using namespace input_test;

namespace {

// One map with one action per kind of behaviour the tests need.
std::string mapText(const std::string& bindings, const std::string& actionType = "Button") {
  // The bindings are pasted in as they are: several must be separated by commas, and an empty
  // string leaves an empty list. Only Fire takes the given type; Other has none. With one map in
  // the text, a fault in the first binding is reported under maps[0].bindings[0].
  return R"({"name": "Test", "maps": [{"name": "Map", "actions": [
      {"name": "Fire", "type": ")" +
         actionType + R"("}, {"name": "Other"}],
      "bindings": [)" +
         bindings + "]}]}";
}

struct BadText {
  const char* name;
  std::string text;
  const char* message;  // a part of the error's text
};

// Keeps failure output to the case's name, without the struct's bytes.
void PrintTo(const BadText& b, std::ostream* os) { *os << b.name; }

class BadActionText : public ::testing::TestWithParam<BadText> {};

// FAIL leaves the test at once if the text is accepted. An exception of another type is not caught
// here, and GoogleTest then reports it as a failure.
TEST_P(BadActionText, FailsWithAnErrorThatSaysWhere) {
  try {
    // The second argument is the source name that the error must repeat. It is checked separately
    // below, because some rows quote only the middle of a message.
    InputActionAsset::fromJson(GetParam().text, "test.json");
    FAIL() << "no error";
  } catch (const InputActionError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos) << e.what();
  }
}

// Columns count from 1: the text of NotJson is 10 characters long, so its end is met at column 11,
// and the number in NumberTooLarge begins at column 10. Faults in well-formed JSON are located by
// their path in the document instead, such as maps[0].bindings[0].path.
INSTANTIATE_TEST_SUITE_P(
    Table, BadActionText,
    ::testing::Values(
        BadText{"NotJson", "{\"maps\": [",
                "test.json: line 1, column 11: syntax error while parsing value - unexpected end of input"},
        BadText{"NumberTooLarge", "{\"name\": 1e999, \"maps\": []}",
                "test.json: line 1, column 10: number overflow parsing '1e999'"},
        BadText{"KeyTwice", "{\"maps\": [], \"maps\": []}", "test.json: maps: duplicate key \"maps\""},
        BadText{"TopNotAnObject", "[]", "test.json: expected an object {\"maps\": [...]}, got an array of 0"},
        BadText{"UnknownKey", mapText(R"({"path": "<Keyboard>/kay", "action": "Fire"})"),
                "test.json: maps[0].bindings[0].path: unknown keyboard control \"kay\""},
        BadText{"UnknownDevice", mapText(R"({"path": "<Mouse>/leftButton", "action": "Fire"})"),
                "unknown device \"<Mouse>\""},
        BadText{"MissingAction", mapText(R"({"path": "<Keyboard>/k", "action": "Jump"})"),
                "no action named \"Jump\""},
        BadText{"PartWithoutComposite",
                mapText(R"({"name": "up", "path": "<Keyboard>/w", "isPartOfComposite": true})"),
                "composite part with no composite"},
        BadText{"BadPartName",
                mapText(R"({"name": "WASD", "path": "2DVector", "action": "Fire", "isComposite": true},
                           {"name": "forward", "path": "<Keyboard>/w", "isPartOfComposite": true})"),
                "not \"forward\""},
        BadText{"Interactions",
                mapText(R"({"path": "<Keyboard>/k", "action": "Fire", "interactions": "Hold"})"),
                "interactions are not supported"},
        BadText{"PassThrough", mapText("", "PassThrough"), "unsupported action type"},
        BadText{"PathNotAString", mapText(R"({"path": 3, "action": "Fire"})"),
                "test.json: maps[0].bindings[0].path: expected a string, got 3"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(InputActionAsset, LookupsOfMissingNamesNameThem) {
  auto asset = InputActionAsset::fromJson(mapText(R"({"path": "<Keyboard>/k", "action": "Fire"})"));
  EXPECT_EQ(asset->findAction("Map/Fire").name(), "Fire");
  // The inner catch checks the wording and then throws again, because EXPECT_THROW needs to see
  // the exception leave the statement. Without the second throw it would report that nothing was
  // thrown.
  EXPECT_THROW(
      try { asset->findActionMap("GamePlay"); } catch (const InputActionError& e) {
        EXPECT_STREQ(e.what(), "no action map \"GamePlay\" in action asset \"Test\"");
        throw;
      },
      InputActionError);
  EXPECT_THROW(
      try { asset->findActionMap("Map").findAction("Jump"); } catch (const InputActionError& e) {
        EXPECT_STREQ(e.what(), "no action \"Jump\" in action map \"Map\"");
        throw;
      },
      InputActionError);
  // The try form answers a missing name with null, where findAction throws.
  EXPECT_EQ(asset->findActionMap("Map").tryFindAction("Jump"), nullptr);
}

// All copies made within one test listen to the same devices, so a single set() can reach several
// of them.
class LiveCopies : public InputFixture {};

TEST_F(LiveCopies, EachCopyIsEnabledAndDisabledOnItsOwn) {
  PlayerInputActions kid, overlay;
  std::vector<std::string> kidGot, overlayGot;
  record(kid, kidGot);
  record(overlay, overlayGot);
  EXPECT_FALSE(kid.GamePlay().enabled());  // a new copy starts disabled
  kid.GamePlay().Enable();
  overlay.GamePlay().Enable();

  set("r", true);
  set("r", false);
  // R is already up here, so disabling has nothing to cancel and the Kid's list stays at three
  // entries. The next press reaches the overlay alone, which ends with five.
  kid.GamePlay().Disable();  // the Kid dies
  set("r", true);
  EXPECT_EQ(kidGot, (std::vector<std::string>{"Replay:started", "Replay:performed", "Replay:canceled"}));
  EXPECT_EQ(overlayGot, (std::vector<std::string>{"Replay:started", "Replay:performed", "Replay:canceled",
                                                  "Replay:started", "Replay:performed"}));
}

TEST_F(LiveCopies, DisablingInProgressCancelsAndAHeldKeyDoesNotActAgainAfterEnable) {
  PlayerInputActions controls;
  std::vector<std::string> got;
  record(controls, got);
  controls.GamePlay().Enable();
  set("r", true);
  // The press is still in progress, so disabling has to end it with a canceled; otherwise
  // listeners would be left with an action that never finishes.
  controls.GamePlay().Disable();
  EXPECT_EQ(got, (std::vector<std::string>{"Replay:started", "Replay:performed", "Replay:canceled"}));

  // R is still held when the new scene's copy is enabled: it must not replay a second time.
  got.clear();
  // The old copy also writes to the same list but is disabled, so anything that appears from here
  // on comes from the fresh one.
  PlayerInputActions fresh;
  record(fresh, got);
  fresh.GamePlay().Enable();
  step();
  set("r", false);
  // The message is evaluated only when the check fails, and the list then has a front to print.
  EXPECT_TRUE(got.empty()) << got.front();
  set("r", true);
  EXPECT_EQ(got, (std::vector<std::string>{"Replay:started", "Replay:performed"}));
}

// The two assets differ only in Fire's type. With K down before either is enabled, the Button
// action waits for a new press, while the Value action takes up the state it finds and starts at
// once.
TEST_F(LiveCopies, ValueActionReportsAControlHeldWhenEnabled) {
  auto button = InputActionAsset::fromJson(mapText(R"({"path": "<Keyboard>/k", "action": "Fire"})"));
  auto value = InputActionAsset::fromJson(mapText(R"({"path": "<Keyboard>/k", "action": "Fire"})", "Value"));
  int buttonStarts = 0, valueStarts = 0;
  button->findAction("Fire").started.subscribe([&](const CallbackContext&) { ++buttonStarts; });
  value->findAction("Fire").started.subscribe([&](const CallbackContext&) { ++valueStarts; });
  set("k", true);
  button->enable();
  value->enable();
  EXPECT_EQ(buttonStarts, 0);
  EXPECT_EQ(valueStarts, 1);
  EXPECT_TRUE(value->findAction("Fire").isPressed());
}

TEST_F(LiveCopies, AHandlerMayDestroyItsOwnCopyMidDispatch) {
  auto doomed = std::make_unique<PlayerInputActions>();
  PlayerInputActions survivor;
  std::vector<std::string> got;
  record(survivor, got);
  // The reset destroys the copy together with the notification being sent and this handler itself,
  // so the handler does nothing after it and the dispatch must not touch the copy again. The
  // survivor must still get its own notifications from the same key press.
  doomed->GamePlay().Replay().started.subscribe([&](const CallbackContext&) { doomed.reset(); });
  doomed->GamePlay().Enable();
  survivor.GamePlay().Enable();
  set("r", true);
  EXPECT_EQ(doomed, nullptr);
  EXPECT_EQ(got, (std::vector<std::string>{"Replay:started", "Replay:performed"}));
  set("r", false);
  EXPECT_EQ(got.back(), "Replay:canceled");
}

TEST_F(LiveCopies, AHandlerThatDisablesItsCopyGetsCanceledInsteadOfPerformed) {
  PlayerInputActions controls;
  std::vector<std::string> got;
  record(controls, got);
  // Disabling inside started ends the action on the spot: canceled comes next, and the performed
  // that would have followed is dropped.
  controls.GamePlay().Jump().started.subscribe(
      [&](const CallbackContext&) { controls.GamePlay().Disable(); });
  controls.GamePlay().Enable();
  set("space", true);
  EXPECT_EQ(got, (std::vector<std::string>{"Jump:started", "Jump:canceled"}));
  EXPECT_FALSE(controls.GamePlay().enabled());
}

TEST_F(LiveCopies, HandlersMayUnsubscribeThemselvesDuringDispatch) {
  PlayerInputActions controls;
  InputAction& jump = controls.GamePlay().Jump();
  int first = 0, second = 0;
  // Declared before subscribing because the handler captures it by reference. It is read only when
  // a key is pressed, by which time it holds the real id.
  InputNotification::HandlerId id = 0;
  id = jump.started.subscribe([&](const CallbackContext&) {
    ++first;
    jump.started.unsubscribe(id);
  });
  jump.started.subscribe([&](const CallbackContext&) { ++second; });
  controls.GamePlay().Enable();
  set("space", true);
  set("space", false);
  set("space", true);
  // The first handler removes itself on the first press. The second must still be called in that
  // same dispatch and again on the second press, so a removal that made the loop skip its
  // neighbour would leave it at 1.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(jump.started.count(), 1u);
}

TEST_F(LiveCopies, BindingMaskAndDeviceListNarrowWhatFeedsACopy) {
  PlayerInputActions controls;
  std::vector<std::string> got;
  record(controls, got);
  controls.GamePlay().Enable();

  // Only bindings in the Keyboard group feed the copy now, so the three notifications expected
  // below all come from space.
  controls.bindingMask(std::string("Keyboard"));
  set("k", true);  // K has no group, so the mask leaves it out
  set("k", false);
  set("space", true);
  set("space", false);
  EXPECT_EQ(got, (std::vector<std::string>{"Jump:started", "Jump:performed", "Jump:canceled"}));

  got.clear();
  // The mask has to be lifted first, or K would stay silent for lack of a group and the device
  // list could not be judged alone. The pad button then brings nothing, and K, left down, brings
  // no canceled.
  controls.bindingMask(std::nullopt);
  controls.devices(std::vector<InputDeviceRef>{InputDeviceRef::keyboard()});
  set("pad/buttonSouth", true);
  set("pad/buttonSouth", false);
  set("k", true);
  EXPECT_EQ(got, (std::vector<std::string>{"Jump:started", "Jump:performed"}));
}

// Both assets are built from one parsed result, yet each has actions of its own. The contains
// check goes by the action object and not its name, so b's Fire is foreign to a.
TEST(InputActionAsset, FiftyCopiesNeedOneParse) {
  const auto data = InputActionAssetData::parse(mapText(R"({"path": "<Keyboard>/k", "action": "Fire"})"));
  InputActionAsset a(data), b(data);
  EXPECT_EQ(a.data(), b.data());
  EXPECT_TRUE(a.contains(a.findAction("Fire")));
  EXPECT_FALSE(a.contains(b.findAction("Fire")));
}

}  // namespace
