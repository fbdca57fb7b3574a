/*
 * Fires, reloads, scopes and switches the weapons of a list, and highlights the enemy in the
 * sight. weapons and states_ run in parallel, one state for each weapon, both indexed by current_;
 * whenCreated builds the states and picks the first weapon, so it must run before the rest. A shot
 * goes from shoot through canFireNow to fireBullet, and a reload is just an end time that is
 * compared with the clock. Changes of scope, zoom or weapon all end in applyFieldOfView.
 */
#include "kits/weapons/weapon_handler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "kits/outline/outline.h"
#include "kits/weapons/bullet.h"
#include "kits/weapons/bullet_camera.h"

namespace kit {

// --- Creation and weapon choice ----------------------------------------------------------------

void WeaponHandler::whenCreated() {
  if (!weaponCamera) weaponCamera = gameObject().getComponentInChildren<engine::Camera>(true);
  // Taken before any scoping, as applyFieldOfView returns to this value whenever the scope is off.
  if (weaponCamera) unscopedFieldOfView_ = weaponCamera->fieldOfView;
  // The states are sized once, here, so the weapon list has to be complete by now.
  states_.assign(weapons.size(), WeaponState{});
  for (std::size_t i = 0; i < weapons.size(); ++i) states_[i].ammo = weapons[i].magazineSize;
  if (weapons.empty()) {
    engine().log().warning(gameObject().path() + ": WeaponHandler: no weapons in the list");
    return;
  }
  activate(chooseStartWeapon());
}

int WeaponHandler::chooseStartWeapon() const {
  // Without an equippedWeapon callback weapon 0 is taken silently; only an index outside the list
  // is warned about.
  const int wanted = equippedWeapon ? equippedWeapon() : 0;
  const int count = static_cast<int>(weapons.size());
  if (wanted >= 0 && wanted < count) return wanted;
  engine().log().warning(gameObject().path() + ": WeaponHandler: equipped weapon " +
                         std::to_string(wanted) + " is not in the list of " +
                         std::to_string(count) + "; weapon 0 instead");
  return 0;
}

void WeaponHandler::activate(int index) {
  current_ = index;
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    // Sets each model rather than just the old and the new one, so at creation the others are
    // switched off as well.
    if (weapons[i].model) weapons[i].model->setActive(static_cast<int>(i) == index);
  }
  applyFieldOfView();
}

const WeaponData* WeaponHandler::currentWeapon() const {
  return weapons.empty() ? nullptr : &weapons[static_cast<std::size_t>(current_)];
}

// Null when there are no weapons. After whenCreated both lists have the same length, so methods
// that find a state here may also use currentWeapon().
WeaponHandler::WeaponState* WeaponHandler::state() {
  return states_.empty() ? nullptr : &states_[static_cast<std::size_t>(current_)];
}
const WeaponHandler::WeaponState* WeaponHandler::state() const {
  return states_.empty() ? nullptr : &states_[static_cast<std::size_t>(current_)];
}

bool WeaponHandler::scoped() const { return state() && state()->scoped; }
int WeaponHandler::zoomLevel() const { return state() ? state()->zoomLevel : 0; }
int WeaponHandler::ammo() const { return state() ? state()->ammo : 0; }
engine::Vec2 WeaponHandler::scopeOffset() const {
  return state() ? state()->scopeOffset : engine::Vec2(0.0f);
}

// --- Firing ------------------------------------------------------------------------------------

void WeaponHandler::shoot() {
  // canFireNow comes last because it does more than ask: it can finish a due reload or start a new
  // one.
  if (!isActiveAndEnabled() || !canFireNow()) return;
  fireBullet();
  state()->ammo -= 1;
  // fireRate is in shots per second, so 4 gives a wait of 0.25 s; canFireNow has already turned
  // away rates of 0 or below. The wait runs from this shot, so time lost to a late call is not
  // made up.
  nextShotAt_ = engine().time().time + 1.0 / static_cast<double>(currentWeapon()->fireRate);
  shotsFired_ += 1;
  if (shotSound) shotSound->play();
  notify(onShotFired, "onShotFired", *this);
}

bool WeaponHandler::canFireNow() {
  const WeaponData* weapon = currentWeapon();
  if (!weapon || weapon->fireRate <= 0.0f) return false;
  // The shot may be asked for before this frame's everyFrame, so a reload that is due is completed
  // here first.
  finishReloadIfDue();
  // nextShotAt_ belongs to the handler and not to a weapon's state, so switching weapons does not
  // shorten the wait.
  if (reloading() || engine().time().time < nextShotAt_) return false;
  if (state()->ammo <= 0) {
    // Pulling the trigger on an empty magazine starts the reload and fires nothing, even when
    // reloadTime is 0 and the magazine is full again at once.
    reload();
    return false;
  }
  return true;
}

void WeaponHandler::fireBullet() {
  const WeaponData& weapon = *currentWeapon();
  engine::GameObject& object = engine().createObject("Bullet");
  object.setTag(Bullet::kTag);
  auto& bullet = object.addComponent<Bullet>();
  bullet.damage = weapon.damage;
  bullet.lifetime = bulletLifetime;
  bullet.hitLayers = bulletLayers;
  // The topmost object, so the bullet passes through the colliders of the whole shooter and not
  // just those below this handler.
  bullet.shooter = &gameObject().root();
  bullet.windFactor = weapon.windFactor;
  bullet.wind = wind;
  bullet.onImpact = onBulletImpact;
  bullet.launch(weaponCamera->transform().position(), aimDirection() * weapon.muzzleSpeed);
  // Last, because watch forecasts from the bullet's flight, lifetime, layers, shooter and wind,
  // which must all be set by then.
  if (bulletCamera) bulletCamera->watch(bullet);
}

// The camera's forward, turned by the scope offset: x to the right, y up.
engine::Vec3 WeaponHandler::aimDirection() const {
  // Offset units become degrees: an offset of (2, 1) at 0.1 degrees per unit aims 0.2 to the right
  // and 0.1 up.
  const engine::Vec2 offset = scopeOffset() * nudgeDegrees;
  const engine::Quat turn =
      engine::angleAxis(offset.x, engine::kUp) * engine::angleAxis(-offset.y, engine::kRight);
  // The turn is applied in the camera's own space, before its rotation, so right and up are those
  // of the view, not of the world.
  return glm::normalize(weaponCamera->transform().rotation() * (turn * engine::kForward));
}

void WeaponHandler::reload() {
  const WeaponData* weapon = currentWeapon();
  if (!weapon || reloading() || state()->ammo >= weapon->magazineSize) return;
  reloadEndsAt_ = engine().time().time + std::max(0.0f, weapon->reloadTime);
  // Completes a reload without a duration at once instead of at the next frame.
  finishReloadIfDue();
}

void WeaponHandler::finishReloadIfDue() {
  if (!reloading() || engine().time().time < reloadEndsAt_) return;
  reloadEndsAt_ = -1.0;
  // Fills the magazine whatever was left in it. The current weapon is the one that began the
  // reload, since switchWeapon cancels a running one.
  state()->ammo = currentWeapon()->magazineSize;
}

// --- Scope and zoom ----------------------------------------------------------------------------

void WeaponHandler::toggleScope() {
  if (!isActiveAndEnabled() || !state()) return;
  state()->scoped = !state()->scoped;
  applyFieldOfView();
  notify(onScopeToggled, "onScopeToggled", state()->scoped);
}

void WeaponHandler::zoomStep(int delta) {
  WeaponState* s = state();
  if (!s) return;
  // -1 for a weapon without scope fields; the level then stays at 0, because 0 is not below -1. A
  // positive delta gives only the direction: 3 moves up one level.
  const int last = static_cast<int>(currentWeapon()->scopeFieldsOfView.size()) - 1;
  if (delta > 0) {
    if (s->zoomLevel < last) s->zoomLevel += 1;
  } else if (s->zoomLevel > 0) {
    s->zoomLevel -= 1;
  }
  applyFieldOfView();
}

void WeaponHandler::setZoomLevel(float value) {
  WeaponState* s = state();
  if (!s) return;
  const int last = std::max(0, static_cast<int>(currentWeapon()->scopeFieldsOfView.size()) - 1);
  // NaN and infinities become 0. The limits are compared as floats before the cast, since
  // converting a float too large for int is undefined. With three fields, 1.9 gives level 1, 7
  // gives 2 and -1 gives 0.
  const float whole = std::isfinite(value) ? std::trunc(value) : 0.0f;
  s->zoomLevel = whole <= 0.0f                       ? 0
                 : whole >= static_cast<float>(last) ? last
                                                     : static_cast<int>(whole);
  applyFieldOfView();
}

void WeaponHandler::applyFieldOfView() {
  if (!weaponCamera || !state()) return;
  const auto& fields = currentWeapon()->scopeFieldsOfView;
  const auto level = static_cast<std::size_t>(state()->zoomLevel);
  // A level without a field, as on a weapon with an empty list, shows the unscoped view even while
  // scoped.
  weaponCamera->fieldOfView =
      state()->scoped && level < fields.size() ? fields[level] : unscopedFieldOfView_;
}

void WeaponHandler::nudgeScopeOffset(engine::Vec2 delta) {
  // Kept with the current weapon, so each has its own offset and gets it back when it is in hand
  // again.
  if (state()) state()->scopeOffset += delta;
}

void WeaponHandler::switchWeapon() {
  if (!isActiveAndEnabled() || weapons.size() < 2) return;
  // Goes through toggleScope so that onScopeToggled hears the scope come down while the old weapon
  // is still current.
  if (scoped()) toggleScope();
  // Drops a running reload; the weapon put away keeps the rounds it had, and the next one is not
  // filled in its place.
  reloadEndsAt_ = -1.0;
  // Wraps round: with three weapons, 2 is followed by 0.
  activate((current_ + 1) % static_cast<int>(weapons.size()));
}

// --- Per frame: reload and target highlight ----------------------------------------------------

void WeaponHandler::everyFrame() {
  finishReloadIfDue();
  if (overlayShown()) updateHighlight();
}

OutlineHighlighter* WeaponHandler::marked() const { return marked_.get(); }

bool WeaponHandler::overlayShown() const {
  return scopeOverlayShown ? scopeOverlayShown() : scoped();
}

std::optional<engine::RayHit> WeaponHandler::aimedAt() const {
  if (!weaponCamera) return std::nullopt;
  const auto& world = engine().service<engine::PhysicsWorld>();
  const engine::ViewportRay ray = weaponCamera->viewportPointToRay({0.5f, 0.5f, 0.0f});
  return world.raycast(ray.origin, ray.direction, highlightRange, detectionLayers);
}

void WeaponHandler::updateHighlight() {
  auto hit = aimedAt();
  OutlineHighlighter* aimed = nullptr;
  // The tag is read from the struck object itself, but the highlighter from its root, so the part
  // that carries the collider needs the tag.
  if (hit && hit->object && hit->object->compareTag(kEnemyTag)) {
    aimed = hit->object->root().getComponent<OutlineHighlighter>();
  }
  // An enemy without a highlighter has nothing to mark: treated as aiming at nothing.
  if (aimed && aimed != marked_.get()) {
    // The old enemy is set off target before marked_ moves on, as nothing here would reach it
    // afterwards.
    if (marked_) setMarked(*marked_, false);
    marked_ = aimed;
  }
  // Looking away keeps marked_ and only changes its state, so marked() still returns the enemy
  // last aimed at.
  if (marked_) setMarked(*marked_, aimed != nullptr);
}

// The highlighter's own pair of colours (green / red unless the game chose others).
void WeaponHandler::setMarked(OutlineHighlighter& highlighter, bool onTarget) {
  highlighter.setOnTarget(onTarget);
}

// --- Callbacks and operations ------------------------------------------------------------------

template <class... Args>
void WeaponHandler::notify(std::vector<std::function<void(Args...)>>& callbacks, const char* event,
                           std::type_identity_t<Args>... args) {
  // type_identity_t leaves the argument types to be deduced from the callback list alone, so what
  // is passed converts to them.
  const auto copy = callbacks;  // a callback may add callbacks
  const std::string context = gameObject().path() + ": WeaponHandler." + event;
  for (const auto& callback : copy) engine().guard(context, [&] { callback(args...); });
}

const engine::OperationTable& WeaponHandler::operations() const {
  // Built at the first call and shared by all handlers; it holds member pointers, not an object.
  // The strings are names of their own: "Zoom" toggles the scope, while "ZoomStep" changes the
  // level.
  static const auto table = engine::Ops<WeaponHandler>()
                                .add("Shoot", &WeaponHandler::shoot)
                                .add("Zoom", &WeaponHandler::toggleScope)
                                .add("ZoomStep", &WeaponHandler::zoomStep)
                                .add("SetZoomLevel", &WeaponHandler::setZoomLevel)
                                .add("Reload", &WeaponHandler::reload)
                                .add("SwitchWeapon", &WeaponHandler::switchWeapon)
                                .table();
  return table;
}

}  // namespace kit
