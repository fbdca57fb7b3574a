// Level set-up and briefings of the classic gameplay scenes. The level being played is the
// per-animal level flag that reads 1 (LevelsChoice::PlayLevel stores it).
//
//   LevelController       main gameplay scene. The wolf series ("Wolflevel3", 4, 6, 8) and,
//                         independently, the boar series ("Boarlevel3", 5, 6, 7) each take their
//                         first flag reading 1: before the first frame the scene turns to night
//                         (sky `skyboxnight`, ambient (0.074, 0.073, 0.073, 1), `mainlight` off),
//                         that level's object is switched on and, for all but "Wolflevel3" and
//                         "Wolflevel4", `rocks` off. While the mission runs (GUI_Controller::
//                         gameover false) each active series draws the hint "equip nightvision
//                         goggles" (until night vision is on) and a toggle that enables or
//                         disables `nightvision` and `nightvision1` together.
//   Level_Controller_Snow snow gameplay scene: for each of "Staglevel1", "Staglevel6",
//                         "Wolflevel5", "Wolflevel7" reading 1, in that order, the player takes
//                         the level's camera point pose and the level's object is switched on
//                         (several: the last wins the pose).
//   NightVisionEffect     night-vision goggles on a camera: while enabled it queues the
//                         "nightvision" full-screen pass on its object's Camera every frame;
//                         LevelController only enables and disables it.
//
//   auto& night = scene.addComponent<LevelController>();
//   night.skyboxnight = std::make_shared<engine::SkyMaterial>();
//   night.mainlight = sun;  night.rocks = rocks;  night.Wolflevel3 = wolf3;  ...
//   night.nightvision = &camera.addComponent<NightVisionEffect>();
//   night.nightvision1 = &weaponCamera.addComponent<NightVisionEffect>();
//   // both effects start disabled: setEnabled(false) in the builder
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/gui.h"

// The pass reads the camera's picture and shows its brightness times `gain`, spread by
// `contrast` (1 unchanged), in `tint`, with grain (`noiseAmount`) and darkened edges (`vignette`,
// 0 none .. 1 black corners). Without a
// Camera on its object it draws nothing and says so once.
class NightVisionEffect : public engine::Behaviour {
 public:
  engine::Vec4 tint{0.35f, 1.0f, 0.35f, 1.0f};
  float gain = 24.0f;
  float contrast = 1.5f;
  float noiseAmount = 0.06f;
  float vignette = 0.6f;

  NightVisionEffect();
  void everyFrame() override;

  // The pass's material, as the render queue holds it; its properties follow the fields each
  // frame the pass is queued.
  const std::shared_ptr<engine::Material>& material() const { return material_; }

 private:
  std::shared_ptr<engine::Material> material_;
  bool warnedNoCamera_ = false;
};

class LevelController : public engine::Behaviour {
 public:
  static constexpr float kReferenceWidth = 1024.0f;
  static constexpr float kReferenceHeight = 768.0f;
  static constexpr engine::Vec4 kNightAmbient{0.074f, 0.073f, 0.073f, 1.0f};
  static constexpr std::string_view kHint = "equip nightvision goggles";

  engine::Vec2 referenceSize{kReferenceWidth, kReferenceHeight};
  std::shared_ptr<engine::Material> skyboxnight;
  engine::Ref<engine::GameObject> mainlight;
  engine::Ref<engine::GameObject> Wolflevel3;
  engine::Ref<engine::GameObject> Wolflevel4;
  engine::Ref<engine::GameObject> Wolflevel6;
  engine::Ref<engine::GameObject> Wolflevel8;
  engine::Ref<engine::GameObject> Boarlevel3;
  engine::Ref<engine::GameObject> Boarlevel5;
  engine::Ref<engine::GameObject> Boarlevel6;
  engine::Ref<engine::GameObject> Boarlevel7;
  engine::Ref<engine::GameObject> rocks;
  engine::Ref<engine::Behaviour> nightvision;  // camera effects, switched as a whole
  engine::Ref<engine::Behaviour> nightvision1;
  bool nightmode = false;       // night vision on
  engine::GuiStyle nightstyle;  // the toggle
  engine::GuiStyle textstyle;   // the hint

  // One night level: its flag, its content object, whether `rocks` go, the toggle's size.
  struct NightLevel {
    std::string_view key;
    engine::Ref<engine::GameObject> LevelController::*content;
    bool rocksOff;
    engine::Vec2 toggleSize;
  };
  static const std::array<NightLevel, 4> kWolfSeries;
  static const std::array<NightLevel, 4> kBoarSeries;

  void beforeFirstFrame() override;
  void guiPass() override;

  // The first level of the series whose flag reads 1.
  const NightLevel* activeLevel(const std::array<NightLevel, 4>& series) const;
  void ToggleNightVision();  // what one press of the toggle does

  engine::Rect hintRect() const { return {kReferenceWidth - 160.0f, 300.0f, 150.0f, 100.0f}; }
  engine::Rect toggleRect(const NightLevel& level) const {
    return {kReferenceWidth - 150.0f, 240.0f, level.toggleSize.x, level.toggleSize.y};
  }

  const engine::OperationTable& operations() const override;

 private:
  void setUp(const NightLevel& level);
  void switchToNight();
  void drawBriefing(engine::Gui& gui, const NightLevel& level);
};

class Level_Controller_Snow : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> playerTransform;  // the player, moved to a camera point
  engine::Ref<engine::GameObject> stagcampoint;
  engine::Ref<engine::GameObject> WolfCamPoint;
  engine::Ref<engine::GameObject> LevelStag1;
  engine::Ref<engine::GameObject> LevelStag6;
  engine::Ref<engine::GameObject> LevelWolf5;
  engine::Ref<engine::GameObject> LevelWolf7;

  void beforeFirstFrame() override;

 private:
  struct SnowLevel {
    std::string_view key;
    engine::Ref<engine::GameObject> Level_Controller_Snow::*campoint;
    engine::Ref<engine::GameObject> Level_Controller_Snow::*content;
  };
  static const std::array<SnowLevel, 4> kLevels;
};
