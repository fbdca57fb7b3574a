// Ballistics shared by bullets and the bullet camera's look-ahead: a point mass under gravity,
// carried sideways by the wind across its flight, tested against colliders one physics step at a
// time with a ray over the step's travel.
//
// Drift: a bullet moves sideways at windFactor x the crosswind (the wind's part across its
// flight) for as long as it flies, so it lands windFactor x crosswind x time of flight off its
// still-air point. A head- or tail-wind does not move it sideways. The drift is not kept in the
// flight's velocity: it is the air moving the bullet, not the bullet's own speed.
#pragma once

#include <optional>

#include "engine/physics/physics_world.h"

namespace kit {

struct Flight {
  engine::Vec3 position{0.0f};
  engine::Vec3 velocity{0.0f};
  float travelled = 0.0f;  // metres along the path so far
};

// The air a step flies through.
struct Air {
  engine::Vec3 wind{0.0f};  // metres per second, world space; the way it blows
  float windFactor = 0.0f;  // share of the crosswind the bullet takes as sideways speed
};

// windFactor x the part of `wind` across `velocity`; none for a bullet at rest.
engine::Vec3 driftVelocity(engine::Vec3 velocity, const Air& air);

struct FlightStep {
  Flight next;                        // where the flight is after the step, when nothing is hit
  std::optional<engine::RayHit> hit;  // the first collider on the step's travel
};

// One step of `dt` seconds: the exact parabola's end point, with the chord as the ray. Colliders
// of `ignored` (the shooter) and everything below it are passed through.
FlightStep stepFlight(const engine::PhysicsWorld& world, const Flight& flight, engine::Vec3 gravity,
                      float dt, engine::LayerMask layers, const engine::GameObject* ignored,
                      const Air& air = {});

// The first collider the flight meets within `seconds`, stepping as bullets do.
std::optional<engine::RayHit> predictImpact(const engine::PhysicsWorld& world, Flight flight,
                                            engine::Vec3 gravity, float dt, float seconds,
                                            engine::LayerMask layers,
                                            const engine::GameObject* ignored, const Air& air = {});

}  // namespace kit
