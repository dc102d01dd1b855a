#pragma once
// Splitting a collider's polygon into the convex pieces of at most eight corners that the
// simulation accepts, and checking chains, so that no bad shape ever reaches it.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::detail {

/// Most corners of one convex piece.
inline constexpr std::size_t kMaxPieceCorners = 8;
/// Corners closer than this (units) count as one.
inline constexpr float kWeldDistance = 0.0025f;
/// Pieces with less area than this (square units) are dropped.
inline constexpr float kMinPieceArea = 1e-5f;

/// Convex pieces (counter-clockwise, at most kMaxPieceCorners corners each) that together cover
/// the simple polygon `points` (either winding). Returns false with `problem` set when the
/// polygon has fewer than three distinct corners, no area, or crosses itself.
bool convexPieces(std::vector<Vec2> points, std::vector<std::vector<Vec2>>& pieces, std::string& problem);

/// Checks a closed chain for the simulation: at least three corners, none closer than the
/// simulation's slop to the next. Returns false with `problem` set otherwise.
bool validChain(const std::vector<Vec2>& points, std::string& problem);

}  // namespace engine::detail
