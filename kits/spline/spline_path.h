// Spline paths: smooth curves through control points, measured by distance.
//
//   auto& path = engine.createObject("FlightPath").addComponent<kit::SplinePath>();
//   path.points = {{0, 10, 0}, {20, 12, 5}, {40, 10, 0}};   // local space of its object
//   float metres = path.length();
//   engine::Vec3 where = path.positionAt(metres / 2);       // world space
//
// The curve is a centripetal Catmull-Rom spline: it passes through every point and
// does not loop or overshoot where points are unevenly spaced. Distances are arc length,
// found by sampling.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/object.h"

namespace kit {

// A curve with its arc-length table, in whatever space its points were given.
class Spline {
 public:
  Spline() = default;
  // Consecutive repeated points are dropped; `closed` joins the last point back to the first.
  Spline(std::vector<engine::Vec3> points, bool closed);

  bool empty() const { return samples_.empty(); }
  bool closed() const { return closed_; }
  float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

  // Distances outside [0, length] are clamped on an open curve and wrapped on a closed one.
  engine::Vec3 positionAt(float distance) const;
  // Unit direction of travel at that distance; zero for a curve of a single point.
  engine::Vec3 tangentAt(float distance) const;

 private:
  std::size_t sampleBefore(float distance) const;
  float normalised(float distance) const;

  bool closed_ = false;
  std::vector<engine::Vec3> samples_;
  std::vector<float> lengths_;  // arc length from the start to each sample
};

// A path component: control points in the local space of its object.
class SplinePath : public engine::Component {
 public:
  std::vector<engine::Vec3> points;
  bool loop = false;  // closed: the last point joins the first and the path has no end

  // The curve placed where this object is now (a snapshot: it does not follow later moves).
  Spline worldSpline() const;
  float length() const { return worldSpline().length(); }
  engine::Vec3 positionAt(float distance) const { return worldSpline().positionAt(distance); }
  engine::Vec3 tangentAt(float distance) const { return worldSpline().tangentAt(distance); }
};

}  // namespace kit
