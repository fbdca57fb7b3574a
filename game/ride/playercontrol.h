// playercontrol: the behaviour on the rider (the player's bike with its rider). It does not
// drive the bike; it reacts to what the bike touches: counts the level's checkpoints, clears the
// level at the parking zone, fails it on obstacles and bombs, drops tiles under the front wheel,
// plays the riding sounds and the bird calls and shows the flip button in flip zones.
//
// Scene set-up (the builder sets these fields; the rest is found before the first frame):
//
//   auto& rider = engine.createObject("Rider");  rider.setTag("Player");
//   rider.addComponent<engine::BoxCollider>(...);                 // solid body: contactBegin
//   rider.addComponent<engine::BoxCollider>(...).setTrigger(true); // its trigger volume
//   rider.addComponent<engine::RigidBody>(...);
//   auto& control = rider.addComponent<playercontrol>();          // or SniperMode::playercontrol
//   control.fl = &frontWheelObject.addComponent<engine::Wheel>(); // under the rider
//   control.firePrefacb = "Effects/fire";                         // template path
//   control.birdssounds = {clipA, clipB, clipC};                  // at least three
//   control.audio = &birdSource;  control.flipbutton = &flipButton;
//   control.checkpointtext = &checkpointCountText;
//
// The scene must also hold active objects tagged "cycletyre" and "cycleneutral", each with an
// engine::AudioSource (found before the first frame). In ride mode 2 ("Mode" 2) an active object
// named "Level0" + currentlevel + "(Clone)" must exist before the rider's first frame, its first
// children being the level's checkpoints (tagged "checkpoint") in riding order.
//
// Contacts and triggers reach the behaviours of the collider's own object only, so the rider's
// solid colliders and trigger volume sit on the object that carries this component. The bike
// drive publishes `bikespeed` and `accel` into the shared state; this component only reads them.
//
// The two twins share one body: ::playercontrol works on ::Constants and ::UIManager,
// SniperMode::playercontrol on SniperMode::Constants and SniperMode::UIManager.
//
// Operations (scheduled by the rider itself; callable by name): falltile, OnceTrue,
// LevelClearMenu, LevelFailMenu, flipover.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel.h"
#include "engine/ui/widgets.h"
#include "game/menus/ui_manager.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"

namespace game::ride {

// The front wheel's latest ground contact.
struct WheelHit {
  engine::Ref<engine::Collider> collider;  // empty while none (or once it is destroyed)
  engine::Vec3 point{0.0f};
  engine::Vec3 normal{0.0f};
};

// Tags and timings the rider works with, shared by both twins.
struct RiderRules {
  static constexpr int kCheckpointMode = 2;    // "Mode" value whose levels count checkpoints
  static constexpr float kRidingSpeed = 2.0f;  // bikespeed from which a riding sound plays
  static constexpr double kFailTimeScale = 0.3;
  static constexpr double kClearDelay = 1.0;
  static constexpr double kObstacleFailDelay = 0.5;
  static constexpr double kBombFailDelay = 1.0;
  static constexpr double kTileFallDelay = 1.0;
  static constexpr double kCheckpointBlock = 1.0;
  static constexpr double kFlipZoneSeconds = 2.0;
  static constexpr float kBirdVolume = 0.2f;
  static constexpr int kBirdCalls = 3;  // entries 0..2 of birdssounds are drawn from
  static constexpr const char* kLevelClearOverlay = game::names::overlays::kLevelClearMenu;
  static constexpr const char* kLevelFailOverlay = game::names::overlays::kLevelFailMenu;

  // "Level0" + level + "(Clone)": the copy of the level template "Level0<n>".
  static std::string levelObjectName(int currentlevel);
};

template <class State, class Overlays>
class RiderControl : public engine::Behaviour {
 public:
  // --- Set in the scene ---
  std::string firePrefacb;        // template path of the bomb's fire effect
  engine::Ref<engine::Wheel> fl;  // the front wheel
  std::vector<std::shared_ptr<const engine::AudioClip>> birdssounds;  // at least three
  engine::Ref<engine::AudioSource> audio;                             // plays the bird calls
  engine::Ref<engine::GameObject> flipbutton;
  engine::Ref<engine::Text> checkpointtext;  // checkpoints still to pass
  engine::Ref<engine::RigidBody> rb;         // read by no operation

  // --- Set before the first frame ---
  int totalcheckpoint = 0;  // ride mode 2: checkpoints not yet passed; 0 in mode 1
  std::vector<engine::Ref<engine::GameObject>> checkpoints;  // mode 2: in riding order
  engine::Ref<engine::GameObject> level;                     // mode 2: "Level0<n>(Clone)"
  engine::Ref<engine::AudioSource> cycletyre;                // on the object tagged "cycletyre"
  engine::Ref<engine::AudioSource> cycleneutral;             // on the object tagged "cycleneutral"
  bool once = false;  // a checkpoint may be taken now (true from the set-up on)
  WheelHit hit;       // the front wheel's latest ground contact

  void beforeFirstFrame() override;
  void everyFrame() override;
  void contactBegin(const engine::Contact& contact) override;
  void triggerEnter(engine::Component& otherCollider) override;

  // --- Operations ---
  void falltile();
  void OnceTrue() { once = true; }
  void LevelClearMenu();
  void LevelFailMenu();
  void flipover();

  const engine::OperationTable& operations() const override;

 private:
  void setUpCheckpoints();
  void findRidingSounds();
  void readFrontWheel();
  void playRidingSounds();
  void failAfter(double seconds);
  void scheduleOutcome(const char* overlay, double seconds);
  void takeCheckpoint(engine::GameObject& checkpoint);
  void playBirdCall();
  void rideOntoBomb();

  bool bombTaken_ = false;  // a bomb fails the ride once, however long the wheel rests on it
};

extern template class RiderControl<::Constants, ::UIManager>;
extern template class RiderControl<SniperMode::Constants, SniperMode::UIManager>;

}  // namespace game::ride

class playercontrol : public game::ride::RiderControl<::Constants, ::UIManager> {};

namespace SniperMode {

class playercontrol
    : public game::ride::RiderControl<SniperMode::Constants, SniperMode::UIManager> {};

}  // namespace SniperMode
