// The physics world: a service that simulates colliders and rigid bodies on Bullet and answers
// ray queries. Provide it once; colliders, rigid bodies and wheels find it themselves.
//
//   auto& physics = engine.provide(std::make_unique<engine::PhysicsWorld>(engine));
//   if (auto hit = physics.raycast(eye, forward, 300.0f, engine::layerMask({0, 8})))
//     hit->object->name();
//
// Each fixed step (0.02 s of game time) it copies static and kinematic poses from their
// transforms, runs exactly one Bullet step, writes dynamic poses back, then delivers contact
// and trigger events. Poses otherwise sync only at steps; syncTransforms() applies transform
// edits at once. At time scale 0 no step runs, so nothing moves.
//
// Ray-only colliders (Collider::setRayOnly) live in a second broadphase that rays walk but that
// never looks for pairs. Since only rays see them, they follow their objects at the first ray
// after a step rather than at the step: a frame without rays costs them nothing, and one with
// rays costs a bounds test per collider (see syncTransforms for edits between steps).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/module.h"
#include "engine/core/object.h"

namespace engine {

class Engine;
class Collider;
namespace detail {
class WorldImpl;
}

// A set of layers (bit n = layer n, 0..31).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

// The mask holding the given layer numbers; numbers outside 0..31 are left out.
constexpr LayerMask layerMask(std::initializer_list<int> layers) {
  LayerMask mask = 0;
  for (int layer : layers) {
    if (layer >= 0 && layer < 32) mask |= LayerMask{1} << layer;
  }
  return mask;
}

// True when `layer` is in `mask`; layers outside 0..31 count as layer 0.
constexpr bool inLayerMask(LayerMask mask, int layer) {
  return (mask & (LayerMask{1} << (layer >= 0 && layer < 32 ? layer : 0))) != 0;
}

struct RayHit {
  Ref<Collider> collider;
  Ref<GameObject> object;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // unit length, facing the ray's origin
  float distance = 0.0f;
};

class PhysicsWorld : public Module {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity() const;
  void setGravity(Vec3 gravity);  // default (0, -9.81, 0)

  // Longest ray answered; longer maxDistance values are cut to it (Bullet loses precision).
  static constexpr float kMaxRayDistance = 100000.0f;

  // The nearest collider along the ray within maxDistance. `direction` need not be unit length;
  // a zero direction or a non-positive distance hits nothing. Triggers only when hitTriggers.
  std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                LayerMask layerMask = kAllLayers, bool hitTriggers = false) const;
  // Every collider along the ray, nearest first, one hit per collider.
  std::vector<RayHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                 LayerMask layerMask = kAllLayers, bool hitTriggers = false) const;

  // Applies transform edits (moves, scale changes) made since the last step now, ray-only
  // colliders included.
  void syncTransforms();

  std::size_t colliderCount() const;  // colliders in the world, ray-only ones included
  // Pairs of colliders whose bounds the broadphase keeps as overlapping.
  std::size_t pairCount() const;

  // On (the default), ray-only colliders stay out of the simulation. Off, they join it as
  // ordinary colliders, as they did before; kept so benchmarks can measure both side by side.
  bool rayOnlyApart() const;
  void setRayOnlyApart(bool apart);

  void fixedStep(double dt) override;

 private:
  friend class Collider;
  friend class RigidBody;
  friend class Wheel;
  friend class CharacterMover;
  friend class Vehicle;
  friend class detail::WorldImpl;
  detail::WorldImpl& impl() const { return *impl_; }

  std::unique_ptr<detail::WorldImpl> impl_;
};

}  // namespace engine
