#include "game/classic/mission_tallies.h"

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_texts.h"
#include "game/state/saved_keys.h"

namespace {

constexpr int kStartingEarnings = 600;
constexpr std::string_view kStoryClearReward = "300";

engine::Prefs& prefs() { return engine::Engine::current().service<engine::Prefs>(); }

}  // namespace

void DragonCounter::beforeFirstFrame() {
  headshoots = 0;
  bodyshoots = 0;
  Missedanimals = 0;
}

void DragonCounter::LevelComplete() {
  engine::Engine::current().log().line("Called");
  MissionResultTexts& overlay = game::classic::showResultOverlay(game::classic::kLevelClearMenu);
  // The clear screen ends the mission: without this the clock would run on underneath and lay a
  // fail screen over it at zero.
  GUI_Controller::gameover = true;
  GUI_Controller::missionOver = true;
  GUI_Controller::adstatus = false;
  // The seconds left when the quota was met; the clock stops here, so this is the final figure.
  if (GUI_Controller::This) overlay.Time->text = std::to_string(GUI_Controller::This->timeCount);
  game::classic::writeResult(overlay, kStoryClearReward);
}

const engine::OperationTable& DragonCounter::operations() const {
  static const auto table =
      engine::Ops<DragonCounter>().add("LevelComplete", &DragonCounter::LevelComplete).table();
  return table;
}

void DragonCounter::reset() {
  totalanimals = 2;
  headshoots = 0;
  bodyshoots = 0;
  Missedanimals = 0;
}

void Coins::beforeFirstFrame() {
  const int saved = prefs().getInt(game::keys::kEarnings);
  if (saved == 0) {
    prefs().setInt(game::keys::kEarnings, kStartingEarnings);
  } else {
    earning = saved;
  }
}

void Coins::everyFrame() { earning = prefs().getInt(game::keys::kEarnings); }
