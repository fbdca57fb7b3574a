#include "game/mission/outcome_menus.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/widgets.h"
#include "game/state/constants.h"
#include "game/state/saved_keys.h"
#include "game/state/scene_names.h"

namespace SniperMode {
namespace {

bool boundTo(const engine::Button& button, const engine::Behaviour& target,
             std::string_view operation) {
  for (const engine::BoundOperation& entry : button.onClick) {
    if (entry.target.get() == &target && entry.operation == operation) return true;
  }
  return false;
}

}  // namespace

void LevelClearMenu::beforeFirstFrame() {
  unlockNextMission();
  hideNextWhenLast();
}

void LevelClearMenu::unlockNextMission() {
  engine::Prefs& prefs = engine().service<engine::Prefs>();
  const std::string& key = Constants::Key_LevelLock;
  const int unlocked = prefs.getInt(key);
  if (unlocked > kHighestRaisedUnlock) return;
  // Only the first clear of the highest open mission opens one more.
  if (unlocked < Constants::currentlevel) prefs.setInt(key, unlocked + 1);
}

void LevelClearMenu::hideNextWhenLast() {
  if (hasNextMission()) return;
  for (engine::Button* button : gameObject().getComponentsInChildren<engine::Button>(true)) {
    if (boundTo(*button, *this, "Next")) button->gameObject().setActive(false);
  }
}

void LevelFailMenu::beforeFirstFrame() {
  player = engine().findWithTag(game::names::tags::kPlayer);
}

void LevelFailMenu::checkvolume() {
  // "Sound" is the master volume itself (1 on, 0 off) and is applied only once the player has
  // set it, as everywhere else: a missing key must not mute the game.
  const engine::Prefs& prefs = engine().service<engine::Prefs>();
  if (!prefs.hasKey(game::keys::kSound)) return;
  const int sound = prefs.getInt(game::keys::kSound);
  if (sound != 0 && sound != 1) return;
  engine().log().line(sound == 0 ? "audio0" : "audio1");
  engine().service<engine::AudioMixer>().setMasterVolume(static_cast<float>(sound));
}

const engine::OperationTable& LevelFailMenu::operations() const {
  static const auto table =
      buttonOperations<LevelFailMenu>().add("checkvolume", &LevelFailMenu::checkvolume).table();
  return table;
}

}  // namespace SniperMode
