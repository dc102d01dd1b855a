#pragma once
// Videos read and opened ahead, on a thread of the library's own, so that the frame which
// switches a VideoPlayer on does not wait for the file, the decoder's start and, the first time,
// the loading of FFmpeg's libraries. A video not asked for ahead is opened by its player at
// once; what the player gets, and what it warns, is the same either way.
//
//   engine.addSystem(std::make_unique<VideoLibrary>());
//   player.preload();  // the stage with the screen is reached: open its video meanwhile
//   ...
//   VideoLibrary::Opened v = library.take("final_battle");  // in the player's switch-on
//
// A preloaded video is one play's worth: take() hands its decoder over, and a later switch-on
// opens the file again unless it was preloaded again.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BackgroundLoads.h"
#include "engine/core/System.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

class VideoLibrary : public System {
 public:
  /// What reading and opening a video gave, before anything is said about it.
  struct Opened {
    std::string path;                       // the file asked for
    bool outside = false;                   // the name leaves the assets folder: nothing was read
    bool found = false;                     // the file was read
    std::unique_ptr<VideoDecoder> decoder;  // open and ready to play; null when it cannot be
    std::string problem;                    // why a file that was read cannot be played
  };

  SystemOrder order() const override { return SystemOrder::Video; }
  VideoLibrary();
  ~VideoLibrary() override;

  /// The file of a video name: "video/<name>.webm" (a name with its own extension as it is).
  static std::string assetPath(std::string_view name);
  /// Reads and opens the video `name` on the calling thread (any thread: it touches nothing of
  /// the library's).
  static Opened open(const std::string& name);

  /// Starts reading and opening the videos of `names` on the library's thread, in order. Names
  /// asked for already and not yet taken are skipped. Every file is read with Assets::read, so
  /// the reader must stay as it is meanwhile.
  void preload(const std::vector<std::string>& names);
  /// True when `name` was given to preload and no take() has had it yet.
  bool preloading(std::string_view name);
  /// Waits until no video is being read or opened ahead, or until `deadline`; true when none
  /// is. For a paced headless run, which gives the thread what is left of each frame.
  bool waitForLoads(std::chrono::steady_clock::time_point deadline) { return loads_.waitIdle(deadline); }
  /// The video `name` opened: the preloaded one when there is one (waiting while it opens),
  /// else opened here and now.
  Opened take(const std::string& name);

 private:
  BackgroundLoads<Opened> loads_;
};

}  // namespace engine
