/*
 * Registers four component classes with the process-wide registry under string names, so scene
 * text can create them and set their fields by name. setUpSceneTests() has to run before such text
 * is parsed, as it also defines the layers and the asset root. Probe then reports back: awake()
 * records what had been set by that time, and its small methods store their arguments in plain
 * members for a test to compare.
 */
#pragma once
// Small components that exercise every field kind the scene files can set, registered for the
// scene loader tests only.

#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/EventBinding.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"

namespace scene_test {

// A new value also needs an entry in the name table of Probe's mode field below, since C++ keeps
// no enumerator names at run time.
enum class Mode { Walk, Fly, Swim };

class Base : public engine::Component {
 public:
  int armour = 0;
  int hits = 0;
  void Hit() { ++hits; }
};
class Derived : public Base {
 public:
  int hp = 3;
};
// Unrelated to Base, so a cast to Base fails where a Derived would pass.
class Other : public engine::Component {};

class Probe : public engine::Component {
 public:
  float speed = 1.0f;
  double precise = 0.0;
  int count = 0;
  bool flag = false;
  std::string label;
  engine::Vec2 v2;
  engine::Vec3 v3;
  engine::ObjectRef target;
  engine::ComponentRef<Probe> peer;
  engine::ComponentRef<Base> base;
  engine::Template bullet;
  engine::LayerMask mask;
  Mode mode = Mode::Walk;
  engine::SpriteRef sprite;
  engine::SoundRef sound;
  engine::AnimRef anim;
  engine::VideoRef video;
  engine::FontRef font;
  engine::TextRef text;
  engine::EventBinding onClick;
  std::vector<float> speeds;
  std::vector<bool> switches;
  std::vector<engine::Vec3> points;
  std::vector<engine::ObjectRef> targets;
  std::vector<engine::Template> bullets;
  std::vector<engine::SpriteRef> frames;

  // What the fields held when the first callback ran.
  float speedAtAwake = -1.0f;
  // Also false before awake() has run; awakes tells the two apart.
  bool targetAtAwake = false;
  int awakes = 0;

  // Operations UI notifications call.
  int pings = 0;
  float volume = -1.0f;
  // Starts at -1 so that Pick(0) can be told from no call.
  int picked = -1;
  bool toggled = false;
  void Ping() { ++pings; }
  void SetVolume(float v) { volume = v; }
  void Pick(int i) { picked = i; }
  void Toggle(bool b) { toggled = b; }

 protected:
  void awake() override {
    ++awakes;
    // A speed left at its default gives 1 here, while -1 means this callback never ran.
    speedAtAwake = speed;
    targetAtAwake = static_cast<bool>(target);
  }
};

inline void registerTestComponents(engine::ComponentRegistry& reg) {
  using engine::ComponentRegistry;
  // hits is not registered, so it can't be set by name and counts calls to Hit().
  reg.add<Base>("Base").field("armour", &Base::armour).method("Hit", &Base::Hit);
  reg.add<Derived, Base>("Derived").field("hp", &Derived::hp);
  reg.add<Other>("Other");
  // The members that record results, such as awakes and pings, are left out on purpose of keeping
  // them apart from scene data.
  reg.add<Probe>("Probe")
      .field("speed", &Probe::speed)
      .field("precise", &Probe::precise)
      .field("count", &Probe::count)
      .field("flag", &Probe::flag)
      .field("label", &Probe::label)
      .field("v2", &Probe::v2)
      .field("v3", &Probe::v3)
      .field("target", &Probe::target)
      .field("peer", &Probe::peer)
      .field("base", &Probe::base)
      .field("bullet", &Probe::bullet)
      .field("mask", &Probe::mask)
      .field("mode", &Probe::mode, {{"Walk", Mode::Walk}, {"Fly", Mode::Fly}, {"Swim", Mode::Swim}})
      .field("sprite", &Probe::sprite)
      .field("sound", &Probe::sound)
      .field("anim", &Probe::anim)
      .field("video", &Probe::video)
      .field("font", &Probe::font)
      .field("text", &Probe::text)
      .field("onClick", &Probe::onClick)
      .field("speeds", &Probe::speeds)
      .field("switches", &Probe::switches)
      .field("points", &Probe::points)
      .field("targets", &Probe::targets)
      .field("bullets", &Probe::bullets)
      .field("frames", &Probe::frames)
      .method("Ping", &Probe::Ping)
      .method("SetVolume", &Probe::SetVolume)
      .method("Pick", &Probe::Pick)
      .method("Toggle", &Probe::Toggle);
}

/// Registers the test classes and layers, and points the assets at the scene fixtures.
inline void setUpSceneTests() {
  registerTestComponents(engine::ComponentRegistry::instance());
  engine::Layers::define(8, "Ground");
  engine::Layers::define(9, "Player");
  // The macro must be a string literal, as the two parts are joined at compile time.
  engine::Assets::setRoot(SNARE_SOURCE_DIR "/tests/fixtures/scenes");
}

}  // namespace scene_test
