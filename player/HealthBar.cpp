/*
 * Draws the static health counters every frame: update shows or hides the three elements by the
 * maximum, then sets the bar's fill and the label's text.
 */
#include "player/HealthBar.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/ProgramState.h"

float HealthBar::fillFor(int current, int max) {
  if (max == 0) return 0.0f;
  // Converted before dividing: 3 of 5 gives 0.6, where int division would give 0.
  return static_cast<float>(current) / static_cast<float>(max);
}

void HealthBar::registerState() {
  auto& state = engine::ProgramState::instance();
  // The counters are static, so these addresses stay valid without any HealthBar.
  state.addInt("HealthBar.HealthCurrent", &HealthCurrent);
  state.addInt("HealthBar.HealthMax", &HealthMax);
}

void HealthBar::start() { healthBar = object().getComponentRef<engine::Image>(); }

namespace {

template <class Element>
void show(Element* e, bool on) {
  // An unset element is skipped, and setEnabled is called only on a change.
  if (e && e->enabled() != on) e->setEnabled(on);
}

}  // namespace

void HealthBar::update() {
  const bool shown = shownFor(HealthMax);
  show(healthBar.get(), shown);
  show(healthFrame.get(), shown);
  show(healthText.get(), shown);
  if (engine::Image* bar = healthBar.get()) bar->fillAmount = fillFor(HealthCurrent, HealthMax);
  if (engine::Text* label = healthText.get()) {
    std::string value = std::to_string(HealthCurrent) + "/" + std::to_string(HealthMax);
    if (label->text != value) label->text = std::move(value);
  }
}
