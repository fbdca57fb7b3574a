/*
 * Turns one state of a flight into the next and looks for the first collider in between.
 * stepFlight gets the wind's sideways push from driftVelocity, works out where the step ends and
 * gives the straight line there to castSegment, which looks past the ignored object's colliders.
 * predictImpact repeats stepFlight, feeding each result into the next step, until something is hit
 * or the time is up. Nothing is kept between calls, so the caller owns the Flight.
 */
#include "kits/weapons/ballistics.h"

#include <cmath>

namespace kit {
namespace {

// A shooter's own collider can lie on the first step's ray; the cast goes on past it.
constexpr int kMaxPassThroughs = 4;
// Restarting exactly on a skipped surface could meet that same surface again at distance 0.
constexpr float kPastSurface = 1e-3f;

bool belongsTo(const engine::RayHit& hit, const engine::GameObject* ignored) {
  const engine::GameObject* object = hit.object.get();
  return ignored && object && (object == ignored || object->isChildOf(*ignored));
}

std::optional<engine::RayHit> castSegment(const engine::PhysicsWorld& world, engine::Vec3 from,
                                          engine::Vec3 to, engine::LayerMask layers,
                                          const engine::GameObject* ignored) {
  const engine::Vec3 direction = to - from;
  const float length = glm::length(direction);
  if (length <= 0.0f) return std::nullopt;
  const engine::Vec3 unit = direction / length;
  float skipped = 0.0f;
  // Five casts at most: the first and four restarts. If all five meet the ignored object, the
  // segment counts as free.
  for (int attempt = 0; attempt <= kMaxPassThroughs; ++attempt) {
    auto hit = world.raycast(from + unit * skipped, unit, length - skipped, layers);
    if (!hit || !belongsTo(*hit, ignored)) {
      // The restarted ray measures from its own start, so the skipped part is added back: 0.3
      // skipped and a hit 0.5 further on make 0.8 from `from`.
      if (hit) hit->distance += skipped;
      return hit;
    }
    skipped += hit->distance + kPastSurface;
    if (skipped >= length) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

engine::Vec3 driftVelocity(engine::Vec3 velocity, const Air& air) {
  const float speed = glm::length(velocity);
  if (speed <= 0.0f || air.windFactor == 0.0f) return engine::Vec3(0.0f);
  const engine::Vec3 along = velocity / speed;
  // Taking away the wind's part along the flight leaves the crosswind: flying along z, a wind of
  // (3, 0, 4) leaves (3, 0, 0).
  const engine::Vec3 across = air.wind - glm::dot(air.wind, along) * along;
  return air.windFactor * across;
}

FlightStep stepFlight(const engine::PhysicsWorld& world, const Flight& flight, engine::Vec3 gravity,
                      float dt, engine::LayerMask layers, const engine::GameObject* ignored,
                      const Air& air) {
  FlightStep step;
  const engine::Vec3 drift = driftVelocity(flight.velocity, air);
  step.next.position = flight.position + (flight.velocity + drift) * dt + 0.5f * gravity * dt * dt;
  step.next.velocity = flight.velocity + gravity * dt;
  step.next.travelled = flight.travelled + glm::distance(flight.position, step.next.position);
  // `next` is filled in even on a hit and then lies beyond the surface, so callers look at `hit`
  // first.
  step.hit = castSegment(world, flight.position, step.next.position, layers, ignored);
  return step;
}

std::optional<engine::RayHit> predictImpact(const engine::PhysicsWorld& world, Flight flight,
                                            engine::Vec3 gravity, float dt, float seconds,
                                            engine::LayerMask layers,
                                            const engine::GameObject* ignored, const Air& air) {
  if (dt <= 0.0f) return std::nullopt;
  // Rounded up, so the last step is flown whole: 4 s in steps of 0.3 s makes 14 steps, or 4.2 s.
  const int steps = static_cast<int>(std::ceil(seconds / dt));
  for (int i = 0; i < steps; ++i) {
    FlightStep step = stepFlight(world, flight, gravity, dt, layers, ignored, air);
    if (step.hit) return step.hit;
    flight = step.next;
  }
  return std::nullopt;
}

}  // namespace kit
