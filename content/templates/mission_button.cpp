/*
 * Builds a mission button as a template with its number and objective hidden, plus a locked face
 * that stands in for them. The locked state is not stored here: each frame LockedMissionFace reads
 * whether the number text is active and shows or hides the face to match.
 */
#include "content/templates/mission_button.h"

#include "content/templates/ui_kit.h"
#include "engine/core/engine.h"
#include "game/menus/level_selection.h"

namespace content {
namespace {

void addLockedFace(engine::GameObject& root, levelInfo& info) {
  const engine::Rect& cell = kMissionButtonCell;
  engine::GameObject& face = root.engine().createObject("Locked", &root);
  // Sits on the root rather than on the face it hides, so switching the face off leaves this
  // component's own object alone.
  auto& locked = root.addComponent<LockedMissionFace>();
  locked.number = info.LevelNO;
  locked.face = face;
  locked.shownNumber = ui::text(face, "LockedNumber", "", {cell.x, cell.y + 10, cell.width, 70}, 56,
                                engine::TextAlign::Centre);
  locked.shownNumber->colour = {1.0f, 1.0f, 1.0f, 0.9f};
  const float side = 96.0f;
  // Centres the padlock across the cell: 160 + (360 - 96) / 2 puts its left edge at 292.
  ui::image(face, "Lock", "ui/lock", {cell.x + (cell.width - side) * 0.5f, cell.y + 96, side, side},
            {0.95f, 0.95f, 0.95f, 0.9f});
}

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
  // Comes last because it takes its reference from info.LevelNO, set above, and so that the face
  // is the third child.
  addLockedFace(root, info);
}

}  // namespace

void LockedMissionFace::everyFrame() {
  if (!face || !number) return;
  const bool locked = !number->gameObject().activeSelf();
  // Calls setActive only when the state changes, not on every frame.
  if (face->activeSelf() != locked) face->setActive(locked);
  if (locked && shownNumber) shownNumber->text = number->text;
}

void addMissionButton(engine::Templates& templates) {
  templates.add(kMissionButton, buildMissionButton);
}

}  // namespace content
