// Game pads and the keyboard below the actions: SDL's events, pad types, hot-plug.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/InputActionAsset.h"
#include "engine/input/SdlVirtualController.h"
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

// The left stick is four directions, each held while it is pushed more than half-way: a pad's
// stick through SDL, with its dead zone, and the scripted pad's stick by name.
TEST_F(PadDevices, TheLeftStickHoldsADirectionPastHalfWay) {
  ASSERT_TRUE(input_->sdlAvailable());
  // A pad of the test's own, whose stick can stop part of the way.
  const VirtualController thumb = openVirtualController("thumb", 0x045e, 0x028e);
  ASSERT_NE(thumb.joystick, nullptr) << thumb.sdlError;
  SDL_Joystick* pad = thumb.joystick;
  step();
  ASSERT_EQ(input_->devices().pads().size(), 1u);

  const InputDevices& d = input_->devices();
  const auto held = [&] {
    std::string out;
    for (PadButton b : {PadButton::LeftStickUp, PadButton::LeftStickDown, PadButton::LeftStickLeft,
                        PadButton::LeftStickRight})
      if (d.padButtonHeld(b)) out += std::string(out.empty() ? "" : " ") + std::string(padButtonName(b));
    return out;
  };
  struct Row {
    Sint16 x, y;
    const char* held;
  };
  const Row rows[] = {
      {10000, -10000, ""},  // the dead zone
      {16000, 16000, ""},   // half-way is not past it
      {20000, 0, "leftStickRight"}, {32767, -32768, "leftStickUp leftStickRight"},
      {-20000, 0, "leftStickLeft"},  // across in one move
      {0, 32767, "leftStickDown"},  {0, 0, ""},
  };
  for (const Row& r : rows) {
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, r.x);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, r.y);
    step();
    EXPECT_EQ(held(), r.held) << r.x << ", " << r.y;
    if (r.x == -20000) {
      // Out of one direction before into the other, as a recording writes them.
      const auto& c = d.changesThisFrame();
      ASSERT_EQ(c.size(), 3u);
      EXPECT_EQ(std::string(padButtonName(c[0].button)) + (c[0].down ? "+" : "-"), "leftStickRight-");
      EXPECT_EQ(std::string(padButtonName(c[1].button)) + (c[1].down ? "+" : "-"), "leftStickLeft+");
      EXPECT_EQ(std::string(padButtonName(c[2].button)) + (c[2].down ? "+" : "-"), "leftStickUp-");
    }
  }
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(thumb.deviceIndex);
  step();

  // The scripted pad's stick goes all the way; two opposite directions cancel out.
  set("pad/leftStickUp", true);
  EXPECT_EQ(held(), "leftStickUp");
  set("pad/leftStickDown", true);
  EXPECT_EQ(held(), "");
  set("pad/leftStickUp", false);
  EXPECT_EQ(held(), "leftStickDown");
  set("pad/leftStickRight", true);
  EXPECT_EQ(held(), "leftStickDown leftStickRight");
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
        "backspace", "f1", "f12", "pad/buttonSouth", "pad/dpadLeft", "pad/start", "pad/leftStickUp"})
    EXPECT_TRUE(input_->isKnownControl(ok)) << ok;
  for (const char* bad : {"", "A", "f13", "pad/", "pad/a", "buttonSouth", "<Keyboard>/a", "pad/rightStickUp"})
    EXPECT_FALSE(input_->isKnownControl(bad)) << bad;
  input_->scriptControl("jump", true);
  input_->scriptControl("jump", false);
  step();
  EXPECT_EQ(engine_.log().warnings().size(), 1u);
}

}  // namespace
