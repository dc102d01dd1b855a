// Focus navigation, panels taking the focus, mouse hits, keys and pads read from the input
// devices, the script API and the pointer's changes told as the script actions that repeat them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

class Counter : public Component {
 public:
  std::vector<std::string> calls;
  std::vector<float> volumes;  // every volume handed over, exactly
  Object* hides = nullptr;     // what Hide switches off
  void Start() { calls.push_back("start"); }
  void Help() { calls.push_back("help"); }
  void Close() { calls.push_back("close"); }
  void Quit() { calls.push_back("quit"); }
  void Hide() {
    calls.push_back("hide");
    if (hides) hides->setActive(false);
  }
  void Volume(float v) {
    calls.push_back("volume " + std::to_string(v).substr(0, 4));
    volumes.push_back(v);
  }
  void Resolution(int i) { calls.push_back("resolution " + std::to_string(i)); }
};

// A widget that keeps every navigation it is handed and uses each, so the focus stays on it.
class NavLog : public Selectable {
 public:
  std::vector<UiNav> navs;
  bool navigate(UiNav nav) override {
    navs.push_back(nav);
    return true;
  }
  void paint(UiPaint&, const UiRect&) override {}
};

// Hands that work the device layer directly, as part of the frame's input reading (after the
// input system has read its devices, before the interface reads theirs).
class DeviceHands : public System {
 public:
  SystemOrder order() const override { return SystemOrder::Input; }  // right after the input
  std::function<void(InputDevices&)> act;
  void frameBegin(Engine& engine) override {
    if (act) std::exchange(act, {})(engine.system<InputSystem>()->devices());
  }
};

// A small menu: four buttons in a column, a list and a slider beside them, and a help panel
// (off at first) with its own close button over a full-picture background.
class UiSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.log().setQuiet(true);
    ComponentRegistry::instance()
        .add<Counter>("TestCounter")
        .method("Start", &Counter::Start)
        .method("Help", &Counter::Help)
        .method("Close", &Counter::Close)
        .method("Quit", &Counter::Quit)
        .method("Hide", &Counter::Hide)
        .method("Volume", &Counter::Volume)
        .method("Resolution", &Counter::Resolution);
    input_ = &engine_.addSystem(std::make_unique<InputSystem>(InputSystem::Options{false}));
    hands_ = &engine_.addSystem(std::make_unique<DeviceHands>());
    ui_ = &engine_.addSystem(std::make_unique<UiSystem>(engine_));
    engine_.loadSceneNow(
        [this](Scene& s) {
          Object& target = s.createObject("menu");
          counter_ = &target.addComponent<Counter>();
          counter_->setTypeName("TestCounter");
          Object& canvas = s.createObject("canvas");
          canvas.addComponent<Canvas>();
          const auto button = [&](const char* name, float y, const char* method, Object* parent) -> Button& {
            Object& o = s.createObject(name, parent);
            auto& b = o.addComponent<Button>();
            b.position = {-100, y};
            b.size = {120, 28};
            b.onClick.targets.push_back({target.ref(), "TestCounter", method});
            return b;
          };
          start_ = &button("Start", -60, "Start", &canvas);
          help_ = &button("Help", -20, "Help", &canvas);
          disabled_ = &button("Disabled", 20, "Quit", &canvas);
          disabled_->interactable = false;
          quit_ = &button("Quit", 60, "Quit", &canvas);
          Object& l = s.createObject("Resolution", &canvas);
          list_ = &l.addComponent<Dropdown>();
          list_->position = {100, -60};
          list_->size = {160, 24};
          list_->options = {"3840", "2560", "1920", "1280", "800", "480"};
          list_->value = 2;
          list_->onValueChanged.targets.push_back({target.ref(), "TestCounter", "Resolution"});
          Object& v = s.createObject("Volume", &canvas);
          slider_ = &v.addComponent<Slider>();
          slider_->position = {100, 0};
          slider_->size = {160, 20};
          slider_->value = 0.5f;
          slider_->onValueChanged.targets.push_back({target.ref(), "TestCounter", "Volume"});
          panel_ = &s.createObject("HelpPanel", &canvas);
          auto& bg = panel_->addComponent<Image>();
          bg.size = {640, 360};
          close_ = &button("Close", 140, "Close", panel_);
          close_->position = {0, 140};
          panel_->setActive(false);
        },
        0);
    engine_.step(0.02);
  }

  void step() { engine_.step(0.02); }
  // Presses and releases a control (a script name) within one frame, and runs that frame.
  void tap(const char* control) {
    input_->scriptControl(control, true);
    input_->scriptControl(control, false);
    step();
  }
  // SDL's key event, as a window's keyboard sends it; it is read at the next step.
  static void sdlKey(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
  }
  std::string focusName() const { return ui_->focused() ? ui_->focused()->object().name() : "(none)"; }

  void click(Vec2 at) {
    ui_->pointerDown(at);
    ui_->pointerUp(at);
  }
  // What the pointer watcher hears, one line a change: "name[ value][ !problem]".
  void listen() {
    ui_->setChangeWatcher([this](const UiSystem::WidgetChange& c) {
      std::string line = c.name;
      if (c.value) line += " " + *c.value;
      if (!c.problem.empty()) line += " !" + c.problem;
      heard_.push_back(line);
    });
  }

  Engine engine_;
  std::vector<std::string> heard_;
  InputSystem* input_ = nullptr;
  DeviceHands* hands_ = nullptr;
  UiSystem* ui_ = nullptr;
  Counter* counter_ = nullptr;
  Button *start_ = nullptr, *help_ = nullptr, *disabled_ = nullptr, *quit_ = nullptr, *close_ = nullptr;
  Dropdown* list_ = nullptr;
  Slider* slider_ = nullptr;
  Object* panel_ = nullptr;
};

TEST_F(UiSystemTest, FocusStartsTopLeftAndMovesToTheNearestWidgetInEachDirection) {
  EXPECT_EQ(ui_->focused(), start_);
  struct Step {
    UiNav nav;
    const char* expected;
  };
  const Step steps[] = {
      {UiNav::Up, "Start"},          // nothing above: stays
      {UiNav::Down, "Help"},         //
      {UiNav::Down, "Quit"},         // the disabled button is skipped
      {UiNav::Right, "Volume"},      // the slider beside it, not the list further up
      {UiNav::Up, "Resolution"},     //
      {UiNav::Left, "Start"},        // a closed list changes nothing: the focus moves on
      {UiNav::Right, "Resolution"},  //
      {UiNav::Down, "Volume"},       //
      {UiNav::Down, "Volume"},       // Quit lies lower but far more to the side: stays
  };
  for (const Step& s : steps) {
    ui_->navigate(s.nav);
    ASSERT_NE(ui_->focused(), nullptr);
    EXPECT_EQ(ui_->focused()->object().name(), s.expected);
  }
  EXPECT_EQ(list_->value, 2);
}

TEST_F(UiSystemTest, KeysAndPadDriveTheFocusedWidgetThroughTheInputDevices) {
  tap("downArrow");
  EXPECT_EQ(ui_->focused(), help_);
  tap("enter");
  tap("pad/dpadUp");
  tap("pad/buttonSouth");
  EXPECT_EQ(counter_->calls, (std::vector<std::string>{"help", "start"}));

  ui_->setFocus(slider_);
  tap("leftArrow");  // a focused slider moves instead of the focus
  EXPECT_FLOAT_EQ(slider_->value, 0.4f);
  EXPECT_EQ(ui_->focused(), slider_);

  ui_->setFocus(list_);
  tap("enter");  // opens
  tap("downArrow");
  tap("enter");  // picks the next one
  EXPECT_EQ(list_->value, 3);
  EXPECT_EQ(counter_->calls.back(), "resolution 3");

  // Several presses of one frame act in the order they came.
  ui_->setFocus(start_);
  input_->scriptControl("downArrow", true);
  input_->scriptControl("pad/buttonSouth", true);
  input_->scriptControl("downArrow", false);
  step();
  EXPECT_EQ(counter_->calls.back(), "help");
}

// Every control that works the interface, and some that do not, through the device layer: keys
// as a script presses them, pad buttons and the left stick on the scripted pad through SDL.
TEST_F(UiSystemTest, EachKeyAndPadControlGivesItsNavigation) {
  Object& o = engine_.scene().createObject("Log", engine_.scene().find("canvas"));
  auto& log = o.addComponent<NavLog>();
  log.position = {0, 100};
  log.size = {40, 20};
  engine_.scene().finishBuild();
  struct Row {
    const char* control;
    std::optional<UiNav> nav;
  };
  const Row rows[] = {
      {"upArrow", UiNav::Up},
      {"downArrow", UiNav::Down},
      {"leftArrow", UiNav::Left},
      {"rightArrow", UiNav::Right},
      {"enter", UiNav::Submit},
      {"numpadEnter", UiNav::Submit},
      {"escape", UiNav::Cancel},
      {"pad/dpadUp", UiNav::Up},
      {"pad/dpadDown", UiNav::Down},
      {"pad/dpadLeft", UiNav::Left},
      {"pad/dpadRight", UiNav::Right},
      {"pad/leftStickUp", UiNav::Up},
      {"pad/leftStickDown", UiNav::Down},
      {"pad/leftStickLeft", UiNav::Left},
      {"pad/leftStickRight", UiNav::Right},
      {"pad/buttonSouth", UiNav::Submit},
      {"pad/buttonEast", UiNav::Cancel},
      {"space", std::nullopt},
      {"w", std::nullopt},
      {"t", std::nullopt},
      {"pad/buttonWest", std::nullopt},
      {"pad/start", std::nullopt},
  };
  for (const Row& r : rows) {
    ui_->setFocus(&log);
    log.navs.clear();
    tap(r.control);
    std::vector<UiNav> expected;
    if (r.nav) expected.push_back(*r.nav);
    EXPECT_EQ(log.navs, expected) << r.control;
  }

  // Alt+Enter is the window's full-screen switch: keys do nothing while an Alt is down, as it
  // was at each press, not as the frame leaves it.
  log.navs.clear();
  input_->scriptControl("leftAlt", true);
  step();
  tap("enter");
  tap("downArrow");
  input_->scriptControl("enter", true);  // before the Alt goes up in the same frame: does not act
  input_->scriptControl("enter", false);
  input_->scriptControl("leftAlt", false);
  step();
  EXPECT_TRUE(log.navs.empty());
  input_->scriptControl("leftAlt", true);
  step();
  input_->scriptControl("leftAlt", false);
  input_->scriptControl("enter", true);  // after the Alt went up: acts
  input_->scriptControl("enter", false);
  input_->scriptControl("rightAlt", true);
  input_->scriptControl("escape", true);  // after the other Alt went down: does not
  step();
  input_->scriptControl("rightAlt", false);
  input_->scriptControl("escape", false);
  step();
  EXPECT_EQ(log.navs, std::vector<UiNav>{UiNav::Submit});
}

// Nothing repeats: a held key moves the focus once, whether a script holds it or SDL sends its
// key-repeat events, as a window does for a held key.
TEST_F(UiSystemTest, AHeldKeyActsOnce) {
  input_->scriptControl("downArrow", true);
  for (int i = 0; i < 40; ++i) step();
  EXPECT_EQ(ui_->focused(), help_);
  input_->scriptControl("downArrow", false);
  step();

  sdlKey(SDL_SCANCODE_DOWN, true);
  step();
  for (int i = 0; i < 5; ++i) {
    sdlKey(SDL_SCANCODE_DOWN, true, /*repeat=*/true);
    step();
  }
  EXPECT_EQ(ui_->focused(), quit_);
  sdlKey(SDL_SCANCODE_DOWN, false);
  step();
  EXPECT_EQ(ui_->focused(), quit_);
}

// A script has one pad: a second pad pressing a button the first one holds is no new press, and
// neither is its release; what a recording writes of two pads is what the interface did.
TEST_F(UiSystemTest, ASecondPadPressingAHeldButtonDoesNotActAgain) {
  hands_->act = [](InputDevices& d) {
    d.addPad(901, false, "left hand");
    d.addPad(902, false, "right hand");
    d.setPadButton(901, PadButton::DpadDown, true);
    d.setPadButton(902, PadButton::DpadDown, true);
    d.setPadButton(901, PadButton::DpadDown, false);
    d.setPadButton(901, PadButton::DpadDown, true);  // 902 still holds it
  };
  step();
  EXPECT_EQ(focusName(), "Help");
  hands_->act = [](InputDevices& d) {
    d.setPadButton(901, PadButton::DpadDown, false);
    d.setPadButton(902, PadButton::DpadDown, false);
    d.setPadButton(902, PadButton::DpadDown, true);  // held by no pad before: a press
  };
  step();
  EXPECT_EQ(focusName(), "Quit");
}

TEST_F(UiSystemTest, AnOpenedPanelHoldsTheFocusUntilItClosesThenItReturns) {
  ui_->setFocus(help_);
  panel_->setActive(true);
  EXPECT_EQ(ui_->focused(), close_);
  ui_->navigate(UiNav::Up);  // the menu behind the panel is out of reach
  ui_->navigate(UiNav::Right);
  EXPECT_EQ(ui_->focused(), close_);
  ui_->navigate(UiNav::Submit);
  panel_->setActive(false);
  engine_.step(0.02);
  EXPECT_EQ(ui_->focused(), help_);
  EXPECT_EQ(counter_->calls, (std::vector<std::string>{"close"}));
}

TEST_F(UiSystemTest, MouseClicksHitTheTopmostPieceOnly) {
  const Vec2 onHelp = help_->rect().center();
  ui_->pointerMove(onHelp);
  EXPECT_EQ(ui_->focused(), help_);
  ui_->pointerDown(onHelp);
  ui_->pointerUp(onHelp);
  EXPECT_EQ(counter_->calls, (std::vector<std::string>{"help"}));

  panel_->setActive(true);  // its background covers the menu
  ui_->pointerDown(onHelp);
  ui_->pointerUp(onHelp);
  EXPECT_EQ(counter_->calls.size(), 1u);

  const UiRect s = slider_->rect();
  panel_->setActive(false);
  ui_->pointerDown({s.x + s.w - 1, s.y + s.h * 0.5f});  // a press at the right end sets the top
  ui_->pointerUp({s.x + s.w - 1, s.y + s.h * 0.5f});
  EXPECT_FLOAT_EQ(slider_->value, 1.0f);
}

TEST_F(UiSystemTest, ScriptActionsActAsAPlayerAndExplainWhatTheyCannotDo) {
  struct Row {
    const char* name;
    std::optional<std::string> value;
    bool ok;
    const char* errorPart;  // a piece of the message for rows that fail
  };
  const Row rows[] = {
      {"Start", std::nullopt, true, ""},
      {"Resolution", "3", true, ""},
      {"Volume", "0.2", true, ""},
      {"Volume", "7", true, ""},  // clamped to the range by the slider
      {"Start", "1", false, "takes no value"},
      {"Resolution", std::nullopt, false, "needs a value"},
      {"Resolution", "6", false, "options 0 to 5"},
      {"Resolution", "two", false, "whole number"},
      {"Volume", "nan", false, "needs a number"},
      {"Volume", "0.5x", false, "needs a number"},
      {"Disabled", std::nullopt, false, "not interactable"},
      {"Close", std::nullopt, false, "not active"},
      {"canvas", std::nullopt, false, "no button"},
      {"Nobody", std::nullopt, false, "no object named"},
  };
  for (const Row& r : rows) {
    std::string error;
    EXPECT_EQ(ui_->scriptAction(r.name, r.value, error), r.ok) << r.name;
    if (!r.ok) {
      EXPECT_NE(error.find(r.errorPart), std::string::npos) << r.name << ": " << error;
    }
  }
  EXPECT_EQ(counter_->calls,
            (std::vector<std::string>{"start", "resolution 3", "volume 0.20", "volume 1.00"}));
  EXPECT_FLOAT_EQ(slider_->value, 1.0f);
}

// A session of clicks and drags, told as lines, then played through scriptAction from where it
// began: the same notifications with the same values, and nothing told for what changed nothing.
TEST_F(UiSystemTest, PointerChangesAreToldAsScriptActionsThatRepeatThem) {
  listen();
  const Vec2 onHelp = help_->rect().center();
  ui_->pointerMove(onHelp);  // hovering changes nothing
  click(onHelp);
  ui_->pointerDown(onHelp);
  ui_->pointerUp({2, 2});  // let go off the button: no click
  tap("enter");            // the keyboard's changes are not told
  click({2, 2});           // nothing there
  click(disabled_->rect().center());

  const Vec2 box = list_->rect().center();
  const auto row = [&](int i) {
    const UiRect l = list_->listRect();
    return Vec2{l.x + 10, l.y + 2 + list_->itemHeight * (static_cast<float>(i) + 0.5f)};
  };
  click(box);  // opens: no change yet
  click(row(4));
  click(box);
  click(row(4));  // the option it already has
  click(box);
  click({2, 2});  // closed from outside
  EXPECT_EQ(list_->value, 4);

  // A drag: every change on the way, with a value that reads back as itself.
  const UiRect s = slider_->rect();
  const float y = s.y + s.h * 0.5f;
  ui_->pointerDown({s.x, y});
  ui_->pointerMove({s.x + 51.37f, y});
  ui_->pointerMove({s.x + 51.37f, y});  // no change, nothing told
  ui_->pointerMove({s.x + 97.913f, y});
  ui_->pointerUp({s.x + 97.913f, y});

  const std::vector<std::string> calls = counter_->calls;
  const std::vector<float> volumes = counter_->volumes;
  ASSERT_EQ(heard_.size(), 5u);
  EXPECT_EQ(heard_[0], "Help");
  EXPECT_EQ(heard_[1], "Resolution 4");
  EXPECT_EQ(heard_[2], "Volume 0");
  EXPECT_TRUE(heard_[3].starts_with("Volume 0.") && heard_[4].starts_with("Volume 0."))
      << heard_[3] << ", " << heard_[4];
  ASSERT_EQ(volumes.size(), 3u);
  EXPECT_EQ(calls.size(), 6u);  // help (mouse), help (Enter), the list, three volumes

  // Played back from the start: the keyboard's click was not told, so one "help" fewer. The
  // script's actions are told as well, in the same words.
  list_->setValueWithoutNotify(2);
  slider_->setValueWithoutNotify(0.5f);
  counter_->calls.clear();
  counter_->volumes.clear();
  const std::vector<std::string> lines = std::exchange(heard_, {});
  for (const std::string& line : lines) {
    const auto space = line.find(' ');
    std::optional<std::string> value;
    if (space != std::string::npos) value = line.substr(space + 1);
    std::string error;
    EXPECT_TRUE(ui_->scriptAction(line.substr(0, space), value, error)) << line << ": " << error;
  }
  std::vector<std::string> expected = calls;
  expected.erase(expected.begin() + 1);
  EXPECT_EQ(counter_->calls, expected);
  EXPECT_EQ(counter_->volumes, volumes);  // bit for bit
  EXPECT_EQ(list_->value, 4);
  EXPECT_EQ(heard_, lines);
}

TEST_F(UiSystemTest, AWidgetChangeIsJudgedAsAScriptLineBeforeItActs) {
  listen();
  // The click switches its own panel off; the line is judged before that, so it is fine.
  counter_->hides = panel_;
  close_->onClick.targets.push_back({engine_.scene().find("menu")->ref(), "TestCounter", "Hide"});
  panel_->setActive(true);
  click(close_->rect().center());
  EXPECT_FALSE(panel_->activeSelf());

  // A second "Help" later in the scene: a line by that name would press the first one.
  quit_->object().setName("Help");
  click(quit_->rect().center());
  click(help_->rect().center());

  // A list made non-interactable while open still takes the click, which no script could do.
  click(list_->rect().center());
  list_->interactable = false;
  const UiRect l = list_->listRect();
  click({l.x + 10, l.y + 2 + list_->itemHeight * 0.5f});

  ASSERT_EQ(heard_.size(), 4u);
  EXPECT_EQ(heard_[0], "Close");
  EXPECT_NE(heard_[1].find("Help !another active object named 'Help' comes first"), std::string::npos)
      << heard_[1];
  EXPECT_EQ(heard_[2], "Help");
  EXPECT_EQ(heard_[3], "Resolution 0 !'Resolution' is not interactable");
}

}  // namespace
