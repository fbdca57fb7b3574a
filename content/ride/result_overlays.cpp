// The ride's pause and result overlays, on the template menus of the classic flow:
//
//   "Menus/LevelClearMenu"  LevelClearMenu: Reward, Ranking, Kills, TotalCash; NEXT, RESTART,
//                           MENU, SETTINGS
//   "Menus/LevelFailMenu"   LevelFailMenu: RESPAWN (rides, until a timed level's time is up;
//                           on foot the kills), RESTART, MENU, SETTINGS
//   "Menus/PauseMenu"       PausePanel: RESUME, RESTART, MENU, SETTINGS
//   "Menus/Settings"        the shared settings overlay (music and sound switches)
#include <string>

#include "content/ride/ride_scenes.h"
#include "content/templates/menu_overlays.h"
#include "content/templates/ui_kit.h"
#include "game/classic/template_menus.h"
#include "game/ride/game_manager.h"
#include "game/state/constants.h"
#include "game/state/scene_names.h"
#include "kits/bike/follow_camera.h"

namespace content::ride {
namespace {

constexpr int kOverlaySortOrder = 20;

engine::GameObject& window(engine::GameObject& root, const char* title, engine::Colour accent) {
  ui::canvas(root, kOverlaySortOrder);
  ui::panel(root, "Dim", {0, 0, 1920, 1080}, ui::kDim);
  engine::GameObject& frame = ui::panel(root, "Window", {460, 140, 1000, 800});
  ui::panel(frame, "Band", {460, 140, 1000, 130}, accent);
  ui::text(frame, "Title", title, {460, 150, 1000, 110}, 80, engine::TextAlign::Centre);
  return frame;
}

void buildLevelClear(engine::GameObject& root) {
  engine::GameObject& frame = window(root, "LEVEL CLEARED", {0.15f, 0.55f, 0.25f, 1});
  auto& clear = root.addComponent<LevelClearMenu>();
  clear.score = ui::text(frame, "Reward", "", {520, 310, 880, 80}, 56, engine::TextAlign::Centre);
  clear.Ranking =
      ui::text(frame, "Ranking", "", {520, 400, 880, 70}, 44, engine::TextAlign::Centre);
  clear.kills = ui::text(frame, "Kills", "", {520, 470, 880, 70}, 44, engine::TextAlign::Centre);
  clear.totalcash =
      ui::text(frame, "TotalCash", "", {520, 540, 880, 70}, 44, engine::TextAlign::Centre);
  ui::button(frame, "Next", "NEXT", {560, 660, 380, 100}, clear, "Next");
  ui::button(frame, "Restart", "RESTART", {980, 660, 380, 100}, clear, "Restart");
  ui::button(frame, "MainMenu", "MENU", {560, 790, 380, 100}, clear, "MainMenu");
  ui::button(frame, "Settings", "SETTINGS", {980, 790, 380, 100}, clear, "OpenSettings");
}

void buildLevelFail(engine::GameObject& root) {
  engine::GameObject& frame = window(root, "LEVEL FAILED", {0.65f, 0.15f, 0.12f, 1});
  auto& fail = root.addComponent<LevelFailMenu>();
  // A respawn puts the bike back at its last checkpoint; on foot there is no bike to put back
  // (the worn-down player would only be moved off the arena), so only a ride offers it.
  engine::Button& respawn =
      ui::button(frame, "Respawn", "RESPAWN", {560, 400, 800, 110}, fail, "Respawn");
  const bool riding = Constants::CurrentSelectedMode == GamePlayMode::Story;
  respawn.gameObject().setActive(riding);
  // A time-out ends that ride: no going back to the last checkpoint with the time run out.
  fail.respawnbutton = respawn.gameObject();
  fail.respawnAllowed = [] { return !(GameManager::instance && GameManager::instance->once); };
  // The bike is put back far from the crash: the chase camera follows it from there.
  if (engine::GameObject* eye = root.engine().objectAtPath("MainCamera")) {
    if (auto* chase = eye->getComponent<kit::FollowCamera>()) {
      respawn.onClick.push_back({engine::Ref<engine::Behaviour>(*chase), "SnapToTarget", {}});
    }
  }
  if (!riding) {
    ui::text(frame, "Kills", "Kills : " + std::to_string(Constants::TotalKills),
             {560, 400, 800, 110}, 64, engine::TextAlign::Centre);
  }
  ui::button(frame, "Restart", "RESTART", {560, 560, 380, 100}, fail, "Restart");
  ui::button(frame, "MainMenu", "MENU", {980, 560, 380, 100}, fail, "MainMenu");
  ui::button(frame, "Settings", "SETTINGS", {560, 720, 800, 100}, fail, "OpenSettings");
}

void buildPause(engine::GameObject& root) {
  engine::GameObject& frame = window(root, "PAUSED", {0.2f, 0.35f, 0.6f, 1});
  auto& pause = root.addComponent<PausePanel>();
  ui::button(frame, "Resume", "RESUME", {560, 360, 800, 110}, pause, "Resume");
  ui::button(frame, "Restart", "RESTART", {560, 510, 800, 100}, pause, "Restart");
  ui::button(frame, "MainMenu", "MENU", {560, 650, 800, 100}, pause, "MainhMenu");
  ui::button(frame, "Settings", "SETTINGS", {560, 790, 800, 100}, pause, "OpenSettings");
}

}  // namespace

void addResultTemplates(engine::Templates& templates) {
  addPauseAndSettings(templates);  // the shared settings; the pause menu is replaced below
  templates.add(game::names::overlays::path::kPauseMenu, buildPause);
  templates.add(game::names::overlays::path::kLevelClearMenu, buildLevelClear);
  templates.add(game::names::overlays::path::kLevelFailMenu, buildLevelFail);
}

}  // namespace content::ride
