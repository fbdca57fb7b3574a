/*
 * Turns saved level flags into scene state before the first frame, then draws and serves the
 * night-vision toggle on each GUI pass. Both controllers walk constant tables whose rows pair a
 * flag key with pointers to members, so the code that applies a level is the same for every row.
 * Set-up and drawing find the active level through the same lookup. The toggle switches the two
 * referenced behaviours and records the result in nightmode, while the effect itself queues its
 * material on a camera each frame it runs.
 */
#include "game/classic/level_briefings.h"

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_settings.h"
#include "game/classic/mission_clock.h"

namespace {

// Reference units, before the GUI scale: on a 2048 x 1536 screen the square toggle covers 224 x
// 224 pixels.
constexpr engine::Vec2 kSquareToggle{112.0f, 112.0f};
constexpr engine::Vec2 kTallToggle{116.0f, 155.0f};

// Exactly 1 counts as set; a stored 2 reads as not set.
bool flagSet(const engine::Behaviour& behaviour, std::string_view key) {
  return behaviour.engine().service<engine::Prefs>().getInt(key) == 1;
}

}  // namespace

// --- NightVisionEffect --------------------------------------------------------------------

NightVisionEffect::NightVisionEffect()
    : material_(std::make_shared<engine::Material>(engine::kNightVisionPassShader)) {}

// The camera is looked up every frame, so one added later starts to work without a restart of this
// component.
void NightVisionEffect::everyFrame() {
  auto* camera = gameObject().getComponent<engine::Camera>();
  if (!camera) {
    if (!warnedNoCamera_) {
      engine().log().warning("NightVisionEffect on \"" + gameObject().name() +
                             "\" has no Camera; nothing is drawn");
      warnedNoCamera_ = true;
    }
    return;
  }
  // The queue holds this same material object, so the fields are copied before queuePass and a
  // changed field shows in that frame.
  material_->setColour("_Tint", tint);
  material_->setFloat("_Gain", gain);
  material_->setFloat("_Contrast", contrast);
  material_->setFloat("_NoiseAmount", noiseAmount);
  material_->setFloat("_Vignette", vignette);
  material_->setFloat("_Time", static_cast<float>(engine().time().time));
  camera->queuePass(material_);
}

// --- LevelController ----------------------------------------------------------------------

const std::array<LevelController::NightLevel, 4> LevelController::kWolfSeries = {{
    {"Wolflevel3", &LevelController::Wolflevel3, false, kSquareToggle},
    {"Wolflevel4", &LevelController::Wolflevel4, false, kSquareToggle},
    {"Wolflevel6", &LevelController::Wolflevel6, true, kSquareToggle},
    {"Wolflevel8", &LevelController::Wolflevel8, true, kSquareToggle},
}};

const std::array<LevelController::NightLevel, 4> LevelController::kBoarSeries = {{
    {"Boarlevel3", &LevelController::Boarlevel3, true, kSquareToggle},
    {"Boarlevel5", &LevelController::Boarlevel5, true, kSquareToggle},
    {"Boarlevel6", &LevelController::Boarlevel6, true, kTallToggle},
    {"Boarlevel7", &LevelController::Boarlevel7, true, kSquareToggle},
}};

void LevelController::beforeFirstFrame() {
  for (const auto* series : {&kWolfSeries, &kBoarSeries}) {
    // With a level active in both series the night switch runs twice, which just writes the same
    // values again.
    if (const NightLevel* level = activeLevel(*series)) setUp(*level);
  }
}

const LevelController::NightLevel* LevelController::activeLevel(
    const std::array<NightLevel, 4>& series) const {
  // Table order decides: with "Wolflevel4" and "Wolflevel8" both 1, the first is returned. The
  // pointer leads into a static table, so it stays valid.
  for (const NightLevel& level : series) {
    if (flagSet(*this, level.key)) return &level;
  }
  return nullptr;
}

void LevelController::setUp(const NightLevel& level) {
  switchToNight();
  (this->*level.content)->setActive(true);
  // Rows with rocksOff false leave the rocks as the scene set them.
  if (level.rocksOff) rocks->setActive(false);
}

void LevelController::switchToNight() {
  auto& settings = engine().service<engine::RenderSettings>();
  settings.skyMaterial = skyboxnight;
  settings.ambient.colour = kNightAmbient;
  mainlight->setActive(false);
}

// Drawn only while the mission runs: not before Play, not while paused, not after the result.
void LevelController::guiPass() {
  if (GUI_Controller::gameover) return;
  auto& gui = engine().service<engine::Gui>();
  const auto& screen = engine().service<engine::Screen>();
  // Kept so that the last line can put the scale back for whatever draws after this pass.
  const engine::Vec2 before = gui.scale();
  gui.setScale(static_cast<float>(screen.width) / referenceSize.x,
               static_cast<float>(screen.height) / referenceSize.y);
  for (const auto* series : {&kWolfSeries, &kBoarSeries}) {
    // The flags are read again here, so a flag changed during play changes the toggle drawn but
    // does not repeat the set-up.
    if (const NightLevel* level = activeLevel(*series)) drawBriefing(gui, *level);
  }
  gui.setScale(before.x, before.y);
}

// A wolf and a boar level together draw two toggles at one place; one click takes only the
// first, so a press toggles once.
void LevelController::drawBriefing(engine::Gui& gui, const NightLevel& level) {
  // Drawn ahead of the button, so the hint is still there in the pass that takes the click.
  if (!nightmode) gui.label(hintRect(), kHint, textstyle);
  if (gui.button(toggleRect(level), "", nightstyle)) ToggleNightVision();
}

// The new state comes from nightmode, not from the effects, so an effect that started enabled
// would stay on through the first press.
void LevelController::ToggleNightVision() {
  const bool on = !nightmode;
  nightvision->setEnabled(on);
  nightvision1->setEnabled(on);
  nightmode = on;
}

const engine::OperationTable& LevelController::operations() const {
  static const auto table = engine::Ops<LevelController>()
                                .add("ToggleNightVision", &LevelController::ToggleNightVision)
                                .table();
  return table;
}

// --- Level_Controller_Snow ----------------------------------------------------------------

const std::array<Level_Controller_Snow::SnowLevel, 4> Level_Controller_Snow::kLevels = {{
    {"Staglevel1", &Level_Controller_Snow::stagcampoint, &Level_Controller_Snow::LevelStag1},
    {"Staglevel6", &Level_Controller_Snow::stagcampoint, &Level_Controller_Snow::LevelStag6},
    {"Wolflevel5", &Level_Controller_Snow::WolfCamPoint, &Level_Controller_Snow::LevelWolf5},
    {"Wolflevel7", &Level_Controller_Snow::WolfCamPoint, &Level_Controller_Snow::LevelWolf7},
}};

// Each flag on its own, in table order: with several set the last one places the player.
void Level_Controller_Snow::beforeFirstFrame() {
  for (const SnowLevel& level : kLevels) {
    if (!flagSet(*this, level.key)) continue;
    const engine::Transform& point = (this->*level.campoint)->transform();
    engine::Transform& player = playerTransform->transform();
    // Position and rotation are copied once and the player's scale is kept; later movement of the
    // point has no effect.
    player.setPosition(point.position());
    player.setRotation(point.rotation());
    (this->*level.content)->setActive(true);
  }
}
