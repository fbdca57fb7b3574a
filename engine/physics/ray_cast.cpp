// Rays: Bullet's broadphase finds the candidates; boxes, spheres and capsules are then tested
// exactly here, because Bullet's ray-versus-convex casts miss a box when the ray starts within
// a few centimetres of it (the subsimplex cast) or land a millimetre or two off (the GJK cast).
// Height fields and meshes go to Bullet's triangle tests, which are exact.
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_bridge.h"

namespace engine::detail {
namespace {

struct LocalHit {
  btScalar t;  // distance along the unit direction
  btVector3 normal;
};

// A ray starting inside a shape hits nothing, as with Bullet's own convex tests.
std::optional<LocalHit> rayBox(const btVector3& o, const btVector3& d, const btVector3& half,
                               btScalar maxT) {
  btScalar enter = -BT_LARGE_FLOAT;
  btScalar exit = BT_LARGE_FLOAT;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < -half[i] || o[i] > half[i]) return std::nullopt;
      continue;
    }
    const btScalar t1 = (-half[i] - o[i]) / d[i];
    const btScalar t2 = (half[i] - o[i]) / d[i];
    if (std::min(t1, t2) > enter) {
      enter = std::min(t1, t2);
      axis = i;
    }
    exit = std::min(exit, std::max(t1, t2));
  }
  if (axis < 0 || enter > exit || enter < 0.0f || enter > maxT) return std::nullopt;
  btVector3 normal(0.0f, 0.0f, 0.0f);
  normal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
  return LocalHit{enter, normal};
}

// First entry into a sphere at `center`; the caller knows the origin is outside it.
std::optional<btScalar> raySphere(const btVector3& o, const btVector3& d, const btVector3& center,
                                  btScalar r) {
  const btVector3 oc = o - center;
  const btScalar b = oc.dot(d);
  const btScalar h = b * b - (oc.length2() - r * r);
  if (h < 0.0f) return std::nullopt;
  const btScalar t = -b - std::sqrt(h);
  return t >= 0.0f ? std::optional<btScalar>(t) : std::nullopt;
}

btVector3 closestOnAxis(const btVector3& p, btScalar halfHeight) {
  return btVector3(0.0f, std::clamp(p.y(), -halfHeight, halfHeight), 0.0f);
}

// A capsule along Y: the nearest entry into its side or either cap sphere (the union is convex,
// so the first entry into any part is the entry into the whole).
std::optional<LocalHit> rayCapsule(const btVector3& o, const btVector3& d, btScalar r,
                                   btScalar halfHeight, btScalar maxT) {
  if ((o - closestOnAxis(o, halfHeight)).length2() <= r * r) return std::nullopt;
  btScalar best = BT_LARGE_FLOAT;
  const btScalar a = d.x() * d.x() + d.z() * d.z();
  if (a > 1e-12f) {
    const btScalar b = o.x() * d.x() + o.z() * d.z();
    const btScalar h = b * b - a * (o.x() * o.x() + o.z() * o.z() - r * r);
    if (h >= 0.0f) {
      const btScalar t = (-b - std::sqrt(h)) / a;
      if (t >= 0.0f && std::abs(o.y() + t * d.y()) <= halfHeight) best = t;
    }
  }
  for (const btScalar y : {halfHeight, -halfHeight}) {
    if (const auto t = raySphere(o, d, btVector3(0.0f, y, 0.0f), r)) best = std::min(best, *t);
  }
  if (best > maxT) return std::nullopt;
  const btVector3 p = o + d * best;
  return LocalHit{best, (p - closestOnAxis(p, halfHeight)) / r};
}

std::optional<LocalHit> rayPrimitive(const btCollisionShape& shape, const btVector3& o,
                                     const btVector3& d, btScalar maxT) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      return rayBox(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), maxT);
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
      if (o.length2() <= r * r) return std::nullopt;
      const auto t = raySphere(o, d, btVector3(0.0f, 0.0f, 0.0f), r);
      if (!t || *t > maxT) return std::nullopt;
      return LocalHit{*t, (o + d * *t) / r};
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      return rayCapsule(o, d, capsule.getRadius(), capsule.getHalfHeight(), maxT);
    }
    default:
      return std::nullopt;
  }
}

bool isPrimitive(const btCollisionShape& shape) {
  const int type = shape.getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE ||
         type == CAPSULE_SHAPE_PROXYTYPE;
}

// Walks the broadphase along the ray, feeding every hit to `sink`.
struct RayWalk : btBroadphaseRayCallback {
  RayWalk(const btVector3& from, const btVector3& to, const QueryRules& rules,
          btCollisionWorld::RayResultCallback& sink)
      : from_(from), to_(to), rules_(rules), sink_(sink) {
    length_ = (to - from).length();
    unit_ = (to - from) / length_;
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = unit_[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / unit_[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = length_;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (sink_.m_closestHitFraction == 0.0f) return false;
    if (!rules_.accepts(proxy)) return true;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape& shape = *object->getCollisionShape();
    const btTransform& pose = object->getWorldTransform();
    if (!isPrimitive(shape)) {
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                      btTransform(btQuaternion::getIdentity(), to_), object, &shape,
                                      pose, sink_);
      return true;
    }
    const btMatrix3x3 toLocal = pose.getBasis().transpose();
    const auto hit = rayPrimitive(shape, toLocal * (from_ - pose.getOrigin()), toLocal * unit_,
                                  length_ * sink_.m_closestHitFraction);
    if (hit) {
      btCollisionWorld::LocalRayResult result(object, nullptr, pose.getBasis() * hit->normal,
                                              hit->t / length_);
      sink_.addSingleResult(result, true);
    }
    return true;
  }

  btVector3 from_;
  btVector3 to_;
  btVector3 unit_;
  btScalar length_;
  const QueryRules& rules_;
  btCollisionWorld::RayResultCallback& sink_;
};

}  // namespace

void castRay(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
             const QueryRules& rules, btCollisionWorld::RayResultCallback& sink) {
  if (!((to - from).length2() > 0.0f)) return;
  RayWalk walk(from, to, rules, sink);
  broadphase.rayTest(from, to, walk);
}

}  // namespace engine::detail
