// Track pieces: the small behaviours the ride's scenes are built from. Each has at most a few
// fields set in the scene and talks to nothing but tags, the shared state and the preferences.
//
//   component        fields the scene sets               what it does
//   helicopter       -                                   turns about its forward axis, 500 deg/s
//   bladeobs         -                                   turns about its up axis, 1 deg a frame
//   rotaregun        -                                   time scale 1 at start; down axis, 20 deg/s
//   rotatethis       -                                   turns about its back axis, 35 deg/s
//   tyrerot          -                                   turns about its right axis, 100 deg/s
//   rightmove        (a RigidBody on its object)         velocity (0, 2, 0) every frame
//   endlessmove      speed, patch1, patch2               moves forward at speed; its trigger
//                    (a trigger collider on its object)  moves patch1 ("trigger1") or patch2
//                                                        ("trigger2") 135 units along world Z
//   tilefall         (a kinematic RigidBody + collider)  falls at its first contact not tagged
//                                                        "parking"; logs "coll" / "coll11"
//   sceneenabler     scene, scene1, rand                 shows scene in ride mode 1, else scene1
//   lookcheckpoint   -                                   faces the active "checkpoint" object
//   destroyprefab    -                                   its object goes 2 s after its first frame
//   Unparent         -                                   detaches to the root, pose kept
//   chotascript      (class-wide run)                    btndonwn toggles run; logs
//                                                        "runnnnn" + True/False every frame
//   elevator         move                                nothing
//   updownmover      points, delayspeed, axis            nothing
//
// "Per second" amounts use the frame's game time, so they stand still at time scale 0; bladeobs
// turns per frame whatever the time scale. Every piece exists twice with the same behaviour:
// ::endlessmove and SniperMode::endlessmove, and so on; each twin has its own class-wide fields.
// The menu and garage camera handler, scenehandler, is in scene_handler.h.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "game/state/constants.h"

namespace game::ride {

// Rotation rates, in degrees (per second unless named per frame), about the object's own axes.
struct TrackRates {
  static constexpr float kRotorPerSecond = 500.0f;
  static constexpr float kBladePerFrame = 1.0f;
  static constexpr float kGunPerSecond = 20.0f;
  static constexpr float kRotatePerSecond = 35.0f;
  static constexpr float kTyrePerSecond = 100.0f;
  static constexpr float kRiseSpeed = 2.0f;
  static constexpr float kRoadLeap = 135.0f;
  static constexpr double kSelfDestroySeconds = 2.0;
};

template <class Twin>
class Helicopter : public engine::Behaviour {
 public:
  void everyFrame() override;
};

template <class Twin>
class BladeObs : public engine::Behaviour {
 public:
  void everyFrame() override;
};

template <class Twin>
class RotareGun : public engine::Behaviour {
 public:
  void beforeFirstFrame() override;
  void everyFrame() override;
};

template <class Twin>
class RotateThis : public engine::Behaviour {
 public:
  void everyFrame() override;
};

template <class Twin>
class TyreRot : public engine::Behaviour {
 public:
  void everyFrame() override;
};

template <class Twin>
class RightMove : public engine::Behaviour {
 public:
  void everyFrame() override;
};

template <class Twin>
class EndlessMove : public engine::Behaviour {
 public:
  int speed = 0;  // units per second along its own forward axis
  engine::Ref<engine::GameObject> patch1;
  engine::Ref<engine::GameObject> patch2;

  void everyFrame() override;
  void triggerEnter(engine::Component& otherCollider) override;
};

template <class Twin>
class TileFall : public engine::Behaviour {
 public:
  void contactBegin(const engine::Contact& contact) override;
};

template <class Twin>
class SceneEnabler : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> scene;   // ride mode 1's track content
  engine::Ref<engine::GameObject> scene1;  // every other mode's
  int rand = 0;                            // read by no operation

  void beforeFirstFrame() override;
};

template <class Twin>
class LookCheckpoint : public engine::Behaviour {
 public:
  void everyFrame() override;
};

template <class Twin>
class DestroyPrefab : public engine::Behaviour {
 public:
  void everyFrame() override;

 private:
  bool requested_ = false;
};

template <class Twin>
class UnparentBody : public engine::Behaviour {
 public:
  void beforeFirstFrame() override;
};

template <class Twin>
class ChotaScript : public engine::Behaviour {
 public:
  static inline bool run = false;

  void beforeFirstFrame() override { run = false; }
  void everyFrame() override;

  // --- Operations (buttons) ---
  void btndonwn() { run = !run; }
  void btnup() {}
  void chotasabutton() {}

  const engine::OperationTable& operations() const override;
};

template <class Twin>
class Elevator : public engine::Behaviour {
 public:
  bool move = false;  // read by no operation
};

template <class Twin>
class UpDownMover : public engine::Behaviour {
 public:
  // Read by no operation.
  std::vector<engine::Ref<engine::GameObject>> points;
  float delayspeed = 0.0f;
  std::string axis;
};

}  // namespace game::ride

// One twin per shared state: each piece's class-wide fields belong to its own twin.
#define WILDSCOPE_TRACK_PIECES(State)                                 \
  class helicopter : public game::ride::Helicopter<State> {};         \
  class bladeobs : public game::ride::BladeObs<State> {};             \
  class rotaregun : public game::ride::RotareGun<State> {};           \
  class rotatethis : public game::ride::RotateThis<State> {};         \
  class tyrerot : public game::ride::TyreRot<State> {};               \
  class rightmove : public game::ride::RightMove<State> {};           \
  class endlessmove : public game::ride::EndlessMove<State> {};       \
  class tilefall : public game::ride::TileFall<State> {};             \
  class sceneenabler : public game::ride::SceneEnabler<State> {};     \
  class lookcheckpoint : public game::ride::LookCheckpoint<State> {}; \
  class destroyprefab : public game::ride::DestroyPrefab<State> {};   \
  class Unparent : public game::ride::UnparentBody<State> {};         \
  class chotascript : public game::ride::ChotaScript<State> {};       \
  class elevator : public game::ride::Elevator<State> {};             \
  class updownmover : public game::ride::UpDownMover<State> {};

WILDSCOPE_TRACK_PIECES(::Constants)

namespace SniperMode {
WILDSCOPE_TRACK_PIECES(SniperMode::Constants)
}  // namespace SniperMode

#undef WILDSCOPE_TRACK_PIECES
