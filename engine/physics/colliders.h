// Colliders: the shapes the physics world simulates and rays hit. They are behaviours, so they
// join the world when enabled on an active object and leave it when disabled or destroyed.
//
//   auto& box = rock.addComponent<engine::BoxCollider>(engine::Vec3(2, 1, 2));
//   zone.addComponent<engine::SphereCollider>(5.0f).setTrigger(true);
//
// A collider belongs to its object's layer and follows its object's position, rotation and
// lossy scale. Without a rigid body it is static: moving its object teleports it at the next
// step. Sizes are in the object's local units; `center` offsets the shape in that space.
#pragma once

#include <memory>

#include "engine/core/geometry.h"
#include "engine/core/object.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
namespace detail {
struct Body;
struct Shape;
class WorldImpl;
}  // namespace detail

class Collider : public Behaviour {
 public:
  using TrackedType = Collider;  // the renderer draws the ones without a model every frame

  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  // A ray-only collider is seen by ray queries alone: it never collides, triggers or wakes
  // anything, no rigid body moves it, and following its object costs no pair work. Hit zones
  // on moving animals are ray-only.
  bool isRayOnly() const { return isRayOnly_; }
  void setRayOnly(bool rayOnly);
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);

  // The rigid body that moves this collider, when any (the first collider of a rigid body's
  // object is the one it moves).
  RigidBody* attachedRigidBody() const;
  // True while the collider takes part in a physics world.
  bool inWorld() const { return body_ != nullptr; }

  // Appends this collider's surface in world space (spheres and capsules coarsely).
  virtual void appendTriangles(TriangleMesh& out) const = 0;

  void whenEnabled() override;
  void whenDisabled() override;

 protected:
  explicit Collider(Vec3 center = Vec3(0.0f)) : center_(center) {}
  // Call after a field that shapes the collider changed.
  void shapeChanged();
  // World pose of the shape's frame: the object's position and rotation, then the scaled
  // center; shapeToWorld() also applies the unsigned lossy scale (shear is dropped, as Bullet
  // cannot shear).
  Mat4 shapeFrame() const;
  Mat4 shapeToWorld() const;

 private:
  friend class detail::WorldImpl;
  friend class CharacterMover;
  friend class RigidBody;
  // The Bullet shape at this lossy scale; nullptr when the collider's data cannot make one.
  virtual std::unique_ptr<detail::Shape> buildShape(Vec3 scale) const = 0;
  // Triangle meshes and height fields cannot be simulated as dynamic bodies.
  virtual bool canBeDynamic() const { return true; }
  void join();

  PhysicsWorld* world_ = nullptr;
  detail::Body* body_ = nullptr;
  bool wantsWorld_ = false;  // enabled on an active object: in the world whenever one exists
  bool isTrigger_ = false;
  bool isRayOnly_ = false;
  Vec3 center_{0.0f};
};

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec3 size = Vec3(1.0f), Vec3 center = Vec3(0.0f));
  Vec3 size() const { return size_; }
  void setSize(Vec3 size);
  void appendTriangles(TriangleMesh& out) const override;

 private:
  std::unique_ptr<detail::Shape> buildShape(Vec3 scale) const override;
  Vec3 size_;
};

class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, Vec3 center = Vec3(0.0f));
  float radius() const { return radius_; }
  void setRadius(float radius);
  void appendTriangles(TriangleMesh& out) const override;

 private:
  std::unique_ptr<detail::Shape> buildShape(Vec3 scale) const override;
  float radius_;
};

// Upright along the object's Y axis; `height` is end to end, including both caps.
class CapsuleCollider : public Collider {
 public:
  explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Vec3 center = Vec3(0.0f));
  float radius() const { return radius_; }
  float height() const { return height_; }
  void setRadius(float radius);
  void setHeight(float height);
  void appendTriangles(TriangleMesh& out) const override;

 private:
  std::unique_ptr<detail::Shape> buildShape(Vec3 scale) const override;
  float radius_;
  float height_;
};

// A height field in the object's local space. A malformed field (fewer than 2x2 samples, a
// sample count that does not match, a non-positive cell size) is logged and collides nowhere.
class TerrainCollider : public Collider {
 public:
  explicit TerrainCollider(HeightField field = {});
  const HeightField& heightField() const { return field_; }
  void setHeightField(HeightField field);
  void appendTriangles(TriangleMesh& out) const override;

 private:
  std::unique_ptr<detail::Shape> buildShape(Vec3 scale) const override;
  bool canBeDynamic() const override { return false; }
  HeightField field_;
};

// A static triangle mesh in the object's local space. An empty mesh or one whose indices run
// past its vertices is logged and collides nowhere.
class MeshCollider : public Collider {
 public:
  explicit MeshCollider(TriangleMesh mesh = {});
  const TriangleMesh& mesh() const { return mesh_; }
  void setMesh(TriangleMesh mesh);
  void appendTriangles(TriangleMesh& out) const override;

 private:
  std::unique_ptr<detail::Shape> buildShape(Vec3 scale) const override;
  bool canBeDynamic() const override { return false; }
  TriangleMesh mesh_;
};

}  // namespace engine
