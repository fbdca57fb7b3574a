/*
 * Moves scenery by writing a transform or a rigid body's rotation each frame. Some rotators add a
 * frame's share of degrees to whatever rotation they find, while the bobber and the rigid-body
 * spinner set an absolute pose worked out from the game clock or a summed angle.
 */
#include "game/props/motion_props.h"

#include <cmath>

#include "engine/core/engine.h"

namespace {

float frameSeconds(const engine::Behaviour& behaviour) {
  return static_cast<float>(behaviour.engine().time().deltaTime);
}

void turn(engine::Behaviour& behaviour, engine::Vec3 axis, float degreesPerSecond,
          engine::Space space) {
  behaviour.transform().rotate(axis, degreesPerSecond * frameSeconds(behaviour), space);
}

}  // namespace

void Oscillate::beforeFirstFrame() { _initPos = transform().position(); }

void Oscillate::everyFrame() {
  const auto t = static_cast<float>(engine().time().time);
  // The sine stays within -1 and 1, so a start y of 5 and a height of 2 keep y between 3 and 7.
  transform().setPosition(
      engine::Vec3(_initPos.x, _initPos.y + std::sin(speed * t) * height, _initPos.z));
}

void RotateRigidbody::beforeFirstFrame() { _rb = getComponent<engine::RigidBody>(); }

void RotateRigidbody::everyFrame() {
  // moveRotation gets the whole rotation, not a step, so the yaw is summed here: speed 90 adds 1.8
  // degrees in a 0.02 s frame.
  _angle += speed * frameSeconds(*this);
  _rb->moveRotation(engine::fromEuler(engine::Vec3(0.0f, _angle, 0.0f)));
}

template <class Self>
void game::props::ForwardTurner<Self>::everyFrame() {
  turn(*this, engine::kForward, speed, engine::Space::Self);
}

// The template's body is visible only here, so another twin needs its own instantiation beside
// these.
template class game::props::ForwardTurner<::RotateanyObject>;
template class game::props::ForwardTurner<SniperMode::RotateanyObject>;

void GroundRotate::beforeFirstFrame() { localTransform = &transform(); }

void GroundRotate::everyFrame() {
  if (!localTransform) localTransform = &transform();
  localTransform->rotate(engine::kUp, 5.0f * frameSeconds(*this), engine::Space::World);
}

void Weapon_Rotation::everyFrame() { turn(*this, engine::kUp, 100.0f, engine::Space::World); }

void Dishrole::everyFrame() { turn(*this, engine::kRight, 5.0f, engine::Space::Self); }

void CameraBillBoard::beforeFirstFrame() {
  localStartPosition = transform().localPosition;
  cam = engine::Camera::main(engine());
}

void CameraBillBoard::everyFrame() {
  if (!cam) cam = engine::Camera::main(engine());
}

void Cameramove_New::beforeFirstFrame() { target = engine().findWithTag("0"); }

void Cameramove_New::everyFrame() {
  const engine::Vec3 centre = target.require().transform().position();
  x += 0.3f;
  const engine::Quat r = engine::fromEuler(engine::Vec3(42.0f, x, 0.0f));
  transform().setRotation(r);
  // Rotating the offset by r too keeps the centre in view; distance 6 puts the camera about 6 *
  // sin(42°) = 4 units above it.
  transform().setPosition(centre + r * engine::Vec3(0.0f, 0.0f, -distance));
}
