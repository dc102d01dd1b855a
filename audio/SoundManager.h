#pragma once
// The one place that turns a sound key ("Jump", "Death", "Tibbo-Pop") into a one-shot heard
// through the shared audio source. Any component calls SoundManager::PlaySound(key); nobody
// else holds clips. Everything is static, so callers need no reference to the manager: the
// manager of the loaded game scene fills the clip slots when its scene loads and the source when
// it starts, and the manager of a reloaded scene fills them again.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SoundManager : public engine::Component {
 public:
  /// Number of sound keys.
  static constexpr std::size_t kKeyCount = 22;
  /// The sound keys in load order; each is also the resource name of its clip.
  static const std::array<std::string_view, kKeyCount> kKeys;

  /// The shared source on the manager's object; absent before the first start-up and while a
  /// scene reload has taken the old one away.
  static inline engine::ComponentRef<engine::AudioSource> audioSrc;

  // One clip slot per key, in key order. Empty when its resource is missing.
  static inline engine::AudioClipPtr bullet;
  static inline engine::AudioClipPtr jump;
  static inline engine::AudioClipPtr doubleJump;
  static inline engine::AudioClipPtr death;
  static inline engine::AudioClipPtr appleMove;
  static inline engine::AudioClipPtr appleBigMove;
  static inline engine::AudioClipPtr block;
  static inline engine::AudioClipPtr itemDisappear;
  static inline engine::AudioClipPtr tibboPop;
  static inline engine::AudioClipPtr tibboHello;
  static inline engine::AudioClipPtr tibboEntrance;
  static inline engine::AudioClipPtr tibboCleared;
  static inline engine::AudioClipPtr luvoLocked;
  static inline engine::AudioClipPtr luvoClank;
  static inline engine::AudioClipPtr zeltraVerdict;
  static inline engine::AudioClipPtr zeltraCornered;
  static inline engine::AudioClipPtr zeltraUnveil;
  static inline engine::AudioClipPtr mossaHello;
  static inline engine::AudioClipPtr mossaTreat;
  static inline engine::AudioClipPtr averinBow;
  static inline engine::AudioClipPtr averinFlurry;
  static inline engine::AudioClipPtr averinDance;

  /// Plays the clip of `clip` (a key, compared whole and case-sensitively) once, mixed over
  /// whatever already sounds. An unknown key, a missing clip, a request before any manager
  /// has started or while the source is gone plays nothing and reports nothing.
  static void PlaySound(std::string_view clip);

  /// Starts loading every key's clip in the background, and `alsoLoad` with them, so the frame
  /// in which a manager starts finds them loaded (nothing without an audio system).
  static void preload(engine::Engine& engine, std::vector<std::string> alsoLoad = {});

  /// The slot of a key, or nullptr for a string that is not a key.
  static engine::AudioClipPtr* slot(std::string_view key);

  /// Lists the static source and slots in the program-wide state (the dump shows which are
  /// filled; a test reset empties them).
  static void registerState();

 protected:
  /// Fills the clip slots: at scene load, before the scene's first frame, so that frame does
  /// not load sounds (preload them to keep the load itself short).
  void awake() override;
  void start() override;
};
