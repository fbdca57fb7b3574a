/*
 * Turns control points into a dense polyline with a running length beside each sample, and answers
 * every distance query from that table. The constructor does the costly curve work once; a query
 * normalises the distance, finds its stretch by binary search and interpolates along the chord.
 * The two tables are filled together and must stay equal in size. SplinePath keeps no curve of its
 * own and samples afresh on each call, so code that asks often should hold on to the Spline.
 */
#include "kits/spline/spline_path.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kit {
namespace {

using engine::Vec3;

constexpr int kSamplesPerSegment = 32;
// Points closer than this count as one. Two equal neighbours would give a knot step of zero, and
// blend() would divide by it.
constexpr float kSamePoint = 1e-5f;

std::vector<Vec3> withoutRepeats(std::vector<Vec3> points, bool closed) {
  auto same = [](Vec3 a, Vec3 b) { return glm::length(a - b) < kSamePoint; };
  points.erase(std::unique(points.begin(), points.end(), same), points.end());
  // A closed curve gets its joining piece from the wrapped indices, so a last point repeating the
  // first would add a piece of no length.
  if (closed && points.size() > 1 && same(points.front(), points.back())) points.pop_back();
  return points;
}

// Knot spacing of the centripetal form: the square root of the chord length.
float knotStep(Vec3 a, Vec3 b) { return std::sqrt(glm::length(b - a)); }

Vec3 blend(Vec3 a, Vec3 b, float ta, float tb, float t) {
  // Linear in t: gives a at ta and b at tb. The two knots must differ; t may lie outside them, and
  // the result is then extrapolated.
  return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

// Barry and Goldman's pyramid: the point at `u` (0..1) of the piece from p1 to p2.
Vec3 centripetal(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
  const float t0 = 0.0f;
  // Chords of 1, 4 and 9 give knots 0, 1, 3 and 6; u = 0.5 then means t = 2, halfway between the
  // knots of p1 and p2.
  const float t1 = t0 + knotStep(p0, p1);
  const float t2 = t1 + knotStep(p1, p2);
  const float t3 = t2 + knotStep(p2, p3);
  const float t = t1 + (t2 - t1) * u;
  const Vec3 a1 = blend(p0, p1, t0, t1, t);
  const Vec3 a2 = blend(p1, p2, t1, t2, t);
  const Vec3 a3 = blend(p2, p3, t2, t3, t);
  const Vec3 b1 = blend(a1, a2, t0, t2, t);
  const Vec3 b2 = blend(a2, a3, t1, t3, t);
  return blend(b1, b2, t1, t2, t);
}

// Control point i with the neighbours an open curve lacks mirrored past its ends.
Vec3 controlPoint(const std::vector<Vec3>& points, bool closed, long i) {
  const long n = static_cast<long>(points.size());
  // The added n brings negative indices into range: with 5 points, -1 gives 4 and 5 gives 0.
  if (closed) return points[static_cast<std::size_t>(((i % n) + n) % n)];
  // Needs at least two points. That holds because an open curve of one point has no segments and
  // never asks for neighbours.
  if (i < 0) return 2.0f * points[0] - points[1];
  if (i >= n)
    return 2.0f * points[static_cast<std::size_t>(n - 1)] - points[static_cast<std::size_t>(n - 2)];
  return points[static_cast<std::size_t>(i)];
}

}  // namespace

Spline::Spline(std::vector<Vec3> points, bool closed) : closed_(closed) {
  points = withoutRepeats(std::move(points), closed);
  if (points.empty()) return;
  // A single point cannot form a ring; left closed, it would get a segment from the point to
  // itself.
  if (points.size() == 1) closed_ = false;
  // Five points give 5 segments when closed and 4 when open, so 161 or 129 samples including the
  // first.
  const long segments = static_cast<long>(closed_ ? points.size() : points.size() - 1);
  samples_.push_back(points.front());
  lengths_.push_back(0.0f);
  for (long s = 0; s < segments; ++s) {
    const Vec3 p0 = controlPoint(points, closed_, s - 1);
    const Vec3 p1 = controlPoint(points, closed_, s);
    const Vec3 p2 = controlPoint(points, closed_, s + 1);
    const Vec3 p3 = controlPoint(points, closed_, s + 2);
    for (int k = 1; k <= kSamplesPerSegment; ++k) {
      const float u = static_cast<float>(k) / kSamplesPerSegment;
      // The last sample of a segment is the control point itself, so the curve passes through it
      // exactly and rounding does not carry into the next segment.
      const Vec3 sample = k == kSamplesPerSegment ? p2 : centripetal(p0, p1, p2, p3, u);
      lengths_.push_back(lengths_.back() + glm::length(sample - samples_.back()));
      samples_.push_back(sample);
    }
  }
}

float Spline::normalised(float distance) const {
  const float total = length();
  if (total <= 0.0f) return 0.0f;
  if (closed_) {
    // fmod keeps the sign of the distance: on a length of 100, -30 stays -30 and is lifted to 70,
    // while 230 gives 30.
    const float wrapped = std::fmod(distance, total);
    return wrapped < 0.0f ? wrapped + total : wrapped;
  }
  return std::clamp(distance, 0.0f, total);
}

// Index of the sample that starts the stretch holding `distance` (already normalised).
std::size_t Spline::sampleBefore(float distance) const {
  const auto after = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
  const auto index =
      static_cast<std::size_t>(std::max<std::ptrdiff_t>(after - lengths_.begin() - 1, 0));
  // At the full length the search lands on the last sample, which starts no stretch, so the one
  // before it is used. Callers must have at least two samples, or the unsigned subtraction would
  // wrap.
  return std::min(index, samples_.size() - 2);
}

Vec3 Spline::positionAt(float distance) const {
  if (samples_.size() < 2) return empty() ? Vec3(0.0f) : samples_.front();
  const float d = normalised(distance);
  const std::size_t i = sampleBefore(d);
  const float stretch = lengths_[i + 1] - lengths_[i];
  // With lengths 0, 2 and 5, a distance of 3 falls in the second stretch, a third of the way
  // along. A stretch of no length yields its first sample.
  const float f = stretch > 0.0f ? (d - lengths_[i]) / stretch : 0.0f;
  return samples_[i] + (samples_[i + 1] - samples_[i]) * f;
}

Vec3 Spline::tangentAt(float distance) const {
  if (samples_.size() < 2) return Vec3(0.0f);
  const std::size_t i = sampleBefore(normalised(distance));
  // The direction is constant within a stretch and changes in small steps from one sample to the
  // next.
  const Vec3 chord = samples_[i + 1] - samples_[i];
  const float chordLength = glm::length(chord);
  return chordLength > 0.0f ? chord / chordLength : Vec3(0.0f);
}

Spline SplinePath::worldSpline() const {
  std::vector<Vec3> world;
  world.reserve(points.size());
  // Points are transformed before sampling, so lengths are measured in world units and include the
  // object's scale.
  for (const Vec3& p : points) world.push_back(transform().transformPoint(p));
  return Spline(std::move(world), loop);
}

}  // namespace kit
