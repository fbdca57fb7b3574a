#include "engine/physics/character_mover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/bullet_bridge.h"

namespace engine {
namespace {

constexpr int kSlideIterations = 4;
constexpr int kPushOutIterations = 4;
constexpr float kMinMove = 1e-5f;          // metres
constexpr float kPenetrationSlop = 1e-4f;  // metres of overlap left alone
constexpr float kMinApproach = 0.1f;       // caps the skin back-off of grazing hits
constexpr float kParallel = 0.01f;         // a motion this close to along a surface passes it
constexpr float kLedgeProbe = 0.02f;       // metres past a rim where its top is looked for

// What stops the mover: solid colliders in its mask, except itself and what it carries.
bool blocks(const btBroadphaseProxy* proxy, const btCollisionObject* self, const GameObject& mover,
            LayerMask mask) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (object == self) return false;
  const detail::Body& body = *detail::bodyOf(object);
  if (body.trigger) return false;
  const GameObject& owner = body.gameObject();
  return inLayerMask(mask, owner.layer()) && &owner != &mover && !owner.isChildOf(mover);
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self,
                const GameObject& mover, LayerMask mask)
      : ClosestConvexResultCallback(from, to), self_(self), mover_(mover), mask_(mask) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return blocks(proxy, self_, mover_, mask_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorldSpace) override {
    const btVector3 normal =
        normalInWorldSpace
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // A surface the motion moves along or away from does not stop it.
    const btVector3 motion = m_convexToWorld - m_convexFromWorld;
    if (normal.dot(motion) >= -kParallel * normal.length() * motion.length()) return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  const btCollisionObject* self_;
  const GameObject& mover_;
  LayerMask mask_;
};

// The deepest overlap of a probe capsule, with the direction that pushes the probe out of it.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  PenetrationCallback(const btCollisionObject* probe, const btCollisionObject* self,
                      const GameObject& mover, LayerMask mask)
      : probe_(probe), self_(self), mover_(mover), mask_(mask) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return blocks(proxy, self_, mover_, mask_);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float depth = -point.getDistance();
    if (depth <= deepest) return 0.0f;
    deepest = depth;
    // Bullet's normal points from the second object to the first.
    push = first->getCollisionObject() == probe_ ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    return 0.0f;
  }

  const btCollisionObject* probe_;
  const btCollisionObject* self_;
  const GameObject& mover_;
  LayerMask mask_;
  float deepest = 0.0f;
  btVector3 push{0.0f, 0.0f, 0.0f};
};

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

CharacterMover::CharacterMover(float radius, float height, Vec3 center)
    : Collider(center), radius_(radius), height_(height) {}

void CharacterMover::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CharacterMover::setHeight(float height) {
  height_ = height;
  shapeChanged();
}

std::unique_ptr<detail::Shape> CharacterMover::buildShape(Vec3 scale) const {
  return detail::capsuleShape(radius_, height_, scale);
}

void CharacterMover::appendTriangles(TriangleMesh& out) const {
  out.append(detail::capsuleMesh(radius_, height_, transform().lossyScale()), shapeFrame());
}

// Step up (so low ledges do not stop the walk), across (sliding along walls), then down by the
// step and the caller's vertical motion, which is where the ground is found.
void CharacterMover::move(Vec3 displacement) {
  if (!finite(displacement)) return;  // a NaN would poison the transform for good
  if (!body_) {
    if (!warnedNoWorld_ && !engine().findService<PhysicsWorld>()) {
      engine().log().warning(gameObject().path() +
                             ": CharacterMover moves without a physics world");
      warnedNoWorld_ = true;
    }
    transform().setPosition(transform().position() + displacement);
    grounded_ = false;
    return;
  }
  const bool wasGrounded = grounded_;
  grounded_ = false;
  groundNormal_ = kUp;
  const Transform& t = transform();
  Vec3 position = pushOut(t.position() + t.rotation() * body_->offset);

  const Vec3 across(displacement.x, 0.0f, displacement.z);
  float lift = 0.0f;
  if (wasGrounded && stepOffset > 0.0f && glm::length(across) > kMinMove) {
    const Vec3 lifted = slide(position, Vec3(0.0f, stepOffset, 0.0f), Phase::Up);
    lift = lifted.y - position.y;
    position = lifted;
  }
  position = slide(position, across, Phase::Across);
  const float vertical = displacement.y - lift;
  position = slide(position, Vec3(0.0f, vertical, 0.0f), vertical > 0.0f ? Phase::Up : Phase::Down);
  placeAt(position);
}

std::optional<CharacterMover::SweepHit> CharacterMover::sweep(Vec3 from, Vec3 motion) const {
  detail::WorldImpl& world = world_->impl();
  const auto* shape = static_cast<const btConvexShape*>(body_->shape->shape.get());
  const btQuaternion rotation = detail::toBt(transform().rotation());
  const btTransform start(rotation, detail::toBt(from));
  const btTransform end(rotation, detail::toBt(from + motion));
  SweepCallback callback(start.getOrigin(), end.getOrigin(), body_->object.get(), gameObject(),
                         collisionMask);
  world.bullet().convexSweepTest(shape, start, end, callback);
  if (!callback.hasHit()) return std::nullopt;
  const Vec3 normal = detail::toVec3(callback.m_hitNormalWorld);
  const float length = glm::length(normal);
  if (length < 1e-6f) return std::nullopt;
  return SweepHit{callback.m_closestHitFraction, normal / length,
                  detail::toVec3(callback.m_hitPointWorld)};
}

Vec3 CharacterMover::slide(Vec3 from, Vec3 motion, Phase phase) {
  const float walkable = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
  Vec3 position = from;
  Vec3 remaining = motion;
  for (int i = 0; i < kSlideIterations; ++i) {
    const float length = glm::length(remaining);
    if (length < kMinMove) break;
    const Vec3 direction = remaining / length;
    // Going down looks a little further than it moves, so ground within the skin is found.
    const float reach = length + (phase == Phase::Down ? 2.0f * skinWidth : 0.0f);
    const auto hit = sweep(position, direction * reach);
    if (!hit) {
      position += remaining;
      break;
    }
    // Stop short, so that skinWidth is left between the capsule and the surface.
    const float approach = std::max(-glm::dot(direction, hit->normal), kMinApproach);
    const float travel = std::clamp(hit->fraction * reach - skinWidth / approach, 0.0f, length);
    position += direction * travel;
    const bool onWalkable = hit->normal.y >= walkable ||
                            (phase == Phase::Down && onLedgeTop(hit->point, position, walkable));
    if (phase == Phase::Down && onWalkable) {
      grounded_ = true;
      groundNormal_ = hit->normal;
      break;
    }
    if (phase == Phase::Up || travel >= length) break;
    Vec3 plane = hit->normal;
    if (phase == Phase::Across && !onWalkable) {
      plane.y = 0.0f;  // a wall or a steep slope: slide sideways, never up it
      if (glm::length(plane) < 1e-4f) break;
      plane = glm::normalize(plane);
    }
    remaining = direction * (length - travel);
    remaining -= plane * glm::dot(remaining, plane);
  }
  return position;
}

// A sweep that meets an edge reports the direction from the edge, not the surface behind it,
// so a capsule coming down on a step's rim would slide off it. A short ray just past the
// contact, away from the capsule's axis, finds whether that rim tops a walkable surface.
bool CharacterMover::onLedgeTop(Vec3 contact, Vec3 center, float walkable) const {
  Vec3 outward(contact.x - center.x, 0.0f, contact.z - center.z);
  const float length = glm::length(outward);
  if (length < 1e-4f) return false;
  const Vec3 from = contact + outward / length * kLedgeProbe + Vec3(0.0f, kLedgeProbe, 0.0f);
  const auto hit =
      world_->impl().closestHit(from, from - Vec3(0.0f, 2.0f * kLedgeProbe, 0.0f),
                                detail::QueryRules{collisionMask, false, &gameObject()});
  return hit && hit->normal.y >= walkable;
}

// Moves a capsule that starts inside something (spawned there, or something moved into it)
// out along the deepest overlap's normal, so the sweeps that follow can see the surface.
Vec3 CharacterMover::pushOut(Vec3 position) const {
  detail::WorldImpl& world = world_->impl();
  btCollisionObject probe;
  probe.setCollisionShape(body_->shape->shape.get());
  const btQuaternion rotation = detail::toBt(transform().rotation());
  for (int i = 0; i < kPushOutIterations; ++i) {
    probe.setWorldTransform(btTransform(rotation, detail::toBt(position)));
    PenetrationCallback callback(&probe, body_->object.get(), gameObject(), collisionMask);
    world.bullet().contactTest(&probe, callback);
    if (callback.deepest <= kPenetrationSlop) break;
    position += detail::toVec3(callback.push) * (callback.deepest + 0.5f * skinWidth);
  }
  return position;
}

void CharacterMover::placeAt(Vec3 shapePosition) {
  Transform& t = transform();
  t.setPosition(shapePosition - t.rotation() * body_->offset);
  world_->impl().placeFromTransform(*body_);
}

}  // namespace engine
