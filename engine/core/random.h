// The one random source of a run. Every random draw of the game goes through it,
// so a seed (--seed N) makes a whole run repeatable.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { reseed(seed); }
  void reseed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  // Uniform int in [min, maxExclusive); returns min when the range is empty.
  int range(int min, int maxExclusive);
  // Uniform float in [min, max].
  float range(float min, float max);
  // Uniform float in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 generator_;
  std::uint64_t seed_ = 0;
};

}  // namespace engine
