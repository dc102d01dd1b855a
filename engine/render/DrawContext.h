#pragma once
// What a drawable component gets when the renderer asks it to draw itself: the camera's view,
// the sprite library, and calls that queue sprites and text in world or picture space. All
// drawing of a frame goes through one batch, so consecutive pieces from the same texture cost
// one submission.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Letterbox.h"

struct SDL_Texture;

namespace engine {

struct Sprite;
class SpriteLibrary;
class Object;

/// A colour with alpha, each 0 to 1.
struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};

/// Text alignment along a line.
enum class TextAlign { Left, Center, Right };

/// The camera's view of the world for this frame.
struct WorldView {
  Vec2 center;               ///< world point at the middle of the picture, world units
  float pixelsPerUnit = 24;  ///< logical pixels per world unit
  Letterbox box;             ///< where the picture sits in the window
  /// A world point in window pixels (y grows downwards on screen).
  Vec2 toWindow(Vec2 world) const;
};

class DrawContext {
 public:
  virtual ~DrawContext() = default;

  /// The camera's view (a default view at the origin when the scene has no camera).
  virtual const WorldView& view() const = 0;
  virtual SpriteLibrary& sprites() = 0;
  /// Where `object` is drawn this frame: its transform, moved to the interpolated place of the
  /// physics body it rides on (world units).
  virtual void drawPose(const Object& object, Vec3& position, Quat& rotation) = 0;
  /// The position part of drawPose.
  Vec3 drawPosition(const Object& object) {
    Vec3 p;
    Quat q;
    drawPose(object, p, q);
    return p;
  }

  /// A quad of `sprite` with window-pixel corners in the order top-left, top-right,
  /// bottom-right, bottom-left of the frame. `u0..v1` pick a part of the frame (0..1).
  virtual void quad(const Sprite& sprite, const Vec2 corners[4], Rgba colour, float u0 = 0, float v0 = 0,
                    float u1 = 1, float v1 = 1) = 0;
  /// A text line (or lines, split at '\n') with its top-left (Left), top-centre (Center) or
  /// top-right (Right) at `at` (window pixels), `pixelHeight` window pixels high.
  virtual void text(std::string_view text, std::string_view font, float pixelHeight, Vec2 at, TextAlign align,
                    Rgba colour) = 0;
  /// Size in window pixels that text() would cover.
  virtual Vec2 measureText(std::string_view text, std::string_view font, float pixelHeight) = 0;
  /// A filled rectangle in window pixels.
  virtual void rect(Vec2 topLeft, Vec2 size, Rgba colour) = 0;
  /// A line in window pixels (debug drawing).
  virtual void line(Vec2 from, Vec2 to, Rgba colour) = 0;
};

/// Draws `sprite` as a world object: pivot at `position`, turned by `rotation` (a 180-degree
/// turn about y mirrors it), scaled by `scale`, optionally flipped about its pivot.
void drawWorldSprite(DrawContext& dc, const Sprite& sprite, Vec3 position, Quat rotation, Vec3 scale,
                     bool flipX, bool flipY, Rgba colour);

}  // namespace engine
