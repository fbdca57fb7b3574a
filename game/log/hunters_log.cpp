/*
 * Keeps the hunter's statistics as integers in the preferences and shows them on a page. The
 * record functions raise counters, some of them per species. HuntersLogKeeper feeds them with
 * rounds fired and with time played, and HuntersLog reads the same keys to fill its texts. Shots
 * and hits pass the same mode check, so the accuracy is worked out from matching rounds.
 */
#include "game/log/hunters_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "game/classic/mission_clock.h"
#include "game/state/constants.h"
#include "game/state/kill_distance.h"
#include "game/state/saved_keys.h"
#include "kits/assault/assault.h"
#include "kits/weapons/weapon_handler.h"

namespace game::hunters_log {
namespace {

void add(engine::Prefs& prefs, std::string_view key, int amount) {
  prefs.setInt(key, prefs.getInt(key) + amount);
}

// A zombie run has no animals to aim at; its rounds would only blur the hunter's accuracy.
bool roundsCount() {
  return SniperMode::Constants::CurrentSelectedMode != SniperMode::GamePlayMode::Zombie;
}

}  // namespace

void recordShot(engine::Prefs& prefs) {
  if (roundsCount()) add(prefs, keys::kLogShots, 1);
}

void recordHit(engine::Prefs& prefs) {
  if (roundsCount()) add(prefs, keys::kLogHits, 1);
}

// Unlike shots and hits, kills are counted in every mode.
void recordKill(engine::Prefs& prefs, Animals species, float distance) {
  add(prefs, keys::logKillsKey(species), 1);
  const std::string longest = keys::logLongestKey(species);
  // The distance is converted to whole report metres before comparing, so the stored record is in
  // the unit it is compared in; a tie writes nothing.
  const int metres = killReportMetres(distance);
  if (metres > prefs.getInt(longest)) prefs.setInt(longest, metres);
}

void recordHeadShot(engine::Prefs& prefs, Animals species) {
  add(prefs, keys::logHeadsKey(species), 1);
}

void recordClear(engine::Prefs& prefs) { add(prefs, keys::kLogCleared, 1); }

void recordSeconds(engine::Prefs& prefs, int seconds) {
  if (seconds > 0) add(prefs, keys::kLogSeconds, seconds);
}

std::string accuracyText(int shots, int hits) {
  // Without shots there is no ratio to show, and the division below would be by zero.
  if (shots <= 0) return "--";
  // Worked out in floating point, since an integer division would drop the fraction: 2 hits from 3
  // shots give 66.67, shown as 67%.
  const long percent = std::lround(100.0 * static_cast<double>(hits) / static_cast<double>(shots));
  return std::to_string(percent) + "%";
}

std::string playTimeText(int seconds) {
  const int total = std::max(0, seconds);
  char text[32];
  // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds, so "1:02:05". Hours are not
  // wrapped into days.
  std::snprintf(text, sizeof text, "%d:%02d:%02d", total / 3600, total / 60 % 60, total % 60);
  return text;
}

std::string longestText(int kills, int metres) { return kills > 0 ? killReportText(metres) : "--"; }

}  // namespace game::hunters_log

// --- HuntersLogKeeper --------------------------------------------------------------------------

void HuntersLogKeeper::beforeFirstFrame() {
  // The rifle and the assault rifles are each optional, so a scene with just one kind still has
  // its rounds counted.
  if (rifle) {
    rifle->onShotFired.push_back([](kit::WeaponHandler& gun) {
      game::hunters_log::recordShot(gun.engine().service<engine::Prefs>());
    });
  }
  if (!assaultRifles) return;
  for (const auto& child : assaultRifles->children()) {
    auto* assault = child->getComponent<kit::AssaultRifle>();
    if (!assault) continue;
    // One event carries both the round and whether it struck, so shot and hit are logged together
    // here; the rifle's callback above logs the shot alone.
    assault->onRoundFired.push_back([assault](bool struck) {
      auto& prefs = assault->engine().service<engine::Prefs>();
      game::hunters_log::recordShot(prefs);
      if (struck) game::hunters_log::recordHit(prefs);
    });
  }
}

void HuntersLogKeeper::everyFrame() {
  const GUI_Controller* clock = GUI_Controller::This.get();
  if (!clock || clock->state() != MissionClockState::Running) return;
  // Frame times gather here and are written in whole seconds, which spares the preferences a write
  // every frame. For example, 0.98 plus a frame of 0.05 makes 1.03: one second is logged and 0.03
  // stays for the next frames.
  unwritten_ += engine().time().deltaTime;
  const double whole = std::floor(unwritten_);
  if (whole < 1.0) return;
  unwritten_ -= whole;
  game::hunters_log::recordSeconds(engine().service<engine::Prefs>(), static_cast<int>(whole));
}

// --- HuntersLog --------------------------------------------------------------------------------

void HuntersLog::beforeFirstFrame() {
  namespace log = game::hunters_log;
  const auto& prefs = engine().service<engine::Prefs>();
  // Rows are matched to animals by position, so species[i] must hold the texts for kSpecies[i].
  for (std::size_t i = 0; i < log::kSpecies.size(); ++i) {
    const Animals animal = log::kSpecies[i];
    const int kills = prefs.getInt(game::keys::logKillsKey(animal));
    SpeciesTexts& row = species[i];
    if (row.kills) row.kills->text = std::to_string(kills);
    if (row.heads) row.heads->text = std::to_string(prefs.getInt(game::keys::logHeadsKey(animal)));
    if (row.longest) {
      row.longest->text = log::longestText(kills, prefs.getInt(game::keys::logLongestKey(animal)));
    }
  }
  if (accuracy) {
    accuracy->text =
        log::accuracyText(prefs.getInt(game::keys::kLogShots), prefs.getInt(game::keys::kLogHits));
  }
  if (cleared) cleared->text = std::to_string(prefs.getInt(game::keys::kLogCleared));
  if (timePlayed) timePlayed->text = log::playTimeText(prefs.getInt(game::keys::kLogSeconds));
}

void HuntersLog::everyFrame() {
  if (engine().service<engine::Input>().getKeyDown(engine::kBackKey)) Close();
}

void HuntersLog::Close() { engine().destroy(gameObject()); }

const engine::OperationTable& HuntersLog::operations() const {
  // Built on the first call and shared by every instance; "Close" is the name the method is
  // registered under.
  static const auto table = engine::Ops<HuntersLog>().add("Close", &HuntersLog::Close).table();
  return table;
}
