/*
 * Runs a small state machine once a frame: a new path is sampled into a world-space curve, the
 * object flies straight to the curve's starting end, then advances along it by distance. Each
 * frame has one budget of metres, and what the approach leaves over is spent on the curve at once.
 * The curve is a copy, so later changes to the path object do not alter a run under way. The
 * rider's hooks are called last in their steps, once the follower's own state is settled, so they
 * may set or clear a path.
 */
#include "kits/spline/spline_follower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace kit {

using engine::Vec3;

void SplineFollower::setPath(SplinePath* path) {
  if (!path) {
    clearPath();
    return;
  }
  path_ = path;
  curve_ = Spline();
  phase_ = Phase::Starting;
}

void SplineFollower::clearPath() {
  path_.reset();
  curve_ = Spline();
  phase_ = Phase::Idle;
}

void SplineFollower::stop() {
  // An idle follower stays Idle. Otherwise the path is kept, so hasPath() can still be true after
  // a stop, and setPath() is what starts another run.
  if (phase_ != Phase::Idle) phase_ = Phase::Stopped;
}

SplineAnimal* SplineFollower::animal() {
  // The lookup is cached as a Component reference, since SplineAnimal is not itself an engine
  // component; the cast back happens on each call.
  if (!animal_) {
    for (const auto& component : gameObject().components()) {
      if (component->alive() && dynamic_cast<SplineAnimal*>(component.get())) {
        animal_ = component.get();
        break;
      }
    }
  }
  return dynamic_cast<SplineAnimal*>(animal_.get());
}

void SplineFollower::whenCreated() { animal(); }

void SplineFollower::everyFrame() {
  if (phase_ == Phase::Starting) beginRun();
  // A negative speed counts as 0, which keeps the budget from going below zero; going backwards is
  // the job of `reverse`.
  float metres = std::max(speed, 0.0f) * static_cast<float>(engine().time().deltaTime);
  // The phase is tested again after each step, because beginRun() and moveToStart() may change it
  // within this frame.
  if (phase_ == Phase::ToStart) metres = moveToStart(metres);
  if (phase_ == Phase::Following && metres > 0.0f) follow(metres);
}

// Reads the direction and the curve now rather than in setPath: whoever sets the path may
// set `reverse` right after it in the same frame.
void SplineFollower::beginRun() {
  SplinePath* path = path_.get();
  // The path may have gone between setPath() and this frame.
  if (!path) {
    clearPath();
    return;
  }
  curve_ = path->worldSpline();
  if (curve_.empty()) {
    engine().log().warning("spline follower on " + gameObject().name() + ": path " +
                           path->gameObject().name() + " has no points");
    phase_ = Phase::Stopped;
    return;
  }
  direction_ = reverse ? -1.0f : 1.0f;
  distance_ = reverse ? curve_.length() : 0.0f;
  phase_ = Phase::ToStart;
  if (SplineAnimal* rider = animal()) rider->startFromPoint();
}

float SplineFollower::moveToStart(float metres) {
  const Vec3 target = curve_.positionAt(distance_);
  const Vec3 offset = target - transform().position();
  const float away = glm::length(offset);
  // With 0.5 metres to spend and 0.2 to go, it arrives and returns 0.3 for follow(). An offset of
  // zero also ends here, so the division below never has a zero divisor.
  if (away <= metres) {
    transform().setPosition(target);
    phase_ = Phase::Following;
    placeOnCurve();
    return metres - away;
  }
  transform().setPosition(transform().position() + offset * (metres / away));
  face(offset);
  return 0.0f;
}

void SplineFollower::follow(float metres) {
  distance_ += direction_ * metres;
  // passEnd() first brings the distance back onto the curve, then the object is placed, and only
  // then does the rider hear of the end, with the object already at its final spot.
  const bool ended = passEnd();
  placeOnCurve();
  if (ended) finishRun();
}

bool SplineFollower::passEnd() {
  const float length = curve_.length();
  if (curve_.closed()) {
    // On a closed curve of length 100, 103 becomes 3, and -3 on a reversed run becomes 97. The
    // length is not zero here, because Spline turns a closed curve of one point into an open one.
    distance_ = std::fmod(distance_, length);
    if (distance_ < 0.0f) distance_ += length;
    return false;
  }
  const bool pastEnd = direction_ > 0.0f ? distance_ >= length : distance_ <= 0.0f;
  if (!pastEnd) return false;
  // A curve of zero length is caught here for every mode: fmod by zero gives no number and the
  // fold below could not finish. Looping or ping-pong then simply stays on the point without
  // ending the run.
  if (endOfPath == EndOfPath::Stop || length <= 0.0f) {
    distance_ = direction_ > 0.0f ? length : 0.0f;
    return endOfPath == EndOfPath::Stop;
  }
  if (endOfPath == EndOfPath::Loop) {
    // The overshoot is carried over: with length 100, 103 restarts at 3, and -3 on a reversed run
    // restarts at 97.
    distance_ =
        direction_ > 0.0f ? std::fmod(distance_, length) : length - std::fmod(-distance_, length);
    return false;
  }
  // Ping-pong: fold the overshoot back until it lies on the curve (a long frame may fold twice).
  while (distance_ > length || distance_ < 0.0f) {
    // With length 10, a forward distance of 23 folds to -3 and then to 3; two turns leave the
    // direction forward again.
    distance_ = distance_ > length ? 2.0f * length - distance_ : -distance_;
    direction_ = -direction_;
  }
  return false;
}

// The run is over before anyone hears of it, so a failing hook cannot make it end twice.
void SplineFollower::finishRun() {
  phase_ = Phase::Stopped;
  SplineAnimal* rider = animal();
  if (!rider) return;
  if (IsSpawned) {
    // Cleared before the hook, so a path the rider sets inside stopOnPoint() is not wiped
    // afterwards.
    clearPath();
    rider->stopOnPoint();
  } else {
    engine().destroy(gameObject(), destroyDelayOnEscape);
    rider->escapedAtPathEnd();
  }
}

void SplineFollower::placeOnCurve() {
  transform().setPosition(curve_.positionAt(distance_));
  // The tangent points towards the path's end, so the sign turns the object round on reversed
  // stretches. A curve of one point has a zero tangent, and face() then keeps the present
  // rotation.
  face(curve_.tangentAt(distance_) * direction_);
}

void SplineFollower::face(Vec3 direction) {
  if (glm::length(direction) > 1e-6f) transform().setRotation(engine::lookRotation(direction));
}

}  // namespace kit
