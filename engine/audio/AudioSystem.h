#pragma once
// The sound output: clips loaded by resource name, voices that mix without limit, a master
// volume that outlives scene loads, and streams for sound made on the fly (the video's).
//
// Without an audio device (always so headless, or when none opens) the game runs silent and
// says so once. A silent system opens nothing at all (no device, not even SDL's dummy output,
// whose closing alone costs a headless run tens of milliseconds); clips still load and decode
// to the same length as with sound, and every call and trace behaves as with sound, so a
// headless run tells the same story as a windowed one.
//
// Clips a scene will need can be loaded ahead, in the background (preload), so the frame that
// starts the scene does not wait for files and decoding; what clip() then returns and warns is
// the same as without it.
//
// The device opens on a thread of its own, since probing the platform's sound servers can take
// a tenth of a second that the window and its drawing context can use meanwhile. Every call
// that needs the mixer first waits for it, so nothing played early is lost. While it opens,
// nothing else may start or stop SDL subsystems (SDL counts them without a lock): start video
// before making the system, and call waitForMixer before stopping any.
//
//   auto& audio = engine.addSystem(std::make_unique<AudioSystem>(engine, AudioOutput::Device));
//   audio.setMasterVolume(0.5f);

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/BackgroundLoads.h"
#include "engine/core/System.h"

struct Mix_Chunk;

namespace engine {

class Engine;

/// Where the sound goes.
enum class AudioOutput {
  Device,  // the platform's sound output; silent (with one warning) when it cannot be opened
  Silent,  // nothing is heard and no device opens (headless runs); clips still load and decode
};

/// One playing sound, as returned by AudioSystem::play. Zero means "nothing plays".
struct VoiceId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

class AudioSystem : public System {
 public:
  SystemOrder order() const override { return SystemOrder::Audio; }
  /// Output sample rate in frames per second; every clip and stream is converted to it.
  static constexpr int kRate = 44100;
  /// Channels the mixer starts with; it doubles them whenever every one is busy.
  static constexpr int kInitialChannels = 16;

  AudioSystem(Engine& engine, AudioOutput output);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// True when sound reaches an output device and voices really mix (false when silent).
  bool audible() const {
    waitForDevice();
    return audible_;
  }
  /// Waits until the mixer's owner, if there is one, has opened its device (or knows it has
  /// none). Every call of the system that needs the mixer does this itself (setMasterVolume
  /// does not: a mixer still opening takes the volume when done); code that works the mixer directly calls
  /// it first.
  static void waitForMixer();

  /// The clip of a resource name: "sounds/<name>.wav", else "sounds/<name>.ogg" (a name with its
  /// own extension is used as it is). Loaded on first use and kept for the whole run; nullptr
  /// when missing or damaged, with one warning per name. Ogg Vorbis clips (the music loops) stay
  /// encoded: a looping play decodes them as they sound, a play that does not loop decodes them
  /// whole the first time.
  AudioClipPtr clip(std::string_view name);
  /// Starts loading the clips of `names` on a thread of the system's own, in order, so that the
  /// first clip() of each finds it ready. clip() of a name still loading waits for it (one not
  /// yet begun it loads at once itself); the result and its warnings are exactly those of a
  /// clip() without preloading, given when clip() asks. Names loaded or asked for already are
  /// skipped. Every file is read with Assets::read, so the reader must stay as it is meanwhile.
  void preload(const std::vector<std::string>& names);
  /// True when `name` was given to preload and no clip() has taken it yet.
  bool preloading(std::string_view name);
  /// Waits until no clip is loading ahead, or until `deadline`; true when none is.
  bool waitForLoads(std::chrono::steady_clock::time_point deadline) { return preloads_.waitIdle(deadline); }

  /// Sets the master volume, clamped to 0..1, which scales every sound including streams.
  /// Traced as "volume" when the value changes; non-finite values are ignored.
  void setMasterVolume(float volume);
  /// The master volume, 0..1 (1 at start).
  float masterVolume() const { return master_; }

  /// Pauses or resumes everything that plays (the app in the background).
  void setPaused(bool paused);
  /// True between setPaused(true) and setPaused(false).
  bool paused() const { return paused_; }

  /// Starts `clip` from its beginning on a free channel, growing the channel count when every
  /// one is busy, so no earlier sound is ever cut. `volume` 0..1 (clamped); `loop` repeats until
  /// stopped; `owner` tags the voice for stopOwner. Returns the voice, or an empty id when
  /// nothing can play (running silent, or a clip without sound).
  VoiceId play(const AudioClip& clip, float volume, bool loop, std::uint64_t owner);
  /// Stops one voice at once (nothing if it has ended or its channel was reused).
  void stop(VoiceId voice);
  /// Stops every voice of an owner at once.
  void stopOwner(std::uint64_t owner);
  /// Changes the volume (0..1) of one voice while it plays.
  void setVolume(VoiceId voice, float volume);
  /// Number of mixer channels now (grows, never shrinks while the system lives).
  int channelCount() const;
  /// Number of voices still sounding.
  int playingVoices() const;

  /// A new stream mixed into the output until it is closed. Holds up to `capacitySeconds`.
  std::shared_ptr<AudioStream> openStream(double capacitySeconds = 2.0);

  /// A fresh owner tag for play() and stopOwner() (never 0).
  static std::uint64_t newOwner();

 private:
  struct Channel {
    std::uint64_t owner = 0;
    std::uint32_t generation = 0;
  };

  // What loading a clip's file gave, before anything is said about it.
  struct Loaded {
    std::string path;
    bool found = false;
    AudioClipPtr clip;
    std::string problem;  // why a file that was found stays silent
  };

  int channelOf(VoiceId voice) const;  // -1 when it has ended or the channel was reused
  void waitForDevice() const;          // joins the opening thread, then finishes opening
  void finishOpening();                // says once when the run is silent
  bool openMixer(std::string* why);
  Loaded load(std::string_view name) const;  // any thread, once the device question is settled
  std::optional<Loaded> lengthFromHeader(std::string_view name) const;  // a silent run's plain WAVs
  void closeMixer();
  int freeChannel();
  static void mixStreams(void* self, std::uint8_t* stream, int len);

  Engine& engine_;
  // Opens the device; joined by the first call that needs the mixer. Until then only that
  // thread touches the mixer and the fields below it.
  mutable std::thread opening_;
  std::string noDeviceWhy_;  // why the device did not open, "" when it did
  bool audible_ = false;
  bool mixing_ = false;          // the mixer is open: on the device, or on SDL's dummy output to decode
  bool audioSubsystem_ = false;  // SDL's audio subsystem was started by this system
  bool paused_ = false;
  float master_ = 1.0f;
  // Read by the audio thread: the master volume, and whether streams hold their place (paused).
  std::atomic<float> streamGain_{1.0f};
  std::atomic<bool> streamsPaused_{false};
  std::vector<Channel> channels_;
  // Silence that a streamed voice's channel loops over (see play); owned while the mixer is open.
  std::vector<std::uint8_t> carrierBytes_;
  Mix_Chunk* carrier_ = nullptr;
  std::map<std::string, AudioClipPtr, std::less<>> clips_;  // misses are kept as nullptr
  // Every preloaded name not yet taken by clip(); its thread touches nothing else but load().
  BackgroundLoads<Loaded> preloads_;
  std::mutex streamsMutex_;
  std::vector<std::shared_ptr<AudioStream>> streams_;
};

}  // namespace engine
