/*
 * Ties scene-file names to VideoPlayer's members through pointers to members, so the registry can
 * reach each field of a component by name.
 */
#include "engine/video/VideoComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void registerVideoComponents(ComponentRegistry& registry) {
  registry.add<VideoPlayer>("VideoPlayer")
      .field("video", &VideoPlayer::video)
      .field("pixelsPerUnit", &VideoPlayer::pixelsPerUnit)
      .field("sortingOrder", &VideoPlayer::sortingOrder);
}

}  // namespace engine
