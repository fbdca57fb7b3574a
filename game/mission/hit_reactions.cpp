/*
 * Removes bullets that strike something and turns a target out of hit points into its dead body.
 * Both contact handlers share removeBullet(). On Status, either ApplyDamage() goes through
 * takeHit() and, when no hit points are left, into Dead(), which creates the body, lets copyPose()
 * match it to the target and then removes the target.
 */
#include "game/mission/hit_reactions.h"

#include "engine/core/engine.h"
#include "engine/physics/rigid_body.h"
#include "game/classic/mission_tallies.h"
#include "game/state/scene_names.h"

namespace {

constexpr const char* kBulletTag = game::names::tags::kBullet;
constexpr const char* kGameScene = game::names::classic::kAnimalGame;

// True when the other side was a bullet, now removed. A bullet that touched two targets in one
// step is gone by the second contact, which then has nothing left to do.
bool removeBullet(const engine::Contact& contact) {
  engine::GameObject* other = contact.other.get();
  if (!other || !other->compareTag(kBulletTag)) return false;
  other->engine().destroyNow(*other);
  return true;
}

const engine::GameObject* directChildNamed(const engine::GameObject& parent,
                                           const std::string& name) {
  // Looks one level deep; of several live children with the same name the first wins, and dead
  // ones are passed over.
  for (const auto& child : parent.children()) {
    if (child->alive() && child->name() == name) return child.get();
  }
  return nullptr;
}

}  // namespace

void BulletHit::contactBegin(const engine::Contact& contact) {
  if (removeBullet(contact)) hitbullet = true;
}

void Bulletdestroy::contactBegin(const engine::Contact& contact) { removeBullet(contact); }

void Status::ApplyDamage(int damage, engine::Vec3 velosity) {
  // The variant is drawn only for a death, so hits that do not kill leave the random run alone.
  if (takeHit(damage, velosity))
    Dead(engine().random().range(0, static_cast<int>(deadbody.size())));
}

void Status::ApplyDamage(int damage, engine::Vec3 velosity, int deadIndex) {
  if (takeHit(damage, velosity)) Dead(deadIndex);
}

// Starting at 100, three hits of 40 leave 60, 20 and -20, so the third returns true. The velocity
// is stored even when the hit does not kill.
bool Status::takeHit(int damage, engine::Vec3 velosity) {
  velositydamage = velosity;
  hp -= damage;
  return hp <= 0;
}

void Status::Dead(int index) {
  if (index < 0 || index >= static_cast<int>(deadbody.size())) return;
  engine::Engine& world = engine();
  engine::GameObject& body =
      world.instantiate(deadbody[static_cast<std::size_t>(index)],
                        {.position = transform().position(), .rotation = transform().rotation()});
  actioncam = findActionCam ? findActionCam() : nullptr;
  copyPose(gameObject(), body);
  GUI_Score::score += 1;
  world.destroy(body, kDeadBodyLifetime);
  // This comes last, since copyPose() still reads the target and actioncam is a member of it.
  world.destroyNow(gameObject());
}

void Status::PlayGame() { engine().loadScene(kGameScene); }

const engine::OperationTable& Status::operations() const {
  static const auto table =
      engine::Ops<Status>().add("Dead", &Status::Dead).add("PlayGame", &Status::PlayGame).table();
  return table;
}

void copyPose(const engine::GameObject& source, engine::GameObject& destination) {
  destination.transform().setPosition(source.transform().position());
  destination.transform().setRotation(source.transform().rotation());
  const auto* from = source.getComponent<engine::RigidBody>();
  auto* to = destination.getComponent<engine::RigidBody>();
  if (from && to) to->setVelocity(from->velocity());
  // Works top down: the parent is placed before its children, as moving it later would carry them
  // along. The recursion follows the destination's tree, so extra children in the source are
  // ignored.
  for (const auto& child : destination.children()) {
    if (const engine::GameObject* namesake = directChildNamed(source, child->name())) {
      copyPose(*namesake, *child);
    }
  }
}
