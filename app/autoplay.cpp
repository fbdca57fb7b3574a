#include "app/autoplay.h"

#include <limits>
#include <ostream>

#include "app/aiming.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_events.h"
#include "game/mission/animal_controller.h"
#include "game/state/constants.h"
#include "game/state/saved_keys.h"
#include "kits/ads/ads.h"
#include "kits/weapons/first_person_controller.h"

namespace app {
namespace {

constexpr long kFramesBetweenMenuActions = 20;  // let each screen settle, as a player would
constexpr int kAimedFramesBeforeFiring = 2;

}  // namespace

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

// Aims at the nearest living animal and holds Fire once the aim has settled.
void AutoPlayer::hunt() {
  auto* fps = engine_.findObjectOfType<kit::FirstPersonController>();
  if (!fps) return;
  fps->breathTarget = 0.0f;  // hold the breath: a steady aim
  const engine::Vec3 from = fps->transform().position();
  AnimalController* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (AnimalController* animal : engine_.findObjectsOfType<AnimalController>()) {
    if (animal->IsDead) continue;
    const float d = glm::distance(from, animal->transform().position());
    if (d < best) {
      best = d;
      nearest = animal;
    }
  }
  if (!nearest) {
    aimedFrames_ = 0;
    holdFire(false);
    return;
  }
  aimAt(engine_, centreOf(nearest->gameObject()));
  holdFire(++aimedFrames_ > kAimedFramesBeforeFiring);
}

void AutoPlayer::afterUpdate() {
  if (engine_.activeSceneName() != scene_) {
    scene_ = engine_.activeSceneName();
    framesInScene_ = 0;
    reported_ = false;
    aimedFrames_ = 0;
    holdFire(false);
  }
  ++framesInScene_;
  if (kit::topShowingAd(engine_)) {
    kit::endTopShowingAd(engine_, kit::AdEnding::Skip);
    return;
  }
  engine::UiEvents& ui = engine_.service<engine::UiEvents>();
  if (ui.findButton("Next") || ui.findButton("Restart")) {  // an outcome screen is up
    holdFire(false);
    const bool clear = ui.findButton("Next") != nullptr;
    if (clear && !reported_) ++cleared_;
    report(clear ? "cleared" : "failed");
    if (framesInScene_ % kFramesBetweenMenuActions == 0) press(clear ? "Next" : "Restart");
    return;
  }
  if (ui.findButton("Play") && framesInScene_ % kFramesBetweenMenuActions == 0) {
    press("Play");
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
