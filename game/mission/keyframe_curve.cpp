/*
 * Sorts the keys once on construction, so that evaluate() can find the two around a time by binary
 * search and blend between them.
 */
#include "game/mission/keyframe_curve.h"

#include <algorithm>

KeyframeCurve::KeyframeCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // A stable sort keeps keys with equal times in the order they were given.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float KeyframeCurve::evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN too
  if (time >= keys_.back().time) return keys_.back().value;
  const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                      [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& b = *after;
  const Keyframe& a = *(after - 1);
  const float span = b.time - a.time;  // > 0: `time` lies strictly between two distinct times
  // Between keys (0.5, 1) and (1, 0.2), time 0.75 gives 1 + (-0.8) * 0.5 = 0.6.
  return a.value + (b.value - a.value) * ((time - a.time) / span);
}
