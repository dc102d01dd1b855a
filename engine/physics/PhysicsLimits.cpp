/*
 * Tests values against what the simulation can take, in two ways. The static field checks throw a
 * loader error for a bad scene value, while the instance methods serve run-time values: they clamp
 * or refuse them and warn through warnOnce. acceptsPolygon and acceptsChain get their verdict from
 * polygonProblem and chainProblem, where an empty string means the shape is usable. The geometry
 * is worked out in doubles from float corners, and the set of keys already warned about is the
 * state the instance methods share.
 */
#include "engine/physics/PhysicsLimits.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/physics/detail/Polygons.h"

namespace engine {

namespace {

// Checks against the simulation's own thresholds keep this much room, so that rounding in its
// arithmetic (which may differ from ours) never tips a value we let through.
constexpr double kRoom = 1e-3;
// Three corners whose turn has a sine below this count as on one line: the simulation's hull
// search could drop the middle one or, nearer still, go round in circles.
constexpr double kMinTurnSine = 1e-5;

std::string number(double v) {
  char b[32];
  // %g gives up to six significant digits, so 1000000 prints as 1e+06 and the text fits the
  // buffer.
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

std::string extentText() { return number(PhysicsLimits::kExtent) + " units"; }

bool withinExtent(Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= PhysicsLimits::kExtent &&
         std::fabs(p.y) <= PhysicsLimits::kExtent;
}

struct D2 {
  double x, y;
};
// Widened before subtracting, so the small difference between two close corners far from the
// origin is not rounded again.
D2 sub(Vec2 a, Vec2 b) { return {static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y}; }
double cross(D2 a, D2 b) { return a.x * b.y - a.y * b.x; }
double dot(D2 a, D2 b) { return a.x * b.x + a.y * b.y; }

std::string named(std::string_view kind, const Object& object) {
  return std::string(kind) + " on '" + object.name() + "'";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Scene fields

void PhysicsLimits::checkBoxSize(const FieldSource& src, const Vec2& size) {
  // Written as a negated range because comparisons with NaN are false, so NaN is refused too. The
  // checks below use the same form.
  if (!(size.x > 0.0f && size.y > 0.0f && size.x <= kExtent && size.y <= kExtent))
    src.failWith("expected a size above 0 and at most " + number(kExtent) + " on both axes, got " +
                 src.written());
}

void PhysicsLimits::checkOffset(const FieldSource& src, const Vec2& offset) {
  if (!withinExtent(offset))
    src.failWith("expected an offset within " + extentText() + " on both axes, got " + src.written());
}

void PhysicsLimits::checkPolygon(const FieldSource& src, const std::vector<Vec2>& points) {
  // Corners are tested one by one first, so the error points at the bad element and convexPieces
  // receives finite, bounded corners.
  for (std::size_t i = 0; i < points.size(); ++i)
    if (!withinExtent(points[i]))
      src.element(i).failWith("expected a corner within " + extentText() + " on both axes, got " +
                              src.element(i).written());
  if (points.size() < 3)
    src.failWith("expected at least three corners, got " + std::to_string(points.size()));
  std::vector<std::vector<Vec2>> pieces;
  std::string problem;
  if (!detail::convexPieces(points, pieces, problem)) src.failWith("the outline " + problem);
}

void PhysicsLimits::checkCellSize(const FieldSource& src, const float& cellSize) {
  if (!(cellSize > kSlop && cellSize <= kExtent))
    src.failWith("expected a cell size above " + number(kSlop) + " (the physics slop) and at most " +
                 number(kExtent) + ", got " + src.written());
}

void PhysicsLimits::checkMass(const FieldSource& src, const float& mass) {
  if (!(mass > 0.0f && mass <= kMaxMass))
    src.failWith("expected a mass above 0 and at most " + number(kMaxMass) + ", got " + src.written());
}

void PhysicsLimits::checkGravityScale(const FieldSource& src, const float& gravityScale) {
  if (!(std::fabs(gravityScale) <= kMaxGravityScale))
    src.failWith("expected a gravity scale from " + number(-kMaxGravityScale) + " to " +
                 number(kMaxGravityScale) + ", got " + src.written());
}

// ---------------------------------------------------------------------------------------------
// What the simulation accepts

std::string PhysicsLimits::polygonProblem(std::span<const Vec2> c, bool onBody) {
  const std::size_t n = c.size();
  if (n < 3 || n > static_cast<std::size_t>(kMaxCorners))
    return "a piece has " + std::to_string(n) + " corners (the physics world takes 3 to 8)";
  for (Vec2 p : c)
    if (!withinExtent(p)) return "a corner lies beyond the " + extentText() + " the physics world reaches";
  // The simulation merges corners closer than its weld distance; it must find them all apart.
  const double weld = static_cast<double>(kWeldDistance) * (1.0 + kRoom);
  // Every pair is compared, not just neighbours, since corners that are not adjacent can also be
  // too close. With the added room the limit is 0.0025025, and squared lengths avoid a root.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (dot(sub(c[j], c[i]), sub(c[j], c[i])) < weld * weld)
        return "two corners are closer than " + number(kWeldDistance) + " units";
  int turn = 0;
  // The cross product of two successive edges is the product of their lengths times the sine of
  // the turn. Dividing out the lengths makes the straight-line test independent of size, and the
  // weld check above has ruled out zero-length edges. The first turn fixes the sign the others
  // must share, so both windings pass.
  for (std::size_t i = 0; i < n; ++i) {
    const D2 a = sub(c[(i + 1) % n], c[i]);
    const D2 b = sub(c[(i + 2) % n], c[(i + 1) % n]);
    const double s = cross(a, b);
    if (std::fabs(s) < kMinTurnSine * std::sqrt(dot(a, a) * dot(b, b)))
      return "three corners lie (nearly) on one line";
    const int t = s > 0.0 ? 1 : -1;
    if (turn != 0 && t != turn) return "a piece is not convex";
    turn = t;
  }
  // Area, centroid and inertia as the simulation works them out: about the first corner, and
  // then about the centroid, for precision far from the origin.
  double area = 0.0;
  D2 centre{0.0, 0.0};
  // Splits the piece into a fan of triangles from corner 0, adding signed areas and area-weighted
  // centroids. A unit square at the origin gives two triangles of 0.5, so area is 1 and the centre
  // sums to (0.5, 0.5). Clockwise corners make both sums negative, which cancels in the division
  // below.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const D2 e1 = sub(c[i], c[0]);
    const D2 e2 = sub(c[i + 1], c[0]);
    const double a = 0.5 * cross(e1, e2);
    area += a;
    centre.x += a * (e1.x + e2.x) / 3.0;
    centre.y += a * (e1.y + e2.y) / 3.0;
  }
  // Has to come before the division by area that finds the centre.
  if (std::fabs(area) < static_cast<double>(kMinArea)) return "a piece has (nearly) no area";
  if (!onBody) return {};
  centre = {c[0].x + centre.x / area, c[0].y + centre.y / area};
  double inertia = 0.0;  // about the centre, per unit of density
  // Sums the inertia of the triangles between the centre and each edge. For a unit square each
  // edge has cross 0.5 and bracket 1, giving 0.5 / 12, so the four add up to 1/6.
  for (std::size_t i = 0; i < n; ++i) {
    const D2 p{c[i].x - centre.x, c[i].y - centre.y};
    const D2 q{c[(i + 1) % n].x - centre.x, c[(i + 1) % n].y - centre.y};
    inertia += cross(p, q) * (dot(p, p) + dot(p, q) + dot(q, q)) / 12.0;
  }
  inertia = std::fabs(inertia);
  const double mass = std::fabs(area);
  // Parallel axis theorem: moving the axis from the centre to the body's origin adds mass times
  // distance squared. A unit square centred 40 units out keeps 0.1667 / 1600.17, about 1.04e-4,
  // and passes; at 41 units it keeps about 9.9e-5 and is refused.
  const double aboutOrigin = inertia + mass * dot(centre, centre);
  if (!(inertia >= kMinInertiaShare * aboutOrigin))
    return "a piece lies too far from its body's origin for its size (its turning inertia would round to "
           "nothing)";
  return {};
}

std::string PhysicsLimits::chainProblem(std::span<const Vec2> c) {
  const std::size_t n = c.size();
  if (n < 3) return "an outline needs at least three corners";
  for (Vec2 p : c)
    if (!withinExtent(p)) return "a corner lies beyond the " + extentText() + " the physics world reaches";
  const double slop = static_cast<double>(kSlop) * (1.0 + kRoom);
  // The modulo includes the closing edge from the last corner to the first. Only neighbours are
  // compared, and a gap of exactly the limit is refused, unlike in the weld test.
  for (std::size_t i = 0; i < n; ++i) {
    const D2 d = sub(c[(i + 1) % n], c[i]);
    if (dot(d, d) <= slop * slop) return "corners are closer than " + number(kSlop) + " units";
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// The guard

PhysicsLimits::PhysicsLimits(std::function<void(const std::string&)> warn) : warn_(std::move(warn)) {}

void PhysicsLimits::warnOnce(const std::string& key, const std::string& line) {
  // insert reports true just for a new key, so a repeated problem is silent. Keys hold object
  // names, so objects that share a name also share the warning.
  if (warned_.insert(key).second && warn_) warn_(line);
}

bool PhysicsLimits::holdPose(Vec2& position, float& angle, const Object& object) {
  if (withinExtent(position) && std::isfinite(angle)) return true;
  const Vec2 was = position;
  // NaN is handled first because fmin and fmax ignore a NaN operand and would put it at the edge.
  // An infinite coordinate does go to the edge, and one within range is kept.
  auto hold = [](float v) { return std::isnan(v) ? 0.0f : std::fmax(-kExtent, std::fmin(kExtent, v)); };
  position = {hold(position.x), hold(position.y)};
  if (!std::isfinite(angle)) angle = 0.0f;
  warnOnce("pose\n" + object.name(), "'" + object.name() + "' is at (" + number(was.x) + ", " +
                                         number(was.y) + "), beyond the " + extentText() +
                                         " the physics world reaches: its body is held at the edge");
  return false;
}

bool PhysicsLimits::acceptsPolygon(std::span<const Vec2> corners, bool onBody, std::string_view kind,
                                   const Object& object) {
  const std::string problem = polygonProblem(corners, onBody);
  if (problem.empty()) return true;
  const std::string who = named(kind, object);
  // The problem text is part of the key: two pieces failing for the same reason warn once, while a
  // different reason on the same collider still gets its own line.
  warnOnce("shape\n" + who + "\n" + problem, who + ": " + problem + "; that piece is left out");
  return false;
}

bool PhysicsLimits::acceptsChain(std::span<const Vec2> corners, std::string_view kind, const Object& object) {
  const std::string problem = chainProblem(corners);
  if (problem.empty()) return true;
  const std::string who = named(kind, object);
  warnOnce("chain\n" + who + "\n" + problem, who + ": " + problem + "; that outline is left out");
  return false;
}

bool PhysicsLimits::acceptsRay(Vec2 from, Vec2 to) {
  // Rays are cut to kExtent in length, so their ends lie within twice the extent.
  const bool far = !withinExtent(from) || !withinExtent(to * 0.5f);
  // Halving the end point lets the same helper test it against twice the extent. NaN in either
  // point also ends up here.
  if (far) {
    warnOnce("ray far", "a ray from (" + number(from.x) + ", " + number(from.y) + ") starts beyond the " +
                            extentText() + " the physics world reaches: such rays hit nothing");
    return false;
  }
  // The simulation divides by the ray's length as it works it out, in floats.
  const Vec2 r = to - from;
  // Tests the squared length, which can underflow even when the ends differ. Near x = 1000
  // neighbouring floats are about 6e-5 apart, so a ray 1e-5 long along x ends on its start and r
  // is zero.
  if (r.x * r.x + r.y * r.y >= FLT_MIN) return true;
  warnOnce("ray short", "a ray from (" + number(from.x) + ", " + number(from.y) +
                            ") is so short that its end rounds back onto its start: such rays hit nothing");
  return false;
}

float PhysicsLimits::holdMass(float mass, const Object& object) {
  if (!(mass > kMaxMass)) return mass;
  warnOnce("mass\n" + object.name(), "Rigidbody2D on '" + object.name() + "': mass " + number(mass) +
                                         " is above the most the physics world takes; using " +
                                         number(kMaxMass));
  return kMaxMass;
}

float PhysicsLimits::holdGravityScale(float gravityScale, const Object& object) {
  if (!(std::fabs(gravityScale) > kMaxGravityScale)) return gravityScale;
  warnOnce("gravity\n" + object.name(),
           "Rigidbody2D on '" + object.name() + "': gravityScale " + number(gravityScale) +
               " is beyond the " + number(kMaxGravityScale) + " the physics world takes; held there");
  // Keeps the direction of the pull: -20000 becomes -10000.
  return std::copysign(kMaxGravityScale, gravityScale);
}

}  // namespace engine
