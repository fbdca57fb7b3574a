// A small sniper mission: a ground box whose top is y 0, the mission HUD (scope overlay hidden,
// cross-hair shown, a zoom slider of range 0..6 and the kill report), the player built by
// game::controls::addSniperControls at the origin looking along +Z with its eye at 1.6 m, and
// huntable animals (a clip player with a 2 s Death clip, an outline, the animal component, receiver
// and zones) put down where a test asks. The aim does not sway, so shots go where they are aimed.
//
//   startMission();                        // the scene loads and its first frame runs
//   AnimalController& stag = placeAnimal({0, 0, 30});
//   aimAt(bodyOf(stag));
//   press("Fire");
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/anim/state_animator.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/widgets.h"
#include "game/classic/fire_counter.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/controls/fps_input_controller.h"
#include "game/controls/huntable.h"
#include "game/controls/sniper_player.h"
#include "game/mission/animal_controller.h"
#include "game/mission/level_loader.h"
#include "game/mission/ui_reference.h"
#include "game/state/constants.h"
#include "kits/outline/outline.h"
#include "kits/typewriter/typewriter.h"
#include "kits/weapons/weapons.h"

namespace game::controls::testing {

inline constexpr double kFrame = 1.0 / 60.0;
// The template name that the fixture registers and placeAnimal instantiates.
inline constexpr const char* kAnimal = "Animals/Target";

// 2 shots a second, 5 rounds, 60 damage, 400 m/s, four zoom levels.
inline kit::WeaponData sniperRifle(std::string name = "Sniper") {
  kit::WeaponData weapon;
  weapon.name = std::move(name);
  // Ordered from the widest view to the narrowest, so a higher zoom index means a stronger zoom.
  weapon.scopeFieldsOfView = {30.0f, 20.0f, 12.0f, 6.0f};
  weapon.damage = 60.0f;
  // Two shots a second means half a second between shots, 30 frames at kFrame; a test firing twice
  // has to step that long.
  weapon.fireRate = 2.0f;
  weapon.magazineSize = 5;
  weapon.reloadTime = 1.5f;
  // At this speed a shot covers about 6.7 m in one frame of 1/60 s.
  weapon.muzzleSpeed = 400.0f;
  return weapon;
}

class ControlsTest : public ::testing::Test {
 protected:
  // Provides the services and registers the template and the scene, but builds no objects. The
  // player, HUD and animals do not exist until startMission, so a test can still change the
  // weapons in its body.
  ControlsTest() {
    engine.log().setEcho(false);
    prefs = &engine.provide(engine::Prefs::inMemory());
    engine.provide(std::make_unique<engine::AudioMixer>());
    input = &engine.provide(std::make_unique<engine::Input>());
    engine.provide(std::make_unique<engine::UiEvents>(engine));
    engine::provideRenderServices(engine, 1280, 720);
    physics = &engine.provide(std::make_unique<engine::PhysicsWorld>(engine));
    device = &engine.provide(std::make_unique<engine::Device>(engine.log(), true));
    // Clears static state left by earlier tests; the destructor does the same, so that references
    // such as inputController do not outlive this engine.
    engine::resetClassWideState();
    engine.templates().add(kAnimal, buildAnimal);
    engine.setBuild("test", {{"Mission", [this](engine::Engine&) { buildScene(); }}});
  }
  ~ControlsTest() override { engine::resetClassWideState(); }

  void startMission() {
    // Index 0 is the sole scene in the build list; the frame after it lets the components start
    // before a test uses the accessors.
    engine.loadSceneNow(0);
    stepFrames(1);
  }
  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
  }
  // Rounded, because dividing by 1/60 may land just under a whole number and a plain cast would
  // then lose a frame: 2 s must give 120.
  void stepSeconds(double seconds) { stepFrames(static_cast<int>(std::lround(seconds / kFrame))); }

  // A button held for one frame, then released (seen from the next frame, as input latches).
  void press(const char* button) {
    // Both edges get a frame of their own, so the press and the release are seen separately. The
    // call advances the game by two frames.
    input->setButton(button, true);
    stepFrames(1);
    input->setButton(button, false);
    stepFrames(1);
  }
  void pressKey(const char* key) {
    input->setKey(key, true);
    stepFrames(1);
    input->setKey(key, false);
    stepFrames(1);
  }

  AnimalController& placeAnimal(engine::Vec3 at) {
    engine::InstantiateOptions options;
    options.position = at;
    engine::GameObject& object = engine.instantiate(kAnimal, options);
    // Brings the new colliders to the animal's position at once, so a query made before the next
    // physics step already finds them.
    physics->syncTransforms();
    return object.requireComponent<AnimalController>();
  }
  static engine::Vec3 bodyOf(AnimalController& animal) {
    // Goes through the animal's transform, so the point follows its position and turn. It uses the
    // default shapes, in line with buildAnimal, which passes none to addHitZones.
    return animal.transform().transformPoint(HitZoneShapes{}.bodyCentre);
  }
  static engine::Vec3 headOf(AnimalController& animal) {
    return animal.transform().transformPoint(HitZoneShapes{}.headCentre);
  }

  // Turns the player's look (yaw on the body, pitch on the eye) onto `point`.
  void aimAt(engine::Vec3 point) {
    // Measured from the eye and not from the body, since shots are aimed along the view. Yaw is
    // zero along +Z: a point equally far along +X and +Z gives 45 degrees, and a point above the
    // eye gives a positive pitch.
    const engine::Vec3 to = point - fps().eye->transform().position();
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    const float pitch = glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z)));
    // look() takes a relative input that is scaled by the sensitivity, so the remaining angle is
    // divided by it. With a sensitivity of 2, a turn of 45 degrees needs an input of 22.5.
    fps().look({(yaw - fps().yaw()) / fps().lookSensitivity,
                (pitch - fps().pitch()) / fps().lookSensitivity});
  }

  // These accessors dereference pointers that are set up with the scene, so they may be used after
  // startMission and not before.
  FPSInputController& controller() const { return *FPSInputController::inputController; }
  kit::WeaponHandler& gun() const { return *controller().gunHanddle; }
  kit::FirstPersonController& fps() const { return *controller().FPSmotor; }
  UiReference& hud() const { return *UiReference::This; }
  bool overlayShown() const { return hud().ZoomImage->activeSelf(); }

  engine::Engine engine;
  engine::Prefs* prefs = nullptr;
  engine::Input* input = nullptr;
  engine::PhysicsWorld* physics = nullptr;
  engine::Device* device = nullptr;
  // Handed to the player while the scene is built; a test wanting other weapons must change this
  // before startMission.
  std::vector<kit::WeaponData> weapons{sniperRifle(), sniperRifle("Hunter")};
  engine::GameObject* player = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::Slider* zoomSlider = nullptr;

 private:
  void buildScene() {
    engine::GameObject& ground = engine.createObject("Ground");
    ground.transform().setPosition({0.0f, -0.5f, 0.0f});
    ground.addComponent<engine::BoxCollider>(engine::Vec3(1000.0f, 1.0f, 1000.0f));
    engine::GameObject& mission = engine.createObject("Mission");
    mission.addComponent<GUI_Controller>();
    mission.addComponent<DragonCounter>();
    // Built ahead of the player, so the HUD objects are in place when the sniper controls are
    // added.
    buildHud();
    player = &engine.createObject("Player");
    player->transform().setPosition({0.0f, 0.9f, 0.0f});
    SniperPlayerSetup setup;
    setup.weapons = weapons;
    player->setTag("Player");
    addSniperControls(*player, setup);
    // Has to follow addSniperControls, which puts the controller on the player.
    player->requireComponent<kit::FirstPersonController>().swayAmplitude = 0.0f;
  }

  void buildHud() {
    engine::GameObject& hudObject = engine.createObject("Hud");
    canvas = &hudObject;
    hudObject.addComponent<engine::Canvas>().referenceResolution = {1280.0f, 720.0f};
    auto& ui = hudObject.addComponent<UiReference>();
    auto text = [&](const char* name) {
      return &engine.createObject(name, &hudObject).addComponent<engine::Text>();
    };
    ui.TotalKilled = text("TotalKilled");
    ui.MissionTitle = text("MissionTitle");
    ui.TimeCounter = text("TimeCounter");
    ui.PlayerHealth = text("PlayerHealth");
    ui.TotalAnimals = text("TotalAnimals");
    ui.TypeWritter = &hudObject.addComponent<kit::Typewriter>();
    ui.CrossHairImage = &engine.createObject("CrossHair", &hudObject);
    ui.ZoomImage = &engine.createObject("Zoom", &hudObject);
    // Starts hidden; overlayShown() reads this object's active flag to tell whether the scope is
    // up.
    ui.ZoomImage->setActive(false);
    engine::GameObject& species = engine.createObject("InfoJpeg", &hudObject);
    ui.InfoJpeg = &species.addComponent<engine::StateAnimator>();
    ui.InfoJpeg->addState(UiReference::kReportState, 1.0, engine::WrapMode::Once);
    // The species text sits on a child of its animated object, while the distance text further
    // down is on the animated object itself.
    engine.createObject("Label", &species).addComponent<engine::Text>();
    engine::GameObject& distance = engine.createObject("InfoText", &hudObject);
    ui.InfoText = &distance.addComponent<engine::StateAnimator>();
    ui.InfoText->addState(UiReference::kReportState, 1.0, engine::WrapMode::Once);
    distance.addComponent<engine::Text>();
    zoomSlider = &engine.createObject("ZoomSlider", &hudObject).addComponent<engine::Slider>();
    zoomSlider->rect = {1100.0f, 600.0f, 150.0f, 30.0f};
    // The range is set before the slider is handed to the HUD, so code reading it there finds 0 to
    // 6.
    zoomSlider->setRange(0.0f, 6.0f);
    ui.ZoomSlider = zoomSlider;
  }

  static void buildAnimal(engine::GameObject& root) {
    auto& clips = root.addComponent<engine::ClipPlayer>();
    clips.addClip("Idle1", 1.0, engine::WrapMode::Loop);
    // Plays once for 2 s, so a test waiting for the end of a death has to step 120 frames.
    clips.addClip("Death", 2.0, engine::WrapMode::Once);
    root.addComponent<kit::OutlineHighlighter>();
    auto& animal = root.addComponent<AnimalController>();
    animal.AnimalType = Animals::STAG;
    // These strings must equal the clip names registered above, since the controller refers to its
    // clips by name.
    animal.Idle1 = "Idle1";
    animal.Death = "Death";
    makeShootable(root, 100.0f);
    addHitZones(root);
  }
};

}  // namespace game::controls::testing
