// Scenery that moves by itself: bobbers, rotators, turntables and two camera props.
//
// Rotation amounts are degrees; "own axis" turns are in the object's local space, "world axis"
// turns in world space. Per-second amounts follow game time, so the time scale slows or stops
// them; per-frame amounts (Cameramove_New) do not.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"

// Bobs up and down about its start height; the motion is absolute, so whatever else moves the
// object is overwritten each frame.
class Oscillate : public engine::Behaviour {
 public:
  float height = 0.0f;  // amplitude, units
  float speed = 0.0f;   // radians per second
  engine::Vec3 _initPos{0.0f};

  void beforeFirstFrame() override;
  void everyFrame() override;
};

// Spins a rigid body about the world up axis through its kinematic rotation move, from yaw 0
// whatever rotation the scene gave it.
class RotateRigidbody : public engine::Behaviour {
 public:
  float speed = 0.0f;  // degrees per second
  float _angle = 0.0f;
  engine::Ref<engine::RigidBody> _rb;

  void beforeFirstFrame() override;
  void everyFrame() override;
};

namespace game::props {

// Turns about its own forward axis at `speed` degrees per second. The twins behave alike; Self
// only keeps them two types.
template <class Self>
class ForwardTurner : public engine::Behaviour {
 public:
  float speed = 0.0f;
  std::string rotationaxis;  // read by nothing

  void everyFrame() override;
};

}  // namespace game::props

class RotateanyObject : public game::props::ForwardTurner<::RotateanyObject> {};

namespace SniperMode {
class RotateanyObject : public game::props::ForwardTurner<SniperMode::RotateanyObject> {};
}  // namespace SniperMode

extern template class game::props::ForwardTurner<::RotateanyObject>;
extern template class game::props::ForwardTurner<SniperMode::RotateanyObject>;

// Turns about the world up axis at 5 degrees per second.
class GroundRotate : public engine::Behaviour {
 public:
  engine::Transform* localTransform = nullptr;  // its own transform, taken before the first frame

  void beforeFirstFrame() override;
  void everyFrame() override;
};

// A turntable: the world up axis at 100 degrees per second.
class Weapon_Rotation : public engine::Behaviour {
 public:
  void everyFrame() override;
};

// Its own right axis at 5 degrees per second.
class Dishrole : public engine::Behaviour {
 public:
  void everyFrame() override;
};

// Keeps a camera and its start position for billboarding; it turns nothing (yet).
class CameraBillBoard : public engine::Behaviour {
 public:
  bool BillboardX = true;
  bool BillboardY = true;
  bool BillboardZ = true;
  float OffsetToCamera = 0.0f;
  engine::Vec3 localStartPosition{0.0f};
  engine::Ref<engine::Camera> cam;

  void beforeFirstFrame() override;
  void everyFrame() override;  // takes the main camera again while it has none
};

// Circles the object tagged "0" once every 1200 frames, `distance` away, looking down on it at
// 42 degrees. It advances per frame, so the time scale does not stop it.
class Cameramove_New : public engine::Behaviour {
 public:
  static inline engine::Ref<engine::GameObject> target;  // set before the first frame
  float distance = 6.0f;
  float x = 0.0f;         // accumulated yaw, degrees
  float y = 0.0f;         // read by nothing
  float xSpeed = 250.0f;  // read by nothing

  void beforeFirstFrame() override;
  void everyFrame() override;
};
