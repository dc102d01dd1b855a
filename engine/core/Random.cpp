/*
 * Turns a 64-bit seed into two words of state and steps them to give 32 bits per draw, from which
 * both range functions derive their result.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::reseed(std::uint64_t seed) {
  // splitmix advances seed by reference, so the two words differ and cannot both be zero, a state
  // the generator would never leave.
  state_[0] = splitmix(seed);
  state_[1] = splitmix(seed);
}

std::uint32_t Random::next() {
  // xorshift128+: small, fast and fully specified.
  std::uint64_t s1 = state_[0];
  const std::uint64_t s0 = state_[1];
  state_[0] = s0;
  s1 ^= s1 << 23;
  state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return static_cast<std::uint32_t>((state_[1] + s0) >> 32);
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = (0x100000000ull / span) * span;
  // With a span of 10 the limit is 4294967290, so the six draws from there up are drawn again.
  std::uint64_t r;
  do {
    r = next();
  } while (r >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float Random::range(float min, float max) {
  // 24 bits over [0, 2^24 - 1] so both ends can come up.
  const float unit = static_cast<float>(next() >> 8) / 16777215.0f;
  return min + (max - min) * unit;
}

}  // namespace engine
