/*
 * Places the player at the start of a Story level and logs what touches a pick-up.
 */
#include "game/props/player_props.h"

#include "engine/core/engine.h"
#include "game/state/constants.h"

void PlayerController::beforeFirstFrame() {
  if (Constants::CurrentSelectedMode != GamePlayMode::Story) return;
  if (!levelStartPoint) engine::missing("object", "GameManager.instance");
  // Levels count from 1 and start points from 0, so level 3 takes index 2.
  const engine::GameObject& start = levelStartPoint(Constants::currentlevel - 1);
  transform().setPosition(start.transform().position());
}

void PickUpTrigger::contactBegin(const engine::Contact& contact) {
  engine().log().line(contact.other.require().name());
}
