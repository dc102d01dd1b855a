/*
 * Polls StageRecords::entries and, when it differs from the number last seen, composes the card
 * text and starts a countdown that keeps label and backing enabled. awake takes the baseline and
 * start finds the widgets; without a label, update does nothing.
 */
#include "game/StageCard.h"

#include "engine/app/SettingsStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/StageRecords.h"

void StageCard::awake() {
  // Entries before this scene started (the one a replay reloads into) are not shown again.
  seenEntries_ = StageRecords::entries;
}

void StageCard::start() {
  if (engine::Text* text = object().getComponentInChildren<engine::Text>())
    label_ = text->object().getComponentRef<engine::Text>();
  backing_ = object().getComponentRef<engine::Image>();
  if (!label_) engine().log().warn("StageCard on '" + object().name() + "': no Text on it or its children");
}

void StageCard::update() {
  engine::Text* label = label_.get();
  if (!label) return;
  if (StageRecords::entries != seenEntries_) {
    seenEntries_ = StageRecords::entries;
    // Stays empty without a settings store, and the card then reads "no clear yet".
    StageRecords::Best best;
    if (auto* settings = engine().system<engine::SettingsStore>())
      best = StageRecords::best(*settings, StageRecords::currentStage);
    label->text = StageRecords::cardText(StageRecords::currentStage, best);
    left_ = showTime;
  }
  // Tested before the subtraction, so the frame that uses up the time still shows the card.
  const bool shown = left_ > 0.0f;
  if (shown) left_ -= static_cast<float>(engine().time().deltaTime);
  show(shown);
}

void StageCard::show(bool on) {
  if (engine::Text* label = label_.get(); label && label->enabled() != on) label->setEnabled(on);
  if (engine::Image* back = backing_.get(); back && back->enabled() != on) back->setEnabled(on);
}
