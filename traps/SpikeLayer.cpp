/*
 * Plays one sound on each entry of the Kid and keeps no state.
 */
#include "traps/SpikeLayer.h"

#include "audio/SoundManager.h"
#include "traps/TrapSupport.h"

void SpikeLayer::onTriggerEnter(engine::Collider2D& other) {
  if (traps::isKid(other)) SoundManager::PlaySound("AppleMove");
}
