/*
 * Creates a mission's result overlay and fills it with the caller's reward text and the shot
 * counts that DragonCounter holds at the moment of the call.
 */
#include "game/classic/mission_texts.h"

#include "engine/core/engine.h"
#include "game/classic/mission_tallies.h"

namespace game::classic {

MissionResultTexts& showResultOverlay(std::string_view path) {
  return engine::Engine::current().instantiate(path).requireComponent<MissionResultTexts>();
}

void writeResult(MissionResultTexts& overlay, std::string_view reward) {
  overlay.Reward->text = reward;
  overlay.Headshsot->text = std::to_string(DragonCounter::headshoots);
  overlay.Bodyshsot->text = std::to_string(DragonCounter::bodyshoots);
}

}  // namespace game::classic
