// Private to engine/physics: the Bullet side of the module. Only this module's .cpp files
// include it, so nothing outside the module ever sees a Bullet header.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"

namespace engine {
class RigidBody;
class Wheel;
}  // namespace engine

namespace engine::detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// A Bullet shape and the data it points into (height samples, triangles).
struct Shape {
  std::vector<float> heights;
  std::vector<float> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::unique_ptr<btCollisionShape> shape;  // declared last: freed before what it points into
  Vec3 offset{0.0f};  // where Bullet's shape origin sits in the collider's scaled frame
};

// An upright capsule (height end to end) at a lossy scale, shared by capsule colliders and the
// character mover; capsuleMesh is its coarse surface in the shape's frame.
std::unique_ptr<Shape> capsuleShape(float radius, float height, Vec3 scale);
TriangleMesh capsuleMesh(float radius, float height, Vec3 scale);

enum class Motion : std::uint8_t { Static, Kinematic, Dynamic };

// One collider in the Bullet world.
struct Body {
  std::uint32_t id = 0;      // never reused, so pairs of gone bodies cannot match new ones
  std::size_t slot = 0;      // index in WorldImpl::bodies_
  std::size_t listSlot = 0;  // index in WorldImpl::simulated_ or rayOnly_ while in a world
  Collider* collider = nullptr;
  RigidBody* rigidBody = nullptr;  // the rigid body that moves it, when any
  Motion motion = Motion::Static;
  bool trigger = false;
  bool inWorld = false;
  bool apart = false;  // in the ray-only world rather than the simulation
  std::unique_ptr<Shape> shape;
  std::unique_ptr<btRigidBody> object;
  Vec3 offset{0.0f};  // shape origin from the object's origin, in the object's rotated frame
  // The transform as last synced, to notice edits made by game code.
  Vec3 position{0.0f};
  Quat rotation = kIdentity;
  Vec3 scale{1.0f};
  btVector3 velocityBeforeStep{0.0f, 0.0f, 0.0f};
  // A sphere holding the shape at any rotation, in the shape's frame, and (ray-only bodies) the
  // box filed for it in the rays' broadphase.
  btVector3 boundCentre{0.0f, 0.0f, 0.0f};
  btScalar boundRadius = 0.0f;
  btVector3 filedLow{0.0f, 0.0f, 0.0f};
  btVector3 filedHigh{0.0f, 0.0f, 0.0f};

  GameObject& gameObject() const { return collider->gameObject(); }
  btTransform pose() const {
    return btTransform(toBt(rotation), toBt(position + rotation * offset));
  }
};

inline Body* bodyOf(const btCollisionObject* object) {
  return static_cast<Body*>(object->getUserPointer());
}

// Which pairs the broadphase keeps: solids need a dynamic side, triggers a moving side, and
// colliders of one object never meet. Static pairs never reach the narrow phase.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Which colliders a query sees.
struct QueryRules {
  LayerMask layers = kAllLayers;
  bool triggers = false;
  const GameObject* self = nullptr;  // skips colliders on it and everything under it
  bool accepts(const btBroadphaseProxy* proxy) const;
};

// Casts a ray from `from` to `to` (distinct points) through the broadphase into `sink`.
void castRay(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
             const QueryRules& rules, btCollisionWorld::RayResultCallback& sink);

class WorldImpl {
 public:
  WorldImpl(PhysicsWorld& owner, Engine& engine);
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  PhysicsWorld& owner() const { return owner_; }
  Engine& engine() const { return engine_; }
  btDiscreteDynamicsWorld& bullet() { return world_; }
  const btDiscreteDynamicsWorld& bullet() const { return world_; }
  std::size_t bodyCount() const { return bodies_.size(); }
  std::size_t pairCount() {
    return static_cast<std::size_t>(world_.getPairCache()->getNumOverlappingPairs());
  }
  bool rayOnlyApart() const { return rayOnlyApart_; }
  void setRayOnlyApart(bool apart);

  void adoptExisting();
  void add(Collider& collider);
  // `refreshOwner` false while the collider's object is being torn down.
  void remove(Collider& collider, bool refreshOwner = true);
  void reshape(Collider& collider);
  void refreshObject(GameObject& object);
  void add(Wheel& wheel);
  void remove(Wheel& wheel);

  void setGravity(Vec3 gravity);
  // Every collider, ray-only ones included.
  void syncTransforms();
  // Ray-only colliders follow their objects here, before a ray, once after each step: nothing
  // else looks at them, so between rays their moves cost nothing.
  void syncRayOnly();
  // Writes the collider's transform into its body now (the character mover's moves).
  void placeFromTransform(Body& body);
  void step(double dt);

  std::optional<RayHit> closestHit(Vec3 from, Vec3 to, const QueryRules& rules);
  std::vector<RayHit> allHits(Vec3 from, Vec3 to, const QueryRules& rules);

 private:
  struct Touch {
    std::uint64_t key = 0;
    Body* a = nullptr;
    Body* b = nullptr;
    const btManifoldPoint* point = nullptr;  // deepest point, valid during the scan only
  };
  struct Event {
    enum class Kind { Contact, TriggerEnter, TriggerExit } kind;
    Ref<Collider> a;
    Ref<Collider> b;
    Vec3 point{0.0f};
    Vec3 normalTowardsA{0.0f};
    Vec3 velocityA{0.0f};
    Vec3 velocityB{0.0f};
  };

  bool rebuild(Body& body, bool newShape);
  bool keepsApart(const Collider& collider) const;
  void leaveWorld(Body& body);
  void updateAabb(Body& body);
  // Files a ray-only body's bounds in the rays' broadphase when it has left them, or always.
  void file(Body& body, bool always);
  void castAll(const btVector3& from, const btVector3& to, const QueryRules& rules,
               btCollisionWorld::RayResultCallback& sink);
  void configureMotion(Body& body);
  Motion motionFor(const Body& body) const;
  void syncBody(Body& body);
  void syncAll(const std::vector<Body*>& bodies);
  std::vector<Body*>& listOf(const Body& body) { return body.apart ? rayOnly_ : simulated_; }
  void wakeAround(const btRigidBody& object);
  void rememberVelocities();
  void writeBackDynamicPoses();
  std::vector<Event> findTouches();
  Event eventFor(const Touch& touch, Event::Kind kind) const;
  Vec3 velocityOf(const Body& body) const;
  void evaluateWheels();
  void deliver(const std::vector<Event>& events);
  void forgetTouches(const Body& body);
  void detachAll();

  PhysicsWorld& owner_;
  Engine& engine_;
  PairFilter pairFilter_;  // outlives the world that calls it
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  // Ray-only colliders: rays walk this broadphase; it keeps no pairs and, told to defer its
  // collision work to a collide() call nobody makes, never looks for any. Nothing dispatches
  // here, so the simulation's dispatcher is only passed along.
  btNullPairCache noPairs_;
  btDbvtBroadphase rayBroadphase_{&noPairs_};
  btCollisionWorld rays_{&dispatcher_, &rayBroadphase_, &config_};
  bool rayOnlyApart_ = true;
  std::vector<std::unique_ptr<Body>> bodies_;
  // The bodies in each world, so a step walks only the simulated ones.
  std::vector<Body*> simulated_;
  std::vector<Body*> rayOnly_;
  bool rayOnlyStale_ = false;  // a step ran since ray-only colliders last followed their objects
  std::vector<Wheel*> wheels_;
  std::vector<Touch> touching_;  // pairs in touch after the last step, sorted by key
  std::vector<Touch> scan_;      // reused by findTouches
  std::uint32_t nextId_ = 1;
};

}  // namespace engine::detail
