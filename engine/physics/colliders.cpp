/*
 * Builds a Bullet shape and a world-space triangle surface for each kind of collider, and keeps
 * the physics world in step when settings change. Enabling a collider asks the world to take it in
 * through join(); disabling or destroying one that has a body takes it out. Setters store the new
 * value first and then notify the world, because buildShape() reads the stored fields.
 * buildShape() has the lossy scale passed in, while appendTriangles() reads it from the transform,
 * and both share the same size helpers for round shapes so the surface matches the collision.
 */
#include "engine/physics/colliders.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/physics/bullet_bridge.h"

namespace engine {
namespace {

constexpr float kMinExtent = 1e-4f;  // metres: Bullet shapes need some size
constexpr float kBoxMargin = 0.04f;  // Bullet's default convex margin
constexpr int kRoundSegments = 8;    // around a coarse sphere or capsule
// With two rings a hemisphere has one at 45 degrees and one at the equator.
constexpr int kCapRings = 2;         // per hemisphere, pole excluded

float maxAbs(Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// A sphere stays round under any scale: its radius grows with the largest axis.
float scaledSphereRadius(float radius, Vec3 scale) { return std::abs(radius) * maxAbs(scale); }

// A capsule stays upright and round: the radius grows with the larger of X and Z.
struct CapsuleSize {
  float radius;
  float cylinderHalf;  // half the straight part between the caps
};
// Radius 0.5 and height 2 at scale (2, 3, 1) give radius 1 and cylinderHalf 3 - 1 = 2. When the
// caps alone exceed the scaled height, cylinderHalf stops at 0 and the result is a sphere: scale
// (1, 1, 3) gives radius 1.5, which is 3 tall rather than 2.
CapsuleSize scaledCapsule(float radius, float height, Vec3 scale) {
  const float r = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.z));
  return {r, std::max(std::abs(height) * std::abs(scale.y) * 0.5f - r, 0.0f)};
}

// A coarse capsule along Y around the origin; a sphere when cylinderHalf is 0. Counter-clockwise
// seen from outside.
TriangleMesh roundMesh(float radius, float cylinderHalf) {
  // Vertices run from the top pole through the rings downwards to the bottom pole, and the index
  // arithmetic below relies on that order. A capsule has 4 rings and 34 vertices, a sphere 3 rings
  // and 26.
  TriangleMesh mesh;
  const float top = cylinderHalf + radius;
  mesh.vertices.emplace_back(0.0f, top, 0.0f);
  auto addRing = [&](float latitude, float y) {
    for (int j = 0; j < kRoundSegments; ++j) {
      const float around = glm::two_pi<float>() * static_cast<float>(j) / kRoundSegments;
      const float r = radius * std::cos(latitude);
      mesh.vertices.emplace_back(r * std::cos(around), y + radius * std::sin(latitude),
                                 r * std::sin(around));
    }
  };
  int rings = 0;
  for (int k = 1; k <= kCapRings; ++k, ++rings) {
    addRing(glm::half_pi<float>() * (1.0f - static_cast<float>(k) / kCapRings), cylinderHalf);
  }
  // A capsule needs a second equator ring at the lower end of its straight part. For a sphere that
  // ring would coincide with the upper one and yield triangles without area, so it is left out.
  for (int k = cylinderHalf > 0.0f ? 0 : 1; k < kCapRings; ++k, ++rings) {
    addRing(-glm::half_pi<float>() * static_cast<float>(k) / kCapRings, -cylinderHalf);
  }
  mesh.vertices.emplace_back(0.0f, -top, 0.0f);
  // Vertex 0 is the top pole, hence the 1. The modulo closes the ring: ring(0, 8) is vertex 1
  // again.
  const auto ring = [](int r, int j) {
    return static_cast<std::uint32_t>(1 + r * kRoundSegments + (j % kRoundSegments));
  };
  const auto bottom = static_cast<std::uint32_t>(mesh.vertices.size() - 1);
  for (int j = 0; j < kRoundSegments; ++j) {
    mesh.indices.insert(mesh.indices.end(), {0u, ring(0, j + 1), ring(0, j)});
    for (int r = 0; r + 1 < rings; ++r) {
      mesh.indices.insert(mesh.indices.end(), {ring(r, j), ring(r, j + 1), ring(r + 1, j)});
      mesh.indices.insert(mesh.indices.end(), {ring(r, j + 1), ring(r + 1, j + 1), ring(r + 1, j)});
    }
    mesh.indices.insert(mesh.indices.end(), {ring(rings - 1, j), ring(rings - 1, j + 1), bottom});
  }
  return mesh;
}

// A unit-free box of the given half extents; counter-clockwise seen from outside.
TriangleMesh boxMesh(Vec3 half) {
  TriangleMesh mesh;
  // Corner 5 is binary 101, so it lies at +X, -Y, +Z.
  for (int corner = 0; corner < 8; ++corner) {
    mesh.vertices.emplace_back(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                               corner & 4 ? half.z : -half.z);
  }
  // Corner bits: 1 = +X, 2 = +Y, 4 = +Z. Each face's corners in outward winding order.
  const std::uint32_t faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3},
                                     {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
  // Each quad is split along the diagonal from its first to its third corner, which keeps the
  // winding in both halves.
  for (const auto& f : faces)
    mesh.indices.insert(mesh.indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
  return mesh;
}

std::unique_ptr<detail::Shape> convexShape(std::unique_ptr<btCollisionShape> shape) {
  auto result = std::make_unique<detail::Shape>();
  result->shape = std::move(shape);
  return result;
}

// The size checks come first, so the casts never see a negative count, and multiplying as size_t
// keeps large fields from overflowing int. A NaN cell size fails the comparison too. Non-finite
// heights are refused because the minimum and maximum taken in buildShape() would be meaningless.
bool validField(const HeightField& field) {
  return field.columns >= 2 && field.rows >= 2 && field.cellSize > 0.0f &&
         field.heights.size() ==
             static_cast<std::size_t>(field.columns) * static_cast<std::size_t>(field.rows) &&
         std::all_of(field.heights.begin(), field.heights.end(),
                     [](float h) { return std::isfinite(h); });
}

// The whole index list is checked, including any leftovers past the last full triangle that
// buildShape() drops.
bool validMesh(const TriangleMesh& mesh) {
  if (mesh.triangleCount() == 0) return false;
  const auto count = mesh.vertices.size();
  return std::all_of(mesh.indices.begin(), mesh.indices.end(),
                     [count](std::uint32_t i) { return i < count; });
}

}  // namespace

// --- Collider ---------------------------------------------------------------------------

Collider::~Collider() {
  // The derived collider is already destroyed here, so nothing reached from this call may use
  // buildShape() or another pure virtual.
  if (world_ && body_) world_->impl().remove(*this, false);
}

void Collider::whenEnabled() {
  // Set before joining and kept even if no world is found, so that a later shapeChanged() can try
  // again.
  wantsWorld_ = true;
  join();
}

void Collider::whenDisabled() {
  wantsWorld_ = false;
  if (world_ && body_) world_->impl().remove(*this);
}

void Collider::join() {
  if (body_) return;
  if (PhysicsWorld* world = engine().findService<PhysicsWorld>()) world->impl().add(*this);
}

// A collider in the world is reshaped in place. One that is enabled but has no body, for instance
// because no world existed yet, gets another try at joining. Otherwise the stored fields simply
// wait for the next join.
void Collider::shapeChanged() {
  if (world_ && body_) {
    world_->impl().reshape(*this);
  } else if (wantsWorld_) {
    join();
  }
}

void Collider::setTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  shapeChanged();
}

void Collider::setRayOnly(bool rayOnly) {
  if (rayOnly == isRayOnly_) return;
  isRayOnly_ = rayOnly;
  // The object's rigid body may now move another of its colliders, or this one.
  if (world_ && body_) {
    world_->impl().refreshObject(gameObject());
  } else if (wantsWorld_) {
    join();
  }
}

void Collider::setCenter(Vec3 center) {
  center_ = center;
  shapeChanged();
}

// Null both outside a world and for a collider that no rigid body moves.
RigidBody* Collider::attachedRigidBody() const { return body_ ? body_->rigidBody : nullptr; }

// Matrices apply from right to left: offset, rotation, position. The offset uses the signed scale,
// so with center x = 1 and scale x = -2 it moves to -2, on the mirrored side.
Mat4 Collider::shapeFrame() const {
  const Transform& t = transform();
  return glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()) *
         glm::translate(Mat4(1.0f), center_ * t.lossyScale());
}

Mat4 Collider::shapeToWorld() const {
  // The scale acts before the frame's offset, so the center is not scaled twice. Taking it
  // unsigned keeps triangles facing outward on mirrored objects.
  return shapeFrame() * glm::scale(Mat4(1.0f), glm::abs(transform().lossyScale()));
}

// --- Box --------------------------------------------------------------------------------

BoxCollider::BoxCollider(Vec3 size, Vec3 center) : Collider(center), size_(size) {}

void BoxCollider::setSize(Vec3 size) {
  size_ = size;
  shapeChanged();
}

std::unique_ptr<detail::Shape> BoxCollider::buildShape(Vec3 scale) const {
  // Negative sizes and scales count by magnitude. Size (2, 0.02, 2) at scale 1 gives a Y half
  // extent of 0.01, and the margin then drops from 0.04 to 0.005.
  const Vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vec3(kMinExtent));
  auto box = std::make_unique<btBoxShape>(detail::toBt(half));
  // The margin sits inside the half extents; thin boxes need a thinner one.
  box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
  return convexShape(std::move(box));
}

void BoxCollider::appendTriangles(TriangleMesh& out) const {
  out.append(boxMesh(glm::abs(size_) * 0.5f), shapeToWorld());
}

// --- Sphere -----------------------------------------------------------------------------

SphereCollider::SphereCollider(float radius, Vec3 center) : Collider(center), radius_(radius) {}

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

std::unique_ptr<detail::Shape> SphereCollider::buildShape(Vec3 scale) const {
  return convexShape(
      std::make_unique<btSphereShape>(std::max(scaledSphereRadius(radius_, scale), kMinExtent)));
}

void SphereCollider::appendTriangles(TriangleMesh& out) const {
  // The scale is already in the radius, so this uses shapeFrame(); shapeToWorld() would scale
  // twice and squash the sphere under uneven scale.
  out.append(roundMesh(scaledSphereRadius(radius_, transform().lossyScale()), 0.0f), shapeFrame());
}

// --- Capsule ----------------------------------------------------------------------------

CapsuleCollider::CapsuleCollider(float radius, float height, Vec3 center)
    : Collider(center), radius_(radius), height_(height) {}

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = height;
  shapeChanged();
}

namespace detail {

std::unique_ptr<Shape> capsuleShape(float radius, float height, Vec3 scale) {
  const CapsuleSize size = scaledCapsule(radius, height, scale);
  // Bullet wants the length of the straight part, not the full height: radius 0.5 and height 2
  // become 0.5 and 1.
  return convexShape(std::make_unique<btCapsuleShape>(std::max(size.radius, kMinExtent),
                                                      2.0f * size.cylinderHalf));
}

TriangleMesh capsuleMesh(float radius, float height, Vec3 scale) {
  const CapsuleSize size = scaledCapsule(radius, height, scale);
  return roundMesh(size.radius, size.cylinderHalf);
}

}  // namespace detail

std::unique_ptr<detail::Shape> CapsuleCollider::buildShape(Vec3 scale) const {
  return detail::capsuleShape(radius_, height_, scale);
}

void CapsuleCollider::appendTriangles(TriangleMesh& out) const {
  out.append(detail::capsuleMesh(radius_, height_, transform().lossyScale()), shapeFrame());
}

// --- Terrain ----------------------------------------------------------------------------

TerrainCollider::TerrainCollider(HeightField field) : field_(std::move(field)) {}

void TerrainCollider::setHeightField(HeightField field) {
  field_ = std::move(field);
  shapeChanged();
}

std::unique_ptr<detail::Shape> TerrainCollider::buildShape(Vec3 scale) const {
  if (!validField(field_)) return nullptr;
  auto result = std::make_unique<detail::Shape>();
  // The copy belongs to the result, so replacing field_ later leaves a live shape's samples
  // intact. It must not be resized while the shape exists.
  result->heights = field_.heights;  // Bullet reads the samples in place
  const auto [low, high] = std::minmax_element(result->heights.begin(), result->heights.end());
  auto terrain = std::make_unique<btHeightfieldTerrainShape>(
      field_.columns, field_.rows, result->heights.data(), *low, *high, 1, false);
  const Vec3 size = glm::abs(scale);
  // Bullet spaces samples one unit apart, so the cell size goes into the horizontal scaling, while
  // heights take only the object's scale.
  terrain->setLocalScaling(btVector3(field_.cellSize * size.x, size.y, field_.cellSize * size.z));
  terrain->buildAccelerator();
  // Bullet centres the field on its bounds; ours starts at `origin`.
  const Vec3 middle =
      field_.origin + Vec3(field_.width() * 0.5f, (*low + *high) * 0.5f, field_.depth() * 0.5f);
  // Heights from 2 to 6 with origin.y = 0 have their middle at 4; at Y scale 2 the offset is 8.
  result->offset = middle * size;
  result->shape = std::move(terrain);
  return result;
}

void TerrainCollider::appendTriangles(TriangleMesh& out) const {
  if (validField(field_)) out.append(field_.toMesh(), shapeToWorld());
}

// --- Mesh -------------------------------------------------------------------------------

MeshCollider::MeshCollider(TriangleMesh mesh) : mesh_(std::move(mesh)) {}

void MeshCollider::setMesh(TriangleMesh mesh) {
  mesh_ = std::move(mesh);
  shapeChanged();
}

std::unique_ptr<detail::Shape> MeshCollider::buildShape(Vec3 scale) const {
  if (!validMesh(mesh_)) return nullptr;
  auto result = std::make_unique<detail::Shape>();
  // The scale is baked into the vertices, so a change of scale needs a new shape.
  const Vec3 size = glm::abs(scale);
  result->vertices.reserve(mesh_.vertices.size() * 3);
  for (const Vec3& v : mesh_.vertices) {
    const Vec3 scaled = v * size;
    result->vertices.insert(result->vertices.end(), {scaled.x, scaled.y, scaled.z});
  }
  const std::size_t indexCount = mesh_.triangleCount() * 3;
  result->indices.assign(mesh_.indices.begin(),
                         mesh_.indices.begin() + static_cast<std::ptrdiff_t>(indexCount));
  // Bullet keeps pointers to these arrays instead of copying them, so vertices, indices and the
  // triangle array live in the result beside the shape and must stay put as long as it does.
  result->triangles = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(mesh_.triangleCount()), result->indices.data(),
      3 * static_cast<int>(sizeof(int)), static_cast<int>(mesh_.vertices.size()),
      result->vertices.data(), 3 * static_cast<int>(sizeof(float)));
  result->shape = std::make_unique<btBvhTriangleMeshShape>(result->triangles.get(), true);
  return result;
}

void MeshCollider::appendTriangles(TriangleMesh& out) const {
  if (!validMesh(mesh_)) return;
  // Works on a copy so that leftover indices can be cut off, which leaves the same triangles that
  // buildShape() uses.
  TriangleMesh whole = mesh_;
  whole.indices.resize(mesh_.triangleCount() * 3);
  out.append(whole, shapeToWorld());
}

}  // namespace engine
