#pragma once
// The bare Box2D loop the physics benchmarks measure the engine against: a b2World built from
// the same boxes as the engine's scene, in the order the engine makes them (colliders in
// creation order, each body just before its first fixture, static colliders on bodies of their
// own) and with the same masses, so that both worlds run the very same simulation.

#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Math.h"

namespace snare_bench {

// A box of a benchmark's arena: a wall, a trigger zone or a moving body.
struct BoxSpec {
  engine::Vec2 position;
  engine::Vec2 size;
  engine::Vec2 velocity;
  float spin = 0;  // degrees per second
};

// Frictionless, fully bouncy boxes with no gravity, none of them ever asleep.
class BareBox2dWorld {
 public:
  BareBox2dWorld() : world({0, 0}) { world.SetAllowSleeping(false); }

  // A static box (a trigger zone when `sensor`), or a dynamic body of Rigidbody2D's default mass
  // of 1, listed in `bodies`.
  void add(const BoxSpec& b, bool dynamic, bool sensor = false) {
    b2BodyDef def;
    def.type = dynamic ? b2_dynamicBody : b2_staticBody;
    def.position = {b.position.x, b.position.y};
    def.linearVelocity = {b.velocity.x, b.velocity.y};
    def.angularVelocity = b.spin * (b2_pi / 180.0f);
    def.allowSleep = false;
    b2Body* bd = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(b.size.x / 2, b.size.y / 2);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    fd.friction = 0;
    fd.restitution = 1;
    fd.isSensor = sensor;
    bd->CreateFixture(&fd);
    if (!dynamic) return;
    b2MassData md;
    bd->GetMassData(&md);
    const float scale = 1.0f / md.mass;
    md.mass = 1.0f;
    md.I *= scale;
    bd->SetMassData(&md);
    bodies.push_back(bd);
  }

  // One step with the engine's solver iterations (8 velocity, 3 position).
  void step(float dt) { world.Step(dt, 8, 3); }

  b2World world;
  std::vector<b2Body*> bodies;  // the dynamic ones, in the order added
};

}  // namespace snare_bench
