#pragma once
// Collects textured quads and submits each run of one texture as one SDL_RenderGeometry call.
// Quads are kept in the vertex layout SDL's software renderer recognises as plain rectangles,
// so unturned sprites take its fast copy path.

#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawContext.h"

namespace engine::detail {

class SpriteBatch {
 public:
  void begin(SDL_Renderer* renderer);
  /// Where set, flat colours are drawn with this one white texel instead, so that everything
  /// takes the same textured state of the GPU: a state first used mid-game can cost its driver a
  /// shader compile in that frame. Left unset for the software renderer, which fills flat
  /// rectangles faster untextured.
  void setFlatTexture(SDL_Texture* whiteTexel) { flat_ = whiteTexel; }
  /// `texture` null draws a flat colour. `uv` is {u0, v0, u1, v1} in 0..1 of the texture.
  void quad(SDL_Texture* texture, const float uv[4], const Vec2 corners[4], Rgba colour);
  /// Submits what is queued.
  void flush();
  /// Submissions since begin().
  int submissions() const { return submissions_; }
  int quads() const { return quads_; }

 private:
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* flat_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int submissions_ = 0;
  int quads_ = 0;
};

}  // namespace engine::detail
