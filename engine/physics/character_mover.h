// A character mover: an upright capsule moved by move(displacement), which sweeps it through
// the world and slides along what it hits, climbs steps up to stepOffset and slopes up to
// slopeLimit. It is a collider too (kinematic: triggers see it, dynamic bodies bump into it).
// Gravity is the caller's business:
//
//   velocity.y -= 9.81f * dt;
//   mover.move(velocity * dt);
//   if (mover.isGrounded()) velocity.y = 0;
//
// Without a physics world move() just translates the object.
#pragma once

#include <optional>

#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"

namespace engine {

class CharacterMover : public Collider {
 public:
  explicit CharacterMover(float radius = 0.5f, float height = 2.0f, Vec3 center = Vec3(0.0f));

  float radius() const { return radius_; }
  float height() const { return height_; }  // end to end, including both caps
  void setRadius(float radius);
  void setHeight(float height);

  float stepOffset = 0.3f;   // tallest ledge walked onto, metres
  float slopeLimit = 45.0f;  // steepest walkable slope, degrees
  float skinWidth = 0.01f;   // gap kept to surfaces, so sweeps never start inside them
  LayerMask collisionMask = kAllLayers;

  // Moves by `displacement` (world units) as far as the world lets it.
  void move(Vec3 displacement);
  // True when the last move's downward part ended on a walkable surface.
  bool isGrounded() const { return grounded_; }
  Vec3 groundNormal() const { return groundNormal_; }

  void appendTriangles(TriangleMesh& out) const override;

 private:
  enum class Phase { Up, Across, Down };
  struct SweepHit {
    float fraction;  // of the motion, 0..1
    Vec3 normal;
    Vec3 point;
  };
  std::unique_ptr<detail::Shape> buildShape(Vec3 scale) const override;
  std::optional<SweepHit> sweep(Vec3 from, Vec3 motion) const;
  Vec3 slide(Vec3 from, Vec3 motion, Phase phase);
  Vec3 pushOut(Vec3 position) const;
  bool onLedgeTop(Vec3 contact, Vec3 center, float walkable) const;
  void placeAt(Vec3 shapePosition);

  float radius_;
  float height_;
  bool grounded_ = false;
  Vec3 groundNormal_{0.0f, 1.0f, 0.0f};
  bool warnedNoWorld_ = false;
};

}  // namespace engine
