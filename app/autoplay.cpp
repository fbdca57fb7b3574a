#include "app/autoplay.h"

#include <algorithm>
#include <limits>
#include <vector>
#include <ostream>

#include "app/aiming.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_events.h"
#include "game/mission/animal_controller.h"
#include "game/mission/level_loader.h"
#include "game/mission/outcome_menus.h"
#include "game/state/constants.h"
#include "game/state/saved_keys.h"
#include "kits/ads/ads.h"
#include "kits/weapons/first_person_controller.h"

namespace app {
namespace {

constexpr long kFramesBetweenMenuActions = 20;  // let each screen settle, as a player would
constexpr long kFramesReadingTheOutcome = 120;
constexpr int kAimedFramesBeforeFiring = 2;
constexpr float kMuzzleSpeed = 800.0f;  // the slowest rifle's; close enough for the lead
const engine::Vec3 kForwardWalk{0.0f, 0.0f, 1.0f};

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

bool AutoPlayer::press(const char* handler) {
  auto& ui = engine_.service<engine::UiEvents>();
  engine::Button* button = ui.findButton(handler);
  return button && ui.press(*button);
}

// The highest open story mission: the one after the last cleared.
bool AutoPlayer::pressMission() {
  auto& ui = engine_.service<engine::UiEvents>();
  const int open = engine_.service<engine::Prefs>().getInt(keys::kUnlockLevel) + 1;
  for (int mission = open; mission >= 1; --mission) {
    engine::Button* button = ui.findButton("SelectLevel", engine::OpArg(mission));
    if (button && button->canClick()) return ui.press(*button);
  }
  return false;
}

void AutoPlayer::holdFire(bool held) {
  if (held == firing_) return;
  firing_ = held;
  engine_.service<engine::Input>().setButton("Fire", held);
}

void AutoPlayer::report(const char* outcome) {
  if (reported_) return;
  reported_ = true;
  out_ << "autoplay: mission " << SniperMode::Constants::currentlevel << " (" << scene_ << ") " << outcome
       << " at " << engine_.time().time << " s\n"
       << std::flush;
}

// Where to aim at a target so the bullet meets it: its centre, ahead by its movement over the
// bullet's flight, raised by the drop over that flight.
engine::Vec3 AutoPlayer::leadFor(engine::GameObject& target, engine::Vec3 from) {
  const engine::Vec3 centre = centreOf(target);
  const double now = engine_.time().time;
  engine::Vec3 velocity{0.0f};
  if (tracked_.get() == &target && now > trackedTime_) {
    velocity = (centre - trackedAt_) / static_cast<float>(now - trackedTime_);
  }
  tracked_ = target;
  trackedAt_ = centre;
  trackedTime_ = now;
  const float flight = glm::distance(from, centre) / kMuzzleSpeed;
  return centre + velocity * flight + engine::Vec3(0.0f, 0.5f * 9.81f * flight * flight, 0.0f);
}

// Aims at the nearest living animal in clear sight and holds Fire once the aim has settled;
// with none in sight it walks towards the nearest one, as a player would.
void AutoPlayer::hunt() {
  auto* fps = engine_.findObjectOfType<kit::FirstPersonController>();
  if (!fps) return;
  fps->breathTarget = 0.0f;  // hold the breath: a steady aim
  const engine::Camera* camera = fps->gameObject().getComponentInChildren<engine::Camera>();
  const engine::Vec3 eye = camera ? camera->transform().position() : fps->transform().position();
  // Outside a story mission every animal is fair game; in one, only what the targets still need.
  const auto needed = storyKillsStillNeeded();
  std::vector<AnimalController*> living;
  for (AnimalController* animal : engine_.findObjectsOfType<AnimalController>()) {
    if (animal->IsDead) continue;
    if (needed && !stillWanted(*needed, animal->AnimalType)) continue;
    living.push_back(animal);
  }
  std::sort(living.begin(), living.end(), [&eye](AnimalController* a, AnimalController* b) {
    return glm::distance(eye, a->transform().position()) < glm::distance(eye, b->transform().position());
  });
  if (living.empty()) {
    aimedFrames_ = 0;
    holdFire(false);
    fps->move(engine::Vec3(0.0f));
    return;
  }
  for (AnimalController* animal : living) {
    if (!inSight(engine_, eye, animal->gameObject())) continue;
    fps->move(engine::Vec3(0.0f));
    aimAt(engine_, leadFor(animal->gameObject(), eye));
    holdFire(++aimedFrames_ > kAimedFramesBeforeFiring);
    return;
  }
  aimedFrames_ = 0;
  holdFire(false);
  aimAt(engine_, centreOf(living.front()->gameObject()));
  fps->move(kForwardWalk);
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
  holdFire(false);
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
  if (engine_.activeSceneName() != scene_) {
    scene_ = engine_.activeSceneName();
    framesInScene_ = 0;
    aimedFrames_ = 0;
    holdFire(false);
  }
  ++framesInScene_;
  if (kit::topShowingAd(engine_)) {
    kit::endTopShowingAd(engine_, kit::AdEnding::Skip);
    return;
  }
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
    holdFire(false);
    if (framesInScene_ % kFramesBetweenMenuActions == 0) press("Play");
    return;
  }
  if (engine_.findObjectOfType<kit::FirstPersonController>()) {
    hunt();
    return;
  }
  if (framesInScene_ % kFramesBetweenMenuActions != 0) return;
  if (press("Accept")) return;
  if (scene_ == "MainMenu") {
    press("Hunt");
  } else if (scene_ == "LevelSelection") {
    pressMission();
  } else if (scene_ == "WeaponSelection") {
    press("LoadScene");
  }
}

}  // namespace app
