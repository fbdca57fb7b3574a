// Hit reactions: what bullets do to the objects they strike.
//
//   BulletHit, Bulletdestroy  on anything bullets can strike: every object tagged "Bullet" that
//                             collides with it is removed at once (BulletHit also raises
//                             BulletHit::hitbullet, which no one reads)
//   Status                    a damage receiver with hit points for a target that turns into a
//                             prepared dead body (a ragdoll) when it dies: the body takes over
//                             the target's pose bone by bone and its motion, is removed 5 s
//                             later, and the death adds 1 to GUI_Score::score
//
//   status.ApplyDamage(40, bulletVelocity);      // a random dead-body variant when it dies
//   status.ApplyDamage(40, bulletVelocity, 1);   // variant 1
//
// The huntable animals use the sniper kit's damage receiver and AnimalController instead.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_wide_state.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"

namespace engine {
class AudioClip;
}

class BulletHit : public engine::Behaviour {
 public:
  static inline bool hitbullet = false;

  void beforeFirstFrame() override { hitbullet = false; }
  void contactBegin(const engine::Contact& contact) override;

  static void reset() { hitbullet = false; }  // test fixtures only
  static inline const bool kResetRegistered = engine::registerReset(&reset);
};

class Bulletdestroy : public engine::Behaviour {
 public:
  void contactBegin(const engine::Contact& contact) override;
};

class Status : public engine::Behaviour {
 public:
  // Finds the scene's bullet-following camera, which lives in the sniper kit; set where that kit
  // is wired up. While it is empty a death leaves actioncam empty.
  static inline std::function<engine::Behaviour*()> findActionCam;

  int hp = 100;
  std::vector<std::string> deadbody;                  // template paths of the dead-body variants
  engine::Vec3 velositydamage{0.0f};                  // velocity of the last hit
  engine::Ref<engine::Behaviour> actioncam;           // the bullet-following camera, taken at death
  std::string deadbodyRootName = "Root";              // not used
  std::shared_ptr<const engine::AudioClip> hitsound;  // not used
  engine::Ref<engine::GameObject> loadingText;        // not used

  // At 0 hit points or less the target dies as a dead-body variant drawn at random.
  void ApplyDamage(int damage, engine::Vec3 velosity);
  void ApplyDamage(int damage, engine::Vec3 velosity, int deadIndex);
  // Swaps the target for dead-body variant `index`; nothing happens for an index with no variant.
  void Dead(int index);
  void PlayGame();  // loads the scene "Game"

  const engine::OperationTable& operations() const override;
  static void reset() { findActionCam = nullptr; }  // test fixtures only
  static inline const bool kResetRegistered = engine::registerReset(&reset);

  static constexpr double kDeadBodyLifetime = 5.0;

 private:
  bool takeHit(int damage, engine::Vec3 velosity);  // true when it leaves no hit points
};

// Puts `destination` in the world pose of `source`, takes over its rigid body's velocity when
// both have one, then does the same for every direct child of `destination` from the direct child
// of `source` with the same name. Children without a namesake keep their pose.
void copyPose(const engine::GameObject& source, engine::GameObject& destination);
