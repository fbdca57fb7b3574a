/*
 * Drives one animal from spawn to removal, largely through delayed calls of its own operations. An
 * alarm, raised by a shot or by the player coming near, waits a second and then branches on the
 * animal's flags into a charge, a flight or a take-off. A charge arms AttackOn, which everyFrame
 * polls until the distance is short enough, and the attack schedules the mission failure.
 * Scheduled calls can arrive after a death, so RunWithDelay, startFromPoint and LevelFailed test
 * IsDead themselves. OnDeath notifies the loader at once but leaves the kill tally to
 * StopAnimation.
 */
#include "game/mission/animal_controller.h"

#include <limits>

#include "engine/anim/clip_player.h"
#include "engine/anim/state_animator.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_agent.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/log/hunters_log.h"
#include "game/menus/settings.h"
#include "game/mission/level_loader.h"
#include "game/mission/petrol.h"
#include "game/mission/ui_reference.h"
#include "game/mission/world_sounds.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"
#include "kits/outline/outline.h"

namespace {

// Seconds, counted from the call that schedules them, so they add up along a chain: a shot at 0 s
// reaches charge at 1 s and attackon at 2 s.
constexpr double kAlarmDelay = 1.0;
constexpr double kPlayerLookupDelay = 1.0;
constexpr double kAttackOnDelay = 1.0;
constexpr double kSlowDownDelay = 4.0;
constexpr double kProximityRearm = 4.0;
constexpr double kRemoveAfterDeath = 4.0;

// The alarmed and calmed speeds sit on either side of kGroundRunFrom: 3.5 is above 2.1 and gives
// Run, 2.0 is below it and gives Walk. Moving one across that threshold changes the clip as well
// as the pace.
constexpr float kAlarmedSpeed = 3.5f;
constexpr float kCalmedSpeed = 2.0f;
constexpr float kAttackSpeed = 0.7f;
constexpr float kGroundRunFrom = 2.1f;  // agent speed from which a ground animal runs
constexpr float kFlyingRunFrom = 1.6f;  // follower speed from which a bird "runs"
constexpr float kGroundRunClipSpeed = 0.9f;
constexpr float kFlyingRunClipSpeed = 0.8f;
constexpr float kTigerAttackClipSpeed = 0.5f;
constexpr float kAttackRange = 7.0f;
constexpr float kProximityRange = 40.0f;

constexpr const char* kPlayerTag = game::names::tags::kPlayer;

// The flight reaction and the proximity alarm belong to the older flows' modes; the current
// game leaves the legacy mode at Story, where neither runs.
bool legacyStory() { return Constants::CurrentSelectedMode == GamePlayMode::Story; }

}  // namespace

// --- Life start --------------------------------------------------------------------------------

void paintOutline(kit::OutlineHighlighter& outline, const game::menus::OutlineColours& colours) {
  outline.onTargetColour = colours.target;
  outline.offTargetColour = colours.other;
  // Chosen from OnTarget as it stands, so a repaint while the scope is on the animal keeps the
  // target colour.
  outline.colour = outline.OnTarget ? colours.target : colours.other;
}

void AnimalController::whenCreated() {
  agent = getComponent<engine::NavAgent>();
  outline = getComponent<kit::OutlineHighlighter>();
  // An animal spawned mid-mission shows the player's palette from its first frame.
  const auto* prefs = engine().findService<engine::Prefs>();
  if (outline && prefs)
    paintOutline(*outline, game::menus::outlineColours(game::menus::storedOutlinePalette(*prefs)));
  splineFollower = getComponent<kit::SplineFollower>();
  // Only the player that fits the species is fetched, so the other reference stays empty; code
  // that plays clips has to branch on isLion first.
  if (isLion()) {
    animator = getComponent<engine::StateAnimator>();
  } else {
    animation = getComponent<engine::ClipPlayer>();
  }
  maincamera = engine::Camera::main(engine());
}

void AnimalController::beforeFirstFrame() {
  gameObject().setParent(nullptr);
  // Until this runs Myplayer is empty: the proximity alarm stays silent, while player() does its
  // own lookup.
  invoke("getPlayer", kPlayerLookupDelay);
}

void AnimalController::getPlayer() { Myplayer = engine().findWithTag(kPlayerTag); }

// AttackOn is tested first because distanceLeftToCharge dereferences agent, which a flying animal
// may not have.
void AnimalController::everyFrame() {
  // A dead animal keeps its death animation: no attack starts over it.
  if (AttackOn && !IsDead && distanceLeftToCharge() < kAttackRange) attack();
  proximityAlarm();
}

// An agent without a path (the player off the walkable surface) reports no distance left; the
// straight line keeps a far predator from attacking from where it stands.
float AnimalController::distanceLeftToCharge() const {
  if (agent->hasPath() || agent->pathPending()) return agent->remainingDistance();
  // Infinity fails the test against kAttackRange, so no attack starts while the player is unknown.
  if (!Myplayer) return std::numeric_limits<float>::infinity();
  return glm::distance(transform().position(), Myplayer->transform().position());
}

// --- Movement animation ------------------------------------------------------------------------

void AnimalController::startFromPoint() {
  if (IsDead) return;  // late speed changes must not replace the death animation
  if (IsFlying) {
    if (splineFollower->speed < kFlyingRunFrom) {
      play(Walk);
    } else {
      playRun(kFlyingRunClipSpeed);
    }
    return;
  }
  // Reads the agent's speed at this moment, so callers set the speed first and call this
  // afterwards. A speed of exactly 2.1 already runs.
  if (agent->speed < kGroundRunFrom) {
    play(Walk);
  } else {
    playRun(kGroundRunClipSpeed);
  }
}

void AnimalController::stopOnPoint() { play(Idle1); }

// The state animator plays Run at the state's own speed.
void AnimalController::playRun(float clipSpeed) {
  if (isLion()) {
    states().play(Run);
    return;
  }
  clips().setClipSpeed(Run, clipSpeed);
  clips().play(Run);
}

void AnimalController::play(const std::string& name) {
  if (isLion()) {
    states().play(name);
  } else {
    clips().play(name);
  }
}

engine::ClipPlayer& AnimalController::clips() {
  if (!animation) animation = getComponent<engine::ClipPlayer>();
  return animation.require();
}

engine::StateAnimator& AnimalController::states() {
  if (!animator) animator = getComponent<engine::StateAnimator>();
  return animator.require();
}

// --- Alarm -------------------------------------------------------------------------------------

void AnimalController::RunOnFire() { invoke("RunWithDelay", kAlarmDelay); }

// The animal may have died during the one-second delay, hence the first test. The predator branch
// must come before the plain grounded one, which would otherwise send predators fleeing too.
void AnimalController::RunWithDelay() {
  if (IsDead) return;
  if (auto* voice = gameObject().getComponent<game::mission::AnimalVoice>()) voice->raiseAlarm();
  if (IsGrounded && IsAttackable) {
    charge();
  } else if (IsGrounded) {
    flee();
  } else if (IsFlying && !splineFollower->hasPath()) {
    takeOff();
  }
  // A flying animal already on a path (every loader-spawned one) ignores the alarm.
}

void AnimalController::charge() {
  // Petrol leads the agent along its route, so it is switched off before the agent gets the player
  // as its destination.
  gameObject().requireComponent<Petrol>().setEnabled(false);
  agent->speed = kAlarmedSpeed;
  startFromPoint();
  // The position is taken once: the animal runs to where the player stood at this moment and does
  // not follow later movement, unless another alarm calls charge again.
  agent->setDestination(player().transform().position());
  invoke("attackon", kAttackOnDelay);
}

void AnimalController::flee() {
  agent->speed = kAlarmedSpeed;
  startFromPoint();
  // In Story mode the flight ends here: the animal keeps its route and its speed of 3.5. In the
  // other modes it turns away, has its destPoint set back to 0 and slows down after 4 s.
  if (legacyStory()) return;
  faceAwayFrom(player());
  gameObject().requireComponent<Petrol>().destPoint = 0;
  invoke("DownSpeedWithDelay", kSlowDownDelay);
}

void AnimalController::takeOff() {
  faceAwayFrom(player());
  splineFollower->IsSpawned = true;
  kit::SplinePath* path = nullptr;
  // Takes the first SplinePath found under the direct children, in their order; path is null after
  // the loop only when none has one.
  for (const auto& child : gameObject().children()) {
    if ((path = child->getComponentInChildren<kit::SplinePath>())) break;
  }
  if (!path) engine::missing("component", "SplinePath under " + gameObject().name());
  splineFollower->setPath(path);  // flies to the path's start first, then along it
}

void AnimalController::faceAwayFrom(const engine::GameObject& from) {
  const engine::Vec3 own = transform().position();
  // Mirrors the other object's position through the animal's own. With the animal at (10, 2, 5)
  // and the player at (4, 0, 5), away is (16, 0 + 4, 5), and the next line sets its height to 2,
  // so the animal turns without tilting up or down.
  engine::Vec3 away = 2.0f * own - from.transform().position();
  away.y = own.y;
  transform().lookAt(away);
}

void AnimalController::DownSpeedWithDelay() {
  agent->speed = kCalmedSpeed;
  startFromPoint();
}

void AnimalController::attackon() { AttackOn = true; }

void AnimalController::CheckTrue() { DelayCheck = true; }

// DelayCheck is the latch: it drops when the alarm fires and CheckTrue raises it 4 s later, so a
// player who stays within 40 units sets off an alarm about every 4 s. Out of range the latch stays
// up and the distance is measured again next frame.
void AnimalController::proximityAlarm() {
  if (!Myplayer || legacyStory() || !DelayCheck) return;
  const float distance = glm::distance(transform().position(), Myplayer->transform().position());
  if (distance >= kProximityRange) return;
  RunOnFire();
  DelayCheck = false;
  invoke("CheckTrue", kProximityRearm);
}

// --- Charge and attack -------------------------------------------------------------------------

void AnimalController::attack() {
  // Cleared first so that everyFrame does not start the attack again on the next frame.
  AttackOn = false;
  if (isLion()) {
    states().play(Attack);
    invoke("LevelFailed", 2.0 * states().currentStateLength());
  } else if (AnimalType == Animals::TIGER) {
    clips().setClipSpeed(Attack, kTigerAttackClipSpeed);
    clips().play(Attack);
    // At half clip speed the attack takes twice its length, so the failure falls at its end: a 1.5
    // s clip plays for 3 s.
    invoke("LevelFailed", 2.0 * clips().clipLength(Attack));
  }
  // Set without calling startFromPoint, which would replace the attack clip with Walk, 0.7 being
  // below 2.1.
  agent->speed = kAttackSpeed;
}

// Killed during the attack: the mission goes on.
void AnimalController::LevelFailed() {
  if (IsDead) return;
  GUI_Controller::This->MissionFailed();
}

// --- Death -------------------------------------------------------------------------------------

void AnimalController::OnDeath() {
  // Measured before anything else changes, since both the hunter's log and the HUD get this same
  // distance.
  const float distance = glm::distance(transform().position(), player().transform().position());
  game::hunters_log::recordKill(engine().service<engine::Prefs>(), AnimalType, distance);
  UiReference::This->showStats(AnimalType, distance);
  UiReference::This->countFreeKill();
  if (LevelLoader* loader = LevelLoader::spawnerOf(IsRandomSpawn)) loader->EnemyDead();
  // Set before the death animation starts, so alarms, speed changes and a mission failure already
  // scheduled do nothing when they arrive.
  IsDead = true;
  outline->setEnabled(false);
  if (splineFollower) splineFollower->stop();
  if (agent) agent->setEnabled(false);
  if (isLion()) {
    states().play(Death);
    invoke("StopAnimation", states().currentStateLength());
  } else {
    clips().play(Death);
    invoke("StopAnimation", clips().clipLength(Death));
  }
  // Runs on its own clock beside StopAnimation: with a 2.5 s death clip the kill is tallied at 2.5
  // s and the body is removed at 4 s.
  engine().destroy(gameObject(), kRemoveAfterDeath);
}

// Disabling this component ends its per-frame work; whichever animation player the animal has is
// disabled too. The kill counts towards the level only while UsualIns is set.
void AnimalController::StopAnimation() {
  setEnabled(false);
  if (auto* player = getComponent<engine::ClipPlayer>()) player->setEnabled(false);
  if (auto* stateAnimator = getComponent<engine::StateAnimator>()) stateAnimator->setEnabled(false);
  if (LevelLoader::UsualIns) LevelLoader::UsualIns->CheckForLevelClear(AnimalType);
}

// Tells the loader the same as a death does, but counts a missed animal and leaves IsDead and the
// kill tally alone.
void AnimalController::escapedAtPathEnd() {
  DragonCounter::Missedanimals += 1;
  if (LevelLoader* loader = LevelLoader::spawnerOf(IsRandomSpawn)) loader->EnemyDead();
}

// --- Helpers -----------------------------------------------------------------------------------

// The player found by tag 1 s after the first frame; before that, looked up on the spot.
engine::GameObject& AnimalController::player() {
  if (Myplayer) return *Myplayer;
  engine::GameObject* found = engine().findWithTag(kPlayerTag);
  // The dereference below relies on this call not returning.
  if (!found) engine::missing("object", std::string("tagged ") + kPlayerTag);
  return *found;
}

// The delayed calls name their target by these strings, so renaming an operation means changing
// its entry here and its invoke calls together. The table is built on the first call and shared by
// all animals.
const engine::OperationTable& AnimalController::operations() const {
  static const auto table = engine::Ops<AnimalController>()
                                .add("RunOnFire", &AnimalController::RunOnFire)
                                .add("RunWithDelay", &AnimalController::RunWithDelay)
                                .add("OnDeath", &AnimalController::OnDeath)
                                .add("startFromPoint", &AnimalController::startFromPoint)
                                .add("stopOnPoint", &AnimalController::stopOnPoint)
                                .add("LevelFailed", &AnimalController::LevelFailed)
                                .add("attackon", &AnimalController::attackon)
                                .add("CheckTrue", &AnimalController::CheckTrue)
                                .add("DownSpeedWithDelay", &AnimalController::DownSpeedWithDelay)
                                .add("StopAnimation", &AnimalController::StopAnimation)
                                .add("getPlayer", &AnimalController::getPlayer)
                                .table();
  return table;
}
