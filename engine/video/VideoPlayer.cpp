/*
 * Plays a video against game time and draws it as a sprite in the world. Switching on takes an
 * opened decoder, and sync() then advances it to the time since the start; update(), isPlaying(),
 * currentFrame() and draw() all go through sync(), so whichever runs first in a frame does the
 * work. When the video ends, finish() closes the sound but the decoder stays until switch-off, so
 * the last picture remains visible.
 */
#include "engine/video/VideoPlayer.h"

#include <SDL.h>

#include <cstdio>

#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoLibrary.h"

namespace engine {

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
  if (sound_) sound_->close();
  dropTexture();
}

// One flag serves every kind of warning, so after a damaged-data warning a cut-short one is no
// longer logged.
void VideoPlayer::warnOnce(const std::string& message) {
  if (warned_) return;
  warned_ = true;
  engine().log().warn(message);
}

void VideoPlayer::trace(bool playing) const {
  if (auto e = engine().trace().event("video")) e.str("name", object().name()).boolean("playing", playing);
}

void VideoPlayer::onEnable() {
  Drawable::onEnable();
  // Clears any earlier play first, so the early returns below leave the player stopped.
  finish(false);
  // Read and opened ahead when it was preloaded; what is said about it is the same either way.
  auto* library = engine().system<VideoLibrary>();
  VideoLibrary::Opened opened = library ? library->take(video.name) : VideoLibrary::open(video.name);
  if (opened.outside) {
    warnOnce("video '" + video.name + "' leaves the assets folder: it does not play");
    return;
  }
  if (!opened.found) {
    warnOnce("video '" + video.name + "' not found (" + opened.path + "): it does not play");
    return;
  }
  if (!opened.decoder) {
    warnOnce("video '" + video.name + "' (" + opened.path + ") cannot be played: " + opened.problem);
    return;
  }
  std::unique_ptr<VideoDecoder> decoder = std::move(opened.decoder);
  if (auto* audio = engine().system<AudioSystem>(); audio && audio->audible()) {
    // The stream is shared: the decoder pushes samples into it, and finish() closes it from this
    // side.
    sound_ = audio->openStream();
    decoder->setSoundOutput(sound_);
  }
  const auto* renderer = engine().system<Renderer>();
  // Must come before the first sync(), as must the sound output. Without a renderer to show them,
  // pictures are skipped, yet the video still ends at the same position.
  decoder->setPictures(picturesWithoutWindow || (renderer && renderer->sdl()));
  decoder_ = std::move(decoder);
  playing_ = true;
  startedAt_ = engine().time().time;
  // Game time may equal the last synced time of an earlier play; resetting it makes the sync()
  // below run, which decodes the first picture at position 0.
  syncedAt_ = -1.0;
  trace(true);
  sync();
}

void VideoPlayer::preload() {
  if (playing_ || !hasObject()) return;
  if (auto* library = engine().system<VideoLibrary>()) library->preload({video.name});
}

void VideoPlayer::onDisable() {
  // A switch-off is a stop worth telling; a destroy (a scene load included) goes quietly.
  finish(hasObject() && !object().destroyPending());
  decoder_.reset();
  dropTexture();
  Drawable::onDisable();
}

void VideoPlayer::update() { sync(); }

void VideoPlayer::sync() {
  if (!playing_ || !hasObject()) return;
  const double now = engine().time().time;
  // Several calls at one game time decode once.
  if (now == syncedAt_) return;
  syncedAt_ = now;
  decoder_->advanceTo(now - startedAt_);
  if (decoder_->errors() > 0) warnOnce("video '" + video.name + "': damaged data skipped");
  if (!decoder_->finished()) return;
  // The decoder allows 0.1 s of slack: a declared 10 s ending at 9.95 s passes, one ending at 9.5
  // s is reported.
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
  // A video that ended by itself has already been traced, so switching it off later adds no second
  // event.
  if (!playing_) return;
  playing_ = false;
  if (traced) trace(false);
}

bool VideoPlayer::isPlaying() {
  // Catches an end reached this frame even when update() has not run yet.
  sync();
  return playing_;
}

double VideoPlayer::position() const {
  if (!playing_ || !hasObject()) return 0.0;
  // Taken from the clock without a sync, so it can run slightly past the video's length until
  // sync() notices the end.
  return engine().time().time - startedAt_;
}

VideoPlayer::Frame VideoPlayer::currentFrame() {
  sync();
  if (!decoder_) return {};
  Frame f;
  // Points into the decoder's own buffer: copy the pixels to keep them past the next picture or
  // the switch-off.
  f.rgba = decoder_->pixels(VideoDecoder::PixelOrder::Rgba);
  if (!f.rgba) return {};
  f.width = decoder_->width();
  f.height = decoder_->height();
  f.number = decoder_->frameNumber();
  return f;
}

void VideoPlayer::dropTexture() {
  // Only a texture of a renderer that is still there can be destroyed; a renderer that went
  // away destroyed it already.
  if (texture_ && Engine::exists())
    if (auto* r = Engine::current().system<Renderer>();
        r && r->sdl() == textureOwner_ && r->sprites().generation() == textureGeneration_)
      SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  textureOwner_ = nullptr;
  // Picture numbers start at 1, so 0 makes the next draw upload again.
  uploaded_ = 0;
}

void VideoPlayer::draw(DrawContext& dc) {
  sync();
  // A scale of zero or less hides the picture only; the sync above keeps time and sound going.
  if (!decoder_ || decoder_->frameNumber() == 0 || pixelsPerUnit <= 0.0f) return;
  auto* renderer = engine().system<Renderer>();
  SDL_Renderer* sdl = renderer ? renderer->sdl() : nullptr;
  if (!sdl) return;
  const int w = decoder_->width();
  const int h = decoder_->height();
  if (texture_ && (textureOwner_ != sdl || textureGeneration_ != dc.sprites().generation())) {
    texture_ = nullptr;  // its renderer is gone, and the texture with it
    uploaded_ = 0;
  }
  // The picture size can change within a stream, and a texture's size is fixed when it is created.
  if (texture_ && (textureW_ != w || textureH_ != h)) dropTexture();
  if (!texture_) {
    // The renderer's native byte order, so drawing it costs no conversion.
    texture_ = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) {
      warnOnce("video '" + video.name + "' cannot be shown: " + SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    textureOwner_ = sdl;
    textureGeneration_ = dc.sprites().generation();
    textureW_ = w;
    textureH_ = h;
  }
  // A game frame rate above the video's redraws the same texture without converting or uploading
  // again.
  if (uploaded_ != decoder_->frameNumber()) {
    if (const std::uint8_t* px = decoder_->pixels(VideoDecoder::PixelOrder::Bgra))
      SDL_UpdateTexture(texture_, nullptr, px, w * 4);
    uploaded_ = decoder_->frameNumber();
  }
  Sprite picture;
  picture.frame = SpriteFrame{0, 0, w, h, 0.5f, 0.5f};
  picture.pixelsPerUnit = pixelsPerUnit;
  picture.texture = texture_;
  picture.textureW = w;
  picture.textureH = h;
  Vec3 position;
  Quat rotation;
  dc.drawPose(object(), position, rotation);
  drawWorldSprite(dc, picture, position, rotation, object().transform().lossyScale(), false, false, {});
}

}  // namespace engine
