// Widgets: value clamping and change notifications, clicks reaching bound operations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

// A scene component whose operations widgets are bound to; it records every call.
class Listener : public Component {
 public:
  std::vector<float> floats;
  std::vector<int> ints;
  int clicks = 0;
  void Hit() { ++clicks; }
  void Volume(float v) { floats.push_back(v); }
  void Pick(int i) { ints.push_back(i); }
};

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.log().setQuiet(true);
    ComponentRegistry::instance()
        .add<Listener>("TestListener")
        .method("Hit", &Listener::Hit)
        .method("Volume", &Listener::Volume)
        .method("Pick", &Listener::Pick);
    engine_.loadSceneNow(
        [this](Scene& s) {
          Object& target = s.createObject("listener");
          listener_ = &target.addComponent<Listener>();
          listener_->setTypeName("TestListener");
          Object& canvas = s.createObject("canvas");
          canvas.addComponent<Canvas>();
          Object& b = s.createObject("button", &canvas);
          button_ = &b.addComponent<Button>();
          button_->onClick.targets.push_back({target.ref(), "TestListener", "Hit"});
          Object& sl = s.createObject("slider", &canvas);
          slider_ = &sl.addComponent<Slider>();
          slider_->minValue = 0;
          slider_->maxValue = 1;
          slider_->value = 0.5f;
          slider_->onValueChanged.targets.push_back({target.ref(), "TestListener", "Volume"});
          Object& dd = s.createObject("list", &canvas);
          list_ = &dd.addComponent<Dropdown>();
          list_->options = {"a", "b", "c"};
          list_->value = 7;  // out of range in the file: clamped when it wakes
          list_->onValueChanged.targets.push_back({target.ref(), "TestListener", "Pick"});
        },
        0);
  }

  Engine engine_;
  Listener* listener_ = nullptr;
  Button* button_ = nullptr;
  Slider* slider_ = nullptr;
  Dropdown* list_ = nullptr;
};

TEST_F(WidgetTest, SliderClampsAndNotifiesOnlyOnChange) {
  struct Row {
    float set;
    float expected;
    bool notifies;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Row rows[] = {
      {0.2f, 0.2f, true},   // a plain move
      {0.2f, 0.2f, false},  // the same value again: nothing
      {3.0f, 1.0f, true},   // above the range: the top
      {9.0f, 1.0f, false},  // clamps to the value it already has: nothing
      {-1.0f, 0.0f, true},  // below the range: the bottom
      {nan, 0.0f, false},   // not a number: ignored
  };
  std::size_t calls = 0;
  for (const Row& r : rows) {
    slider_->setValue(r.set);
    EXPECT_FLOAT_EQ(slider_->value, r.expected) << "set " << r.set;
    if (r.notifies) ++calls;
    ASSERT_EQ(listener_->floats.size(), calls) << "set " << r.set;
    if (r.notifies) {
      EXPECT_FLOAT_EQ(listener_->floats.back(), r.expected);
    }
  }
  slider_->setValueWithoutNotify(0.7f);
  EXPECT_FLOAT_EQ(slider_->value, 0.7f);
  EXPECT_EQ(listener_->floats.size(), calls);
}

TEST_F(WidgetTest, SliderKeysStepWithinRangeAndWholeNumbersRound) {
  slider_->setValueWithoutNotify(0.95f);
  slider_->navigate(UiNav::Right);  // a tenth of the range, stopped at the top
  EXPECT_FLOAT_EQ(slider_->value, 1.0f);
  slider_->navigate(UiNav::Right);  // already there: no second notification
  EXPECT_EQ(listener_->floats.size(), 1u);
  EXPECT_FALSE(slider_->navigate(UiNav::Up));  // up and down move the focus instead

  slider_->minValue = 10;
  slider_->maxValue = 0;  // upside down: read as 0..10
  slider_->wholeNumbers = true;
  slider_->setValue(4.6f);
  EXPECT_FLOAT_EQ(slider_->value, 5.0f);
  slider_->setValue(-3);
  EXPECT_FLOAT_EQ(slider_->value, 0.0f);
}

TEST_F(WidgetTest, DropdownKeepsIndexInRangeAndNotifiesChanges) {
  EXPECT_EQ(list_->value, 2);  // the scene's 7 clamped to the last option
  list_->setValue(0);
  list_->setValue(0);
  list_->setValue(-4);
  list_->setValue(99);
  EXPECT_EQ(listener_->ints, (std::vector<int>{0, 2}));
  EXPECT_EQ(list_->selectedText(), "c");

  // Closed, the arrows change nothing and are left to move the focus; the open list moves a
  // highlight and changes only on Enter.
  for (UiNav nav : {UiNav::Left, UiNav::Right, UiNav::Up, UiNav::Down}) EXPECT_FALSE(list_->navigate(nav));
  EXPECT_EQ(list_->value, 2);
  list_->navigate(UiNav::Submit);
  ASSERT_TRUE(list_->isExpanded());
  list_->navigate(UiNav::Up);
  list_->navigate(UiNav::Up);
  EXPECT_TRUE(list_->navigate(UiNav::Left));  // the open list keeps the focus
  EXPECT_EQ(list_->value, 2);
  list_->navigate(UiNav::Submit);
  EXPECT_FALSE(list_->isExpanded());
  EXPECT_EQ(list_->value, 0);
  list_->navigate(UiNav::Submit);
  list_->navigate(UiNav::Down);
  list_->navigate(UiNav::Cancel);  // closed unchanged
  EXPECT_EQ(list_->value, 0);
  EXPECT_EQ(listener_->ints, (std::vector<int>{0, 2, 0}));
}

TEST_F(WidgetTest, ButtonClickCallsTheBoundOperationUnlessItCannotTakeInput) {
  EXPECT_TRUE(button_->click());
  EXPECT_TRUE(button_->navigate(UiNav::Submit));
  EXPECT_EQ(listener_->clicks, 2);
  button_->interactable = false;
  EXPECT_FALSE(button_->click());
  button_->interactable = true;
  button_->object().setActive(false);
  EXPECT_FALSE(button_->click());
  EXPECT_EQ(listener_->clicks, 2);
}

TEST_F(WidgetTest, MouseClickNeedsPressAndReleaseOnTheButton) {
  button_->pointerDown({0, 0});
  button_->pointerUp({0, 0}, /*inside=*/false);  // dragged off before letting go
  EXPECT_EQ(listener_->clicks, 0);
  button_->pointerDown({0, 0});
  button_->pointerUp({0, 0}, /*inside=*/true);
  EXPECT_EQ(listener_->clicks, 1);
}

}  // namespace
