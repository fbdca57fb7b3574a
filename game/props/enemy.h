// Enemy: a ground creature that wanders on its own. Every AiDelayMin..AiDelayMax seconds it
// draws a fresh target in the square +-PatolDistance around the world origin (not around
// itself) and either runs towards it (state 0) or stands idle (state 1); in both states it
// turns towards the target. It moves with the object's CharacterMover and falls under its own
// gravity (GravityMult x 90 per second, scaled by Speed like the running) while not grounded.
// A ClipPlayer on the object, when there is one, cross-fades between RunPose and IdlePose.
//
//   GameObject& boar = engine.createObject("Boar");
//   boar.addComponent<engine::CharacterMover>(0.5f, 1.6f, engine::Vec3(0, 0.8f, 0));
//   auto& clips = boar.addComponent<engine::ClipPlayer>();
//   clips.addClip("Run", 0.8, engine::WrapMode::Loop);
//   clips.addClip("Idle", 2.0, engine::WrapMode::Loop);
//   boar.addComponent<Enemy>().Speed = 4.0f;
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/physics/character_mover.h"

class Enemy : public engine::Behaviour {
 public:
  static constexpr float kFallAcceleration = 90.0f;
  static constexpr float kTurnRate = 5.0f;  // rotation blend factor per second
  static constexpr double kCrossFadeSeconds = 0.3;
  enum State { Run = 0, Idle = 1 };

  float GravityMult = 1.0f;
  float Slip = 10.0f;  // how fast the running direction follows the target direction, per second
  float fallvelocity = 0.0f;  // grows negative while airborne
  engine::Vec3 moveDirection{0.0f};
  engine::Ref<engine::ClipPlayer> animation;  // taken from this object when not set
  float Speed = 3.0f;
  float PatolDistance = 200.0f;
  float AiDelayMax = 10.0f;
  float AiDelayMin = 1.0f;
  std::vector<std::shared_ptr<const engine::AudioClip>> footstepSound;  // scene data only
  engine::Vec3 targetPosition{0.0f};
  std::string RunPose = "Run";
  std::string IdlePose = "Idle";
  int state = Run;
  float timethink = 0.0f;                                   // seconds until the next decision
  engine::Ref<engine::CharacterMover> characterController;  // this object's, before the first frame
  float DistanceToGround = 0.1f;                            // extra reach of the ground probe
  bool isGrounded = false;

  void beforeFirstFrame() override;
  void everyFrame() override;

  // Standing on something: the mover's contact, else a short ray down from the collider's centre.
  bool GroundChecking() const;

 private:
  void decide();
  void faceTarget(float dt);
  void steer(float dt);
  void move(float dt);
  void crossFadeTo(const std::string& clip);
  engine::Vec3 directionToTarget() const;
};
