#include "content/templates/mission_button.h"

#include "content/templates/ui_kit.h"
#include "engine/core/engine.h"
#include "game/menus/level_selection.h"

namespace content {
namespace {

void buildMissionButton(engine::GameObject& root) {
  const engine::Rect& cell = kMissionButtonCell;
  auto& info = root.addComponent<levelInfo>();
  auto& picture = root.addComponent<engine::Image>();
  picture.rect = cell;
  picture.sprite = "ui/mission_locked";
  picture.colour = ui::kButtonColour;  // white texts read on it; a locked one shows dimmed
  auto& button = root.addComponent<engine::Button>();
  button.rect = cell;
  button.targetImage = picture;
  button.interactable = false;  // the list opens the missions the player has reached
  button.onClick.push_back({engine::Ref<engine::Behaviour>(info), "OnClickbtn", {}});
  info.btn = button;
  info.LevelNO = ui::text(root, "Number", "", {cell.x, cell.y + 10, cell.width, 70}, 56,
                          engine::TextAlign::Centre);
  info.Discription = ui::text(root, "Objective", "",
                              {cell.x + 20, cell.y + 90, cell.width - 40, cell.height - 100}, 24,
                              engine::TextAlign::TopLeft);
  info.LevelNO->gameObject().setActive(false);
  info.Discription->gameObject().setActive(false);
}

}  // namespace

void addMissionButton(engine::Templates& templates) {
  templates.add(kMissionButton, buildMissionButton);
}

}  // namespace content
