#include "traps/EnemyTibbo.h"

#include "audio/SoundManager.h"
#include "traps/TrapSupport.h"

void EnemyTibbo::onTriggerEnter(engine::Collider2D& other) {
  if (!flag || !traps::isKid(other)) return;
  SoundManager::PlaySound("Tibbo-Hello");
  EnemyApple::onTriggerEnter(other);  // "AppleMove", the trigger object off, the run begins
  flag = false;
}
