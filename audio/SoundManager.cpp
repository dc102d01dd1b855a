/*
 * Finds the clip for a sound key by position: the key's index in one table picks the static slot
 * at the same index in another. Scene load fills the slots and start-up sets the shared source,
 * and a play request is silent until both are done. Slots and source are static, so they outlast
 * the manager that set them, and the next manager overwrites them.
 */
#include "audio/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Object.h"
#include "engine/core/ProgramState.h"

namespace {

// The slots in key order, so that start-up and lookup walk one table.
const std::array<engine::AudioClipPtr*, SoundManager::kKeyCount>& slots() {
  // Entry i must be the slot of kKeys[i]; index 1, for example, pairs &jump with "Jump". A swapped
  // pair still compiles but plays the wrong clip, and a list that is too short ends in null
  // pointers, which awake() would dereference.
  static const std::array<engine::AudioClipPtr*, SoundManager::kKeyCount> table{
      &SoundManager::bullet,         &SoundManager::jump,          &SoundManager::doubleJump,
      &SoundManager::death,          &SoundManager::appleMove,     &SoundManager::appleBigMove,
      &SoundManager::block,          &SoundManager::itemDisappear, &SoundManager::tibboPop,
      &SoundManager::tibboHello,     &SoundManager::tibboEntrance, &SoundManager::tibboCleared,
      &SoundManager::luvoLocked,     &SoundManager::luvoClank,     &SoundManager::zeltraVerdict,
      &SoundManager::zeltraCornered, &SoundManager::zeltraUnveil,  &SoundManager::mossaHello,
      &SoundManager::mossaTreat,     &SoundManager::averinBow,     &SoundManager::averinFlurry,
      &SoundManager::averinDance,
  };
  return table;
}

}  // namespace

const std::array<std::string_view, SoundManager::kKeyCount> SoundManager::kKeys{
    "Bullet",      "Jump",       "DoubleJump",     "Death",           "AppleMove",      "AppleBigMove",
    "Block",       "物品消失",   "Tibbo-Pop",      "Tibbo-Hello",     "Tibbo-Entrance", "Tibbo-Cleared",
    "Luvo-Locked", "Luvo-Clank", "Zeltra-Verdict", "Zeltra-Cornered", "Zeltra-Unveil",  "Mossa-Hello",
    "Mossa-Treat", "Averin-Bow", "Averin-Flurry",  "Averin-Dance",
};

// A known key gives a non-null pointer even while its slot is empty, so callers must test both the
// pointer and the clip behind it.
engine::AudioClipPtr* SoundManager::slot(std::string_view key) {
  for (std::size_t i = 0; i < kKeyCount; ++i)
    if (kKeys[i] == key) return slots()[i];
  return nullptr;
}

void SoundManager::awake() {
  // Every clip is loaded here, once; a play request afterwards loads nothing.
  // A missing resource leaves its slot empty (the audio system warns about it once).
  engine::AudioSystem* audio = engine().system<engine::AudioSystem>();
  // Without an audio system each slot is set to null, which also drops clips left by an earlier
  // manager.
  for (std::size_t i = 0; i < kKeyCount; ++i) *slots()[i] = audio ? audio->clip(kKeys[i]) : nullptr;
}

void SoundManager::start() { audioSrc = object().getComponentRef<engine::AudioSource>(); }

void SoundManager::preload(engine::Engine& engine, std::vector<std::string> alsoLoad) {
  engine::AudioSystem* audio = engine.system<engine::AudioSystem>();
  if (!audio) return;
  std::vector<std::string> names(kKeys.begin(), kKeys.end());
  names.insert(names.end(), alsoLoad.begin(), alsoLoad.end());
  audio->preload(names);
}

void SoundManager::PlaySound(std::string_view clip) {
  engine::AudioClipPtr* s = slot(clip);
  if (!s || !*s) return;
  // Absent before the first manager starts and once a reload has destroyed its object.
  if (engine::AudioSource* src = audioSrc.get()) src->playOneShot(*s, 1.0f);
}

void SoundManager::registerState() {
  auto& state = engine::ProgramState::instance();
  state.addValue("SoundManager.audioSrc", &audioSrc, [](std::string& out) {
    if (engine::AudioSource* src = audioSrc.get())
      engine::json::appendString(out, src->object().name());
    else
      out += "null";
  });
  state.add(
      "SoundManager.clips",
      [](std::string& out) {
        int loaded = 0;
        for (auto* s : slots()) loaded += *s ? 1 : 0;
        out += std::to_string(loaded);
      },
      [] {
        // Only the clips are released; the slots stay in the table, and PlaySound is silent until
        // another awake() fills them.
        for (auto* s : slots()) s->reset();
      });
}
