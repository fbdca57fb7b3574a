#include "kits/spawners/chasing_creature.h"

#include "engine/core/engine.h"
#include "engine/nav/nav_agent.h"
#include "kits/assault/assault.h"
#include "kits/spawners/spawner.h"

namespace kit {

void ChasingCreature::beforeFirstFrame() {
  agent_ = gameObject().getComponent<engine::NavAgent>();
  health_ = gameObject().getComponent<CreatureHealth>();
  if (!target) target = engine().findObjectOfType<AssaultPlayer>();
}

void ChasingCreature::everyFrame() {
  if (!canAct()) {
    standStill();
    return;
  }
  AssaultPlayer& player = *target;
  const double now = engine().time().time;
  const float distance = groundDistance(transform().position(), player.transform().position());
  if (distance <= attackRange) {
    standStill();
    attack(player, now);
  } else if (distance <= sightRange) {
    chase(player, now);
  } else {
    standStill();
  }
}

bool ChasingCreature::canAct() const {
  const bool alive = !health_ || !health_->isDead();
  const bool held = holdWhile && holdWhile();
  return alive && !held && target && !target->isDead();
}

void ChasingCreature::attack(AssaultPlayer& player, double now) {
  if (now < nextBlowAt_) return;
  nextBlowAt_ = now + attackInterval;
  player.ApplyDamage(attackDamage);
}

void ChasingCreature::chase(const AssaultPlayer& player, double now) {
  if (!agent_) return;
  agent_->resume();
  if (now < nextPathAt_) return;
  nextPathAt_ = now + repathInterval;
  agent_->setDestination(player.transform().position());
}

void ChasingCreature::standStill() {
  if (agent_) agent_->stop();
}

}  // namespace kit
