// "GamePlay" (build index 2), the template's play scene:
//
//   MainCamera     kit::FollowCamera on the newest rider
//   SceneData      shown when a level starts: the riding sounds ("cycletyre", "cycleneutral")
//                  and the ride HUD ("HUD": pause, flip, checkpoints left, countdown, pedals)
//   StoryMode      "Level1".."Level10" (see ride_levels.h); LevelStarts: their start points
//   Arena, FootPlayer, EndlessMode, ZombieMode   the on-foot modes (see on_foot.h)
//   StartScene     the level's name for two seconds
//   GameManager    GameManager over all of it, the countdowns of ride.json, the navigation bake;
//                  its "Music" is tagged "menumusic" for the settings overlay
//   UIManager (both overlay managers; the legacy one's hudmenu = HUD), AdsManager
#include <string>

#include "content/ride/on_foot.h"
#include "content/ride/ride_levels.h"
#include "content/ride/ride_parts.h"
#include "content/ride/ride_scenes.h"
#include "content/templates/scene_kit.h"
#include "content/templates/ui_kit.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/input/input.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game/ride/game_manager.h"
#include "game/ride/track_pieces.h"
#include "game/state/scene_names.h"
#include "kits/bike/follow_camera.h"

namespace content::ride {
namespace {

// Maps the HUD's pedal images onto the drive's named buttons, wherever the screen puts them.
class TouchPedals : public engine::Behaviour {
 public:
  struct Pedal {
    engine::Ref<engine::Image> image;
    std::string button;
  };
  std::vector<Pedal> pedals;

  void everyFrame() override {
    engine::TouchControls controls;
    for (const Pedal& pedal : pedals) {
      const engine::Rect r = pedal.image->screenRect();
      controls.buttons.push_back({{r.x, r.y, r.width, r.height}, pedal.button});
    }
    engine().service<engine::Input>().setTouchControls(std::move(controls));
  }
  void whenDisabled() override {
    if (auto* input = engine().findService<engine::Input>()) input->setTouchControls({});
  }
};

engine::AudioSource& loopingSound(engine::GameObject& parent, const char* name, const char* tag,
                                  std::shared_ptr<const engine::AudioClip> clip) {
  engine::GameObject& object = parent.engine().createObject(name, &parent);
  object.setTag(tag);
  auto& source = object.addComponent<engine::AudioSource>();
  source.setClip(std::move(clip));
  source.setLoop(true);
  return source;
}

engine::GameObject& buildRideHud(engine::GameObject& sceneData, UIManager& overlays) {
  engine::GameObject& hud = ui::canvas(sceneData.engine().createObject("HUD", &sceneData), 5);
  engine::Button& pause =
      ui::button(hud, "Pause", "II", {1780, 120, 100, 100}, overlays, "InstantitatePrefab",
                 std::string(game::names::overlays::kPauseMenu));
  pause.onClick.push_back({engine::Ref<engine::Behaviour>(overlays), "DisableHudmenu", {}});
  // Below the banner ad along the top.
  engine::GameObject& count =
      ui::panel(hud, "Checkpoints", {40, 120, 420, 90}, {0.1f, 0.1f, 0.12f, 0.7f});
  ui::text(count, "Label", "CHECKPOINTS", {60, 130, 300, 70}, 36);
  ui::text(count, "Count", "0", {360, 130, 80, 70}, 48, engine::TextAlign::Right);
  ui::text(hud, "Timer", "", {860, 120, 200, 80}, 64, engine::TextAlign::Centre);
  auto& pedals = hud.addComponent<TouchPedals>();
  const struct {
    const char* name;
    const char* label;
    engine::Rect rect;
    const char* button;
  } layout[] = {{"LeftPedal", "<", {40, 860, 180, 180}, "SteerLeft"},
                {"RightPedal", ">", {250, 860, 180, 180}, "SteerRight"},
                {"BrakePedal", "BRAKE", {1490, 860, 180, 180}, "Brake"},
                {"GasPedal", "GAS", {1700, 860, 180, 180}, "Accelerate"}};
  for (const auto& pedal : layout) {
    engine::Image& image =
        ui::image(hud, pedal.name, "ui/pedal", pedal.rect, {0.9f, 0.9f, 0.9f, 0.35f});
    ui::text(image.gameObject(), "Label", pedal.label, pedal.rect, 44, engine::TextAlign::Centre);
    pedals.pedals.push_back({image, pedal.button});
  }
  // Bound to the rider's drive when a bike is put down; shown in flip zones.
  engine::GameObject& flip =
      ui::panel(hud, "Flip", {860, 860, 200, 160}, {0.2f, 0.45f, 0.9f, 0.9f});
  auto& flipButton = flip.addComponent<engine::Button>();
  flipButton.rect = {860, 860, 200, 160};
  flipButton.targetImage = flip.getComponent<engine::Image>();
  ui::text(flip, "Label", "FLIP", {860, 860, 200, 160}, 48, engine::TextAlign::Centre);
  flip.setActive(false);
  return hud;
}

engine::GameObject& buildSceneData(engine::Engine& engine, UIManager& overlays) {
  engine::GameObject& data = engine.createObject("SceneData");
  loopingSound(data, "TyreSound", tags::kTyreSound, engine::sharedSoundClip(engine, "tyres"));
  loopingSound(data, "IdleSound", tags::kIdleSound, engine::sharedSoundClip(engine, "bike_idle"));
  overlays.hudmenu = buildRideHud(data, overlays);
  data.setActive(false);
  return data;
}

engine::GameObject& buildStartBanner(engine::Engine& engine) {
  engine::GameObject& banner = ui::canvas(engine.createObject("StartScene"), 6);
  ui::text(banner, "Ready", "GET READY", {460, 300, 1000, 140}, 100, engine::TextAlign::Centre);
  banner.addComponent<destroyprefab>();
  banner.setActive(false);
  return banner;
}

std::shared_ptr<const LevelManager> levelCatalogue(const RideData& data) {
  auto catalogue = std::make_shared<LevelManager>();
  for (const RideLevel& level : data.levels) {
    LevelInfo info;
    info.Name = level.name;
    info.SceneName = kGamePlay;
    info.Time_Limit = level.seconds;
    catalogue->Levels.push_back(info);
  }
  return catalogue;
}

// The level about to be ridden: the scene is built for it.
SkyChoice skyOfLevel(const RideData& data) {
  const int level = ::Constants::currentlevel;
  if (level < 1 || static_cast<std::size_t>(level) > data.levels.size()) return {};
  return data.levels[static_cast<std::size_t>(level - 1)].sky;
}

}  // namespace

void buildPlayScene(engine::Engine& engine, const RideData& data) {
  addDaylight(engine, skyOfLevel(data));
  UIManager& overlays = addOverlayManagers(engine);
  addSceneAdManager(engine);

  engine::GameObject& eye = engine.createObject("MainCamera");
  eye.setTag(tags::kMainCamera);
  eye.transform().setPosition({0, 4, -6});
  eye.addComponent<engine::Camera>();
  eye.addComponent<kit::FollowCamera>();

  engine::GameObject& sceneData = buildSceneData(engine, overlays);
  engine::GameObject& storyMode = engine.createObject("StoryMode");
  engine::GameObject& starts = engine.createObject("LevelStarts");
  std::vector<engine::Ref<engine::GameObject>> levelpos;
  for (int n = 1; n <= kLevels; ++n) levelpos.push_back(buildLevel(storyMode, starts, n));
  const OnFootParts foot = buildOnFoot(engine);

  engine::GameObject& object = engine.createObject("GameManager");
  auto& surface = object.addComponent<engine::NavSurface>();
  surface.bakeOnCreate = false;  // the manager bakes it when created
  surface.layerMask = engine::layerMask({layers::kArena});
  auto& manager = object.addComponent<GameManager>();
  manager.StoryMode = storyMode;
  manager.EndlessMode = *foot.endless;
  manager.ZombieMode = *foot.zombie;
  manager.FpsPlayer = *foot.player;
  manager.PlayerObj = *foot.player;
  manager.SceneData = sceneData;
  manager.startScene = buildStartBanner(engine);
  manager.wapon = *foot.weapons;
  manager.mapicon = "ui/map";
  // Tagged as the menu music, so the settings overlay's music switch turns the level's down.
  manager.bgmusic = loopingSound(object, "Music", kMenuMusicTag, outdoorsAir(engine));
  manager.bgmusic->playOnAwake = true;
  manager.levelpos = levelpos;
  manager.LevelStorys = levelCatalogue(data);
  manager.timer = engine::Ref<engine::Text>(
      engine.objectAtPath("SceneData/HUD/Timer")->requireComponent<engine::Text>());
  manager.EnemyLeft = *foot.enemyLeft;
  manager.SurfaceToBake = surface;
  for (const RideLevel& level : data.levels)
    manager.LevelTimes.push_back(static_cast<float>(level.seconds));
}

}  // namespace content::ride
