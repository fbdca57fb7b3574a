// The first-person controller: looks with yaw (its own object) and pitch (the eye), walks the
// CharacterMover on its object with gravity, jumps, and sways the eye's aim with the breath.
//
//   player.addComponent<engine::CharacterMover>(0.4f, 1.8f);
//   GameObject& eye = engine.createObject("Eye", &player);   // carries the weapon camera
//   auto& fps = player.addComponent<kit::FirstPersonController>();
//   fps.look({mouseX, mouseY});          // turns at once
//   fps.move({horizontal, 0, vertical}); // walked by the next physics steps
//   fps.motor.jump = jumpHeld;
//   fps.breathTarget = 0;                // holding the breath: the sway dies down
//
// Look input is in axis units, turned by lookSensitivity degrees per unit; up is +pitch. The yaw
// starts as the object's heading, and a turn of the object from outside (a spawn or respawn
// point placing the player) becomes the yaw, with the body kept level.
// Movement and gravity run in the physics step, so walking is the same at any frame rate.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/character_mover.h"

namespace kit {

class FirstPersonController : public engine::Behaviour {
 public:
  struct Motor {
    bool jump = false;             // jumps whenever grounded while set
    float speedMultiplier = 1.0f;  // on walkSpeed
  };

  engine::Ref<engine::GameObject>
      eye;                       // pitched and swayed; the first child with a camera if unset
  float lookSensitivity = 2.0f;  // degrees per axis unit
  float pitchLimit = 80.0f;      // degrees up and down
  float walkSpeed = 3.0f;        // metres per second
  float jumpSpeed = 4.5f;        // metres per second, upwards
  Motor motor;

  // Breath: 1 breathing (the aim sways), 0 held (it steadies). The breath follows its target at
  // breathRate per second; the sway's size is swayAmplitude degrees times the breath.
  float breathTarget = 1.0f;
  float breathRate = 2.0f;
  float swayAmplitude = 0.5f;
  float swayScale = 1.0f;  // the weapon in hand's share: a heavy rifle sways less

  bool pointerLocked = false;  // the platform hides and holds the pointer while set
  void lockPointer(bool locked) { pointerLocked = locked; }

  void look(engine::Vec2 direction);
  engine::Vec2 lookDirection() const { return lookDirection_; }  // the last look input
  void move(engine::Vec3 direction);  // local: x right, z forward; longer than 1 is cut to 1
  engine::Vec3 moveDirection() const { return moveDirection_; }

  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  float breath() const { return breath_; }
  engine::Vec2 sway() const { return sway_; }  // degrees: x yaw, y pitch
  float verticalSpeed() const { return verticalSpeed_; }
  bool isGrounded() const;

  void whenCreated() override;
  void everyFrame() override;   // breath and sway
  void physicsStep() override;  // walking, jumping, gravity

 private:
  void applyRotations();
  void followOutsideTurn();
  engine::Vec3 gravity() const;

  engine::Ref<engine::CharacterMover> mover_;
  engine::Vec2 lookDirection_{0.0f};
  engine::Vec3 moveDirection_{0.0f};
  float yaw_ = 0.0f;
  float pitch_ = 0.0f;
  float breath_ = 1.0f;
  engine::Vec2 sway_{0.0f};
  float verticalSpeed_ = 0.0f;
  engine::Quat bodyRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // the local rotation last given the body
};

}  // namespace kit
