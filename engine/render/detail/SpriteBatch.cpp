/*
 * Queues quads as vertices and indices and hands them to SDL in runs that share a texture. A frame
 * goes begin, then quad for each picture, then a last flush by the caller, since quad flushes only
 * when the texture changes. Draw order is kept, so alternating textures cost a submission each
 * time.
 */
#include "engine/render/detail/SpriteBatch.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
Uint8 channel(float v) {
  if (!(v > 0.0f)) return 0;  // not-a-number too
  if (v >= 1.0f) return 255;  // the common case, without the rounding call
  return static_cast<Uint8>(std::lround(v * 255.0f));
}
}  // namespace

void SpriteBatch::begin(SDL_Renderer* renderer) {
  renderer_ = renderer;
  texture_ = nullptr;
  vertices_.clear();
  indices_.clear();
  submissions_ = 0;
  quads_ = 0;
}

void SpriteBatch::quad(SDL_Texture* texture, const float uv[4], const Vec2 corners[4], Rgba colour) {
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) return;  // a broken transform
  if (!texture && flat_) {
    texture = flat_;
    // All four corners sample the middle of the one texel, so the quad's own colour is what shows.
    static constexpr float kTexel[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    uv = kTexel;
  }
  // Must come before texture_ is replaced, because flush submits the queued quads with the old
  // one.
  if (texture != texture_ && !vertices_.empty()) flush();
  texture_ = texture;
  const SDL_Color c{channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a)};
  const int base = static_cast<int>(vertices_.size());
  vertices_.push_back({{corners[0].x, corners[0].y}, c, {uv[0], uv[1]}});
  vertices_.push_back({{corners[1].x, corners[1].y}, c, {uv[2], uv[1]}});
  vertices_.push_back({{corners[2].x, corners[2].y}, c, {uv[2], uv[3]}});
  vertices_.push_back({{corners[3].x, corners[3].y}, c, {uv[0], uv[3]}});
  // Two triangles sharing the diagonal from corner 0 to 2; the second quad queued has base 4 and
  // gives 4, 5, 6 and 4, 6, 7.
  const int quadIndices[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  indices_.insert(indices_.end(), quadIndices, quadIndices + 6);
  ++quads_;
}

void SpriteBatch::flush() {
  if (vertices_.empty() || !renderer_) return;
  // Untextured quads (flat rectangles) blend by the renderer's draw mode, which starts opaque.
  if (!texture_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  ++submissions_;
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine::detail
