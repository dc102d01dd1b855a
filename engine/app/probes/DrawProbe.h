#pragma once
// A diagnostic for window runs: traces where the renderer draws its object in every drawn
// frame, as "probe" {name, x, y} (world units), the pose a sprite on the object is drawn at
// (between two physics steps for a moving body). It draws nothing. Headless runs draw no
// frames, so it traces nothing there.

#include "engine/render/Drawable.h"

namespace engine {

class DrawProbe : public Drawable {
 public:
  void draw(DrawContext& dc) override;
};

}  // namespace engine
