#pragma once
// A spinning exit that flies at the Kid. Aimed once when it starts (at the Kid's position of
// that moment), it then flies straight on, turning every physics step. Each touch sends the
// Kid to one of three fixed stage entries drawn at random and puts the view on that stage;
// the exit itself flies on.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"

class ToRandomLevel : public engine::Component {
 public:
  /// The Kid's entry positions of the stages it can send to (replaced at start by the fixed
  /// table; world units).
  std::vector<engine::Vec3> nextLevelPlayerPos;
  /// The matching camera points; entry i of both belongs to the same stage.
  std::vector<engine::Vec3> nextLevelCamPos;
  /// The exit's own body.
  engine::ComponentRef<engine::Rigidbody2D> rb2d;
  /// Flight speed, units per second.
  float speed = 0.0f;
  /// Spin, degrees per physics step about its own z axis.
  float roSpeed = 0.0f;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;
  void fixedUpdate() override;
};
