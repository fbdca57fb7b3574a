// KeyframeCurve: a value over time given by keys, straight lines between them, held flat
// before the first key and after the last. Designer data (the day-night lighting curves).
//
//   KeyframeCurve intensity({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.2f}});
//   intensity.evaluate(0.25f);   // 0.5
#pragma once

#include <vector>

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
};

class KeyframeCurve {
 public:
  KeyframeCurve() = default;
  // Keys in any order; they are kept sorted by time.
  explicit KeyframeCurve(std::vector<Keyframe> keys);

  // 0 for a curve without keys.
  float evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }

 private:
  std::vector<Keyframe> keys_;
};
