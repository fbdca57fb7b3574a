/*
 * Each frame chooses one of three behaviours from the ground distance to the target: strike, chase
 * or stand. canAct() comes before that choice and guarantees a target, so the code after it may
 * dereference one. Two clocks in game time, one for blows and one for fresh paths, limit work that
 * would otherwise be done every frame. The agent, clip player and health are optional: without
 * them the creature stays put, shows nothing or cannot die.
 */
#include "kits/spawners/chasing_creature.h"

#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_agent.h"
#include "kits/assault/assault.h"
#include "kits/spawners/spawner.h"

namespace kit {

void ChasingCreature::beforeFirstFrame() {
  agent_ = gameObject().getComponent<engine::NavAgent>();
  health_ = gameObject().getComponent<CreatureHealth>();
  player_ = gameObject().getComponent<engine::ClipPlayer>();
  if (!target) target = engine().findObjectOfType<AssaultPlayer>();
}

void ChasingCreature::everyFrame() {
  if (!canAct()) {
    standStill();
    // canAct() is also false for a held creature or one without a live target, so death is tested
    // again here; only a dead creature skips the stand clip.
    const bool dead = health_ && health_->isDead();
    if (!dead) {
      show(clips.stand);
    } else if (player_ && player_->hasClip(clips.death) && player_->currentClip() != clips.death) {
      player_->play(clips.death);  // once: the body lies as it fell until it is removed
    }
    return;
  }
  AssaultPlayer& player = *target;
  const double now = engine().time().time;
  const float distance = groundDistance(transform().position(), player.transform().position());
  // With the default reach of 1.8, a player 1.5 away is struck and one 5 away is chased. The
  // default sight is infinite, so the last branch needs a finite sightRange.
  if (distance <= attackRange) {
    standStill();
    // The blow comes before blowShowing(), so an attack clip started this frame is not faded
    // straight back to stand.
    attack(player, now);
    if (!blowShowing()) show(clips.stand);
  } else if (distance <= sightRange) {
    chase(player, now);
    show(clips.chase);
  } else {
    standStill();
    show(clips.stand);
  }
}

bool ChasingCreature::canAct() const {
  const bool alive = !health_ || !health_->isDead();
  const bool held = holdWhile && holdWhile();
  return alive && !held && target && !target->isDead();
}

void ChasingCreature::attack(AssaultPlayer& player, double now) {
  if (now < nextBlowAt_) return;
  // Counted from this blow, not from when it was due, so a long frame never brings several blows:
  // one struck at 10.02 with an interval of 1.0 allows the next at 11.02. Leaving reach does not
  // reset it.
  nextBlowAt_ = now + attackInterval;
  player.ApplyDamage(attackDamage);
  if (player_ && player_->hasClip(clips.attack)) player_->play(clips.attack);
}

void ChasingCreature::chase(const AssaultPlayer& player, double now) {
  if (!agent_) return;
  // Resumed before the interval check, because standStill() may have stopped the agent while the
  // next path is not yet due.
  agent_->resume();
  if (now < nextPathAt_) return;
  nextPathAt_ = now + repathInterval;
  agent_->setDestination(player.transform().position());
}

void ChasingCreature::standStill() {
  if (agent_) agent_->stop();
}

void ChasingCreature::show(const std::string& clip) {
  if (!player_ || !player_->hasClip(clip) || player_->currentClip() == clip) return;
  player_->crossFade(clip, kClipFade);
}

bool ChasingCreature::blowShowing() const {
  // True until the attack clip has played through once. An empty attack name never counts as a
  // blow, so the stand clip is not held back.
  return player_ && !clips.attack.empty() && player_->currentClip() == clips.attack &&
         player_->normalizedTime() < 1.0;
}

}  // namespace kit
