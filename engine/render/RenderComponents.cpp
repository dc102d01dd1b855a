/*
 * Ties the names used in scene data to component members. Renaming a member needs a change here
 * only in the pointer, while changing a quoted name stops scenes that use the old one from
 * matching.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace engine {

void registerRenderComponents(ComponentRegistry& reg) {
  reg.add<Camera>("Camera")
      .field("orthographicSize", &Camera::orthographicSize)
      .field("backgroundColor", &Camera::backgroundColor);
  // The scene field alpha sets the member opacity; the other names equal their members.
  reg.add<SpriteRenderer>("SpriteRenderer")
      .field("sprite", &SpriteRenderer::sprite)
      .field("sortingOrder", &SpriteRenderer::sortingOrder)
      .field("color", &SpriteRenderer::color)
      .field("alpha", &SpriteRenderer::opacity)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY);
  // Here too alpha sets opacity. The alignment words are listed one by one, so a new TextAlign
  // value needs its own entry before scenes can name it.
  reg.add<TextLabel>("TextLabel")
      .field("text", &TextLabel::text)
      .field("size", &TextLabel::size)
      .field("color", &TextLabel::color)
      .field("alpha", &TextLabel::opacity)
      .field("alignment", &TextLabel::alignment,
             {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}})
      .field("font", &TextLabel::font)
      .field("sortingOrder", &TextLabel::sortingOrder);
}

}  // namespace engine
