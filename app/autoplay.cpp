#include "app/autoplay.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_events.h"
#include "game/classic/mission_clock.h"
#include "game/menus/gun_selection.h"
#include "game/mission/animal_controller.h"
#include "game/mission/level_loader.h"
#include "game/mission/outcome_menus.h"
#include "game/state/constants.h"
#include "game/state/saved_keys.h"
#include "game/state/scene_names.h"
#include "kits/weapons/first_person_controller.h"
#include "kits/weapons/weapon_handler.h"

namespace app {
namespace {

constexpr long kFramesBetweenMenuActions = 20;  // let each screen settle, as a player would
constexpr long kFramesReadingTheOutcome = 120;
// A mission failed this often is beyond the bot: a run that never ends tells nobody which.
constexpr int kMostTries = 10;

bool stillWanted(const std::map<Animals, int>& needed, Animals species) {
  const auto found = needed.find(species);
  return found != needed.end() && found->second > 0;
}

// A species the targets do not count may be shot without spoiling the clear.
bool mayShoot(const std::map<Animals, int>& needed, Animals species) {
  return !needed.contains(species) || stillWanted(needed, species);
}

// The process's resident memory in megabytes, from /proc; 0 where there is none.
long residentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kilobytes = 0;
      status >> kilobytes;
      return kilobytes / 1024;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

std::string missionName(int mission) {
  const LevelLoader* loader = LevelLoader::UsualIns.get();
  if (!loader || !loader->LevelMng) return "";
  const auto& levels = loader->LevelMng->Levels;
  if (mission < 1 || mission > static_cast<int>(levels.size())) return "";
  return levels[static_cast<std::size_t>(mission - 1)].Name;
}

int killsTallied() {
  const LevelLoader* loader = LevelLoader::UsualIns.get();
  if (!loader) return 0;
  int kills = 0;
  for (const AnimalCount& entry : loader->KilledAnimals) kills += entry.Counts;
  return kills;
}

}  // namespace

std::map<Animals, int> killsStillNeeded(const std::vector<AnimalCount>& targets,
                                        const std::vector<AnimalCount>& tally,
                                        const std::vector<Animals>& untallied) {
  std::map<Animals, int> needed;
  for (const AnimalCount& target : targets) {
    const Animals species = target.AnimalType;
    const auto entry = std::find_if(tally.begin(), tally.end(), [species](const AnimalCount& t) {
      return t.AnimalType == species;
    });
    if (entry == tally.end()) continue;
    const int pending = static_cast<int>(std::count(untallied.begin(), untallied.end(), species));
    const int left = std::max(target.Counts - entry->Counts - pending, 0);
    // Two targets of one species can both be met only at the lower count.
    const auto [slot, fresh] = needed.emplace(species, left);
    if (!fresh) slot->second = std::min(slot->second, left);
  }
  return needed;
}

bool AutoPlayer::press(const char* handler) { return pressButton(engine_, handler); }

// The highest open story mission: the one after the last cleared.
bool AutoPlayer::pressMission() {
  auto& ui = engine_.service<engine::UiEvents>();
  const int open = engine_.service<engine::Prefs>().getInt(game::keys::kUnlockLevel) + 1;
  for (int mission = open; mission >= 1; --mission) {
    engine::Button* button = ui.findButton("SelectLevel", engine::OpArg(mission));
    if (button && button->canClick()) return ui.press(*button);
  }
  return false;
}

// The most expensive rifle the cash buys, when it is dearer than the best one owned: its card,
// then Buy. Then the best owned card is shown, which equips it, and Play.
void AutoPlayer::shop() {
  auto* counter = engine_.findObjectOfType<Gun_Selection>();
  if (!counter) {
    press("LoadScene");
    return;
  }
  engine::Prefs& prefs = engine_.service<engine::Prefs>();
  const int cash = prefs.getInt(game::keys::kScore);
  const auto& cards = counter->objectProperties;
  int best = 0;
  int wanted = -1;
  for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
    const bool owned = prefs.getInt(counter->SnipersUnlockKey + std::to_string(i)) == i;
    const int price = cards[static_cast<std::size_t>(i)].Price;
    if (owned && price >= cards[static_cast<std::size_t>(best)].Price) best = i;
    if (!owned && price <= cash &&
        (wanted < 0 || price > cards[static_cast<std::size_t>(wanted)].Price)) {
      wanted = i;
    }
  }
  if (wanted >= 0 && cards[static_cast<std::size_t>(wanted)].Price <=
                         cards[static_cast<std::size_t>(best)].Price) {
    wanted = -1;
  }
  auto& ui = engine_.service<engine::UiEvents>();
  const auto showCard = [&ui](int card) {
    engine::Button* button = ui.findButton("SelectByIndex", engine::OpArg(card));
    return button && ui.press(*button);
  };
  const int shown = SniperMode::Constants::currentcar;
  if (wanted >= 0) {
    if (shown != wanted) {
      showCard(wanted);
    } else if (press("Buy")) {
      out_ << "autoplay: bought " << cards[static_cast<std::size_t>(wanted)].Name << " for $"
           << cards[static_cast<std::size_t>(wanted)].Price << "\n"
           << std::flush;
    }
    return;
  }
  if (shown != best) {
    showCard(best);
    return;
  }
  press("LoadScene");
}

void AutoPlayer::report(const char* outcome) {
  if (reported_) return;
  reported_ = true;
  const int mission = SniperMode::Constants::currentlevel;
  tries_ = mission == triedMission_ ? tries_ + 1 : 1;
  triedMission_ = mission;
  const auto* handler = engine_.findObjectOfType<kit::WeaponHandler>();
  if (handler) lastShots_ = handler->shotsFired();
  const kit::WeaponData* rifle = handler ? handler->currentWeapon() : nullptr;
  const GUI_Controller* clock = GUI_Controller::This.get();
  out_ << "autoplay: mission " << mission << " (" << sceneClock_.scene << ") " << outcome << " at "
       << engine_.time().time << " s: \"" << missionName(mission) << "\", try " << tries_
       << ", time left " << (clock ? clock->timeCount : 0) << " s, shots " << lastShots_
       << ", kills " << killsTallied() << ", rifle " << (rifle ? rifle->name : "none") << ", cash "
       << engine_.service<engine::Prefs>().getInt(game::keys::kScore) << ", rss "
       << residentMegabytes() << " MB\n"
       << std::flush;
}

// Outside a story mission every animal is fair game; in one, only what the targets still need.
// A charging predator ends the mission when it arrives, so it goes first, wanted or not, as long
// as shooting it does not spoil the clear.
void AutoPlayer::hunt() {
  const auto needed = storyKillsStillNeeded();
  std::vector<engine::GameObject*> living;
  std::vector<engine::GameObject*> charging;
  for (AnimalController* animal : engine_.findObjectsOfType<AnimalController>()) {
    if (animal->IsDead) continue;
    if (animal->AttackOn && (!needed || mayShoot(*needed, animal->AnimalType))) {
      charging.push_back(&animal->gameObject());
      continue;
    }
    if (needed && !stillWanted(*needed, animal->AnimalType)) continue;
    living.push_back(&animal->gameObject());
  }
  if (const auto* handler = engine_.findObjectOfType<kit::WeaponHandler>()) {
    lastShots_ = handler->shotsFired();
  }
  marksman_.hunt(std::move(living), std::move(charging));
}

// Nothing outside a story mission with a usual loader, where no tally decides the outcome.
std::optional<std::map<Animals, int>> AutoPlayer::storyKillsStillNeeded() const {
  if (SniperMode::Constants::CurrentSelectedMode != SniperMode::GamePlayMode::Story) {
    return std::nullopt;
  }
  const LevelLoader* loader = LevelLoader::UsualIns.get();
  if (!loader) return std::nullopt;
  std::vector<Animals> untallied;  // shot, still in the death animation that ends in the tally
  for (AnimalController* animal : engine_.findObjectsOfType<AnimalController>()) {
    if (animal->IsDead && animal->enabled()) untallied.push_back(animal->AnimalType);
  }
  const AnimalCountList& targets = SniperMode::Constants::SelectedAnimals;
  const std::vector<AnimalCount> none;
  return killsStillNeeded(targets ? *targets : none, loader->KilledAnimals, untallied);
}

// The outcome stays up a while, as a player reads it (and a watcher can take its picture); then
// the next mission, or another try. After the last mission there is no Next: the story is done.
void AutoPlayer::readOutcome() {
  marksman_.standDown();
  const bool clear = engine_.findObjectOfType<SniperMode::LevelClearMenu>() != nullptr;
  if (clear && !reported_) ++cleared_;
  report(clear ? "cleared" : "failed");
  if (++outcomeFrames_ < kFramesReadingTheOutcome) return;
  if (!clear && tries_ >= kMostTries) {
    out_ << "autoplay: gave up on mission " << triedMission_ << " after " << tries_ << " tries, "
         << cleared_ << " missions cleared\n"
         << std::flush;
    finish();
  } else if (!clear) {
    press("Restart");
  } else if (!press("Next")) {
    out_ << "autoplay: story complete, " << cleared_ << " missions cleared\n" << std::flush;
    finish();
  }
}

void AutoPlayer::finish() {
  storyDone_ = true;
  press("MainMenu");
  if (quitWhenDone_) engine_.service<engine::Device>().quit();
}

void AutoPlayer::afterUpdate() {
  if (storyDone_) return;
  if (sceneClock_.tick(engine_)) {
    marksman_.standDown();
    lastShots_ = 0;
  }
  if (skipShowingAd(engine_)) return;
  engine::UiEvents& ui = engine_.service<engine::UiEvents>();
  const bool outcomeUp = engine_.findObjectOfType<SniperMode::LevelClearMenu>() ||
                         engine_.findObjectOfType<SniperMode::LevelFailMenu>();
  if (!outcomeUp) {
    reported_ = false;  // the next outcome is a new one, in this scene or another
    outcomeFrames_ = 0;
  }
  if (outcomeUp) {
    readOutcome();
    return;
  }
  // The objective comes first: no shot before the clock runs, as for a player.
  if (ui.findButton("Play")) {
    marksman_.standDown();
    if (sceneClock_.frames % kFramesBetweenMenuActions == 0) press("Play");
    return;
  }
  if (engine_.findObjectOfType<kit::FirstPersonController>()) {
    hunt();
    return;
  }
  if (sceneClock_.frames % kFramesBetweenMenuActions != 0) return;
  if (press("Accept")) return;
  if (sceneClock_.scene == game::names::hunt::kMainMenu) {
    press("Hunt");
  } else if (sceneClock_.scene == game::names::hunt::kMissionList) {
    pressMission();
  } else if (sceneClock_.scene == game::names::hunt::kWeaponShop) {
    shop();
  }
}

}  // namespace app
