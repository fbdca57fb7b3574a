#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel.h"

namespace engine {

namespace detail {
namespace {

// Every body in one group that collides with all: PairFilter and QueryRules decide instead.
constexpr int kFilterGroup = 1;
constexpr int kFilterMask = -1;

// Metres a ray-only body may move from where it was last filed in the rays' broadphase before
// it is filed again.
constexpr btScalar kRoomToMove = 0.5f;

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
  const auto low = std::min(a, b);
  const auto high = std::max(a, b);
  return (std::uint64_t{low} << 32) | high;
}

const Body& bodyOfProxy(const btBroadphaseProxy* proxy) {
  return *bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

bool isPhysicsComponent(const Component& component) {
  return dynamic_cast<const Collider*>(&component) || dynamic_cast<const RigidBody*>(&component) ||
         dynamic_cast<const Wheel*>(&component);
}

// Calls `hook` on every enabled behaviour of `receiver` that may care, each inside the engine's
// error handling. Handlers may destroy anything, so targets are held by Ref.
template <class Hook>
void notifyBehaviours(Engine& engine, GameObject& receiver, const char* hookName, Hook&& hook) {
  std::vector<Ref<Behaviour>> targets;
  for (const auto& component : receiver.components()) {
    auto* behaviour = dynamic_cast<Behaviour*>(component.get());
    if (behaviour && behaviour->isActiveAndEnabled() && !isPhysicsComponent(*behaviour)) {
      targets.emplace_back(behaviour);
    }
  }
  for (const auto& target : targets) {
    Behaviour* behaviour = target.get();
    if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
    const std::string context = receiver.path() + ": " + behaviour->typeName() + "." + hookName;
    engine.guard(context, [&] { hook(*behaviour); });
  }
}

RayHit makeHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal,
               float distance) {
  Body* body = bodyOf(object);
  const Vec3 n = toVec3(normal);
  const float length = glm::length(n);
  return RayHit{Ref<Collider>(body->collider), Ref<GameObject>(&body->gameObject()), toVec3(point),
                length > 1e-12f ? n / length : Vec3(0.0f), distance};
}

// Wakes the dynamic bodies whose bounds overlap a box, so they notice a static collider moving.
struct WakeCallback : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!object->isStaticOrKinematicObject()) object->activate(true);
    return true;
  }
};

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxyA,
                                         btBroadphaseProxy* proxyB) const {
  const Body& a = bodyOfProxy(proxyA);
  const Body& b = bodyOfProxy(proxyB);
  if (&a.gameObject() == &b.gameObject()) return false;
  if (a.motion == Motion::Dynamic || b.motion == Motion::Dynamic) return true;
  const bool moving = a.motion != Motion::Static || b.motion != Motion::Static;
  return moving && (a.trigger || b.trigger);
}

bool QueryRules::accepts(const btBroadphaseProxy* proxy) const {
  const Body& body = bodyOfProxy(proxy);
  if (body.trigger && !triggers) return false;
  const GameObject& object = body.gameObject();
  if (!inLayerMask(layers, object.layer())) return false;
  return !self || (self != &object && !object.isChildOf(*self));
}

// --- Bodies -----------------------------------------------------------------------

WorldImpl::WorldImpl(PhysicsWorld& owner, Engine& engine) : owner_(owner), engine_(engine) {
  world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  world_.getPairCache()->setOverlapFilterCallback(&pairFilter_);
  // Static bodies keep their bounds until we move them; only active ones are refreshed per step.
  world_.setForceUpdateAllAabbs(false);
  rayBroadphase_.m_deferedcollide = true;
}

WorldImpl::~WorldImpl() { detachAll(); }

// Leaves everything to the world that replaced this one as the engine's service, if any.
void WorldImpl::detachAll() {
  std::vector<Collider*> colliders;
  for (auto& body : bodies_) {
    leaveWorld(*body);
    body->collider->body_ = nullptr;
    body->collider->world_ = nullptr;
    if (RigidBody* rigidBody = body->rigidBody) {
      // Kept, so a successor world carries the motion on.
      rigidBody->velocity_ = toVec3(body->object->getLinearVelocity());
      rigidBody->angularVelocity_ = toVec3(body->object->getAngularVelocity());
      rigidBody->body_ = nullptr;
    }
    colliders.push_back(body->collider);
  }
  bodies_.clear();
  touching_.clear();
  const std::vector<Wheel*> wheels = std::move(wheels_);
  wheels_.clear();
  for (Wheel* wheel : wheels) wheel->world_ = nullptr;
  PhysicsWorld* successor = engine_.findService<PhysicsWorld>();
  if (!successor || successor == &owner_) return;
  for (Collider* collider : colliders) successor->impl().add(*collider);
  for (Wheel* wheel : wheels) successor->impl().add(*wheel);
}

// Colliders and wheels enabled before the world was provided join it now.
void WorldImpl::adoptExisting() {
  engine_.forEachObject([this](GameObject& object) {
    for (Collider* collider : object.getComponents<Collider>()) {
      if (collider->wantsWorld_ && !collider->body_) add(*collider);
    }
    for (Wheel* wheel : object.getComponents<Wheel>()) {
      if (wheel->isActiveAndEnabled() && !wheel->world_) add(*wheel);
    }
  });
}

void WorldImpl::add(Collider& collider) {
  if (collider.body_) return;
  auto body = std::make_unique<Body>();
  body->id = nextId_++;
  body->collider = &collider;
  body->slot = bodies_.size();
  body->scale = collider.transform().lossyScale();
  body->shape = collider.buildShape(body->scale);
  if (!body->shape) {
    engine_.log().warning(collider.gameObject().path() + ": " + collider.typeName() +
                          " has no usable shape; it collides with nothing");
    return;
  }
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body->shape->shape.get());
  body->object = std::make_unique<btRigidBody>(info);
  body->object->setUserPointer(body.get());
  const int layer = collider.gameObject().layer();
  if (layer < 0 || layer > 31) {
    engine_.log().warning(collider.gameObject().path() + ": layer " + std::to_string(layer) +
                          " is outside 0..31; physics treats it as layer 0");
  }
  collider.body_ = body.get();
  collider.world_ = &owner_;
  Body& added = *body;
  bodies_.push_back(std::move(body));
  // With a rigid body on the object, this collider may be the one it moves: rebind them all.
  if (collider.gameObject().getComponent<RigidBody>()) refreshObject(collider.gameObject());
  if (!added.inWorld) rebuild(added, false);
}

void WorldImpl::remove(Collider& collider, bool refreshOwner) {
  Body* body = collider.body_;
  if (!body) return;
  leaveWorld(*body);
  forgetTouches(*body);
  RigidBody* rigidBody = body->rigidBody;
  if (rigidBody) {
    rigidBody->velocity_ = toVec3(body->object->getLinearVelocity());
    rigidBody->angularVelocity_ = toVec3(body->object->getAngularVelocity());
    rigidBody->body_ = nullptr;
  }
  collider.body_ = nullptr;
  collider.world_ = nullptr;
  const std::size_t slot = body->slot;
  std::swap(bodies_[slot], bodies_.back());
  bodies_[slot]->slot = slot;
  bodies_.pop_back();
  // Another collider on the object may now be the one the rigid body moves.
  if (rigidBody && refreshOwner) refreshObject(collider.gameObject());
}

void WorldImpl::reshape(Collider& collider) {
  Body* body = collider.body_;
  if (!body) return;
  if (!rebuild(*body, true)) {
    engine_.log().warning(collider.gameObject().path() + ": " + collider.typeName() +
                          " has no usable shape; it collides with nothing");
    remove(collider);
  }
}

// Rebinds the object's rigid body to its first collider in the world and rebuilds every body
// on the object, since their motion may have changed.
void WorldImpl::refreshObject(GameObject& object) {
  RigidBody* rigidBody = object.getComponent<RigidBody>();
  if (rigidBody && !rigidBody->isActiveAndEnabled()) rigidBody = nullptr;
  Body* driven = nullptr;
  for (Collider* collider : object.getComponents<Collider>()) {
    Body* body = collider->body_;
    if (!body) continue;
    const bool movable = !keepsApart(*collider);
    RigidBody* mover = (rigidBody && !driven && movable) ? rigidBody : nullptr;
    if (mover) driven = body;
    RigidBody* previous = body->rigidBody;
    if (previous && previous != mover) {
      previous->velocity_ = toVec3(body->object->getLinearVelocity());
      previous->angularVelocity_ = toVec3(body->object->getAngularVelocity());
    }
    body->rigidBody = mover;
    rebuild(*body, false);
    if (mover && previous != mover && body->motion == Motion::Dynamic) {
      body->object->setLinearVelocity(toBt(mover->velocity_));
      body->object->setAngularVelocity(toBt(mover->angularVelocity_));
    }
  }
  for (RigidBody* each : object.getComponents<RigidBody>())
    each->body_ = each == rigidBody ? driven : nullptr;
}

Motion WorldImpl::motionFor(const Body& body) const {
  const Collider& collider = *body.collider;
  if (keepsApart(collider)) return Motion::Static;  // follows its object at each step
  if (dynamic_cast<const CharacterMover*>(&collider)) return Motion::Kinematic;
  if (body.rigidBody) {
    if (body.rigidBody->isKinematic()) return Motion::Kinematic;
    if (collider.canBeDynamic()) return Motion::Dynamic;
    engine_.log().warning(collider.gameObject().path() + ": a " + collider.typeName() +
                          " cannot be simulated as a dynamic body; it stays kinematic");
    return Motion::Kinematic;
  }
  // Further colliders of a rigid body's object move with it.
  const RigidBody* onObject = collider.gameObject().getComponent<RigidBody>();
  return onObject && onObject->isActiveAndEnabled() ? Motion::Kinematic : Motion::Static;
}

// Takes the body out of the world, brings shape, flags and mass in line with its collider and
// rigid body, places it at its transform and puts it back. Returns false when no shape could
// be built (the body is then out of the world).
bool WorldImpl::rebuild(Body& body, bool newShape) {
  btRigidBody& object = *body.object;
  leaveWorld(body);
  const Transform& transform = body.collider->transform();
  body.scale = transform.lossyScale();
  body.position = transform.position();
  body.rotation = transform.rotation();
  if (newShape) {
    auto shape = body.collider->buildShape(body.scale);
    if (!shape) return false;
    object.setCollisionShape(shape->shape.get());
    body.shape = std::move(shape);
  }
  body.offset = body.collider->center() * body.scale + body.shape->offset;
  body.shape->shape->getBoundingSphere(body.boundCentre, body.boundRadius);
  body.trigger = body.collider->isTrigger();
  body.motion = motionFor(body);
  configureMotion(body);
  const btTransform pose = body.pose();
  object.setWorldTransform(pose);
  object.setInterpolationWorldTransform(pose);
  body.apart = keepsApart(*body.collider);
  if (body.apart) {
    rays_.addCollisionObject(&object, kFilterGroup, kFilterMask);
    file(body, true);
  } else {
    world_.addRigidBody(&object, kFilterGroup, kFilterMask);
  }
  body.inWorld = true;
  std::vector<Body*>& list = listOf(body);
  body.listSlot = list.size();
  list.push_back(&body);
  if (body.motion == Motion::Kinematic) object.forceActivationState(DISABLE_DEACTIVATION);
  if (body.motion == Motion::Dynamic) {
    object.forceActivationState(ACTIVE_TAG);
    object.setDeactivationTime(0.0f);
  }
  return true;
}

bool WorldImpl::keepsApart(const Collider& collider) const {
  return rayOnlyApart_ && collider.isRayOnly();
}

void WorldImpl::leaveWorld(Body& body) {
  if (!body.inWorld) return;
  if (body.apart) {
    rays_.removeCollisionObject(body.object.get());
  } else {
    world_.removeRigidBody(body.object.get());
  }
  body.inWorld = false;
  std::vector<Body*>& list = listOf(body);
  std::swap(list[body.listSlot], list.back());
  list[body.listSlot]->listSlot = body.listSlot;
  list.pop_back();
}

void WorldImpl::updateAabb(Body& body) {
  if (!body.inWorld) return;
  if (body.apart) {
    file(body, false);
  } else {
    world_.updateSingleAabb(body.object.get());
  }
}

// Moves every ray-only collider to the world it now belongs in.
void WorldImpl::setRayOnlyApart(bool apart) {
  if (apart == rayOnlyApart_) return;
  rayOnlyApart_ = apart;
  std::vector<GameObject*> objects;
  for (auto& body : bodies_) {
    if (body->collider->isRayOnly()) objects.push_back(&body->gameObject());
  }
  // Per object: a rigid body there may now move (or stop moving) one of its colliders.
  std::sort(objects.begin(), objects.end());
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
  for (GameObject* object : objects) refreshObject(*object);
}

void WorldImpl::configureMotion(Body& body) {
  btRigidBody& object = *body.object;
  int flags = object.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (body.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (body.motion == Motion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  object.setCollisionFlags(flags);
  if (body.motion != Motion::Dynamic) {
    object.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    object.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    object.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    return;
  }
  const RigidBody& rigidBody = *body.rigidBody;
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  object.getCollisionShape()->calculateLocalInertia(rigidBody.mass(), inertia);
  object.setMassProps(rigidBody.mass(), inertia);
  object.updateInertiaTensor();
  if (rigidBody.useGravity()) {
    object.setFlags(object.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    object.setFlags(object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    object.setGravity(btVector3(0.0f, 0.0f, 0.0f));
  }
}

void WorldImpl::forgetTouches(const Body& body) {
  std::erase_if(touching_, [&body](const Touch& t) { return t.a == &body || t.b == &body; });
}

void WorldImpl::add(Wheel& wheel) {
  if (wheel.world_) return;
  wheel.world_ = &owner_;
  wheels_.push_back(&wheel);
}

void WorldImpl::remove(Wheel& wheel) {
  std::erase(wheels_, &wheel);
  wheel.world_ = nullptr;
}

void WorldImpl::setGravity(Vec3 gravity) {
  world_.setGravity(toBt(gravity));
  // Bullet only updates awake bodies; sleeping ones would keep the old gravity.
  for (auto& body : bodies_) {
    if (body->motion != Motion::Dynamic || !body->rigidBody->useGravity()) continue;
    body->object->setGravity(toBt(gravity));
    body->object->activate(true);
  }
}

// --- Poses ------------------------------------------------------------------------

void WorldImpl::syncTransforms() {
  syncAll(simulated_);
  syncAll(rayOnly_);
  rayOnlyStale_ = false;
}

void WorldImpl::syncRayOnly() {
  if (!rayOnlyStale_) return;
  rayOnlyStale_ = false;
  syncAll(rayOnly_);
}

// Backwards: a body that can no longer be shaped leaves and the last one takes its place, and
// a reshaped one comes back at the end; either way every other body is visited once.
void WorldImpl::syncAll(const std::vector<Body*>& bodies) {
  for (std::size_t i = bodies.size(); i-- > 0;) {
    if (i < bodies.size()) syncBody(*bodies[i]);
  }
}

void WorldImpl::syncBody(Body& body) {
  const Transform& transform = body.collider->transform();
  if (transform.lossyScale() != body.scale) {
    reshape(*body.collider);
    return;
  }
  const Vec3 position = transform.position();
  const Quat rotation = transform.rotation();
  if (position == body.position && rotation == body.rotation) return;
  btRigidBody& object = *body.object;
  body.position = position;
  body.rotation = rotation;
  if (body.apart) {
    // Nothing in the simulation can touch it: no one to wake, nothing to interpolate.
    object.setWorldTransform(body.pose());
    file(body, false);
    return;
  }
  if (body.motion == Motion::Static) wakeAround(object);
  object.setWorldTransform(body.pose());
  // A kinematic body keeps its previous pose as the interpolation pose: Bullet derives its
  // velocity from the move. Others teleport.
  if (body.motion != Motion::Kinematic) object.setInterpolationWorldTransform(body.pose());
  if (body.motion == Motion::Dynamic) object.activate(true);
  world_.updateSingleAabb(&object);
  if (body.motion == Motion::Static) wakeAround(object);
}

// A ray-only body's box in the rays' broadphase holds its bounding sphere with room to move, so
// a zone walking with its animal is re-filed in the tree only every several steps, not every
// step: most syncs stop at this test, touching neither the shape nor the tree. Rays test the
// few extra candidates this brings exactly.
void WorldImpl::file(Body& body, bool always) {
  btCollisionObject& object = *body.object;
  const btVector3 centre = object.getWorldTransform() * body.boundCentre;
  const btScalar reach = body.boundRadius;
  // An object moved to a non-finite place keeps its last box: NaN bounds would spoil the tree.
  if (!std::isfinite(centre.x()) || !std::isfinite(centre.y()) || !std::isfinite(centre.z()))
    return;
  if (!always) {
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
      inside =
          inside && centre[i] - reach >= body.filedLow[i] && centre[i] + reach <= body.filedHigh[i];
    }
    if (inside) return;
  }
  const btScalar room = reach + kRoomToMove;
  body.filedLow = centre - btVector3(room, room, room);
  body.filedHigh = centre + btVector3(room, room, room);
  rayBroadphase_.setAabb(object.getBroadphaseHandle(), body.filedLow, body.filedHigh, &dispatcher_);
}

void WorldImpl::placeFromTransform(Body& body) {
  const Transform& transform = body.collider->transform();
  body.position = transform.position();
  body.rotation = transform.rotation();
  body.object->setWorldTransform(body.pose());
  updateAabb(body);
}

void WorldImpl::wakeAround(const btRigidBody& object) {
  btVector3 low;
  btVector3 high;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
  WakeCallback wake;
  broadphase_.aabbTest(low, high, wake);
}

void WorldImpl::rememberVelocities() {
  for (auto& body : bodies_) {
    if (body->motion == Motion::Dynamic)
      body->velocityBeforeStep = body->object->getLinearVelocity();
  }
}

void WorldImpl::writeBackDynamicPoses() {
  for (auto& owned : bodies_) {
    Body& body = *owned;
    if (body.motion != Motion::Dynamic || !body.object->isActive()) continue;
    const btTransform& pose = body.object->getWorldTransform();
    const Quat rotation = glm::normalize(toQuat(pose.getRotation()));
    Transform& transform = body.collider->transform();
    transform.setRotation(rotation);
    transform.setPosition(toVec3(pose.getOrigin()) - rotation * body.offset);
    // Read back, so the next sync compares against exactly what the transform holds.
    body.position = transform.position();
    body.rotation = transform.rotation();
  }
}

// --- Stepping -----------------------------------------------------------------------

void WorldImpl::step(double dt) {
  syncAll(simulated_);
  rayOnlyStale_ = true;
  rememberVelocities();
  // maxSubSteps 0: exactly one step of dt, no interpolation.
  world_.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
  writeBackDynamicPoses();
  const std::vector<Event> events = findTouches();
  evaluateWheels();
  deliver(events);
}

Vec3 WorldImpl::velocityOf(const Body& body) const {
  switch (body.motion) {
    case Motion::Dynamic:
      return toVec3(body.velocityBeforeStep);
    case Motion::Kinematic:
      return toVec3(body.object->getLinearVelocity());
    case Motion::Static:
      break;
  }
  return Vec3(0.0f);
}

WorldImpl::Event WorldImpl::eventFor(const Touch& touch, Event::Kind kind) const {
  Event event{kind, Ref<Collider>(touch.a->collider), Ref<Collider>(touch.b->collider)};
  if (touch.point) {
    event.point =
        (toVec3(touch.point->getPositionWorldOnA()) + toVec3(touch.point->getPositionWorldOnB())) *
        0.5f;
    event.normalTowardsA = toVec3(touch.point->m_normalWorldOnB);
  }
  event.velocityA = velocityOf(*touch.a);
  event.velocityB = velocityOf(*touch.b);
  return event;
}

// Scans Bullet's contact manifolds (narrow phase results, so triggers overlap by shape, not by
// bounds). A pair begins touching when a point reaches distance <= 0 and stays in touch while
// its manifold keeps any point, which also holds through sleep.
std::vector<WorldImpl::Event> WorldImpl::findTouches() {
  scan_.clear();
  const int manifolds = dispatcher_.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(i);
    const int count = manifold->getNumContacts();
    if (count == 0) continue;
    const btManifoldPoint* deepest = &manifold->getContactPoint(0);
    for (int k = 1; k < count; ++k) {
      const btManifoldPoint& point = manifold->getContactPoint(k);
      if (point.getDistance() < deepest->getDistance()) deepest = &point;
    }
    Body* a = bodyOf(manifold->getBody0());
    Body* b = bodyOf(manifold->getBody1());
    scan_.push_back(Touch{pairKey(a->id, b->id), a, b, deepest});
  }
  std::sort(scan_.begin(), scan_.end(), [](const Touch& x, const Touch& y) {
    return x.key != y.key ? x.key < y.key : x.point->getDistance() < y.point->getDistance();
  });
  scan_.erase(std::unique(scan_.begin(), scan_.end(),
                          [](const Touch& x, const Touch& y) { return x.key == y.key; }),
              scan_.end());

  std::vector<Event> events;
  std::vector<Touch> next;
  next.reserve(scan_.size());
  auto begins = [&](const Touch& touch) {
    if (touch.point->getDistance() > 0.0f) return;  // near, not touching yet
    const bool trigger = touch.a->trigger || touch.b->trigger;
    events.push_back(eventFor(touch, trigger ? Event::Kind::TriggerEnter : Event::Kind::Contact));
    next.push_back(touch);
  };
  auto ends = [&](const Touch& touch) {
    if (touch.a->trigger || touch.b->trigger)
      events.push_back(eventFor(touch, Event::Kind::TriggerExit));
  };
  std::size_t was = 0;
  for (const Touch& touch : scan_) {
    while (was < touching_.size() && touching_[was].key < touch.key) ends(touching_[was++]);
    if (was < touching_.size() && touching_[was].key == touch.key) {
      next.push_back(touch);
      ++was;
    } else {
      begins(touch);
    }
  }
  while (was < touching_.size()) ends(touching_[was++]);
  for (Touch& touch : next) touch.point = nullptr;
  touching_ = std::move(next);
  return events;
}

void WorldImpl::evaluateWheels() {
  const auto wheels = wheels_;
  for (Wheel* wheel : wheels) wheel->evaluate();
}

void WorldImpl::deliver(const std::vector<Event>& events) {
  for (const Event& event : events) {
    for (int side = 0; side < 2; ++side) {
      const bool isA = side == 0;
      Collider* self = (isA ? event.a : event.b).get();
      Collider* other = (isA ? event.b : event.a).get();
      if (!self || !other) break;
      const Ref<Collider> otherRef(other);
      switch (event.kind) {
        case Event::Kind::Contact: {
          Contact contact{
              Ref<GameObject>(&other->gameObject()), Ref<Component>(other), event.point,
              isA ? event.normalTowardsA : -event.normalTowardsA,
              isA ? event.velocityA - event.velocityB : event.velocityB - event.velocityA};
          notifyBehaviours(engine_, self->gameObject(), "contactBegin",
                           [&](Behaviour& b) { b.contactBegin(contact); });
          break;
        }
        case Event::Kind::TriggerEnter:
          notifyBehaviours(engine_, self->gameObject(), "triggerEnter",
                           [&](Behaviour& b) { b.triggerEnter(otherRef.require()); });
          break;
        case Event::Kind::TriggerExit:
          notifyBehaviours(engine_, self->gameObject(), "triggerExit",
                           [&](Behaviour& b) { b.triggerExit(otherRef.require()); });
          break;
      }
    }
  }
}

// --- Queries ------------------------------------------------------------------------

// Both broadphases feed one sink, so the nearest hit of either wins.
void WorldImpl::castAll(const btVector3& from, const btVector3& to, const QueryRules& rules,
                        btCollisionWorld::RayResultCallback& sink) {
  syncRayOnly();
  castRay(broadphase_, from, to, rules, sink);
  castRay(rayBroadphase_, from, to, rules, sink);
}

// The broadphase walk costs by the length of ray it covers, and most hits are near: so the ray
// goes out in stretches, each four times the last, and stops at the first stretch with a hit.
// Stretches overlap a little so that nothing on a seam is missed.
std::optional<RayHit> WorldImpl::closestHit(Vec3 from, Vec3 to, const QueryRules& rules) {
  constexpr float kFirstStretch = 50.0f;  // metres
  constexpr float kSeam = 1e-3f;
  const float length = glm::length(to - from);
  const Vec3 direction = (to - from) / length;
  for (float start = 0.0f, end = std::min(kFirstStretch, length);;
       start = end - kSeam, end = std::min(end * 4.0f, length)) {
    btCollisionWorld::ClosestRayResultCallback callback(toBt(from + direction * start),
                                                        toBt(from + direction * end));
    castAll(callback.m_rayFromWorld, callback.m_rayToWorld, rules, callback);
    if (callback.hasHit()) {
      return makeHit(callback.m_collisionObject, callback.m_hitPointWorld,
                     callback.m_hitNormalWorld,
                     start + callback.m_closestHitFraction * (end - start));
    }
    if (end >= length) return std::nullopt;
  }
}

std::vector<RayHit> WorldImpl::allHits(Vec3 from, Vec3 to, const QueryRules& rules) {
  btCollisionWorld::AllHitsRayResultCallback callback(toBt(from), toBt(to));
  castAll(callback.m_rayFromWorld, callback.m_rayToWorld, rules, callback);
  const float length = glm::length(to - from);
  std::vector<RayHit> hits;
  std::vector<const btCollisionObject*> objects;
  for (int i = 0; i < callback.m_collisionObjects.size(); ++i) {
    hits.push_back(makeHit(callback.m_collisionObjects[i], callback.m_hitPointWorld[i],
                           callback.m_hitNormalWorld[i], callback.m_hitFractions[i] * length));
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RayHit& x, const RayHit& y) { return x.distance < y.distance; });
  // A mesh or terrain reports every triangle crossed; keep each collider's nearest.
  std::vector<RayHit> nearest;
  for (auto& hit : hits) {
    const bool seen = std::any_of(nearest.begin(), nearest.end(),
                                  [&hit](const RayHit& h) { return h.collider == hit.collider; });
    if (!seen) nearest.push_back(std::move(hit));
  }
  return nearest;
}

}  // namespace detail

// --- PhysicsWorld ---------------------------------------------------------------------

namespace {

// The ray's end point, or nothing when the ray cannot hit anything.
std::optional<Vec3> rayEnd(Vec3 origin, Vec3 direction, float maxDistance) {
  const float length = glm::length(direction);
  if (!(maxDistance > 0.0f) || !(length > 1e-12f) || !std::isfinite(length)) return std::nullopt;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z))
    return std::nullopt;
  return origin + direction / length * std::min(maxDistance, PhysicsWorld::kMaxRayDistance);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : impl_(std::make_unique<detail::WorldImpl>(*this, engine)) {
  impl_->adoptExisting();
}

PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return detail::toVec3(impl_->bullet().getGravity()); }

void PhysicsWorld::setGravity(Vec3 gravity) { impl_->setGravity(gravity); }

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            LayerMask layerMask, bool hitTriggers) const {
  const auto end = rayEnd(origin, direction, maxDistance);
  if (!end) return std::nullopt;
  return impl_->closestHit(origin, *end, detail::QueryRules{layerMask, hitTriggers});
}

std::vector<RayHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                             LayerMask layerMask, bool hitTriggers) const {
  const auto end = rayEnd(origin, direction, maxDistance);
  if (!end) return {};
  return impl_->allHits(origin, *end, detail::QueryRules{layerMask, hitTriggers});
}

void PhysicsWorld::syncTransforms() { impl_->syncTransforms(); }

std::size_t PhysicsWorld::colliderCount() const { return impl_->bodyCount(); }

std::size_t PhysicsWorld::pairCount() const { return impl_->pairCount(); }

bool PhysicsWorld::rayOnlyApart() const { return impl_->rayOnlyApart(); }

void PhysicsWorld::setRayOnlyApart(bool apart) { impl_->setRayOnlyApart(apart); }

void PhysicsWorld::fixedStep(double dt) { impl_->step(dt); }

}  // namespace engine
