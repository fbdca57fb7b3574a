// Ballistics shared by bullets and the bullet camera's look-ahead: a point mass under gravity,
// tested against colliders one physics step at a time with a ray over the step's travel.
#pragma once

#include <optional>

#include "engine/physics/physics_world.h"

namespace kit {

struct Flight {
  engine::Vec3 position{0.0f};
  engine::Vec3 velocity{0.0f};
  float travelled = 0.0f;  // metres along the path so far
};

struct FlightStep {
  Flight next;                        // where the flight is after the step, when nothing is hit
  std::optional<engine::RayHit> hit;  // the first collider on the step's travel
};

// One step of `dt` seconds: the exact parabola's end point, with the chord as the ray. Colliders
// of `ignored` (the shooter) and everything below it are passed through.
FlightStep stepFlight(const engine::PhysicsWorld& world, const Flight& flight, engine::Vec3 gravity,
                      float dt, engine::LayerMask layers, const engine::GameObject* ignored);

// The first collider the flight meets within `seconds`, stepping as bullets do.
std::optional<engine::RayHit> predictImpact(const engine::PhysicsWorld& world, Flight flight,
                                            engine::Vec3 gravity, float dt, float seconds,
                                            engine::LayerMask layers,
                                            const engine::GameObject* ignored);

}  // namespace kit
