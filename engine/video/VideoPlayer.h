#pragma once
// Plays a video on a scene object: it starts from the beginning each time its object is
// switched on, follows game time (never the wall clock), shows its pictures as a sprite in the
// world (centred on the object, sized like a sprite sheet's pixels, scaled by the transform),
// sends its sound through the mixer when there is an output and stops by itself at the end of
// the file, keeping its last picture. Headless runs decode the pictures too (no drawing, no
// sound), so the playing state is the same in every run.
//
// The file can be read and opened ahead (preload) on the engine's VideoLibrary, so the frame that
// switches the object on does not wait for it. A missing or damaged file leaves it not playing,
// with one warning, when it is switched on.
// Trace: "video" {name, playing} when it starts and when it stops (name = the object's).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/render/Drawable.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class AudioStream;
class VideoDecoder;

class VideoPlayer : public Drawable {
 public:
  /// The video, by asset name: "video/<name>.webm" (a name with its own extension as it is).
  VideoRef video;
  /// Video pixels per world unit, as for sprite sheets (24: a 480-pixel picture is 20 units wide).
  float pixelsPerUnit = 24.0f;

  /// Whether videos decode their pictures where nothing can draw them (no window). A headless
  /// run of the game turns it off: its videos then only keep time and their sound, which costs a
  /// small part of decoding, and they start and end at the very same frames.
  static inline bool picturesWithoutWindow = true;

  /// One picture of the video, as the drawing code uploads it.
  struct Frame {
    const std::uint8_t* rgba = nullptr;  // width × height × 4 bytes, R G B A, rows without padding
    int width = 0;                       // pixels
    int height = 0;                      // pixels
    std::uint64_t number = 0;            // from 1; a new number means new pixels; 0: no picture
  };

  VideoPlayer();
  ~VideoPlayer() override;

  /// Starts reading and opening the video on the engine's VideoLibrary, so that the next switch-on
  /// finds it open (it waits for the rest if it comes early). Nothing while it plays or without
  /// a library; a video it cannot open is warned about at the switch-on, as always.
  void preload();

  /// True from the moment the object is switched on until game time passes the end of the file
  /// or the object goes off. Decodes as far as the current game time needs.
  bool isPlaying();
  /// Seconds of the video played so far (game time since it started); 0 when not playing.
  double position() const;
  /// The picture for the current game time (the last one after the end; none when not open).
  /// The pixels stay valid until the picture changes or the object goes off.
  Frame currentFrame();

  /// Draws the current picture centred on the object (nothing without a renderer or a picture).
  void draw(DrawContext& dc) override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void sync();
  void finish(bool traced);
  void warnOnce(const std::string& message);
  void trace(bool playing) const;
  void dropTexture();

  std::unique_ptr<VideoDecoder> decoder_;
  std::shared_ptr<AudioStream> sound_;
  double startedAt_ = 0.0;
  double syncedAt_ = -1.0;
  bool playing_ = false;
  bool warned_ = false;
  // The picture's texture on the renderer that made it; the library generation tells when that
  // renderer went away (and took the texture with it).
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* textureOwner_ = nullptr;
  unsigned textureGeneration_ = 0;
  int textureW_ = 0;
  int textureH_ = 0;
  std::uint64_t uploaded_ = 0;
};

}  // namespace engine
