#include "engine/physics/vehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel.h"

namespace engine {
namespace detail {

// Casts the vehicle's suspension rays through the engine's own query rules, so they skip
// triggers and the vehicle's own colliders, as the wheels' contact rays do. Bullet casts the
// wheels in order, once each per update, so the call count tells which wheel's layers apply.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(WorldImpl& world, const GameObject& vehicle) : world_(world), vehicle_(vehicle) {}

  std::vector<LayerMask> masks;
  void startUpdate() { next_ = 0; }

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    const LayerMask mask = masks.empty() ? kAllLayers : masks[next_++ % masks.size()];
    const btScalar length = (to - from).length();
    if (!(length > 1e-6f)) return nullptr;
    const auto hit =
        world_.closestHit(toVec3(from), toVec3(to), QueryRules{mask, false, &vehicle_});
    if (!hit) return nullptr;
    result.m_hitPointInWorld = toBt(hit->point);
    result.m_hitNormalInWorld = toBt(hit->normal);
    result.m_distFraction = hit->distance / length;
    // Bullet only asks whether something was hit; it treats the ground as fixed.
    return hit->collider.get();
  }

 private:
  WorldImpl& world_;
  const GameObject& vehicle_;
  std::size_t next_ = 0;
};

class VehicleImpl {
 public:
  VehicleImpl(PhysicsWorld& owner, WorldImpl& simulation, const GameObject& vehicle,
              btRigidBody& body)
      : world(&owner),
        raycaster(simulation, vehicle),
        chassis(&body),
        bullet(tuning, &body, &raycaster) {
    // Engine axes: +X right, +Y up, +Z forward.
    bullet.setCoordinateSystem(0, 1, 2);
  }

  PhysicsWorld* world;  // the raycaster casts in it: a replaced world needs a new set-up
  btRaycastVehicle::btVehicleTuning tuning;
  WheelRaycaster raycaster;
  btRigidBody* chassis;
  btRaycastVehicle bullet;
};

}  // namespace detail

namespace {

constexpr float kMetresPerSecondToKmh = 3.6f;

btRigidBody* simulatedChassis(const RigidBody* body, const detail::Body* bulletBody) {
  if (!body || !bulletBody || !bulletBody->inWorld) return nullptr;
  if (bulletBody->motion != detail::Motion::Dynamic) return nullptr;
  return bulletBody->object.get();
}

// The world syncs edited transforms only after the physics hooks have run, so a body moved
// since the last step still has its old pose here.
bool movedSinceLastSync(const detail::Body& body) {
  const Transform& transform = body.collider->transform();
  return transform.position() != body.position || transform.rotation() != body.rotation;
}

}  // namespace

Vehicle::Vehicle() = default;
Vehicle::~Vehicle() = default;

RigidBody* Vehicle::body() const {
  RigidBody* body = gameObject().getComponent<RigidBody>();
  return body && body->isActiveAndEnabled() ? body : nullptr;
}

float Vehicle::speed() const {
  const RigidBody* rigidBody = body();
  if (!rigidBody) return 0.0f;
  return glm::dot(rigidBody->velocity(), forward());
}

float Vehicle::speedKmh() const { return speed() * kMetresPerSecondToKmh; }

Vec3 Vehicle::forward() const { return transform().forward(); }

Wheel* Vehicle::wheel(std::size_t index) const {
  return index < wheels_.size() ? wheels_[index].wheel.get() : nullptr;
}

bool Vehicle::isSteered(std::size_t index) const {
  return index < wheels_.size() && wheels_[index].steered;
}

bool Vehicle::isDriven(std::size_t index) const {
  return index < wheels_.size() && wheels_[index].driven;
}

float Vehicle::wheelSpin(std::size_t index) const {
  if (!impl_ || index >= wheels_.size() || static_cast<int>(index) >= impl_->bullet.getNumWheels())
    return 0.0f;
  return glm::degrees(impl_->bullet.getWheelInfo(static_cast<int>(index)).m_rotation);
}

void Vehicle::whenDisabled() { impl_.reset(); }

// Mounts every wheel under the object at its place in the chassis frame (Bullet's body frame,
// which sits at the collider's centre).
void Vehicle::setUp() {
  impl_.reset();
  wheels_.clear();
  needsSetUp_ = false;
  RigidBody* rigidBody = body();
  btRigidBody* chassis = rigidBody ? simulatedChassis(rigidBody, rigidBody->body_) : nullptr;
  auto* world = engine().findService<PhysicsWorld>();
  if (!chassis || !world) {
    needsSetUp_ = true;  // try again once the body is simulated
    return;
  }
  impl_ = std::make_unique<detail::VehicleImpl>(*world, world->impl(), gameObject(), *chassis);
  const btTransform pose = chassis->getWorldTransform();
  const btMatrix3x3 toChassis = pose.getBasis().transpose();
  for (Wheel* each : gameObject().getComponentsInChildren<Wheel>()) {
    const Transform& mount = each->transform();
    const btVector3 point = pose.invXform(detail::toBt(mount.position()));
    const btVector3 down = toChassis * detail::toBt(-mount.up());
    const btVector3 axle = toChassis * detail::toBt(-mount.right());
    const bool ahead = point.z() > 0.0f;
    btWheelInfo& info = impl_->bullet.addWheel(point, down, axle, each->suspensionLength,
                                               each->radius, impl_->tuning, ahead);
    info.m_suspensionStiffness = suspensionStiffness;
    info.m_wheelsDampingCompression = suspensionCompression;
    info.m_wheelsDampingRelaxation = suspensionRelaxation;
    info.m_maxSuspensionForce = maxSuspensionForce;
    info.m_frictionSlip = frictionSlip;
    info.m_rollInfluence = rollInfluence;
    info.m_maxSuspensionTravelCm = each->suspensionLength * 100.0f;
    const bool driven = drive == Drive::All || (drive == Drive::Front) == ahead;
    wheels_.push_back(Mount{Ref<Wheel>(each), ahead, driven});
    impl_->raycaster.masks.push_back(each->layerMask);
  }
}

void Vehicle::applyControls(float dt) {
  int drivenCount = 0;
  for (const Mount& mount : wheels_) drivenCount += mount.driven ? 1 : 0;
  const float perDrivenWheel = drivenCount > 0 ? engineForce_ / static_cast<float>(drivenCount) : 0;
  for (std::size_t i = 0; i < wheels_.size(); ++i) {
    const int index = static_cast<int>(i);
    impl_->bullet.applyEngineForce(wheels_[i].driven ? perDrivenWheel : 0.0f, index);
    // Bullet reads the brake as each wheel's largest rolling impulse per step.
    impl_->bullet.setBrake(brake_ * dt / static_cast<float>(wheels_.size()), index);
    impl_->bullet.setSteeringValue(wheels_[i].steered ? glm::radians(steering_) : 0.0f, index);
  }
}

// Turns the roll part of the body's spin towards level, like a spring with a damper.
void Vehicle::keepUpright(float dt) {
  if (uprightStiffness <= 0.0f && uprightDamping <= 0.0f) return;
  btRigidBody& chassis = *impl_->chassis;
  const btMatrix3x3& basis = chassis.getWorldTransform().getBasis();
  const btVector3 up = basis.getColumn(1);
  const btVector3 ahead = basis.getColumn(2);
  const btScalar sinRoll = up.cross(btVector3(0.0f, 1.0f, 0.0f)).dot(ahead);
  const btVector3 spin = chassis.getAngularVelocity();
  const btScalar rollRate = spin.dot(ahead);
  chassis.setAngularVelocity(spin +
                             ahead * (uprightStiffness * sinRoll - uprightDamping * rollRate) * dt);
}

// Wheels are mounted in, and rays cast from, the body's pose: take a moved transform first.
void Vehicle::syncMovedBody() {
  const RigidBody* rigidBody = body();
  if (!rigidBody || !rigidBody->body_ || !movedSinceLastSync(*rigidBody->body_)) return;
  if (auto* world = engine().findService<PhysicsWorld>()) world->syncTransforms();
}

void Vehicle::physicsStep() {
  syncMovedBody();  // first: a sync may rebuild the body
  RigidBody* rigidBody = body();
  btRigidBody* chassis = rigidBody ? simulatedChassis(rigidBody, rigidBody->body_) : nullptr;
  if (!chassis) {
    impl_.reset();
    needsSetUp_ = true;
    return;
  }
  // The world rebuilds a body when its rigid body or collider changes; follow it, and drop
  // wheels that are gone.
  const bool wheelGone =
      std::any_of(wheels_.begin(), wheels_.end(), [](const Mount& mount) { return !mount.wheel; });
  const bool moved =
      impl_ && (impl_->chassis != chassis || impl_->world != engine().findService<PhysicsWorld>());
  if (needsSetUp_ || !impl_ || moved || wheelGone) setUp();
  if (!impl_) return;
  const float dt = static_cast<float>(engine().time().deltaTime);
  if (!(dt > 0.0f)) return;
  // A vehicle is steered every step: it must not fall asleep under its driver.
  if (chassis->getActivationState() != DISABLE_DEACTIVATION)
    chassis->forceActivationState(DISABLE_DEACTIVATION);
  keepUpright(dt);
  if (wheels_.empty()) return;
  applyControls(dt);
  impl_->raycaster.startUpdate();
  impl_->bullet.updateVehicle(dt);
}

}  // namespace engine
