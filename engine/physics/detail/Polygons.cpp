/*
 * Checks and prepares collider corners before they become fixtures. convexPieces rejects
 * non-finite corners, cleans the outline, turns it counter-clockwise and rules out crossings, then
 * fans a convex polygon or cuts ears off a concave one. The order matters, since the later turn
 * tests rely on clean, counter-clockwise corners. validChain only checks and leaves its corners as
 * they are.
 */
#include "engine/physics/detail/Polygons.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive for counter-clockwise corners: (0,0), (1,0), (1,1), (0,1) sums to 2 and
// gives area 1.
float signedArea(const std::vector<Vec2>& p) {
  float a = 0.0f;
  for (std::size_t i = 0, n = p.size(); i < n; ++i) a += cross(p[i], p[(i + 1) % n]);
  return 0.5f * a;
}

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Drops corners that repeat their neighbour or lie on the straight line through their
// neighbours, so the convexity test and the simulation see clean corners.
void clean(std::vector<Vec2>& p) {
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      const std::size_t n = p.size();
      const Vec2 prev = p[(i + n - 1) % n];
      const Vec2 next = p[(i + 1) % n];
      const bool repeat = (p[i] - prev).sqrMagnitude() < kWeldDistance * kWeldDistance;
      const Vec2 a = p[i] - prev;
      const Vec2 b = next - p[i];
      // Dividing the cross product by both edge lengths gives the sine of the turn, so the
      // straightness test does not depend on size. A spike that doubles back fails the positive
      // dot product and stays.
      const float len = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
      const bool straight =
          len > 0.0f && std::fabs(cross(a, b)) <= 1e-6f * len && a.x * b.x + a.y * b.y > 0.0f;
      if (repeat || straight) {
        // The corner that slides into slot i is skipped in this pass; setting changed brings
        // another pass to check it.
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      }
    }
  }
}

// Needs counter-clockwise corners. It looks at turns only, so a five-pointed star drawn in one
// stroke would pass; convexPieces rules out crossings first.
bool isConvex(const std::vector<Vec2>& p) {
  for (std::size_t i = 0, n = p.size(); i < n; ++i)
    if (cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) < 0.0f) return false;
  return true;
}

bool pointInTriangle(Vec2 q, Vec2 a, Vec2 b, Vec2 c) {
  return cross(b - a, q - a) >= 0.0f && cross(c - b, q - b) >= 0.0f && cross(a - c, q - c) >= 0.0f;
}

bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float d1 = cross(b - a, c - a);
  const float d2 = cross(b - a, d - a);
  const float d3 = cross(d - c, a - c);
  const float d4 = cross(d - c, b - c);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool selfCrossing(const std::vector<Vec2>& p) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours share a corner
      if (segmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    }
  return false;
}

}  // namespace

bool convexPieces(std::vector<Vec2> p, std::vector<std::vector<Vec2>>& pieces, std::string& problem) {
  for (Vec2 v : p)
    if (!finite(v)) {
      problem = "a corner is not a finite number";
      return false;
    }
  clean(p);
  if (p.size() < 3) {
    problem = "needs at least three distinct corners that are not all on one line";
    return false;
  }
  float area = signedArea(p);
  if (std::fabs(area) < kMinPieceArea) {
    problem = "has no area";
    return false;
  }
  if (area < 0.0f) std::reverse(p.begin(), p.end());
  if (selfCrossing(p)) {
    problem = "crosses itself";
    return false;
  }
  if (isConvex(p)) {
    // A fan of pieces from the first corner, each within the corner limit.
    for (std::size_t start = 1; start + 1 < p.size(); start += kMaxPieceCorners - 2) {
      // The step is two less than the limit because each piece repeats the first corner and the
      // last corner of the piece before. Ten corners give 0 to 7, then 0, 7, 8, 9.
      std::vector<Vec2> piece{p[0]};
      for (std::size_t i = start; i < p.size() && piece.size() < kMaxPieceCorners; ++i) piece.push_back(p[i]);
      if (std::fabs(signedArea(piece)) >= kMinPieceArea) pieces.push_back(std::move(piece));
    }
    return true;
  }
  // Concave: cut off ears one at a time.
  std::vector<Vec2> rest = p;
  // Each round removes one corner or fails, so the loop ends: an L with six corners takes three
  // cuts and leaves a last triangle.
  while (rest.size() > 3) {
    const std::size_t n = rest.size();
    bool cut = false;
    for (std::size_t i = 0; i < n && !cut; ++i) {
      const Vec2 a = rest[(i + n - 1) % n];
      const Vec2 b = rest[i];
      const Vec2 c = rest[(i + 1) % n];
      if (cross(b - a, c - b) <= 0.0f) continue;  // a reflex or straight corner is no ear
      bool empty = true;
      for (std::size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        // A corner on the triangle's border counts as inside and blocks the ear.
        if (pointInTriangle(rest[j], a, b, c)) empty = false;
      }
      if (!empty) continue;
      // An ear too small to keep is still cut off, or the loop would find it again.
      if (std::fabs(signedArea({a, b, c})) >= kMinPieceArea) pieces.push_back({a, b, c});
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
    }
    if (!cut) {
      problem = "could not be split into convex pieces (does it cross itself?)";
      // Ears cut so far must not reach the caller as a partial shape.
      pieces.clear();
      return false;
    }
  }
  if (std::fabs(signedArea(rest)) >= kMinPieceArea) pieces.push_back(rest);
  return true;
}

bool validChain(const std::vector<Vec2>& p, std::string& problem) {
  // The simulation's slop (0.005 units) is the least distance between chain corners.
  constexpr float kMin = 0.0051f;
  if (p.size() < 3) {
    problem = "an outline needs at least three corners";
    return false;
  }
  for (std::size_t i = 0, n = p.size(); i < n; ++i) {
    if (!finite(p[i])) {
      problem = "a corner is not a finite number";
      return false;
    }
    // The index wraps, so the closing edge from last to first corner is checked too.
    if ((p[(i + 1) % n] - p[i]).sqrMagnitude() <= kMin * kMin) {
      problem = "corners are closer than 0.005 units (cells too small?)";
      return false;
    }
  }
  return true;
}

}  // namespace engine::detail
