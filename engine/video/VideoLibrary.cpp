/*
 * Turns a video name into an opened decoder, either ahead of time on the worker or on the calling
 * thread. Both routes run open(), so their results match: take() hands over a preloaded result or
 * falls back to opening at once. Failures come back in Opened and are left for the caller to
 * report.
 */
#include "engine/video/VideoLibrary.h"

#include <SDL.h>

#include "engine/core/Assets.h"

namespace engine {

// The worker frees SDL's per-thread error text as it ends: an asset reader may go through SDL.
VideoLibrary::VideoLibrary()
    : loads_([](const std::string& name) { return open(name); }, [] { SDL_TLSCleanup(); }) {}

VideoLibrary::~VideoLibrary() { loads_.stop(); }

std::string VideoLibrary::assetPath(std::string_view name) {
  const auto slash = name.rfind('/');
  const auto dot = name.rfind('.');
  // A dot counts only after the last slash: "intro.mp4" keeps its ending, while "a.b/clip" becomes
  // "video/a.b/clip.webm".
  const bool hasExtension = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  return "video/" + std::string(name) + (hasExtension ? "" : ".webm");
}

VideoLibrary::Opened VideoLibrary::open(const std::string& name) {
  Opened out;
  out.path = assetPath(name);
  // An empty name passes this test and is looked up as "video/.webm".
  if (!name.empty() && !Assets::isAssetPath(name)) {
    out.outside = true;
    return out;
  }
  auto bytes = Assets::read(out.path);
  if (!bytes) return out;
  out.found = true;
  auto decoder = std::make_unique<VideoDecoder>();
  if (decoder->open(std::make_shared<const std::string>(std::move(*bytes)), &out.problem))
    out.decoder = std::move(decoder);
  return out;
}

void VideoLibrary::preload(const std::vector<std::string>& names) {
  loads_.add(names, [](const std::string&) { return false; });
}

bool VideoLibrary::preloading(std::string_view name) { return loads_.holds(name); }

VideoLibrary::Opened VideoLibrary::take(const std::string& name) {
  if (std::optional<Opened> ready = loads_.take(name)) return std::move(*ready);
  return open(name);
}

}  // namespace engine
