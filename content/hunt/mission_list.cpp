// "LevelSelection": the story missions of data/missions.json, one button each, laid out in a
// grid; the open ones lead on to the weapon shop.
//
//   Missions         Canvas, SniperMode::UIManager, SniperMode::LevelSelection
//     Title, Back
//     Content        (LevelContentList) the mission buttons ("UI/MissionButton"), ButtonGrid
//   MenuBackdrop     the main menu's live scene at dusk, shaded behind the list
#include "content/hunt/menu_scenes.h"
#include "content/templates/live_backdrop.h"
#include "content/templates/mission_button.h"
#include "content/templates/scene_kit.h"
#include "content/templates/ui_kit.h"
#include "game/menus/level_selection.h"

namespace content::hunt {

void buildMissionList(engine::Engine& engine, const HuntData& data) {
  engine::GameObject& canvas = ui::canvas(engine.createObject("Missions"), 0);
  addOverlayManager(canvas);
  auto& list = canvas.addComponent<SniperMode::LevelSelection>();
  list.LevelData = data.catalogue;
  list.LevelPrefab = kMissionButton;
  // One picture set: the list applies every record in order, so more would only repeat.
  list.LevelModes = {{Animals::STAG, "ui/mission_locked", "ui/mission_open", "ui/mission_chosen"}};
  ui::panel(canvas, "Shade", {0, 0, 1920, 1080}, {0.0f, 0.0f, 0.0f, 0.45f})
      .requireComponent<engine::Image>()
      .raycastTarget = false;
  ui::text(canvas, "Title", "MISSIONS", {460, 120, 1000, 110}, 88, engine::TextAlign::Centre);
  engine::GameObject& content = engine.createObject("Content", &canvas);
  content.addComponent<ButtonGrid>();
  list.LevelContentList = content;
  ui::button(canvas, "Back", "BACK", {80, 960, 260, 80}, list, "Back");
  buildLiveBackdrop(engine, {.sky = {.time = TimeOfDay::Dusk}});
}

}  // namespace content::hunt
