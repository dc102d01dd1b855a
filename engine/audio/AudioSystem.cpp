#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/detail/Mixer.h"
#include "engine/audio/detail/MixerState.h"
#include "engine/audio/detail/OggStream.h"
#include "engine/audio/detail/WavLength.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// SDL_mixer is one mixer per process; the system that opened it (or is opening it) owns it.
AudioSystem* g_owner = nullptr;

constexpr int kChunkFrames = 1024;  // output buffer, about 23 ms

// The opened mixer's functions: every call below comes after openMixer opened it.
const detail::Mixer& mix() { return *detail::loadedMixer(); }

int toMixVolume(float v) { return static_cast<int>(std::lround(clampf(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A streamed voice plays a short silent chunk in a loop on an ordinary channel and writes its
// decoded sound over it in a channel effect, so volume, master volume, pause, halting and the
// channel bookkeeping treat it exactly like a voice of a decoded clip.
void streamEffect(int, void* stream, int len, void* voice) {
  detail::fillOggVoice(static_cast<detail::OggVoice*>(voice), static_cast<std::uint8_t*>(stream), len);
}
// Called by the mixer when the channel halts or ends, on whichever thread halted it.
void streamDone(int, void* voice) { detail::closeOggVoice(static_cast<detail::OggVoice*>(voice)); }

bool hasExtension(std::string_view name) {
  const auto slash = name.rfind('/');
  const auto dot = name.rfind('.');
  return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}
// What `read` gives for the first file of a clip it finds: "sounds/<name>" for a name with its own
// extension, else "sounds/<name>.wav", then "sounds/<name>.ogg". `path` is left at the last tried.
template <class Read>
auto clipFile(std::string_view name, std::string& path, Read&& read) {
  if (hasExtension(name)) {
    path = "sounds/" + std::string(name);
    return read(path);
  }
  decltype(read(path)) found;
  for (const char* ext : {".wav", ".ogg"}) {
    path = "sounds/" + std::string(name) + ext;
    if ((found = read(path))) break;
  }
  return found;
}
}  // namespace

bool detail::mixerOpen() {
  AudioSystem::waitForMixer();
  return g_owner != nullptr;
}

void AudioSystem::waitForMixer() {
  if (g_owner) g_owner->waitForDevice();
}

AudioSystem::AudioSystem(Engine& engine, AudioOutput output)
    : engine_(engine),
      // The worker frees SDL's per-thread error text as it ends, as the opening thread does.
      preloads_([this](const std::string& name) { return load(name); }, [] { SDL_TLSCleanup(); }) {
  if (output == AudioOutput::Silent) {
    // Nothing to open: a silent run only needs its clips' lengths, which need no mixer.
    engine_.log().warn("no audio output in this run: the game runs silent");
    return;
  }
  waitForMixer();  // one whose device did not open at all lets go
  if (g_owner) {
    engine_.log().warn("no audio device (another audio system holds the mixer): the game runs silent");
    return;
  }
  g_owner = this;
  opening_ = std::thread([this] {
    audible_ = openMixer(&noDeviceWhy_);
    SDL_TLSCleanup();  // SDL's per-thread error text: only SDL's own threads free it themselves
  });
}

void AudioSystem::waitForDevice() const {
  if (!opening_.joinable()) return;
  opening_.join();
  // The system is never made const; its queries are, and they wait for the device too.
  const_cast<AudioSystem*>(this)->finishOpening();
}

void AudioSystem::finishOpening() {
  if (audible_) {
    mixing_ = true;
    // Set here rather than while opening: the volume may change meanwhile (the stored setting).
    mix().Mix_MasterVolume(toMixVolume(master_));
    return;
  }
  engine_.log().warn("no audio device (" + noDeviceWhy_ + "): the game runs silent");
  g_owner = nullptr;
}

AudioSystem::~AudioSystem() {
  waitForDevice();
  preloads_.stop();  // their chunks go while the mixer is still open
  clips_.clear();    // free the chunks while their mixer is still open
  {
    std::lock_guard<std::mutex> lock(streamsMutex_);
    streams_.clear();
  }
  if (mixing_) closeMixer();
  if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioSystem::openMixer(std::string* why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *why = SDL_GetError();
    return false;
  }
  // On a failure the audio subsystem stays up until the system goes: stopping it waits for
  // SDL's device-watching thread to wake (up to a tenth of a second), which is the exit's to
  // pay, not the start's.
  audioSubsystem_ = true;
  if (!detail::mixer(why)) return false;
  mix().Mix_Init(MIX_INIT_OGG);
  // No changes allowed: SDL converts to the device, so clips and streams are always this format.
  if (mix().Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
    *why = Mix_GetError();
    mix().Mix_Quit();
    return false;
  }
  mix().Mix_AllocateChannels(kInitialChannels);
  channels_.assign(kInitialChannels, Channel{});
  mix().Mix_HookMusic(&AudioSystem::mixStreams, this);
  carrierBytes_.assign(static_cast<std::size_t>(kChunkFrames) * 2 * sizeof(Sint16), 0);
  carrier_ = mix().Mix_QuickLoad_RAW(carrierBytes_.data(), static_cast<Uint32>(carrierBytes_.size()));
  return true;
}

void AudioSystem::closeMixer() {
  mix().Mix_HookMusic(nullptr, nullptr);
  mix().Mix_HaltChannel(-1);
  if (carrier_) mix().Mix_FreeChunk(carrier_);
  carrier_ = nullptr;
  mix().Mix_CloseAudio();
  mix().Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioSubsystem_ = false;
  g_owner = nullptr;
  mixing_ = false;
  audible_ = false;
}

std::optional<AudioSystem::Loaded> AudioSystem::lengthFromHeader(std::string_view name) const {
  // Enough for the header of any plain WAV; one whose data starts later is read whole.
  constexpr std::size_t kHeadBytes = 4096;
  Loaded out;
  const std::optional<Assets::Head> head =
      clipFile(name, out.path, [](const std::string& path) { return Assets::readHead(path, kHeadBytes); });
  if (!head) return std::nullopt;
  const std::optional<double> seconds = detail::plainWavSeconds(head->bytes, head->size, kRate);
  if (!seconds) return std::nullopt;
  out.found = true;
  out.clip = std::make_shared<AudioClip>(std::string(name), nullptr, *seconds);
  return out;
}

AudioSystem::Loaded AudioSystem::load(std::string_view name) const {
  Loaded out;
  if (!Assets::isAssetPath(name)) return out;  // clip() says why; nothing outside is read
  // Silent: a plain WAV's length is in its header, so most clips need no more of their file.
  if (!mixing_)
    if (std::optional<Loaded> quick = lengthFromHeader(name)) return std::move(*quick);
  std::optional<std::string> bytes =
      clipFile(name, out.path, [](const std::string& path) { return Assets::read(path); });
  if (!bytes) return out;
  out.found = true;
  if (detail::looksLikeOgg(*bytes)) {
    // Kept encoded: the header gives the length, and the sound is decoded only when heard.
    double seconds = 0.0;
    if (!detail::probeOgg(*bytes, &seconds, &out.problem)) return out;
    if (mixing_)
      out.clip = std::make_shared<AudioClip>(std::string(name),
                                             std::make_shared<const std::string>(std::move(*bytes)), seconds);
    else
      out.clip = std::make_shared<AudioClip>(std::string(name), nullptr, seconds);  // never heard
    return out;
  }
  if (!mixing_) {
    // Silent: the decode checks the file and gives the length; the sound is never heard.
    double seconds = 0.0;
    if (detail::wavSeconds(*bytes, kRate, &seconds, &out.problem))
      out.clip = std::make_shared<AudioClip>(std::string(name), nullptr, seconds);
    return out;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  Mix_Chunk* chunk = rw ? mix().Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    out.problem = Mix_GetError();
    return out;
  }
  const double seconds = static_cast<double>(chunk->alen) / (kRate * 2 * sizeof(Sint16));
  out.clip = std::make_shared<AudioClip>(std::string(name), chunk, seconds);
  return out;
}

AudioClipPtr AudioSystem::clip(std::string_view name) {
  waitForDevice();
  if (name.empty()) return nullptr;
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;

  if (!Assets::isAssetPath(name)) {
    engine_.log().warn("sound '" + std::string(name) + "' leaves the assets folder: it stays silent");
    clips_.emplace(std::string(name), nullptr);
    return nullptr;
  }
  std::optional<Loaded> loaded = preloads_.take(name);
  if (!loaded) loaded = load(name);
  if (!loaded->found)
    engine_.log().warn("sound '" + std::string(name) + "' not found (" + loaded->path + "): it stays silent");
  else if (!loaded->clip)
    engine_.log().warn("sound '" + std::string(name) + "' (" + loaded->path +
                       ") cannot be decoded: " + loaded->problem + "; it stays silent");
  AudioClipPtr clip = std::move(loaded->clip);
  clips_.emplace(std::string(name), clip);
  return clip;
}

void AudioSystem::preload(const std::vector<std::string>& names) {
  waitForDevice();  // what a load makes depends on whether sound is heard
  preloads_.add(names, [this](const std::string& name) { return clips_.count(name) > 0; });
}

bool AudioSystem::preloading(std::string_view name) { return preloads_.holds(name); }

// Needs no device: a mixer still opening takes the volume when it is done (finishOpening), so
// applying the stored setting at start does not wait for the sound device.
void AudioSystem::setMasterVolume(float volume) {
  if (!std::isfinite(volume)) return;
  volume = clampf(volume, 0.0f, 1.0f);
  if (volume == master_) return;
  master_ = volume;
  streamGain_.store(volume);
  if (mixing_) mix().Mix_MasterVolume(toMixVolume(volume));
  if (auto e = engine_.trace().event("volume")) e.num("value", volume);
}

void AudioSystem::setPaused(bool paused) {
  waitForDevice();
  if (paused == paused_) return;
  paused_ = paused;
  streamsPaused_.store(paused);
  if (!mixing_) return;
  if (paused)
    mix().Mix_Pause(-1);
  else
    mix().Mix_Resume(-1);
}

int AudioSystem::freeChannel() {
  for (std::size_t i = 0; i < channels_.size(); ++i)
    if (mix().Mix_Playing(static_cast<int>(i)) == 0) return static_cast<int>(i);
  // Every channel is busy: double them rather than cut a sound that is still playing.
  const int first = static_cast<int>(channels_.size());
  const int got = mix().Mix_AllocateChannels(first * 2);
  if (got <= first) return -1;
  channels_.resize(static_cast<std::size_t>(got));
  return first;
}

VoiceId AudioSystem::play(const AudioClip& clip, float volume, bool loop, std::uint64_t owner) {
  waitForDevice();
  if (!mixing_) return {};
  const bool streamed = clip.encoded_ && loop;
  if (clip.encoded_ && !audible_) return {};  // silent: nothing would be heard
  if (clip.encoded_ && !loop && !clip.chunk_) {
    // A streamed clip played once: decoded whole the first time, as any clip is.
    SDL_RWops* rw = SDL_RWFromConstMem(clip.encoded_->data(), static_cast<int>(clip.encoded_->size()));
    clip.chunk_ = rw ? mix().Mix_LoadWAV_RW(rw, 1) : nullptr;
  }
  if (!streamed && !clip.chunk_) return {};
  const int ch = freeChannel();
  if (ch < 0) return {};
  mix().Mix_Volume(ch, toMixVolume(volume));
  if (streamed) {
    detail::OggVoice* voice = detail::openOggVoice(clip.encoded_, kRate, true);
    if (!voice) return {};
    // The effect goes on before the channel starts, so its first buffer is already the clip's.
    if (!mix().Mix_RegisterEffect(ch, &streamEffect, &streamDone, voice)) {
      detail::closeOggVoice(voice);
      return {};
    }
    if (mix().Mix_PlayChannel(ch, carrier_, -1) < 0) {
      mix().Mix_UnregisterAllEffects(ch);  // frees the voice
      return {};
    }
  } else if (mix().Mix_PlayChannel(ch, clip.chunk_, loop ? -1 : 0) < 0) {
    return {};
  }
  if (paused_) mix().Mix_Pause(ch);
  Channel& c = channels_[static_cast<std::size_t>(ch)];
  c.owner = owner;
  if (++c.generation == 0) c.generation = 1;
  return VoiceId{(static_cast<std::uint64_t>(ch) << 32) | c.generation};
}

int AudioSystem::channelOf(VoiceId voice) const {
  waitForDevice();
  if (!voice || !mixing_) return -1;
  const auto ch = static_cast<std::size_t>(voice.value >> 32);
  const auto generation = static_cast<std::uint32_t>(voice.value & 0xffffffffu);
  if (ch >= channels_.size() || channels_[ch].generation != generation) return -1;
  return static_cast<int>(ch);
}

void AudioSystem::stop(VoiceId voice) {
  const int ch = channelOf(voice);
  if (ch < 0) return;
  mix().Mix_HaltChannel(ch);
  channels_[static_cast<std::size_t>(ch)].owner = 0;
}

void AudioSystem::stopOwner(std::uint64_t owner) {
  waitForDevice();
  if (owner == 0 || !mixing_) return;
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].owner != owner) continue;
    mix().Mix_HaltChannel(static_cast<int>(i));
    channels_[i].owner = 0;
  }
}

void AudioSystem::setVolume(VoiceId voice, float volume) {
  const int ch = channelOf(voice);
  if (ch >= 0 && mix().Mix_Playing(ch)) mix().Mix_Volume(ch, toMixVolume(volume));
}

int AudioSystem::channelCount() const {
  waitForDevice();
  return mixing_ ? mix().Mix_AllocateChannels(-1) : 0;
}

int AudioSystem::playingVoices() const {
  waitForDevice();
  return mixing_ ? mix().Mix_Playing(-1) : 0;
}

std::shared_ptr<AudioStream> AudioSystem::openStream(double capacitySeconds) {
  waitForDevice();
  auto stream =
      std::make_shared<AudioStream>(static_cast<std::size_t>(std::max(capacitySeconds, 0.1) * kRate));
  if (mixing_) {
    std::lock_guard<std::mutex> lock(streamsMutex_);
    streams_.push_back(stream);
  }
  return stream;
}

std::uint64_t AudioSystem::newOwner() {
  static std::atomic<std::uint64_t> next{0};
  return ++next;
}

void AudioSystem::mixStreams(void* self, std::uint8_t* stream, int len) {
  // Audio thread. The buffer holds silence; the channels are mixed on top afterwards.
  auto* sys = static_cast<AudioSystem*>(self);
  const float gain = sys->streamGain_.load();
  std::lock_guard<std::mutex> lock(sys->streamsMutex_);
  auto& list = sys->streams_;
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& s) { return s->closed(); }), list.end());
  if (sys->streamsPaused_.load()) return;  // keep what is queued for when the game resumes
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  const auto frames = static_cast<std::size_t>(len) / (2 * sizeof(std::int16_t));
  for (auto& s : list) s->mixInto(out, frames, gain);
}

}  // namespace engine
