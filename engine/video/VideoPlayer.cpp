#include "engine/video/VideoPlayer.h"

#include <cstdio>

#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
  if (sound_) sound_->close();
}

std::string VideoPlayer::assetPath() const {
  const auto slash = video.name.rfind('/');
  const auto dot = video.name.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return "video/" + video.name + (hasExtension ? "" : ".webm");
}

void VideoPlayer::warnOnce(const std::string& message) {
  if (warned_) return;
  warned_ = true;
  engine().log().warn(message);
}

void VideoPlayer::trace(bool playing) const {
  if (auto e = engine().trace().event("video")) e.str("name", object().name()).boolean("playing", playing);
}

void VideoPlayer::onEnable() {
  finish(false);
  const std::string path = assetPath();
  auto bytes = Assets::read(path);
  if (!bytes) {
    warnOnce("video '" + video.name + "' not found (" + path + "): it does not play");
    return;
  }
  auto decoder = std::make_unique<VideoDecoder>();
  std::string why;
  if (!decoder->open(std::make_shared<const std::string>(std::move(*bytes)), &why)) {
    warnOnce("video '" + video.name + "' (" + path + ") cannot be played: " + why);
    return;
  }
  if (auto* audio = engine().system<AudioSystem>(); audio && audio->audible()) {
    sound_ = audio->openStream();
    decoder->setSoundOutput(sound_);
  }
  decoder_ = std::move(decoder);
  playing_ = true;
  startedAt_ = engine().time().time;
  syncedAt_ = -1.0;
  trace(true);
  sync();
}

void VideoPlayer::onDisable() {
  // A switch-off is a stop worth telling; a destroy (a scene load included) goes quietly.
  finish(hasObject() && !object().destroyPending());
  decoder_.reset();
}

void VideoPlayer::update() { sync(); }

void VideoPlayer::sync() {
  if (!playing_ || !hasObject()) return;
  const double now = engine().time().time;
  if (now == syncedAt_) return;
  syncedAt_ = now;
  decoder_->advanceTo(now - startedAt_);
  if (decoder_->errors() > 0) warnOnce("video '" + video.name + "': damaged data skipped");
  if (!decoder_->finished()) return;
  if (decoder_->cutShort()) {
    char what[96];
    std::snprintf(what, sizeof what, "ends at %.2f s of its %.2f s", decoder_->endSoFar(),
                  decoder_->declaredLength());
    warnOnce("video '" + video.name + "' is cut short: it " + what);
  }
  finish(true);
}

void VideoPlayer::finish(bool traced) {
  if (sound_) {
    sound_->close();
    sound_.reset();
  }
  if (!playing_) return;
  playing_ = false;
  if (traced) trace(false);
}

bool VideoPlayer::isPlaying() {
  sync();
  return playing_;
}

double VideoPlayer::position() const {
  if (!playing_ || !hasObject()) return 0.0;
  return engine().time().time - startedAt_;
}

VideoPlayer::Frame VideoPlayer::currentFrame() {
  sync();
  if (!decoder_) return {};
  Frame f;
  f.rgba = decoder_->rgba();
  if (!f.rgba) return {};
  f.width = decoder_->width();
  f.height = decoder_->height();
  f.number = decoder_->frameNumber();
  return f;
}

}  // namespace engine
