// The weapon handler: the player's list of weapons, the one in hand, firing, scope and zoom.
//
//   auto& gun = player.addComponent<kit::WeaponHandler>();
//   gun.weapons = {sniper, hunter};                  // WeaponData: template data
//   gun.equippedWeapon = [] { return savedIndex; };  // read when the handler is created
//   gun.onShotFired.push_back([](kit::WeaponHandler&) { /* alarm the scene */ });
//   gun.onScopeToggled.push_back([](bool on) { /* HUD overlay */ });
//   gun.shoot();                                     // every frame the trigger is held
//
// A shot leaves when the weapon is not reloading, has a round in the magazine and its fire rate
// allows (1 / fireRate seconds of game time after the last shot); a pull on an empty magazine
// starts a reload. The bullet (bullet.h) flies from the weapon camera along its aim, turned by the
// scope offset, at the weapon's muzzle speed. While scoped the camera's field of view is the
// weapon's field of view at its zoom level; unscoped it is the camera's own at creation.
//
// Every frame while scopeOverlayShown() holds, a ray from the weapon camera through the viewport
// centre (highlightRange long, detectionLayers) marks the aimed object's outline: a collider
// tagged "Enemy" marks the outline highlighter of its root in its on-target colour (green unless
// set otherwise; the one marked before takes its off-target colour, red); anything else turns
// the marked one to its off-target colour and keeps it marked.
//
// A disabled handler is put away: shoot, toggleScope and switchWeapon do nothing.
//
// Callbacks run one by one inside the engine's error handling: one that fails is logged and the
// others still run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics_world.h"

namespace engine {
class AudioSource;
class Camera;
}  // namespace engine

namespace kit {

class Bullet;
struct BulletImpact;
class BulletCamera;
class OutlineHighlighter;

inline constexpr const char* kEnemyTag = "Enemy";

struct WeaponData {
  std::string name;
  std::vector<float> scopeFieldsOfView;  // degrees, one per zoom level
  float damage = 50.0f;
  float fireRate = 1.0f;  // shots per second
  int magazineSize = 5;
  float reloadTime = 2.0f;     // seconds
  float muzzleSpeed = 400.0f;  // metres per second
  float windFactor = 0.1f;     // share of the crosswind its bullets take as sideways speed
  float sway = 1.0f;           // the aim's sway in hand, against the usual weapon's
  engine::Ref<engine::GameObject> model;  // shown while this weapon is in hand; optional
};

class WeaponHandler : public engine::Behaviour {
 public:
  // --- Template data ---
  std::vector<WeaponData> weapons;
  std::function<int()> equippedWeapon;         // index to take when created; 0 when unset
  engine::Ref<engine::Camera> weaponCamera;    // the first camera below the object if unset
  engine::Ref<BulletCamera> bulletCamera;      // optional: watches every bullet fired
  engine::Ref<engine::AudioSource> shotSound;  // optional: played on every shot
  engine::LayerMask detectionLayers = engine::kAllLayers;  // the target highlight's ray
  engine::LayerMask bulletLayers = engine::kAllLayers;     // what bullets strike
  float highlightRange = 500.0f;
  float bulletLifetime = 4.0f;  // seconds
  float nudgeDegrees = 0.05f;   // aim turn per unit of scope offset

  // --- Hooks into the game ---
  std::vector<std::function<void(WeaponHandler&)>> onShotFired;  // after every shot
  std::vector<std::function<void(bool)>> onScopeToggled;         // after every toggle: scoped?
  std::function<bool()> scopeOverlayShown;  // the highlight runs while true; default: scoped
  std::function<engine::Vec3()> wind;  // the wind bullets fly through, asked every step; still air
  std::function<void(const BulletImpact&)> onBulletImpact;  // each bullet's strike; optional

  // --- Commands ---
  void shoot();
  void toggleScope();
  void zoomStep(int delta);  // > 0: one level up unless at the last; else one down unless at 0
  void setZoomLevel(float value);  // the integer part, kept inside the weapon's levels
  void reload();
  void switchWeapon();  // the next in the list, round; the scope comes down first
  void nudgeScopeOffset(engine::Vec2 delta);

  // --- State ---
  int currentIndex() const { return current_; }
  const WeaponData* currentWeapon() const;
  bool scoped() const;
  int zoomLevel() const;
  int ammo() const;
  bool reloading() const { return reloadEndsAt_ >= 0.0; }
  engine::Vec2 scopeOffset() const;
  engine::Vec3 aimDirection() const;   // where the next bullet goes
  OutlineHighlighter* marked() const;  // the highlight's marked outline, or nullptr
  // What the scope's aim ray (the highlight's ray: viewport centre, highlightRange long,
  // detectionLayers) strikes now; none on a miss or without a weapon camera.
  std::optional<engine::RayHit> aimedAt() const;
  int shotsFired() const { return shotsFired_; }

  void whenCreated() override;
  void everyFrame() override;  // reload completion and the target highlight

  const engine::OperationTable& operations() const override;  // "Shoot", "Zoom", ...

 private:
  struct WeaponState {
    int ammo = 0;
    bool scoped = false;
    int zoomLevel = 0;
    engine::Vec2 scopeOffset{0.0f};
  };

  int chooseStartWeapon() const;
  void activate(int index);
  void applyFieldOfView();
  bool canFireNow();
  void finishReloadIfDue();
  void fireBullet();
  void updateHighlight();
  void setMarked(OutlineHighlighter& highlighter, bool onTarget);
  bool overlayShown() const;
  WeaponState* state();
  const WeaponState* state() const;
  template <class... Args>
  void notify(std::vector<std::function<void(Args...)>>& callbacks, const char* event,
              std::type_identity_t<Args>... args);

  std::vector<WeaponState> states_;
  int current_ = 0;
  float unscopedFieldOfView_ = 60.0f;
  double nextShotAt_ = 0.0;
  double reloadEndsAt_ = -1.0;
  int shotsFired_ = 0;
  engine::Ref<OutlineHighlighter> marked_;
};

}  // namespace kit
