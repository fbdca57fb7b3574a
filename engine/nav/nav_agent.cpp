/*
 * Walks an object along a planned path, one step a frame. everyFrame first calls syncWithSurface,
 * which re-places the agent if the surface or the object's position has changed, then plans a
 * pending path, then moves; planning and moving rely on the poly_ and lastPosition_ that placing
 * sets. setDestination records the goal and marks the path pending without searching for it. The
 * agent writes positions through setPosition, so that lastPosition_ can reveal a move made by
 * other code.
 */
#include "engine/nav/nav_agent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/nav/nav_world.h"

namespace engine {
namespace {

constexpr float kArrivalSlack = 1e-3f;  // steps land on the end exactly; this absorbs float error
constexpr float kMinPlacementReach = 0.01f;

// Zero along +z and 90 along +x.
float yawDegrees(float x, float z) { return glm::degrees(std::atan2(x, z)); }

// Brings an angle into [-180, 180), so that a turn takes the shorter way: 270 becomes 450, then 90
// after fmod, then -90. fmod keeps the sign of its input, hence the added 360.
float wrapDegrees(float angle) {
  angle = std::fmod(angle + 180.0f, 360.0f);
  if (angle < 0.0f) angle += 360.0f;
  return angle - 180.0f;
}

}  // namespace

NavWorld* NavAgent::world() const { return engine().findService<NavWorld>(); }

bool NavAgent::setDestination(Vec3 target) {
  NavWorld* nav = world();
  if (!nav || !syncWithSurface(*nav) || !onSurface_) return false;
  const std::optional<NavWorld::Located> snapped = nav->locate(target, nav->snapExtent());
  if (!snapped) return false;
  destination_ = snapped->point;
  hasDestination_ = true;
  pathPending_ = true;
  arrived_ = false;
  return true;
}

Vec3 NavAgent::destination() const {
  return hasDestination_ ? destination_ : transform().position();
}

float NavAgent::remainingDistance() const {
  if (pathPending_) return std::numeric_limits<float>::infinity();
  float distance = 0.0f;
  Vec3 from = transform().position();
  for (std::size_t i = nextCorner_; i < corners_.size(); ++i) {
    distance += glm::length(corners_[i] - from);
    from = corners_[i];
  }
  return distance;
}

bool NavAgent::warp(Vec3 position) {
  resetPath();
  NavWorld* nav = world();
  if (!nav || !nav->hasSurface()) {
    setPosition(position);
    onSurface_ = false;
    placed_ = false;
    return false;
  }
  place(*nav, position);
  return onSurface_;
}

void NavAgent::resetPath() {
  corners_.clear();
  nextCorner_ = 0;
  hasDestination_ = false;
  pathPending_ = false;
  pathPartial_ = false;
  arrived_ = false;
  halt();
}

void NavAgent::whenEnabled() {
  placed_ = false;  // it may have moved while disabled
  if (NavWorld* nav = world()) syncWithSurface(*nav);
}

void NavAgent::whenDisabled() { halt(); }

void NavAgent::everyFrame() {
  NavWorld* nav = world();
  if (!nav) return leaveSurface();
  if (!syncWithSurface(*nav)) return;
  if (pathPending_) planPath(*nav);
  move(*nav, static_cast<float>(engine().time().deltaTime));
}

bool NavAgent::syncWithSurface(NavWorld& nav) {
  if (!nav.hasSurface()) {
    leaveSurface();
    return false;
  }
  const Vec3 position = transform().position();
  // All three must hold: the agent was placed, on this bake, and nothing has moved the object
  // since. The exact comparison works because lastPosition_ was read back from the transform.
  if (placed_ && generation_ == nav.generation() && position == lastPosition_) return true;
  place(nav, position);
  if (hasDestination_) pathPending_ = true;  // the old path belongs to another place or surface
  return true;
}

void NavAgent::place(NavWorld& nav, Vec3 position) {
  // A radius of zero or less still searches a little to the side.
  const float reach = std::max(radius, kMinPlacementReach);
  const std::optional<NavWorld::Located> found =
      nav.locate(position, Vec3(reach, nav.settings().agentHeight, reach));
  generation_ = nav.generation();
  placed_ = true;
  onSurface_ = found.has_value();
  poly_ = found ? found->poly : 0;
  setPosition(found ? found->point : position);
  if (!onSurface_) {
    corners_.clear();
    halt();
  }
}

void NavAgent::planPath(NavWorld& nav) {
  // Cleared before the early returns, so that a failed search is not repeated each frame.
  pathPending_ = false;
  corners_.clear();
  nextCorner_ = 0;
  pathPartial_ = false;
  arrived_ = false;
  if (!onSurface_) return;
  // Located again, as the surface may have been baked anew since setDestination.
  const std::optional<NavWorld::Located> end = nav.locate(destination_, nav.snapExtent());
  if (!end) return;
  corners_ = nav.pathBetween(NavWorld::Located{poly_, lastPosition_}, *end, &pathPartial_);
  if (corners_.size() < 2) corners_.clear();
  // Corner 0 is the start, where the agent already stands.
  nextCorner_ = corners_.empty() ? 0 : 1;
}

void NavAgent::move(NavWorld& nav, float dt) {
  if (dt <= 0.0f) return;  // paused: keep speed for when time runs again
  if (!onSurface_ || isStopped || !hasPath() || arrived_) {
    halt();
    return;
  }
  const float toStop = remainingDistance() - stoppingDistance;
  if (toStop <= kArrivalSlack) {
    arrived_ = true;
    halt();
    return;
  }
  const float rate = std::max(acceleration, 0.0f);
  float target = std::max(speed, 0.0f);
  // The speed from which braking at `rate` stops within toStop, from v * v = 2 * a * d. With
  // acceleration 8 and 1 m left it is 4 m/s, so a top speed of 3.5 begins to drop at about 0.77 m.
  if (autoBraking) target = std::min(target, std::sqrt(2.0f * rate * toStop));
  currentSpeed_ = std::min(currentSpeed_ + rate * dt, target);
  const float step = std::min(currentSpeed_ * dt, toStop);

  Vec3 direction(0.0f);
  const Vec3 goal = walkAlongCorners(step, direction);
  const NavWorld::Located moved = nav.moveAlong(NavWorld::Located{poly_, lastPosition_}, goal);
  // The new polygon and position must be stored together, as the next step starts from the pair.
  poly_ = moved.poly;
  setPosition(moved.point);
  velocity_ = direction * currentSpeed_;
  turnToward(direction, dt);
  // toStop was measured before the step, so the step is subtracted here instead of measuring the
  // path again.
  if (toStop - step <= kArrivalSlack) {
    arrived_ = true;
    halt();
  }
}

// The point `distance` further along the corners, passing the corners it reaches.
Vec3 NavAgent::walkAlongCorners(float distance, Vec3& direction) {
  Vec3 at = lastPosition_;
  while (nextCorner_ < corners_.size()) {
    const Vec3 toCorner = corners_[nextCorner_] - at;
    const float length = glm::length(toCorner);
    // A corner at the agent's own position keeps the earlier direction and avoids a division by
    // zero.
    if (length > 1e-6f) direction = toCorner / length;
    if (distance < length) return at + direction * distance;
    distance -= length;
    at = corners_[nextCorner_++];
  }
  return at;
}

void NavAgent::turnToward(Vec3 direction, float dt) {
  // A purely vertical direction has no heading to turn to.
  if (direction.x * direction.x + direction.z * direction.z < 1e-8f) return;
  const Vec3 forward = transform().forward();
  const float current = yawDegrees(forward.x, forward.z);
  const float wanted = wrapDegrees(yawDegrees(direction.x, direction.z) - current);
  // At 120 degrees per second and a frame of 0.05 s the turn is at most 6 degrees.
  const float limit = std::max(angularSpeed, 0.0f) * dt;
  const float turn = std::clamp(wanted, -limit, limit);
  if (turn != 0.0f) transform().rotate(kUp, turn, Space::World);
}

// No surface to be on: the path is void; the destination is kept for when one is baked.
void NavAgent::leaveSurface() {
  corners_.clear();
  pathPending_ = false;
  onSurface_ = false;
  placed_ = false;
  halt();
}

void NavAgent::setPosition(Vec3 position) {
  transform().setPosition(position);
  lastPosition_ = transform().position();  // read back, so an outside move is told apart exactly
}

void NavAgent::halt() {
  currentSpeed_ = 0.0f;
  velocity_ = Vec3(0.0f);
}

}  // namespace engine
