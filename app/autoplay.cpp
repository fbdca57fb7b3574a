#include "app/autoplay.h"

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/ui/ui_events.h"
#include "game/mission/animal_controller.h"
#include "game/mission/level_loader.h"
#include "game/mission/outcome_menus.h"
#include "game/state/constants.h"
#include "game/state/saved_keys.h"
#include "game/state/scene_names.h"
#include "kits/weapons/first_person_controller.h"

namespace app {
namespace {

constexpr long kFramesBetweenMenuActions = 20;  // let each screen settle, as a player would
constexpr long kFramesReadingTheOutcome = 120;

bool stillWanted(const std::map<Animals, int>& needed, Animals species) {
  const auto found = needed.find(species);
  return found != needed.end() && found->second > 0;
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

void AutoPlayer::report(const char* outcome) {
  if (reported_) return;
  reported_ = true;
  out_ << "autoplay: mission " << SniperMode::Constants::currentlevel << " (" << sceneClock_.scene
       << ") " << outcome << " at " << engine_.time().time << " s\n"
       << std::flush;
}

// Outside a story mission every animal is fair game; in one, only what the targets still need.
void AutoPlayer::hunt() {
  const auto needed = storyKillsStillNeeded();
  std::vector<engine::GameObject*> living;
  for (AnimalController* animal : engine_.findObjectsOfType<AnimalController>()) {
    if (animal->IsDead) continue;
    if (needed && !stillWanted(*needed, animal->AnimalType)) continue;
    living.push_back(&animal->gameObject());
  }
  marksman_.hunt(std::move(living));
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
  if (!clear) {
    press("Restart");
  } else if (!press("Next")) {
    storyDone_ = true;
    out_ << "autoplay: story complete, " << cleared_ << " missions cleared\n" << std::flush;
    press("MainMenu");
  }
}

void AutoPlayer::afterUpdate() {
  if (storyDone_) return;
  if (sceneClock_.tick(engine_)) marksman_.standDown();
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
    press("LoadScene");
  }
}

}  // namespace app
