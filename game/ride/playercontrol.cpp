/*
 * Turns what the bike touches into checkpoints, falling tiles, sounds and the end of the ride.
 * everyFrame polls the front wheel, while contactBegin and triggerEnter react to collisions and
 * zones; endings from all three meet in scheduleOutcome, which delays LevelClearMenu or
 * LevelFailMenu by name. beforeFirstFrame has to run first, since it finds the sounds that
 * playRidingSounds dereferences and fills the list takeCheckpoint walks. Progress is split between
 * State::checkpointcounter, which rises, and totalcheckpoint, which falls.
 */
#include "game/ride/playercontrol.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/error.h"
#include "engine/prefs/prefs.h"
#include "game/state/saved_keys.h"
#include "game/state/scene_names.h"

namespace game::ride {
namespace {

constexpr const char* kCheckpointTag = game::names::ride_tags::kCheckpoint;
constexpr const char* kItemTag = game::names::ride_tags::kItem;
constexpr const char* kParkingTag = game::names::ride_tags::kParking;
constexpr const char* kHurdleTag = game::names::ride_tags::kHurdle;
constexpr const char* kBombTag = game::names::ride_tags::kBomb;
constexpr const char* kTileTag = game::names::ride_tags::kTile;
constexpr const char* kTreefallTag = game::names::ride_tags::kTreefall;
constexpr const char* kBirdTag = game::names::ride_tags::kBird;
constexpr const char* kFlipTriggerTag = game::names::ride_tags::kFlipTrigger;
constexpr const char* kTyreSoundTag = game::names::ride_tags::kTyreSound;
constexpr const char* kNeutralSoundTag = game::names::ride_tags::kIdleSound;

// An absent object is reported here, during set-up, rather than met as a null pointer in a later
// frame.
engine::AudioSource& soundOnTagged(const engine::Engine& engine, const char* tag) {
  engine::GameObject* object = engine.findWithTag(tag);
  if (!object) engine::missing("object with tag", tag);
  return object->requireComponent<engine::AudioSource>();
}

// Polled on every frame, so play() is requested only when the source is silent.
void startIfSilent(engine::AudioSource& source) {
  if (!source.isPlaying()) source.play();
}

void stopIfPlaying(engine::AudioSource& source) {
  if (source.isPlaying()) source.stop();
}

}  // namespace

// Level 3 gives "Level03(Clone)", the instance that RideSceneManager::buildLevelCopy makes from
// the template "Level03".
std::string RiderRules::levelObjectName(int currentlevel) {
  return "Level0" + std::to_string(currentlevel) + "(Clone)";
}

// --- Set-up ---------------------------------------------------------------------------------

template <class State, class Overlays>
void RiderControl<State, Overlays>::beforeFirstFrame() {
  // Every ride counts its checkpoints from the first one.
  State::checkpointcounter = 0;
  // In other modes no level copy is required and checkpoints is not filled here.
  if (engine().template service<engine::Prefs>().getInt(game::keys::kMode) ==
      RiderRules::kCheckpointMode) {
    setUpCheckpoints();
  }
  findRidingSounds();
  // Opens the gate that triggerEnter checks before it takes a checkpoint.
  once = true;
}

// The level object's first children are its checkpoints; only the first stays visible.
template <class State, class Overlays>
void RiderControl<State, Overlays>::setUpCheckpoints() {
  // The tag supplies only the count; the objects are the level's children 0 to count - 1. A tagged
  // object elsewhere would raise the count and pull in a child that is no checkpoint.
  totalcheckpoint = static_cast<int>(engine().findAllWithTag(kCheckpointTag).size());
  checkpoints.assign(static_cast<std::size_t>(totalcheckpoint), {});
  // The copy must exist by now, so in this mode the rider's first frame has to come after
  // InstantiateLevel.
  level = &engine().require(RiderRules::levelObjectName(State::currentlevel));
  for (int k = 0; k < totalcheckpoint; ++k) {
    engine::GameObject& checkpoint = level->child(static_cast<std::size_t>(k));
    checkpoints[static_cast<std::size_t>(k)] = checkpoint;
    if (k > 0) checkpoint.setActive(false);
  }
}

template <class State, class Overlays>
void RiderControl<State, Overlays>::findRidingSounds() {
  cycletyre = soundOnTagged(engine(), kTyreSoundTag);
  cycleneutral = soundOnTagged(engine(), kNeutralSoundTag);
}

// --- Every frame ----------------------------------------------------------------------------

template <class State, class Overlays>
void RiderControl<State, Overlays>::everyFrame() {
  readFrontWheel();
  playRidingSounds();
}

// Runs again every frame the wheel still rests on such a surface.
template <class State, class Overlays>
void RiderControl<State, Overlays>::readFrontWheel() {
  // In the air hit keeps the last contact, which a falltile still waiting may use.
  if (!fl->isGrounded()) return;
  engine::Collider* touched = fl->touchedCollider();
  // Stored even when no collider is touched; a later falltile then finds none and does nothing.
  hit = WheelHit{touched, fl->contactPoint(), fl->contactNormal()};
  if (!touched) return;
  const engine::GameObject& surface = touched->gameObject();
  if (surface.compareTag(kTileTag)) {
    // Scheduled again on every frame spent on a tile; further calls for the same tile only repeat
    // the same settings.
    invoke("falltile", RiderRules::kTileFallDelay);
  } else if (surface.compareTag(kBombTag)) {
    rideOntoBomb();
  } else if (surface.compareTag(kHurdleTag)) {
    State::hurdle = true;  // the wheels alone do not fail the ride
  }
}

// Without the guard a wheel resting on a bomb would spawn a fire and open a fail overlay on
// every frame; one bomb fails the ride once.
template <class State, class Overlays>
void RiderControl<State, Overlays>::rideOntoBomb() {
  if (bombTaken_) return;
  // Nothing here clears the flag, so later bombs in the same ride are ignored as well.
  bombTaken_ = true;
  engine().log().line("bomb");
  // The fire appears at this object's own position, not at the wheel's contact point.
  engine().instantiate(firePrefacb,
                       {.position = transform().position(), .rotation = transform().rotation()});
  State::hurdle = true;
  failAfter(RiderRules::kBombFailDelay);
}

template <class State, class Overlays>
void RiderControl<State, Overlays>::playRidingSounds() {
  // At most one of the two sounds runs: neither below kRidingSpeed, and from exactly that speed on
  // the tyre sound while accelerating or the neutral one otherwise.
  if (State::bikespeed < RiderRules::kRidingSpeed) {
    stopIfPlaying(*cycletyre);
    stopIfPlaying(*cycleneutral);
  } else if (State::accel) {
    startIfSilent(*cycletyre);
    stopIfPlaying(*cycleneutral);
  } else {
    startIfSilent(*cycleneutral);
    stopIfPlaying(*cycletyre);
  }
}

// --- Contacts and triggers ------------------------------------------------------------------

template <class State, class Overlays>
void RiderControl<State, Overlays>::contactBegin(const engine::Contact& contact) {
  engine::GameObject& other = *contact.other;
  if (other.compareTag(kHurdleTag)) {
    State::hurdle = true;
    // Switching the collider off keeps the bike from hitting the same obstacle again before the
    // overlay opens. The cast gives null for no collider or one that is not a Behaviour; that step
    // is then skipped and the ride still fails.
    if (auto* obstacle = dynamic_cast<engine::Behaviour*>(contact.otherCollider.get())) {
      obstacle->setEnabled(false);
    }
    failAfter(RiderRules::kObstacleFailDelay);
  } else if (other.compareTag(kTileTag)) {
    // Hands the tile over to physics at once. Unlike falltile, this leaves its collider on.
    other.requireComponent<engine::RigidBody>().setKinematic(false);
  }
}

template <class State, class Overlays>
void RiderControl<State, Overlays>::triggerEnter(engine::Component& otherCollider) {
  engine::GameObject& other = otherCollider.gameObject();
  if (other.compareTag(kParkingTag)) {
    // Compared with the checkpoints still remaining, which fall as they are passed.
    if (State::checkpointcounter >= totalcheckpoint) {
      scheduleOutcome("LevelClearMenu", RiderRules::kClearDelay);
    }
  } else if (other.compareTag(kHurdleTag)) {
    State::hurdle = true;
    failAfter(RiderRules::kObstacleFailDelay);
  } else if (other.compareTag(kCheckpointTag)) {
    // An entry while the gate is closed is dropped, not queued, and the checkpoint stays in place.
    if (once) takeCheckpoint(other);
  } else if (other.compareTag(kTreefallTag)) {
    State::treefall = true;
  } else if (other.compareTag(kBirdTag)) {
    playBirdCall();
  } else if (other.compareTag(kFlipTriggerTag)) {
    flipbutton->setActive(true);
    // The button stays up until flipover runs, which also ends the wheeling state.
    invoke("flipover", RiderRules::kFlipZoneSeconds);
  }
}

template <class State, class Overlays>
void RiderControl<State, Overlays>::failAfter(double seconds) {
  // The slowdown applies on every call, even when scheduleOutcome finds the overlay already
  // pending.
  engine().setTimeScale(RiderRules::kFailTimeScale);
  scheduleOutcome("LevelFailMenu", seconds);
}

// The rider's body and its wider trigger volume both meet a zone, and one obstacle may be
// touched and entered at once: each outcome is opened once, or its overlay would pay the
// reward (or stack a fail overlay) twice.
template <class State, class Overlays>
void RiderControl<State, Overlays>::scheduleOutcome(const char* overlay, double seconds) {
  // The first call fixes the moment: a fail already waiting after a bomb is not moved by an
  // obstacle hit shortly afterwards.
  if (isInvoking(overlay)) return;
  invoke(overlay, seconds);
}

template <class State, class Overlays>
void RiderControl<State, Overlays>::takeCheckpoint(engine::GameObject& checkpoint) {
  engine().destroy(checkpoint);
  // The item is optional; at most one is removed per checkpoint.
  if (engine::GameObject* item = engine().findWithTag(kItemTag)) engine().destroy(*item);
  // With 3 checkpoints, the first pass gives counter 1 and text "2" and shows checkpoints[1]. The
  // third gives counter 3 and text "0", and the size test stops the lookup at index 3. With an
  // empty list only the counters and the text change.
  ++State::checkpointcounter;
  --totalcheckpoint;
  checkpointtext->text = std::to_string(totalcheckpoint);
  const auto next = static_cast<std::size_t>(State::checkpointcounter);
  if (next < checkpoints.size() && checkpoints[next]) checkpoints[next]->setActive(true);
  // The body and the wider trigger volume can both enter a zone, so the gate closes here to keep
  // one pass from counting twice, until the scheduled OnceTrue.
  once = false;
  invoke("OnceTrue", RiderRules::kCheckpointBlock);
}

template <class State, class Overlays>
void RiderControl<State, Overlays>::playBirdCall() {
  // Checked before the draw, so a short list fails on every call with a clear message and not just
  // when a high index comes up.
  if (birdssounds.size() < static_cast<std::size_t>(RiderRules::kBirdCalls)) {
    throw engine::EngineError("birdssounds holds " + std::to_string(birdssounds.size()) +
                              " clips, needs " + std::to_string(RiderRules::kBirdCalls));
  }
  const int call = engine().random().range(0, RiderRules::kBirdCalls);
  audio->playOneShot(birdssounds[static_cast<std::size_t>(call)]);
  audio->setVolume(RiderRules::kBirdVolume);
}

// --- Operations -----------------------------------------------------------------------------

// Drops the tile under the front wheel's latest contact, so it no longer carries the bike.
template <class State, class Overlays>
void RiderControl<State, Overlays>::falltile() {
  // hit is read when the delay ends, not when the call was scheduled: if the wheel has moved from
  // one tile to another, the second one drops. A latest contact that is no tile, or is gone, ends
  // the call.
  engine::Collider* touched = hit.collider.get();
  if (!touched || !touched->gameObject().compareTag(kTileTag)) return;
  touched->gameObject().requireComponent<engine::RigidBody>().setKinematic(false);
  // Clearing kinematic lets the tile fall; only the disabled collider stops it from holding the
  // bike while it does.
  touched->setEnabled(false);
}

template <class State, class Overlays>
void RiderControl<State, Overlays>::LevelClearMenu() {
  Overlays::InstantitatePrefab(RiderRules::kLevelClearOverlay);
  // Scaled time stands still from here until the scale is set again, as
  // RideSceneManager::whenCreated does for a new play scene.
  engine().setTimeScale(0.0);
}

template <class State, class Overlays>
void RiderControl<State, Overlays>::LevelFailMenu() {
  Overlays::InstantitatePrefab(RiderRules::kLevelFailOverlay);
  // Replaces the slow motion that failAfter started with a full stop.
  engine().setTimeScale(0.0);
}

template <class State, class Overlays>
void RiderControl<State, Overlays>::flipover() {
  flipbutton->setActive(false);
  State::wheeling = false;
}

template <class State, class Overlays>
const engine::OperationTable& RiderControl<State, Overlays>::operations() const {
  // These operations are reached through invoke by string, so a renamed method needs its entry
  // here and its invoke calls kept in step.
  static const auto table = engine::Ops<RiderControl>()
                                .add("falltile", &RiderControl::falltile)
                                .add("OnceTrue", &RiderControl::OnceTrue)
                                .add("LevelClearMenu", &RiderControl::LevelClearMenu)
                                .add("LevelFailMenu", &RiderControl::LevelFailMenu)
                                .add("flipover", &RiderControl::flipover)
                                .table();
  return table;
}

// One rider per twin, each bound to its own State and overlay manager, so the two share no
// progress through State.
template class RiderControl<::Constants, ::UIManager>;
template class RiderControl<SniperMode::Constants, SniperMode::UIManager>;

}  // namespace game::ride
