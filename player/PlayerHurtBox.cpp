#include "player/PlayerHurtBox.h"

#include "engine/core/Object.h"
#include "player/PlayerHealth.h"

PlayerHealth* PlayerHurtBox::owner() const {
  for (const engine::Object* o = &object(); o; o = o->parent())
    if (auto* health = o->getComponent<PlayerHealth>()) return health;
  return nullptr;
}

void PlayerHurtBox::onTriggerEnter(engine::Collider2D& other) {
  // Only the hurt box its PlayerHealth names kills: a stray one elsewhere stays harmless.
  PlayerHealth* health = owner();
  if (health && health->hurtBox.get() == this) health->hurtBy(other);
}
