#include "player/Bullet.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

void Bullet::start() {
  rg2d = object().getComponentRef<engine::Rigidbody2D>();
  // Set once; the physics world carries the bullet on from here.
  if (engine::Rigidbody2D* body = rg2d.get()) body->setVelocity((transform().right() * speed).xy());
  startPos = transform().position();
}

void Bullet::update() {
  if ((transform().position() - startPos).sqrMagnitude() > arrawDistance) object().scene().destroy(object());
}
