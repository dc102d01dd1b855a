#pragma once
// The one seedable random generator. Draws are defined by this code alone (not by a standard
// library's distributions), so a seed gives the same numbers on every platform.

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);

  /// An integer in [min, max); min when max <= min.
  int range(int min, int max);
  /// A float in [min, max], both ends included.
  float range(float min, float max);
  /// 32 random bits.
  std::uint32_t next();

 private:
  std::uint64_t state_[2] = {};
};

}  // namespace engine
