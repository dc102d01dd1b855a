#pragma once
// A real engine with a physics world stepping at 0.02 s, and small builders for test scenes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

/// Layer indices of the test world (the game's layout).
inline constexpr int kGround = 8;
inline constexpr int kPlayer = 9;
inline constexpr int kEnemy = 10;
inline constexpr int kBullet = 12;

/// Writes every trigger report its object gets as "object enter other" / "object exit other".
class TriggerLog : public Component {
 public:
  explicit TriggerLog(std::vector<std::string>* out) : out_(out) {}
  void onTriggerEnter(Collider2D& other) override {
    out_->push_back(object().name() + " enter " + other.object().name());
  }
  void onTriggerExit(Collider2D& other) override {
    out_->push_back(object().name() + " exit " + other.object().name());
  }

 private:
  std::vector<std::string>* out_;
};

inline PhysicsConfig testConfig() {
  PhysicsConfig c;
  c.gravity = {0, -10};
  c.layerNames[kGround] = "Ground";
  c.layerNames[kPlayer] = "Player";
  c.layerNames[kEnemy] = "Enemy";
  c.layerNames[kBullet] = "Bullet";
  c.ignore(kPlayer, kBullet);
  return c;
}

/// Where a body or collider goes, for the builders.
struct BodySetup {
  Vec2 position;
  Vec2 size{1, 1};
  bool trigger = false;
  bool body = false;
  BodyType type = BodyType::Dynamic;
  float gravityScale = 1.0f;
  int layer = 0;
  Object* parent = nullptr;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    engine.log().setQuiet(true);
    world = &engine.addSystem(std::make_unique<PhysicsWorld>(testConfig()));
  }

  /// An object with a box collider (and a body when asked), built and woken at once.
  Object& make(const std::string& name, const BodySetup& s) {
    Object& o = engine.scene().createObject(name, s.parent);
    o.transform().setLocalPosition({s.position.x, s.position.y, 0});
    o.setLayer(s.layer);
    if (s.body) {
      auto& rb = o.addComponent<Rigidbody2D>();
      rb.bodyType = s.type;
      rb.gravityScale = s.gravityScale;
    }
    auto& box = o.addComponent<BoxCollider2D>();
    box.size = s.size;
    box.isTrigger = s.trigger;
    o.addComponent<TriggerLog>(&reports);
    engine.scene().finishBuild();
    return o;
  }

  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.step(0.02);
  }
  /// Reports so far, then forgets them.
  std::vector<std::string> take() { return std::exchange(reports, {}); }

  Engine engine;
  PhysicsWorld* world = nullptr;
  std::vector<std::string> reports;
};

}  // namespace physics_test
