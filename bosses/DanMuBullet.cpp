/*
 * Picks the text and records the origin once in start(), then lets update() measure the flight
 * against that origin. An empty list or missing label only logs a warning, so the line still flies
 * and expires.
 */
#include "bosses/DanMuBullet.h"

#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

void DanMuBullet::start() {
  rg2d = object().getComponentRef<engine::Rigidbody2D>();
  const std::string who = typeName() + " on '" + object().name() + "'";
  if (danMuList.empty()) {
    engine().log().warn(who + ": danMuList is empty; the line shows no text of its own");
  } else {
    const std::string& line =
        danMuList[static_cast<std::size_t>(engine().random().range(0, static_cast<int>(danMuList.size())))];
    if (engine::TextLabel* label = tm.get())
      label->text = line;
    else
      engine().log().warn(who + ": tm is not set; the line cannot show its text");
  }
  startPos = transform().position();
}

void DanMuBullet::update() {
  engine::Transform& t = transform();
  t.setPosition(t.position() - t.right() * (speed * static_cast<float>(engine().time().deltaTime)));
  // Both sides are squares, so no root is taken: with a limit of 400, 20 units out stays and 21
  // (441) goes.
  if ((t.position() - startPos).sqrMagnitude() > DestroyDistance) object().scene().destroy(object());
}
