#include "engine/core/random.h"

namespace engine {

void Random::reseed(std::uint64_t seed) {
  seed_ = seed;
  generator_.seed(seed);
}

int Random::range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Our own mapping rather than std::uniform_int_distribution, whose draws differ between
  // standard libraries; a seed must replay the same run everywhere.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(generator_() % span));
}

float Random::range(float min, float max) {
  const double unit = static_cast<double>(generator_() >> 11) * (1.0 / 9007199254740991.0);
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

}  // namespace engine
