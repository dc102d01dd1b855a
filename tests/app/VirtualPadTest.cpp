// The developer's virtual pad (--virtual-pad): its script's lines and errors, and a pad that SDL
// reports added, pressed, moved and removed as it does a real one, so the device layer takes it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/InputScript.h"
#include "engine/app/Runtime.h"
#include "engine/app/VirtualPadPlayer.h"
#include "engine/app/VirtualPadScript.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

// Checks the virtual pad from script text to what the game's input sees. The parser tests turn
// text into events, or into an error that gives the file and line. The player test runs a parsed
// script inside an engine and reads the result through the input system's devices, one step at a
// time. The last test starts the runtime headless and expects it to refuse the pad script.
TEST(VirtualPadScript, ReadsButtonsAxesPlugsAndComments) {
  const VirtualPadScript s = VirtualPadScript::parse(
      "# thumbs\n"
      "0 axis leftx 32767\n"
      "\n"
      "  4\tbutton buttonSouth 1\r\n"
      "9 button buttonSouth 0\n"
      "9 axis lefttrigger 0\n"
      "20 unplug\n"
      "30 plug\n",
      "pad.txt");
  const auto& ev = s.events();
  // Eight lines give six events, as the comment and the blank line add none. Events keep the
  // script's order, also when two share frame 9.
  ASSERT_EQ(ev.size(), 6u);
  EXPECT_EQ(ev[0].kind, VirtualPadEvent::Kind::Axis);
  EXPECT_EQ(ev[0].axis, SdlVirtualPad::Axis::LeftX);
  EXPECT_EQ(ev[0].value, 32767);
  EXPECT_EQ(ev[1].kind, VirtualPadEvent::Kind::Button);
  EXPECT_EQ(ev[1].button, PadButton::South);
  EXPECT_EQ(ev[1].value, 1);
  EXPECT_EQ(ev[1].frame, 4u);
  EXPECT_EQ(ev[1].line, 4);
  EXPECT_EQ(ev[2].value, 0);
  EXPECT_EQ(ev[3].axis, SdlVirtualPad::Axis::LeftTrigger);
  EXPECT_EQ(ev[4].kind, VirtualPadEvent::Kind::Unplug);
  EXPECT_EQ(ev[5].kind, VirtualPadEvent::Kind::Plug);
}

TEST(VirtualPadScript, BadLinesNameTheFileAndLine) {
  // Each pair is a script and the start of its error. The order case fails on its second line,
  // which shows that the reported line is the faulty one and not the first. A stick direction such
  // as leftStickUp is refused as a button; the player test below gets one by moving an axis.
  const std::pair<const char*, const char*> cases[] = {
      {"x button start 1\n",
       "pad.txt:1: expected a frame number (0 or more) at the start of the line, got 'x'"},
      {"-2 plug\n", "pad.txt:1: expected a frame number (0 or more) at the start of the line, got '-2'"},
      {"5 plug\n3 unplug\n", "pad.txt:2: frame 3 comes after frame 5 (frames must not decrease)"},
      {"1 press start\n",
       "pad.txt:1: expected button, axis, unplug or plug after the frame number, got 'press'"},
      {"1\n", "pad.txt:1: expected button, axis, unplug or plug after the frame number, got ''"},
      {"1 button buttonOops 1\n", "pad.txt:1: expected a pad button name after 'button'"},
      {"1 button leftStickUp 1\n", "pad.txt:1: expected a pad button name after 'button'"},
      {"1 button start 2\n", "pad.txt:1: expected 1 (pressed) or 0 (let go) after the button name"},
      {"1 button start\n", "pad.txt:1: expected 1 (pressed) or 0 (let go) after the button name"},
      {"1 axis leftz 0\n", "pad.txt:1: expected an axis after 'axis'"},
      {"1 axis leftx 40000\n",
       "pad.txt:1: expected the axis value, a whole number from -32768 to 32767, got '40000'"},
      {"1 axis righttrigger -1\n",
       "pad.txt:1: expected the axis value, a whole number from 0 to 32767, got '-1'"},
      {"1 axis lefty 0.5\n", "pad.txt:1: expected the axis value, a whole number from -32768 to 32767"},
      {"1 unplug now\n", "pad.txt:1: unexpected 'now' (one event per line)"},
      {"1 button start 1 0\n", "pad.txt:1: unexpected '0' (one event per line)"},
  };
  for (const auto& [text, error] : cases) {
    try {
      VirtualPadScript::parse(text, "pad.txt");
      ADD_FAILURE() << "parsed: " << text;
    } catch (const InputScriptError& e) {
      // Only the beginning has to match, so a case may leave out the tail of a longer message, as
      // the ones for unknown button and axis names do.
      EXPECT_EQ(std::string(e.what()).rfind(error, 0), 0u) << e.what();
    }
  }
}

// The pad goes through SDL's controller path: added at the first frame, its buttons and its
// stick as the device layer's pad buttons, removed and back again.
TEST(VirtualPadPlayer, SdlReportsThePadAsARealOne) {
  Engine e;
  e.log().setQuiet(true);
  InputSystem& input = e.addSystem(std::make_unique<InputSystem>(InputSystem::Options{false}));
  e.addSystem(std::make_unique<VirtualPadPlayer>(
      VirtualPadScript::parse("1 button buttonSouth 1\n2 axis leftx 30000\n3 button buttonSouth 0\n3 axis "
                              "leftx 0\n4 unplug\n6 plug\n",
                              "pad.txt")));
  if (!input.sdlAvailable()) GTEST_SKIP() << "SDL did not start";
  const InputDevices& d = input.devices();
  std::vector<std::string> seen;
  // One step, then one line of what the devices show: the number of pads, the first pad's name if
  // there is one, and which of the two watched buttons are held.
  auto look = [&] {
    e.step(0.02);
    std::string s = std::to_string(d.pads().size());
    if (!d.pads().empty()) s += " " + d.pads()[0].name;
    if (d.padButtonHeld(PadButton::South)) s += " south";
    if (d.padButtonHeld(PadButton::LeftStickRight)) s += " right";
    seen.push_back(s);
  };
  // The first step is frame 0, so seen[n] shows the state after frame n's events. South appears at
  // 1, the stick joins it at 2, both are let go at 3, the pad is gone at 4 and 5, and it is back
  // at 6.
  for (int i = 0; i < 7; ++i) look();
  EXPECT_EQ(seen, (std::vector<std::string>{"1 Snare virtual pad", "1 Snare virtual pad south",
                                            "1 Snare virtual pad south right", "1 Snare virtual pad", "0",
                                            "0", "1 Snare virtual pad"}));
  EXPECT_TRUE(d.pads()[0].xbox);
}

TEST(VirtualPadPlayer, IsForWindowRunsOnly) {
  RunOptions o;
  o.headless = true;
  o.virtualPadFile = "pad.txt";
  std::ostringstream errors;
  Runtime rt(o, {}, errors);
  rt.sceneList.clear();
  EXPECT_EQ(rt.start(), CommandLine::kExitUsage);
  // The whole output is compared, so this refusal must be the only thing written, even with an
  // empty scene list.
  EXPECT_EQ(errors.str(),
            "snare: --virtual-pad: only in a window (headless, an input script's pad/ lines press a pad)\n");
}

}  // namespace
