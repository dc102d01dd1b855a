// Game pads and the keyboard below the actions: SDL's events, pad types, hot-plug.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/InputActionAsset.h"
#include "tests/input/InputFixture.h"

using namespace engine;
using namespace input_test;

namespace {

class PadDevices : public InputFixture {};

TEST_F(PadDevices, ScriptedPadIsAnXboxPadThatSdlMaps) {
  set("pad/start", true);
  ASSERT_TRUE(input_->sdlAvailable());
  ASSERT_EQ(input_->devices().pads().size(), 1u);
  EXPECT_TRUE(input_->devices().pads()[0].xbox);
  EXPECT_TRUE(input_->devices().padButtonHeld(PadButton::Start));
  EXPECT_TRUE(input_->devices().padButtonPressedThisFrame(PadButton::Start));
  step();
  EXPECT_FALSE(input_->devices().padButtonPressedThisFrame(PadButton::Start));  // only in its own frame
}

TEST_F(PadDevices, UnpluggingAPadReleasesItsHeldButtons) {
  PlayerInputActions controls;
  std::vector<std::string> got;
  record(controls, got);
  controls.GamePlay().Enable();
  set("pad/buttonSouth", true);
  input_->scriptUnplugPad();
  step();
  EXPECT_EQ(got, (std::vector<std::string>{"Jump:started", "Jump:performed", "Jump:canceled"}));
  EXPECT_TRUE(input_->devices().pads().empty());

  // A pad that vanishes without reporting its buttons up is released all the same.
  got.clear();
  input_->devices().addPad(900, false, "generic pad");
  input_->devices().setPadButton(900, PadButton::West, true);
  input_->devices().removePad(900);
  EXPECT_EQ(got, (std::vector<std::string>{"Attack:started", "Attack:performed", "Attack:canceled"}));
}

TEST_F(PadDevices, XInputPathsMatchOnlyXboxPadsAndGamepadPathsEveryPad) {
  auto asset = InputActionAsset::fromJson(R"({"name": "T", "maps": [{"name": "M",
      "actions": [{"name": "Xbox"}, {"name": "Any"}],
      "bindings": [{"path": "<XInputController>/buttonSouth", "action": "Xbox"},
                   {"path": "<Gamepad>/buttonSouth", "action": "Any"}]}]})");
  int xbox = 0, any = 0;
  asset->findAction("Xbox").started.subscribe([&](const CallbackContext&) { ++xbox; });
  asset->findAction("Any").started.subscribe([&](const CallbackContext&) { ++any; });
  asset->enable();
  InputDevices& d = input_->devices();
  d.addPad(1, false, "generic");
  d.setPadButton(1, PadButton::South, true);
  EXPECT_EQ(xbox, 0);
  EXPECT_EQ(any, 1);
  d.addPad(2, true, "xbox");
  d.setPadButton(2, PadButton::South, true);
  EXPECT_EQ(xbox, 1);
  EXPECT_EQ(any, 1);  // still held on the first pad: no new start
}

TEST_F(PadDevices, SdlKeyRepeatIsIgnored) {
  PlayerInputActions controls;
  std::vector<std::string> got;
  record(controls, got);
  controls.GamePlay().Enable();
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_D;
  SDL_PushEvent(&e);
  e.key.repeat = 1;
  SDL_PushEvent(&e);
  SDL_PushEvent(&e);
  step();
  EXPECT_EQ(got, (std::vector<std::string>{"Move:started(1,0)", "Move:performed(1,0)"}));
  e.type = SDL_KEYUP;
  e.key.repeat = 0;
  SDL_PushEvent(&e);
  step();
  EXPECT_EQ(got.back(), "Move:canceled(0,0)");
}

TEST_F(PadDevices, ScriptControlNamesAreChecked) {
  for (const char* ok :
       {"a", "z", "0", "9", "space", "shift", "leftShift", "rightShift", "enter", "escape", "upArrow", "tab",
        "backspace", "f1", "f12", "pad/buttonSouth", "pad/dpadLeft", "pad/start"})
    EXPECT_TRUE(input_->isKnownControl(ok)) << ok;
  for (const char* bad : {"", "A", "f13", "pad/", "pad/a", "buttonSouth", "<Keyboard>/a"})
    EXPECT_FALSE(input_->isKnownControl(bad)) << bad;
  input_->scriptControl("jump", true);
  input_->scriptControl("jump", false);
  step();
  EXPECT_EQ(engine_.log().warnings().size(), 1u);
}

}  // namespace
