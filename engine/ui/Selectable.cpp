/*
 * Keeps one list of enabled widgets shared by all engines, while focus is asked of the UiSystem of
 * the widget's own engine.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::vector<Selectable*>& Selectable::list() {
  static std::vector<Selectable*> widgets;
  return widgets;
}

bool Selectable::focused() const {
  if (!hasObject()) return false;
  const UiSystem* ui = engine().system<UiSystem>();
  return ui && ui->focused() == this;
}

void Selectable::onEnable() {
  auto& l = list();
  if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void Selectable::onDisable() {
  // Dropping the press here means a release after disabling cannot count as a click.
  pressed_ = false;
  auto& l = list();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

Selectable::~Selectable() { Selectable::onDisable(); }

}  // namespace engine
