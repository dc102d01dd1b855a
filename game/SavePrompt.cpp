#include "game/SavePrompt.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/BindingLabel.h"
#include "game/SavePoint.h"
#include "player/input/PlayerInputActions.h"

std::string SavePrompt::promptFor(const std::string& keys) {
  return keys.empty() ? "Save here" : keys + ": save";
}

void SavePrompt::awake() {
  buildPrompt();
  seenSaves_ = SavePoint::saves;
}

void SavePrompt::buildPrompt() {
  // The map as the game builds it: the keys named are the ones that save.
  PlayerInputActions controls;
  prompt_ = promptFor(engine::actionLabel(controls.GamePlay().Save()));
  promptControls_ = PlayerInputActions::controlsChangeCount();
}

void SavePrompt::start() {
  // The text on this object or a child; a backing picture on this object shows with it.
  if (engine::Text* text = object().getComponentInChildren<engine::Text>())
    label_ = text->object().getComponentRef<engine::Text>();
  backing_ = object().getComponentRef<engine::Image>();
  if (!label_) engine().log().warn("SavePrompt on '" + object().name() + "': no Text on it or its children");
}

void SavePrompt::update() {
  engine::Text* label = label_.get();
  if (!label) return;
  if (SavePoint::saves != seenSaves_) {
    seenSaves_ = SavePoint::saves;
    savedLeft_ = savedTime;
  }
  const bool saved = savedLeft_ > 0.0f;
  if (saved) savedLeft_ -= static_cast<float>(engine().time().deltaTime);
  const bool prompt = SavePoint::kidInsideAny(engine());
  // Rebound in the pause overlay's Controls panel (a pick, Reset or the pad layout).
  if (PlayerInputActions::controlsChangeCount() != promptControls_) buildPrompt();
  const bool shown = saved || prompt;
  if (shown) {
    const std::string text = saved ? kSavedText : prompt_;
    if (label->text != text) label->text = text;
  }
  if (label->enabled() != shown) label->setEnabled(shown);
  if (engine::Image* back = backing_.get(); back && back->enabled() != shown) back->setEnabled(shown);
}
