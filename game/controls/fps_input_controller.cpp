#include "game/controls/fps_input_controller.h"

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "game/mission/animal_controller.h"
#include "game/mission/ui_reference.h"
#include "kits/weapons/bullet_camera.h"

namespace {

constexpr int kTargetFrameRate = 60;

// --- What the mission asks of the weapon kit -----------------------------------------------------

// Every shot, hit or miss, alarms every animal in the scene.
void alarmEveryAnimal(kit::WeaponHandler& handler) {
  for (AnimalController* animal : handler.engine().findObjectsOfType<AnimalController>()) {
    animal->RunOnFire();
  }
}

void hudFollowsScope(bool scoped) { UiReference::This->ZoomToggleInput(scoped); }

bool scopeOverlayShown() {
  UiReference* hud = UiReference::This.get();
  return hud && hud->ZoomImage && hud->ZoomImage->activeInHierarchy();
}

// The bullet camera takes over the view: the scope comes down, and the HUD with it.
void scopeDownForBulletCamera() {
  if (!scopeOverlayShown()) return;
  FPSInputController::inputController->gunHanddle->toggleScope();
}

void hookIntoMission(kit::WeaponHandler& handler) {
  handler.onShotFired.push_back(alarmEveryAnimal);
  handler.onScopeToggled.push_back(hudFollowsScope);
  handler.scopeOverlayShown = scopeOverlayShown;
  if (kit::BulletCamera* camera = handler.bulletCamera.get()) {
    camera->onTargetDetected.push_back(scopeDownForBulletCamera);
    camera->onTargetHit.push_back(scopeDownForBulletCamera);
  }
}

}  // namespace

// --- FPSInputController ------------------------------------------------------------------------

void FPSInputController::whenCreated() {
  gunHanddle = gameObject().requireComponent<kit::WeaponHandler>();
  FPSmotor = gameObject().requireComponent<kit::FirstPersonController>();
  inputController = this;
  hookIntoMission(*gunHanddle);
}

void FPSInputController::beforeFirstFrame() {
  engine().service<engine::Device>().setTargetFrameRate(kTargetFrameRate);
  FPSmotor->lockPointer(true);
}

void FPSInputController::whenDestroyed() {
  if (inputController == this) inputController.reset();
}

// The order matters: the HUD's zoom slider is applied after the scroll wheel, so it wins.
void FPSInputController::everyFrame() {
  const auto& input = engine().service<engine::Input>();
  lookAndWalk(input);
  fireAndZoom(input);
  weaponKeys(input);
}

void FPSInputController::lookAndWalk(const engine::Input& input) {
  kit::FirstPersonController& motor = *FPSmotor;
  motor.look({input.getAxis("Mouse X"), input.getAxis("Mouse Y")});
  motor.move({input.getAxis("Horizontal"), 0.0f, input.getAxis("Vertical")});
  motor.motor.jump = input.getButton("Jump");
  const bool shift = input.getKey("Left Shift");
  if (shift) motor.motor.speedMultiplier = kRunMultiplier;  // never set back here
  motor.breathTarget = 1.0f;
  if (shift) motor.breathTarget = 0.0f;  // holding the breath steadies the scope
}

void FPSInputController::fireAndZoom(const engine::Input& input) {
  kit::WeaponHandler& gun = *gunHanddle;
  if (input.getButton("Fire")) gun.shoot();  // the weapon's fire rate sets the shots
  if (input.getButtonDown("Zoom")) gun.toggleScope();
  const float scroll = input.getAxis("Mouse ScrollWheel");
  if (scroll < 0.0f) gun.zoomStep(-1);
  if (scroll > 0.0f) gun.zoomStep(1);
  // A scene without the HUD's slider keeps the scroll wheel's level.
  UiReference* hud = UiReference::This.get();
  if (hud && hud->ZoomSlider) gun.setZoomLevel(hud->ZoomSlider->value());
}

void FPSInputController::weaponKeys(const engine::Input& input) {
  kit::WeaponHandler& gun = *gunHanddle;
  if (input.getKeyDown("R")) gun.reload();
  if (input.getKeyDown("Q")) gun.switchWeapon();
  if (input.getKeyDown("Z")) gun.nudgeScopeOffset({0.0f, -1.0f});
  if (input.getKeyDown("X")) gun.nudgeScopeOffset({0.0f, 1.0f});
  if (input.getKeyDown("C")) gun.nudgeScopeOffset({-1.0f, 0.0f});
  if (input.getKeyDown("V")) gun.nudgeScopeOffset({1.0f, 0.0f});
}

// --- Buttons -----------------------------------------------------------------------------------

void Buttons::beforeFirstFrame() { action = getComponent<kit::WeaponHandler>(); }

void Buttons::toDo() {
  if (btn_Name == "Fire") action->call("Shoot");
  if (btn_Name == "Zoom") action->call("Zoom");
}

const engine::OperationTable& Buttons::operations() const {
  static const auto table = engine::Ops<Buttons>().add("toDo", &Buttons::toDo).table();
  return table;
}
