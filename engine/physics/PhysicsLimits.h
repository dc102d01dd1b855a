#pragma once
// What the simulation can bear, and the last check before a value reaches it. The simulation
// (Box2D) aborts the program on values it cannot use: a position that is not a number, a polygon
// with corners closer than its weld distance or without area, a chain with corners closer than
// its slop, a ray whose end rounds back onto its start, a body whose moment of inertia rounds
// to nothing. Two layers keep such values out:
//   - the scene loader checks the physics fields with the static checks below, so a bad value
//     in a file is an error naming the file and the JSON path;
//   - the physics world passes every pose, shape, mass and ray through a PhysicsLimits of its
//     own right before the call that hands it over, so a value computed at run time (nested
//     positions adding up, a scale times a size, a body moved far away by a script) is clamped
//     or its call skipped, with one warning, never an abort.
// Every call the game's own scenes make is within the limits and passes unchanged.

#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldLimits.h"

namespace engine {

class FieldSource;
class Object;

class PhysicsLimits {
 public:
  /// Positions, corners and sizes, in units from the origin (a body's corners: from its origin).
  static constexpr float kExtent = kWorldExtent;
  /// The simulation's contact slop: chain corners must be further apart than this.
  static constexpr float kSlop = 0.005f;
  /// Polygon corners closer than this are merged by the simulation (half the slop).
  static constexpr float kWeldDistance = 0.5f * kSlop;
  /// Most corners of one convex piece the simulation takes.
  static constexpr int kMaxCorners = 8;
  /// A convex piece needs at least this area (square units); the simulation's own floor is the
  /// float epsilon, about 1.2e-7.
  static constexpr float kMinArea = 1.2e-6f;
  /// Heaviest body, in kilograms.
  static constexpr float kMaxMass = 1e6f;
  /// Largest gravity multiplier of a body (either sign).
  static constexpr float kMaxGravityScale = 1e4f;
  /// A piece on a body must keep at least this share of its moment of inertia about the body's
  /// origin about its own centre: the simulation subtracts the rest in floats, and a small piece
  /// far from its body's origin would leave it nothing (about 40 times its size away, for a
  /// square).
  static constexpr double kMinInertiaShare = 1e-4;

  // Checks of scene fields, for the component registry: each throws the loader's error.

  /// A box size: above 0 and at most kExtent on both axes.
  static void checkBoxSize(const FieldSource& src, const Vec2& size);
  /// A collider offset: within kExtent on both axes.
  static void checkOffset(const FieldSource& src, const Vec2& offset);
  /// Polygon corners: each within kExtent, and together a usable outline (at least three
  /// distinct corners, not all on one line, with area, not crossing itself).
  static void checkPolygon(const FieldSource& src, const std::vector<Vec2>& points);
  /// A tile ground's cell side: above the slop and at most kExtent.
  static void checkCellSize(const FieldSource& src, const float& cellSize);
  /// A body's mass: above 0 and at most kMaxMass.
  static void checkMass(const FieldSource& src, const float& mass);
  /// A body's gravity multiplier: at most kMaxGravityScale either way.
  static void checkGravityScale(const FieldSource& src, const float& gravityScale);

  // The guard at the calls into the simulation. Warnings name `kind` ("BoxCollider2D") and the
  // object; each kind of problem is warned about once per object name.

  /// Warnings go to `warn`, one line each.
  explicit PhysicsLimits(std::function<void(const std::string&)> warn);

  /// A body's pose as the simulation can take it: each coordinate held within kExtent, a turn
  /// that is not a finite number made 0. Returns false (and warns) when it changed anything.
  bool holdPose(Vec2& position, float& angle, const Object& object);
  /// True when the simulation can take this convex piece, in its body's frame. `onBody`: the
  /// piece belongs to a Rigidbody2D (whose type may turn dynamic), so its inertia is checked too.
  /// Otherwise warns and returns false: the piece is left out.
  bool acceptsPolygon(std::span<const Vec2> corners, bool onBody, std::string_view kind,
                      const Object& object);
  /// True when the simulation can take this closed chain; otherwise warns and returns false.
  bool acceptsChain(std::span<const Vec2> corners, std::string_view kind, const Object& object);
  /// True when a ray from `from` to `to` can be cast: the start within kExtent, the end within
  /// twice that, and the end not rounded back onto the start. Otherwise warns once and returns false (it hits
  /// nothing).
  bool acceptsRay(Vec2 from, Vec2 to);
  /// A mass held to at most kMaxMass (warned); other values pass unchanged.
  float holdMass(float mass, const Object& object);
  /// A gravity multiplier held within kMaxGravityScale (warned); other values pass unchanged.
  float holdGravityScale(float gravityScale, const Object& object);

  /// Why the simulation cannot take this convex piece, or "" when it can (no warning).
  static std::string polygonProblem(std::span<const Vec2> corners, bool onBody);
  /// Why the simulation cannot take this closed chain, or "" when it can.
  static std::string chainProblem(std::span<const Vec2> corners);

 private:
  // Warns `line` unless `key` has been warned about already.
  void warnOnce(const std::string& key, const std::string& line);

  std::function<void(const std::string&)> warn_;
  std::set<std::string> warned_;
};

}  // namespace engine
