#include "game/controls/fps_input_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "game/classic/mission_clock.h"
#include "game/controls/pointer_capture.h"
#include "game/menus/settings.h"
#include "game/mission/animal_controller.h"
#include "game/mission/ui_reference.h"
#include "kits/outline/outline.h"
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

// Wheel steps summed over the frame; any movement counts as at least one notch.
int wheelNotches(float scroll) {
  if (scroll == 0.0f || !std::isfinite(scroll)) return 0;
  const int notches = std::max(1, static_cast<int>(std::lround(std::abs(scroll))));
  return scroll < 0.0f ? -notches : notches;
}

int zoomLevelsOf(const kit::WeaponHandler& gun) {
  const kit::WeaponData* weapon = gun.currentWeapon();
  return weapon ? static_cast<int>(weapon->scopeFieldsOfView.size()) : 0;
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

bool FPSInputController::aimsWithPointer() {
  if (!FPSmotor->pointerLocked) return false;
  const GUI_Controller* clock = GUI_Controller::This.get();
  if (!clock || clock->state() != MissionClockState::Running || GUI_Controller::pause) return false;
  return game::controls::nothingOverPlay(engine());
}

void FPSInputController::everyFrame() {
  auto& input = engine().service<engine::Input>();
  if (aimsWithPointer()) input.requestPointerCapture();
  lookAndWalk(input);
  fireAndZoom(input);
  weaponKeys(input);
  colourOutlines();  // last: this frame's scope change is in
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
  // A heavy rifle sways less in hand than a light one.
  if (const kit::WeaponData* weapon = gunHanddle->currentWeapon()) motor.swayScale = weapon->sway;
}

void FPSInputController::fireAndZoom(const engine::Input& input) {
  kit::WeaponHandler& gun = *gunHanddle;
  // Held fires every frame (the weapon's fire rate sets the shots); a click shorter than a frame
  // is pressed and released between two frames and still fires once.
  if (input.getButton("Fire") || input.getButtonDown("Fire")) gun.shoot();
  if (input.getButtonDown("Zoom")) gun.toggleScope();
  UiReference* hud = UiReference::This.get();
  engine::Slider* slider = hud ? hud->ZoomSlider.get() : nullptr;
  zoomWithWheel(wheelNotches(input.getAxis("Mouse ScrollWheel")), slider);
  if (slider) gun.setZoomLevel(slider->value());
}

// With the HUD's slider the wheel moves the slider (which then sets the level, so a drag and the
// wheel never undo each other); a scene without it steps the weapon's zoom.
void FPSInputController::zoomWithWheel(int notches, engine::Slider* slider) {
  kit::WeaponHandler& gun = *gunHanddle;
  if (!slider) {
    for (int i = 0; i < std::abs(notches); ++i) gun.zoomStep(notches);
    return;
  }
  fitZoomSlider(*slider);
  if (notches != 0) slider->setValue(slider->value() + static_cast<float>(notches));  // clamped
}

void FPSInputController::fitZoomSlider(engine::Slider& slider) {
  const kit::WeaponHandler& gun = *gunHanddle;
  const auto top = static_cast<float>(std::max(0, zoomLevelsOf(gun) - 1));
  if (!slider.wholeNumbers()) slider.setWholeNumbers(true);
  if (slider.minValue() != 0.0f || slider.maxValue() != top) slider.setRange(0.0f, top);
  // Each rifle keeps its own level: a new rifle in hand shows where it stood.
  if (gun.currentIndex() != sliderFittedTo_) {
    sliderFittedTo_ = gun.currentIndex();
    slider.setValue(static_cast<float>(gun.zoomLevel()));
  }
}

// Animals take the palette when they are created; a change of the setting recolours the rest.
void FPSInputController::colourOutlines() {
  const int palette = game::menus::storedOutlinePalette(engine().service<engine::Prefs>());
  if (palette == outlinePalette_) return;
  outlinePalette_ = palette;
  const game::menus::OutlineColours colours = game::menus::outlineColours(palette);
  for (kit::OutlineHighlighter* outline :
       engine().findObjectsOfType<kit::OutlineHighlighter>(true)) {
    paintOutline(*outline, colours);
  }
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
