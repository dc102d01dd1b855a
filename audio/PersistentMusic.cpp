#include "audio/PersistentMusic.h"

#include <algorithm>
#include <cstdint>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Object.h"
#include "engine/core/ProgramState.h"
#include "game/GameController.h"
#include "game/StageIndex.h"

namespace {

// The music that plays, kept outside every scene so that a reload does not end it.
struct Playing {
  std::string clip;  // "" when none plays
  engine::VoiceId voice;
  float volume = 1.0f;
  double fadeStart = -1.0;  // game time the fade began; negative while none runs
  float fadeTime = 0.0f;
};

Playing& playing() {
  static Playing p;
  return p;
}

// Its own owner tag, which no scene object has, so that no object's end silences it.
std::uint64_t owner() {
  static const std::uint64_t tag = engine::AudioSystem::newOwner();
  return tag;
}

}  // namespace

const std::string& PersistentMusic::playingClip() { return playing().clip; }

bool PersistentMusic::startsHere() const {
  const int stage = StageIndex::of(GameController::camPos.xy());
  return std::find(startStages.begin(), startStages.end(), stage) != startStages.end();
}

void PersistentMusic::trace(const char* action) const {
  if (auto e = engine().trace().event("source")) e.str("name", object().name()).str("action", action);
}

void PersistentMusic::start() {
  if (clip.name.empty()) {
    engine().log().warn("PersistentMusic on '" + object().name() + "': clip is not set");
    return;
  }
  Playing& now = playing();
  if (now.clip == clip.name) {
    // Carried over a reload. Back in its own stages while it fades (a replay right after the
    // hand-over), it comes back to full loudness.
    if (now.fadeStart >= 0.0 && startsHere()) {
      now.fadeStart = -1.0;
      if (auto* audio = engine().system<engine::AudioSystem>()) audio->setVolume(now.voice, now.volume);
    }
    return;
  }
  if (startsHere()) begin();
}

void PersistentMusic::begin() {
  auto* audio = engine().system<engine::AudioSystem>();
  // A missing clip plays nothing; the audio system has said so once.
  const engine::AudioClipPtr c = audio ? audio->clip(clip.name) : nullptr;
  if (!c) return;
  Playing& now = playing();
  if (!now.clip.empty()) audio->stopOwner(owner());
  now =
      Playing{clip.name, audio->play(*c, volume, true, owner()), std::clamp(volume, 0.0f, 1.0f), -1.0, 0.0f};
  trace("play");
}

void PersistentMusic::end() {
  if (auto* audio = engine().system<engine::AudioSystem>()) audio->stopOwner(owner());
  playing() = Playing{};
  trace("stop");
}

void PersistentMusic::update() {
  Playing& now = playing();
  if (now.clip.empty() || now.clip != clip.name) return;
  const double t = engine().time().time;
  if (now.fadeStart < 0.0) {
    const engine::AudioSource* next = giveWayTo.get();
    if (!next || !next->isPlaying()) return;
    now.fadeStart = t;
    now.fadeTime = fadeTime;
  }
  const double done = now.fadeTime > 0.0f ? (t - now.fadeStart) / now.fadeTime : 1.0;
  // A small allowance, so that a whole number of frames makes up the fade despite rounding.
  if (done >= 1.0 - 1e-9) {
    end();
    return;
  }
  // Quick at first, so the next music is soon heard on its own.
  const float left = static_cast<float>(1.0 - done);
  if (auto* audio = engine().system<engine::AudioSystem>())
    audio->setVolume(now.voice, now.volume * left * left);
}

void PersistentMusic::registerState() {
  engine::ProgramState::instance().add(
      "PersistentMusic.playing",
      [](std::string& out) {
        if (playing().clip.empty())
          out += "null";
        else
          engine::json::appendString(out, playing().clip);
      },
      [] { playing() = Playing{}; });
}
